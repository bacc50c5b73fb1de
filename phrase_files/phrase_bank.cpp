#include "phrase_bank.h"

#include "atomic_file.h"
#include "phrase_lists.h"

namespace velunor {
namespace {

constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");

// The file's own line end: that of its first line, CR LF where it has none yet (as the
// phrase files that come from Windows have).
QByteArrayView lineEndOf(QByteArrayView text)
{
    const qsizetype firstLineFeed = text.indexOf('\n');
    if (firstLineFeed < 0 || (firstLineFeed > 0 && text[firstLineFeed - 1] == '\r'))
        return "\r\n";
    return "\n";
}

// The text's lines decoded and written again as UTF-8, each with its own line end.
QByteArray asUtf8(QByteArrayView text, bool utf8)
{
    QByteArray converted;
    forEachPhraseLine(text, [&](QByteArrayView line) {
        const QByteArrayView lineEnd = line.endsWith("\r\n") ? "\r\n" : line.endsWith('\n') ? "\n" : "";
        converted += phraseItem(line.chopped(lineEnd.size()), utf8).toUtf8();
        converted += lineEnd;
    });
    return converted;
}

// Runs change, which writes the file itself where it changes it, on the file's bytes as they are
// under its lock.
template <class Change>
auto underLock(const QString& path, Change change)
{
    const std::unique_ptr<QLockFile> lock = lockBeside(path);
    if (!lock) {
        throw PhraseFileError(
            QStringLiteral("Файл «%1» занят другой программой; заготовка не изменена. Попробуйте ещё раз.").arg(path));
    }
    return change(readPhraseFile(path));
}

}  // namespace

QString refusalText(PhraseAddition::Outcome outcome)
{
    switch (outcome) {
    case PhraseAddition::Outcome::Empty:
        return QStringLiteral("Пустую строку нельзя добавить в заготовки.");
    case PhraseAddition::Outcome::NotOneLine:
        return QStringLiteral("Заготовка должна быть одной строкой: уберите из текста переводы строки.");
    case PhraseAddition::Outcome::AlreadyListed:
        return QStringLiteral("Такая заготовка уже есть в списке.");
    case PhraseAddition::Outcome::Added:
    case PhraseAddition::Outcome::NeedsUtf8:
        break;
    }
    return {};
}

PhraseAddition addPhrase(QByteArrayView file, const QString& phrase, bool convertToUtf8)
{
    using Outcome = PhraseAddition::Outcome;
    if (phrase.isEmpty())
        return {Outcome::Empty, {}};
    if (phrase.contains(u'\n') || phrase.contains(u'\r') || phrase.contains(QChar(26)))
        return {Outcome::NotOneLine, {}};
    if (phraseLines(file).contains(phrase))
        return {Outcome::AlreadyListed, {}};

    const PhraseFileText parts = splitPhraseFile(file);
    QByteArrayView byteOrderMark = parts.byteOrderMark;
    QByteArray text = parts.text.toByteArray();
    QByteArray encoded;
    if (parts.utf8) {
        encoded = phrase.toUtf8();
    } else if (const std::optional<QByteArray> inCodePage = encodeCodePage1251(phrase)) {
        encoded = *inCodePage;
    } else if (convertToUtf8) {
        byteOrderMark = utf8ByteOrderMark;
        text = asUtf8(parts.text, false);
        encoded = phrase.toUtf8();
    } else {
        return {Outcome::NeedsUtf8, {}};
    }

    const QByteArrayView lineEnd = lineEndOf(text);
    QByteArray added = byteOrderMark.toByteArray() + text;
    if (!text.isEmpty() && !text.endsWith('\n'))
        added += lineEnd;
    added += encoded;
    added += lineEnd;
    added += parts.tail;
    return {Outcome::Added, added};
}

QByteArray removePhrase(QByteArrayView file, const QString& phrase)
{
    const PhraseFileText parts = splitPhraseFile(file);
    QByteArray kept = parts.byteOrderMark.toByteArray();
    forEachPhraseLine(parts.text, [&](QByteArrayView line) {
        if (phraseItem(line.endsWith('\n') ? line.chopped(1) : line, parts.utf8) != phrase)
            kept += line;
    });
    kept += parts.tail;
    return kept;
}

PhraseAddition addPhraseToFile(const QString& path, const QString& phrase, bool convertToUtf8)
{
    return underLock(path, [&](const std::optional<QByteArray>& before) {
        PhraseAddition addition = addPhrase(before.value_or(QByteArray()), phrase, convertToUtf8);
        if (addition.outcome == PhraseAddition::Outcome::Added)
            writePhraseFile(path, addition.bytes);
        return addition;
    });
}

QByteArray removePhraseFromFile(const QString& path, const QString& phrase)
{
    return underLock(path, [&](const std::optional<QByteArray>& before) {
        QByteArray after = removePhrase(before.value_or(QByteArray()), phrase);
        if (before && after != *before)
            writePhraseFile(path, after);
        return after;
    });
}

void writePhraseFile(const QString& path, const QByteArray& bytes)
{
    writeFileAtomically(path, bytes, MissingFolder::Fails, u"Не удалось сохранить заготовки в файл «%1»: %2");
}

}  // namespace velunor
