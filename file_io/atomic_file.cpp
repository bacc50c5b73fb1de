#include "atomic_file.h"

#include "system_error_text.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

namespace velunor {
namespace {

// Why a file cannot be written at path before trying, or empty.
QString unwritableTargetCause(const QString& path)
{
    std::error_code error;
    const std::filesystem::file_status folder =
        std::filesystem::status(std::filesystem::path(QFileInfo(path).path().toStdU16String()), error);
    if (error)
        return systemErrorText(error.default_error_condition().value());
    if (!std::filesystem::is_directory(folder))
        return systemErrorText(ENOTDIR);
    if (QFileInfo(path).isDir())
        return systemErrorText(EISDIR);
    return {};
}

// QSaveFile's temporary files of path that a killed process left behind: its name, a dot and six
// letters or digits.
void removeStaleTemporaryFiles(const QString& path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + u'.';
    const auto isTemporary = [&](const QString& name) {
        constexpr qsizetype suffixLength = 6;
        return name.size() == prefix.size() + suffixLength && name.startsWith(prefix)
            && std::all_of(name.end() - suffixLength, name.end(),
                           [](QChar ch) { return ch.unicode() < 0x80 && ch.isLetterOrNumber(); });
    };
    // Names compared here, not given as a filter, which Qt would compile into a pattern at every
    // write.
    for (QDirIterator entry(target.path(), QDir::Files | QDir::Hidden); entry.hasNext();) {
        entry.next();
        if (isTemporary(entry.fileName()))
            QFile::remove(entry.filePath());
    }
}

// On Windows a file that another program holds open for a moment (the maps' index reading a map
// just saved, a virus scanner) cannot be replaced: the replacing is tried again for two seconds.
#ifdef Q_OS_WIN
constexpr int replaceAttempts = 40;
#else
constexpr int replaceAttempts = 1;
#endif
constexpr std::chrono::milliseconds replaceRetryPause{50};

}  // namespace

FileWriteError::FileWriteError(QStringView failure, const QString& path, QString cause)
    : TeacherError(failure.toString().arg(QDir::toNativeSeparators(path), cause)), reason(std::move(cause))
{
}

void writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                         MissingFolder missingFolder, QStringView failure)
{
    if (missingFolder == MissingFolder::IsCreated)
        QDir().mkpath(QFileInfo(path).path());
    if (const QString cause = unwritableTargetCause(path); !cause.isEmpty())
        throw FileWriteError(failure, path, cause);
    removeStaleTemporaryFiles(path);

    // Unbuffered: QSaveFile loses an error of the final flush of its buffer and would then
    // commit an empty file over the earlier one (seen on a full disk). It reports failures as
    // text only; the system's error number, taken right after the call that failed, gives the
    // cause in the teacher's language.
    for (int attempt = 1;; ++attempt) {
        QSaveFile file(path);
        const auto fail = [&](int errorNumber) {
            throw FileWriteError(failure, path, errorNumber != 0 ? systemErrorText(errorNumber) : file.errorString());
        };
        clearLastFileError();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail(lastFileError());
        clearLastFileError();
        if (!write(file) || file.error() != QFileDevice::NoError)
            fail(lastFileError());
        clearLastFileError();
        if (file.commit())
            return;
        const int errorNumber = lastFileError();
        if (errorNumber != EACCES || attempt == replaceAttempts)
            fail(errorNumber);
        QThread::msleep(static_cast<unsigned long>(replaceRetryPause.count()));
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes, MissingFolder missingFolder, QStringView failure)
{
    writeFileAtomically(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, missingFolder,
                        failure);
}

std::unique_ptr<QLockFile> lockBeside(const QString& path)
{
    constexpr int waitMilliseconds = 10'000;
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    return lock->tryLock(waitMilliseconds) ? std::move(lock) : nullptr;
}

QString setAsideDamaged(const QString& path)
{
    const QString setAside =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QFile::rename(path, setAside) ? setAside : QString();
}

}  // namespace velunor
