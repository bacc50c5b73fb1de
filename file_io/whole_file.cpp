/*
 * Reads a file whole, lists a folder and tells a missing file, reporting failures as error numbers
 * or empty results and never by throwing its own errors. The platform picks one of two sets of the
 * same functions at compile time: Unix works through system calls, elsewhere Qt does. A name from
 * folderEntries is bare, so the folder has to be put in front of it before it goes to
 * isMissingFile or readWholeFile.
 */
#include "whole_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include "system_error_text.h"

#include <QDir>
#include <QFileInfo>
#endif

namespace velunor {

#ifdef Q_OS_UNIX

QByteArray systemFileName(const QString& path)
{
    return QFile::encodeName(path);
}

QString fromSystemFileName(const QByteArray& name)
{
    return QFile::decodeName(name);
}

namespace {

// Closes the descriptor on whichever return readWholeFile takes. Copying is deleted because two
// owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { ::close(fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

}  // namespace

bool isMissingFile(const QByteArray& path)
{
    struct stat status {};
    // Another failure, such as ELOOP, answers false: the file then counts as present.
    if (::stat(path.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == EACCES;
    return S_ISDIR(status.st_mode);
}

std::vector<QByteArray> folderEntries(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return names;
    // readdir also gives "." and "..", and they stay in the list.
    while (const dirent* entry = ::readdir(directory))
        names.emplace_back(entry->d_name);
    ::closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

FileBytes readWholeFile(const QByteArray& path)
{
    // Non-blocking, so that a FIFO in place of a file cannot hang the start.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, errno};
    const FileDescriptor file(fd);

    struct stat status {};
    // Asked of the open descriptor, not the path, so the file checked is the one read. errno is
    // copied into the result before file's destructor calls close, which may change it.
    if (::fstat(file.get(), &status) != 0)
        return {{}, errno};
    if (!S_ISREG(status.st_mode))
        return {{}, ENXIO};

    FileBytes result;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0)
            return result;
        if (count < 0) {
            // A signal came before any byte was read, so nothing is lost by trying again.
            if (errno == EINTR)
                continue;
            result.errorNumber = errno;
            return result;
        }
        result.bytes.append(buffer, count);
    }
}

#else

QByteArray systemFileName(const QString& path)
{
    return path.toUtf8();
}

QString fromSystemFileName(const QByteArray& name)
{
    return QString::fromUtf8(name);
}

// Elsewhere (Windows) through Qt: no FIFO can stand in a phrase file's place there.
bool isMissingFile(const QByteArray& path)
{
    const QFileInfo file(fromSystemFileName(path));
    return !file.exists() || file.isDir();
}

std::vector<QByteArray> folderEntries(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    for (const QString& name : QDir(fromSystemFileName(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        names.push_back(systemFileName(name));
    std::sort(names.begin(), names.end());
    return names;
}

FileBytes readWholeFile(const QByteArray& path)
{
    QFile file(fromSystemFileName(path));
    // Must come before open, or a number left by an earlier call could be reported for this one.
    clearLastFileError();
    if (!file.open(QIODevice::ReadOnly))
        return {{}, lastFileError()};
    FileBytes result{file.readAll()};
    // readAll returns what it got without telling a failure; only error() does, and any failure
    // here becomes EIO.
    if (file.error() != QFileDevice::NoError)
        result.errorNumber = EIO;
    return result;
}

#endif

}  // namespace velunor
