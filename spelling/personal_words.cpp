/*
 * Keeps the teacher's own words in a UTF-8 text file, one to a line. addPersonalWord reads the
 * list anew through readPersonalWords, appends the word and replaces the file, holding a lock
 * throughout so that two programs adding words do not lose each other's.
 */
#include "personal_words.h"

#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace velunor {
QStringList readPersonalWords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    // Stateless makes a character cut off at the file's end count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0')) {
        setAsideDamaged(path);
        return {};
    }
    QStringList words;
    for (const QString& line : text.split(u'\n')) {
        // Trimming also drops the CR of a CRLF line end.
        if (const QString word = line.trimmed(); !word.isEmpty())
            words.append(word);
    }
    return words;
}

void addPersonalWord(const QString& path, const QString& word)
{
    // Only %1 is filled here; %2 waits for the cause that each throw adds.
    const QString failure = QStringLiteral("Слово «%1» не удалось сохранить в словарь: %2. "
                                           "До конца работы программы оно считается верным.")
                                .arg(word);
    QDir().mkpath(QFileInfo(path).path());
    const std::unique_ptr<QLockFile> lock = lockBeside(path);
    if (!lock)
        throw TeacherError(failure.arg(QStringLiteral("словарь занят другой программой")), QStringLiteral("Орфография"),
                           TeacherError::Kind::Warning);
    QStringList words = readPersonalWords(path);
    // The comparison is exact, so "Анна" and "анна" are two words.
    if (words.contains(word))
        return;
    words.append(word);
    try {
        writeFileAtomically(path, (words.join(u'\n') + u'\n').toUtf8(), MissingFolder::IsCreated);
    } catch (const FileWriteError& error) {
        throw TeacherError(failure.arg(error.cause()), QStringLiteral("Орфография"), TeacherError::Kind::Warning);
    }
}

}  // namespace velunor
