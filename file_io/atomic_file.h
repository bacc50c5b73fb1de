#pragma once

#include "teacher_error.h"

#include <QByteArray>
#include <QIODevice>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

namespace velunor {

enum class MissingFolder { Fails, IsCreated };

// A file that could not be written; an earlier file at its place stands as it was.
class FileWriteError : public TeacherError {
public:
    FileWriteError(QStringView failure, const QString& path, QString cause);

    // Why, in Russian and without the file's name: the system's error of the call that failed.
    QString cause() const { return reason; }

private:
    QString reason;
};

// What the teacher is told of a file that could not be written: %1 the file, %2 why.
inline constexpr QStringView fileNotSaved = u"Не удалось сохранить файл «%1»: %2";

// Writes the file at path whole or not at all: the content goes into a temporary file beside it
// that replaces the file only once complete, so an earlier file stays as it was on any failure.
// write puts the content into the device and says whether it could. A file that cannot be
// written throws FileWriteError, its message the failure's text with the file and the cause
// (kept at the call that failed). A folder in the file's place or a missing folder is named
// before anything is written, and what a killed write left beside the file (the temporary
// "<name>.XXXXXX") is removed first.
void writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                         MissingFolder missingFolder = MissingFolder::Fails, QStringView failure = fileNotSaved);
void writeFileAtomically(const QString& path, const QByteArray& bytes, MissingFolder missingFolder = MissingFolder::Fails,
                         QStringView failure = fileNotSaved);

// The lock beside a file ("<name>.lock") that the programs sharing the file take in turn to
// read it, change it and replace it; a lock left by a program that is gone is taken over. Nothing
// when another program still holds it after a wait of some seconds.
std::unique_ptr<QLockFile> lockBeside(const QString& path);

// Moves a file that cannot be read as what it should be out of the way, as
// "<name>.damaged-<time>", so that it never stops a start and can still be looked at. Gives the
// name it has now; empty where it could not be moved.
QString setAsideDamaged(const QString& path);

}  // namespace velunor
