#include "phrase_lists.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velunor {
namespace {

constexpr char ctrlZ = 26;
constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");

bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(),
                                         [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (!beyondAscii)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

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

bool isMissing(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISDIR(status.st_mode);
}

struct FileBytes {
    QByteArray bytes;
    int errorNumber = 0;
};

FileBytes readWholeFile(const QByteArray& path)
{
    // Non-blocking, so that a FIFO in place of a file cannot hang the start.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, errno};
    const FileDescriptor file(fd);

    struct stat status {};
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
            if (errno == EINTR)
                continue;
            result.errorNumber = errno;
            return result;
        }
        result.bytes.append(buffer, count);
    }
}

// The bytes of the lines that were read whole before a read failed.
QByteArrayView completeLines(QByteArrayView bytes)
{
    return bytes.first(bytes.lastIndexOf('\n') + 1);
}

}  // namespace

QString ioErrorMessage(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("File not found");
    case ENAMETOOLONG:
    case EINVAL:
        return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    default:
        return QStringLiteral("I/O error %1").arg(errorNumber);
    }
}

QStringList phraseLines(QByteArrayView bytes)
{
    if (const qsizetype end = bytes.indexOf(ctrlZ); end >= 0)
        bytes = bytes.first(end);

    bool utf8 = bytes.startsWith(utf8ByteOrderMark);
    if (utf8)
        bytes = bytes.sliced(utf8ByteOrderMark.size());
    else
        utf8 = isUtf8BeyondAscii(bytes);
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                  : QStringDecoder("windows-1251", QStringDecoder::Flag::Stateless);

    QStringList lines;
    QByteArray line;
    qsizetype position = 0;
    while (position < bytes.size()) {
        line.clear();
        for (; position < bytes.size(); ++position) {
            const char byte = bytes[position];
            if (byte == '\n') {
                ++position;
                break;
            }
            if (byte != '\r')
                line.append(byte);
        }
        lines.append(decoder.decode(line));
    }
    return lines;
}

void loadPhraseLists(const QString& folder, const FillPhraseList& fill)
{
    for (const LessonField& field : phraseFields()) {
        const QByteArray path = QFile::encodeName(folder + u'/' + field.phraseFile.toString());
        if (isMissing(path))
            continue;
        const FileBytes file = readWholeFile(path);
        if (file.errorNumber != 0) {
            if (!file.bytes.isEmpty())
                fill(field, phraseLines(completeLines(file.bytes)));
            throw PhraseFileError(ioErrorMessage(file.errorNumber).toStdString());
        }
        fill(field, phraseLines(file.bytes));
    }
}

}  // namespace velunor
