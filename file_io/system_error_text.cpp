/*
 * Turns errno values into the Russian cause shown to the teacher and into the run-time library's
 * English message, and captures the number of a file call that has just failed. Both texts come
 * from one table searched by errno, so a number missing there still yields a message that carries
 * the number itself. The error state belongs to the calling thread: clear it before the file call
 * and read it straight after the failure, before another call can overwrite it.
 */
#include "system_error_text.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velunor {
namespace {

// The run-time library's codes of the errors it names.
enum RuntimeCode { noRuntimeCode = 0, fileNotFound = 2, invalidFilename = 3, tooManyOpenFiles = 4, fileAccessDenied = 5 };

struct SystemError {
    int errorNumber;
    RuntimeCode runtimeCode;
    const char16_t* text;            // nullptr: the number is all there is to say
    const char16_t* readText = nullptr;  // where a failed read says otherwise
};

// The first row with a matching number wins, so each errno needs just one row. EINVAL has a
// run-time code but no text: runtimeErrorMessage gives "Invalid filename" for it, while
// systemErrorText falls back to the number.
constexpr SystemError errors[] = {
    {ENAMETOOLONG, invalidFilename, u"имя слишком длинное для файловой системы"},
    {EINVAL, invalidFilename, nullptr},
    {ENOSPC, noRuntimeCode, u"на диске не осталось места"},
#ifdef EDQUOT  // not on every system
    {EDQUOT, noRuntimeCode, u"исчерпана дисковая квота"},
#endif
    {EFBIG, noRuntimeCode, u"файл превысил допустимый размер"},
    {EACCES, fileAccessDenied, u"нет прав на запись", u"нет прав на чтение"},
    {EPERM, fileAccessDenied, u"нет прав на запись", u"нет прав на чтение"},
    {EROFS, noRuntimeCode, u"диск доступен только для чтения"},
    {EEXIST, noRuntimeCode, u"на месте папки находится файл с тем же именем"},
    {ENOTDIR, noRuntimeCode, u"на месте папки находится файл с тем же именем"},
    {EISDIR, noRuntimeCode, u"на месте файла находится папка"},
    {ENOENT, fileNotFound, u"папка не существует"},
    {EIO, noRuntimeCode, u"ошибка чтения или записи на диске"},
    {EMFILE, tooManyOpenFiles, u"открыто слишком много файлов"},
    {ENFILE, tooManyOpenFiles, u"открыто слишком много файлов"},
};

#ifdef _WIN32
// Windows' errors of file calls, as its C runtime maps them to errno: a file another program
// holds open is one the teacher may not use.
constexpr std::pair<DWORD, int> windowsErrors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},          {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},            {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},           {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},          {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},               {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},          {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},     {ERROR_CRC, EIO},
    {ERROR_READ_FAULT, EIO},                 {ERROR_WRITE_FAULT, EIO},
};
#endif

const SystemError* errorOf(int errorNumber)
{
    for (const SystemError& error : errors) {
        if (error.errorNumber == errorNumber)
            return &error;
    }
    return nullptr;
}

}  // namespace

QString systemErrorText(int errorNumber, FileAccess access)
{
    const SystemError* error = errorOf(errorNumber);
    if (!error || !error->text)
        return QStringLiteral("системная ошибка %1").arg(errorNumber);
    // A read wording is used only where the row has one: EACCES differs between reading and
    // writing, ENOSPC reads the same for both.
    return QString::fromUtf16(access == FileAccess::Read && error->readText ? error->readText : error->text);
}

QString runtimeErrorMessage(int errorNumber)
{
    const SystemError* error = errorOf(errorNumber);
    // An errno without a row is treated like a row with noRuntimeCode, so both end in the numbered
    // I/O error below.
    switch (error ? error->runtimeCode : noRuntimeCode) {
    case fileNotFound:
        return QStringLiteral("File not found");
    case invalidFilename:
        return QStringLiteral("Invalid filename");
    case tooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case fileAccessDenied:
        return QStringLiteral("File access denied");
    case noRuntimeCode:
        break;
    }
    return QStringLiteral("I/O error %1").arg(errorNumber);
}

int lastFileError()
{
#ifdef _WIN32
    // errno goes first because it needs no translation; the Windows code is consulted only when
    // errno is still 0.
    if (errno != 0)
        return errno;
    const DWORD code = GetLastError();
    for (const auto& [windowsError, errorNumber] : windowsErrors) {
        if (windowsError == code)
            return errorNumber;
    }
    // A Windows error without a row becomes EIO, so that a failure is not mistaken for 0, on which
    // writeFileAtomically falls back to the file's own error string.
    return code == ERROR_SUCCESS ? 0 : EIO;
#else
    return errno;
#endif
}

void clearLastFileError()
{
    // Successful calls need not reset errno, so an old value would otherwise be taken for the next
    // failure's cause.
    errno = 0;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
#endif
}

}  // namespace velunor
