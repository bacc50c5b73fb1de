#include "phrase_bank.h"

#include "atomic_file.h"
#include "code_pages.h"
#include "lesson_names.h"
#include "phrase_lists.h"
#include "stage_presets.h"

namespace velunor {
namespace {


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

// Where a phrase of a stage goes in a file's text: whether the file groups its phrases under
// stage headers, and the offset just after the last line of the stage's group (its header line
// when it has no phrase yet, -1 when the file has no such group or no groups).
struct StagePlace {
    bool group = false;
    qsizetype insertAt = -1;
};

StagePlace placeOfStage(QByteArrayView text, bool utf8, const QString& stage)
{
    StagePlace place;
    if (stage.trimmed().isEmpty())
        return place;
    qsizetype offset = 0;
    bool inGroup = false;
    forEachPhraseLine(text, [&](QByteArrayView line) {
        offset += line.size();
        const QString item = phraseItem(line.endsWith('\n') ? line.chopped(1) : line, utf8);
        if (const std::optional<QString> header = stageOfHeader(item)) {
            place.group = true;
            inGroup = sameName(*header, stage);
            if (inGroup)
                place.insertAt = offset;
        } else if (inGroup && !item.trimmed().isEmpty()) {
            place.insertAt = offset;
        }
    });
    return place;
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

PhraseAddition addPhrase(QByteArrayView file, const QString& phrase, bool convertToUtf8, const QString& stage)
{
    using Outcome = PhraseAddition::Outcome;
    const auto refuse = [](const QString& why) {
        throw TeacherError(why, QStringLiteral("Заготовки"), TeacherError::Kind::Notice);
    };
    if (phrase.isEmpty())
        refuse(QStringLiteral("Пустую строку нельзя добавить в заготовки."));
    if (phrase.contains(u'\n') || phrase.contains(u'\r') || phrase.contains(QChar(26)))
        refuse(QStringLiteral("Заготовка должна быть одной строкой: уберите из текста переводы строки."));
    if (phraseLines(file).contains(phrase))
        refuse(QStringLiteral("Такая заготовка уже есть в списке."));

    const PhraseFileText parts = splitPhraseFile(file);
    const StagePlace place = placeOfStage(parts.text, parts.utf8, stage);
    // A stage the grouped file has no header for gets one, with the phrase under it.
    const QString header = place.group && place.insertAt < 0 ? u'[' + stage.trimmed() + u']' : QString();
    QByteArrayView byteOrderMark = parts.byteOrderMark;
    QByteArray text = parts.text.toByteArray();
    bool utf8 = parts.utf8;
    if (!utf8 && !(encodeCodePage1251(phrase) && encodeCodePage1251(header))) {
        if (!convertToUtf8)
            return {Outcome::NeedsUtf8, {}};
        byteOrderMark = utf8ByteOrderMark;
        text = asUtf8(parts.text, false);
        utf8 = true;
    }
    const auto encode = [utf8](const QString& line) { return utf8 ? line.toUtf8() : *encodeCodePage1251(line); };

    const QByteArrayView lineEnd = lineEndOf(text);
    QByteArray lines;
    for (const QString& line : {header, phrase}) {
        if (!line.isEmpty())
            lines.append(encode(line)).append(lineEnd);
    }
    // Under its stage's header, after the group's last phrase; the offset is of the text as read,
    // which a conversion to UTF-8 changes, so the group is looked for again then. A group that
    // ends the text is added to as the text is.
    const qsizetype at =
        place.insertAt < 0 || utf8 == parts.utf8 ? place.insertAt : placeOfStage(text, true, stage).insertAt;
    if (at >= 0 && at < text.size()) {
        text.insert(at, lines);
    } else {
        if (!text.isEmpty() && !text.endsWith('\n'))
            text += lineEnd;
        text += lines;
    }
    return {Outcome::Added, byteOrderMark.toByteArray().append(text).append(parts.tail)};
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

PhraseAddition addPhraseToFile(const QString& path, const QString& phrase, bool convertToUtf8, const QString& stage)
{
    return underLock(path, [&](const std::optional<QByteArray>& before) {
        PhraseAddition addition = addPhrase(before.value_or(QByteArray()), phrase, convertToUtf8, stage);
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
