#pragma once

#include <QString>

namespace velunor {

enum class FileAccess { Read, Write };

// What a system error number means for a teacher, in Russian, without the file it concerns
// ("на диске не осталось места"), for the access that failed; an error outside the table gives
// its number.
QString systemErrorText(int errorNumber, FileAccess access = FileAccess::Write);

// The message of a phrase file that could not be opened or read, as the program's run-time
// library words it by its own codes ("File not found"); an error without one gives
// "I/O error N" with the system's number.
QString runtimeErrorMessage(int errorNumber);

// The system's error number of the last file call that failed, after clearLastFileError(): errno;
// on Windows, where Qt's file calls leave errno as it was, the Windows error they failed with,
// as Windows' C runtime maps it to errno (0: none).
int lastFileError();
void clearLastFileError();

}  // namespace velunor
