#pragma once

#include "teacher_error.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace velunor {

// A phrase file that exists but cannot be opened or read.
class PhraseFileError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// A phrase file's bytes as the line rules see them.
struct PhraseFileText {
    QByteArrayView byteOrderMark;  // the UTF-8 mark at the start, or nothing
    QByteArrayView text;           // after the mark, up to the first Ctrl-Z
    QByteArrayView tail;           // from the first Ctrl-Z on: never read as phrases
    bool utf8 = false;             // UTF-8 (with the mark, or valid UTF-8 beyond ASCII), else 1251
};

// Whether the encoding is looked for beyond the mark: without, a file without the mark counts
// as code page 1251.
enum class CheckEncoding { Yes, No };
PhraseFileText splitPhraseFile(QByteArrayView bytes, CheckEncoding check = CheckEncoding::Yes);

// Calls visit with the bytes of each line of a file's text, its LF included where it has one.
void forEachPhraseLine(QByteArrayView text, const std::function<void(QByteArrayView line)>& visit);

// The item one line gives, its line end left off: CRs dropped, the bytes decoded.
QString phraseItem(QByteArrayView line, bool utf8);

// The items of a phrase file: its bytes cut into lines, then decoded line by line.
QStringList phraseLines(QByteArrayView bytes);

using FillPhraseFile = std::function<void(std::size_t fileIndex, const QStringList& items)>;

// Reads the phrase files named, in their order, from folder, one file open at a time, and
// hands each list to fill in one piece, with the index of its name. File names match without
// regard to case. A missing file, a folder in its place, or a folder that cannot be searched
// leaves its list alone. A file that cannot be opened or read throws PhraseFileError after the
// lines already read from it have been handed over; later files are not read.
void loadPhraseFiles(const QString& folder, std::span<const QStringView> fileNames, const FillPhraseFile& fill);

// The file a phrase list comes from in folder, its name matched as loading matches it; the
// name itself where no file matches.
QString phraseFilePath(const QString& folder, QStringView fileName);
// The same for several files of one folder, which is searched once.
QStringList phraseFilePaths(const QString& folder, std::span<const QStringView> fileNames);

// The bytes of a phrase file, or nothing when loading would count it as missing; a file that
// cannot be read throws PhraseFileError.
std::optional<QByteArray> readPhraseFile(const QString& path);

// A list's own items, then, in the folders' order, the items of the file of the same name in
// each shared folder that the list does not hold yet (compared as the text stands). A shared
// file that is missing or cannot be read, or a shared folder that is offline, adds nothing.
QStringList withSharedPhrases(QStringList items, const QStringList& sharedFolders, QStringView fileName);
// The same with the shared files already found, in the folders' order.
QStringList withPhrasesOfFiles(QStringList items, const QStringList& sharedFiles);

// The first shared folder whose file of that name holds the phrase; nothing when none does.
std::optional<QString> sharedFolderHolding(const QStringList& sharedFolders, QStringView fileName,
                                           const QString& phrase);

}  // namespace velunor
