#include "phrase_lists.h"

#include "code_pages.h"
#include "system_error_text.h"
#include "whole_file.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace velunor {
namespace {

constexpr char ctrlZ = 26;

// A buffer of many megabytes is first written in pages of 2 MB where the system offers them:
// a first write to each page of 4 KB costs more than decoding its characters does.
void askForLargePages([[maybe_unused]] char16_t* buffer, [[maybe_unused]] qsizetype characters)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t largePage = 2 << 20;
    const auto start = (reinterpret_cast<std::uintptr_t>(buffer) + largePage - 1) & ~(largePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(buffer + characters)) & ~(largePage - 1);
    if (start < end)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

qsizetype lineCount(QByteArrayView text)
{
    qsizetype count = 1;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end && (at = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at))))) {
        ++count;
        ++at;
    }
    return count;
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

// The bytes of the lines that were read whole before a read failed.
QByteArrayView completeLines(QByteArrayView bytes)
{
    return bytes.first(bytes.lastIndexOf('\n') + 1);
}

}  // namespace

PhraseFileText splitPhraseFile(QByteArrayView bytes, CheckEncoding check)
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
    file.utf8 = !file.byteOrderMark.isEmpty() || (check == CheckEncoding::Yes && isUtf8BeyondAscii(bytes));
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

// The items of a file's text, cut and decoded line by line in one pass into one buffer that
// every item shares, each ended by a null character as a string of its own would be: one
// allocation for the characters of a list, one for the list. A file without the byte-order
// mark is read as UTF-8 until a broken sequence shows it is code page 1251, and then read
// again as such; one with the mark decodes a line with a broken sequence by Qt's rules.
QStringList phraseLines(QByteArrayView bytes)
{
    const PhraseFileText file = splitPhraseFile(bytes, CheckEncoding::No);
    // Neither encoding gives more characters than bytes, and each line end becomes the null
    // character that ends an item; the last line may have none.
    const auto allocated = QTypedArrayData<char16_t>::allocate(file.text.size() + 1);
    QTypedArrayData<char16_t>* const header = allocated.first;
    char16_t* const characters = allocated.second;
    const QString::DataPointer buffer(header, characters);  // holds the buffer while it is filled
    askForLargePages(characters, file.text.size());
    QStringList lines;
    lines.reserve(lineCount(file.text));
    auto eachLine = [&](auto decode) {
        char16_t* out = characters;
        const char* const end = file.text.data() + file.text.size();
        for (const char* start = file.text.data(); start < end;) {
            const char* lineEnd = static_cast<const char*>(std::memchr(start, '\n', std::size_t(end - start)));
            char16_t* const item = out;
            if (!decode(QByteArrayView(start, lineEnd ? lineEnd : end), out))
                return false;
            *out = u'\0';
            header->ref();
            lines.append(QString(QString::DataPointer(header, item, out - item)));
            ++out;
            start = lineEnd ? lineEnd + 1 : end;
        }
        return true;
    };
    const bool marked = !file.byteOrderMark.isEmpty();
    const bool readAsUtf8 = eachLine([marked](QByteArrayView line, char16_t*& out) {
        char16_t* const start = out;
        if (decodeUtf8Line(line, out))
            return true;
        if (!marked)
            return false;
        const QString item = phraseItem(line, true);
        out = std::copy(item.utf16(), item.utf16() + item.size(), start);
        return true;
    });
    if (!readAsUtf8) {
        lines.clear();
        eachLine([](QByteArrayView line, char16_t*& out) {
            decodeCodePage1251(line, out);
            return true;
        });
    }
    return lines;
}

void loadPhraseFiles(const QString& folder, std::span<const QStringView> fileNames, const FillPhraseFile& fill)
{
    const QByteArray folderPath = systemFileName(folder);
    const std::vector<QByteArray> entries = folderEntries(folderPath);
    for (std::size_t index = 0; index < fileNames.size(); ++index) {
        const QByteArray path = folderPath + '/' + matchingName(entries, systemFileName(fileNames[index].toString()));
        if (isMissingFile(path))
            continue;
        const FileBytes file = readWholeFile(path);
        if (file.errorNumber != 0) {
            if (!file.bytes.isEmpty())
                fill(index, phraseLines(completeLines(file.bytes)));
            throw PhraseFileError(runtimeErrorMessage(file.errorNumber));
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
    const QByteArray folderPath = systemFileName(folder);
    const std::vector<QByteArray> entries = folderEntries(folderPath);
    QStringList paths;
    for (const QStringView fileName : fileNames)
        paths.append(fromSystemFileName(folderPath + '/' + matchingName(entries, systemFileName(fileName.toString()))));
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
    const QByteArray encoded = systemFileName(path);
    if (isMissingFile(encoded))
        return std::nullopt;
    FileBytes file = readWholeFile(encoded);
    if (file.errorNumber != 0)
        throw PhraseFileError(
            QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, runtimeErrorMessage(file.errorNumber)));
    return std::move(file.bytes);
}

}  // namespace velunor
