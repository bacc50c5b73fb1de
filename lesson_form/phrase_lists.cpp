#include "phrase_lists.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QFileInfo>
#endif

namespace velunor {
namespace {

constexpr char ctrlZ = 26;
constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");

// Whether bytes are valid UTF-8 with characters beyond ASCII (plain ASCII reads the same in
// either encoding), read in one pass that stops at the first broken sequence (a code page 1251
// file usually has one in its first word).
bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = byte + bytes.size();
    bool beyondAscii = false;
    while (byte < end) {
        if (*byte < 0x80) {
            ++byte;
            continue;
        }
        beyondAscii = true;
        int length = 0;
        char32_t codePoint = 0;
        if ((*byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = *byte & 0x1F;
        } else if ((*byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = *byte & 0x0F;
        } else if ((*byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = *byte & 0x07;
        } else {
            return false;
        }
        if (end - byte < length)
            return false;
        for (int index = 1; index < length; ++index) {
            if ((byte[index] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (byte[index] & 0x3F);
        }
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        byte += length;
    }
    return beyondAscii;
}

// Code page 1251 is one character a byte, so Qt's decoder is asked once for all 256 of them.
const std::array<QChar, 256>& codePage1251()
{
    static const std::array<QChar, 256> table = [] {
        QByteArray everyByte(256, Qt::Uninitialized);
        std::iota(everyByte.begin(), everyByte.end(), char(0));
        QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(everyByte);
        Q_ASSERT(decoded.size() == 256);
        std::array<QChar, 256> characters;
        std::copy_n(decoded.begin(), characters.size(), characters.begin());
        return characters;
    }();
    return table;
}

// The characters of code page 1251 bytes, carriage returns left out.
QString decodeCodePage1251(QByteArrayView bytes)
{
    const std::array<QChar, 256>& table = codePage1251();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        if (byte != '\r')
            *out++ = table[static_cast<unsigned char>(byte)];
    }
    text.truncate(out - text.constData());
    return text;
}

// Phrase file names are matched without regard to case, as on the system the files come from.
// Where several names in the folder differ only in case, the exact name wins, else the first
// in byte order ("PREDM.TXT" before "Predm.txt"), so every start picks the same file. A
// folder that cannot be listed is asked for the exact name.
QByteArray matchingName(const std::vector<QByteArray>& entries, QByteArrayView name)
{
    if (std::binary_search(entries.begin(), entries.end(), name))
        return name.toByteArray();
    const auto match = std::find_if(entries.begin(), entries.end(), [name](const QByteArray& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return match != entries.end() ? *match : name.toByteArray();
}

struct FileBytes {
    QByteArray bytes;
    int errorNumber = 0;
};

#ifdef Q_OS_UNIX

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

// A folder that cannot be searched hides its files: each of them counts as missing.
bool isMissing(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == EACCES;
    return S_ISDIR(status.st_mode);
}

// The names in a folder, sorted by their bytes; none when the folder cannot be listed.
std::vector<QByteArray> folderEntries(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return names;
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

#else

// Elsewhere (Windows) through Qt: no FIFO can stand in a phrase file's place there.
bool isMissing(const QByteArray& path)
{
    const QFileInfo file(QFile::decodeName(path));
    return !file.exists() || file.isDir();
}

std::vector<QByteArray> folderEntries(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    for (const QString& name : QDir(QFile::decodeName(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        names.push_back(QFile::encodeName(name));
    std::sort(names.begin(), names.end());
    return names;
}

FileBytes readWholeFile(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.error() == QFileDevice::PermissionsError ? EACCES : ENOENT};
    FileBytes result{file.readAll()};
    if (file.error() != QFileDevice::NoError)
        result.errorNumber = EIO;
    return result;
}

#endif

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

std::optional<QByteArray> encodeCodePage1251(QStringView text)
{
    static const QHash<QChar, char> bytesOfCharacters = [] {
        QHash<QChar, char> bytes;
        const std::array<QChar, 256>& table = codePage1251();
        for (int byte = 0; byte < 256; ++byte) {
            if (table[byte] != QChar::ReplacementCharacter)
                bytes.insert(table[byte], char(byte));
        }
        return bytes;
    }();
    QByteArray encoded(text.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index) {
        const auto found = bytesOfCharacters.constFind(text[index]);
        if (found == bytesOfCharacters.constEnd())
            return std::nullopt;
        encoded[index] = *found;
    }
    return encoded;
}

PhraseFileText splitPhraseFile(QByteArrayView bytes)
{
    PhraseFileText file;
    if (const qsizetype end = bytes.indexOf(ctrlZ); end >= 0) {
        file.tail = bytes.sliced(end);
        bytes = bytes.first(end);
    }
    if (bytes.startsWith(utf8ByteOrderMark)) {
        file.byteOrderMark = bytes.first(utf8ByteOrderMark.size());
        bytes = bytes.sliced(utf8ByteOrderMark.size());
    }
    file.text = bytes;
    file.utf8 = !file.byteOrderMark.isEmpty() || isUtf8BeyondAscii(bytes);
    return file;
}

QString phraseItem(QByteArrayView line, bool utf8)
{
    if (!utf8)
        return decodeCodePage1251(line);
    // Each line decodes on its own, so a broken sequence at the end of one line cannot take
    // the first bytes of the next; a line that begins with the byte-order mark's bytes keeps
    // them as U+FEFF, as they would be inside a line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    if (line.endsWith('\r'))
        line.chop(1);
    if (!line.contains('\r'))
        return decoder.decode(line);
    QByteArray withoutCarriageReturns = line.toByteArray();
    withoutCarriageReturns.removeIf([](char byte) { return byte == '\r'; });
    return decoder.decode(withoutCarriageReturns);
}

void forEachPhraseLine(QByteArrayView text, const std::function<void(QByteArrayView line)>& visit)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        visit(text.sliced(start, end - start));
        start = end;
    }
}

QStringList phraseLines(QByteArrayView bytes)
{
    const PhraseFileText file = splitPhraseFile(bytes);
    QStringList lines;
    lines.reserve(file.text.count('\n') + 1);
    forEachPhraseLine(file.text, [&](QByteArrayView line) {
        lines.append(phraseItem(line.endsWith('\n') ? line.chopped(1) : line, file.utf8));
    });
    return lines;
}

void loadPhraseFiles(const QString& folder, std::span<const QStringView> fileNames, const FillPhraseFile& fill)
{
    const QByteArray folderPath = QFile::encodeName(folder);
    const std::vector<QByteArray> entries = folderEntries(folderPath);
    for (std::size_t index = 0; index < fileNames.size(); ++index) {
        const QByteArray path = folderPath + '/' + matchingName(entries, fileNames[index].toLatin1());
        if (isMissing(path))
            continue;
        const FileBytes file = readWholeFile(path);
        if (file.errorNumber != 0) {
            if (!file.bytes.isEmpty())
                fill(index, phraseLines(completeLines(file.bytes)));
            throw PhraseFileError(ioErrorMessage(file.errorNumber).toStdString());
        }
        fill(index, phraseLines(file.bytes));
    }
}

QString phraseFilePath(const QString& folder, QStringView fileName)
{
    return phraseFilePaths(folder, std::span(&fileName, 1)).front();
}

QStringList phraseFilePaths(const QString& folder, std::span<const QStringView> fileNames)
{
    const QByteArray folderPath = QFile::encodeName(folder);
    const std::vector<QByteArray> entries = folderEntries(folderPath);
    QStringList paths;
    for (const QStringView fileName : fileNames)
        paths.append(QFile::decodeName(folderPath + '/' + matchingName(entries, fileName.toLatin1())));
    return paths;
}

namespace {

// A shared file's items; none where it cannot be had.
QStringList sharedPhrases(const QString& path)
{
    try {
        return phraseLines(readPhraseFile(path).value_or(QByteArray()));
    } catch (const PhraseFileError&) {
        return {};
    }
}

QStringList sharedPhrases(const QString& folder, QStringView fileName)
{
    return sharedPhrases(phraseFilePath(folder, fileName));
}

}  // namespace

QStringList withSharedPhrases(QStringList items, const QStringList& sharedFolders, QStringView fileName)
{
    QStringList sharedFiles;
    for (const QString& folder : sharedFolders)
        sharedFiles.append(phraseFilePath(folder, fileName));
    return withPhrasesOfFiles(std::move(items), sharedFiles);
}

QStringList withPhrasesOfFiles(QStringList items, const QStringList& sharedFiles)
{
    QSet<QString> listed(items.begin(), items.end());
    for (const QString& file : sharedFiles) {
        for (const QString& phrase : sharedPhrases(file)) {
            if (!listed.contains(phrase)) {
                listed.insert(phrase);
                items.append(phrase);
            }
        }
    }
    return items;
}

std::optional<QString> sharedFolderHolding(const QStringList& sharedFolders, QStringView fileName,
                                           const QString& phrase)
{
    for (const QString& folder : sharedFolders) {
        if (sharedPhrases(folder, fileName).contains(phrase))
            return folder;
    }
    return std::nullopt;
}

std::optional<QByteArray> readPhraseFile(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (isMissing(encoded))
        return std::nullopt;
    FileBytes file = readWholeFile(encoded);
    if (file.errorNumber != 0)
        throw PhraseFileError(
            QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, ioErrorMessage(file.errorNumber)).toStdString());
    return std::move(file.bytes);
}

}  // namespace velunor
