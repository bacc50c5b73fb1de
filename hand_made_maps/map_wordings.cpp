/*
 * Gathers wordings of labels, line labels and stage columns into three lists and answers lookups
 * against them. The constructor fills the lists from the lesson's own tables; add can then extend
 * the labels or the columns, but not the line labels. Most comparisons go through labelLetters, so
 * spaces, punctuation and case do not count. Labels are re-sorted by length after an addition,
 * while line labels keep the order of the fields, which lineLabels depends on.
 */
#include "map_wordings.h"

#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "lesson_names.h"
#include "phrase_lists.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr auto Field = LabelTarget::Kind::Field;

// The teacher's labels in maps made by hand.
constexpr QStringView teacherWordings = u"Учитель|ФИО учителя|Ф.И.О. учителя|Ф.И.О. проводящего|Автор";

// A block is known by its first field; a block with wordings holds one.
Meaning firstFieldOf(const LessonBlock& block)
{
    const auto fields = lessonFields();
    const auto first =
        std::find_if(fields.begin(), fields.end(), [&block](const LessonField& field) { return field.parentBox == block.box; });
    // A block given wordings needs a field directly in its box, since the result is dereferenced.
    Q_ASSERT(first != fields.end());
    return first->meaning;
}

bool inOneBlock(Meaning one, Meaning other)
{
    return fieldOf(one).parentBox == fieldOf(other).parentBox;
}

// Whether the heading holds the wording: a wording of a few letters ("мин", "УУД") only as a
// word of its own.
bool holds(const QString& heading, const QString& wording)
{
    constexpr qsizetype shortWord = 3;
    const QString letters = labelLetters(wording);
    // Folded length decides: "мин" has three letters and must be a whole word, or it would be
    // found inside "администрация".
    if (letters.size() > shortWord)
        return labelLetters(heading).contains(letters);
    return wordsIn(heading.toLower()).contains(letters);
}

void sortLongestFirst(std::vector<Wording>& wordings)
{
    // Length is counted in letters and digits, so "ФИО учителя" and "Ф.И.О. учителя" tie at 10.
    // The stable sort leaves ties in the order added, so a teacher's own wording comes after
    // built-in ones of its length.
    std::stable_sort(wordings.begin(), wordings.end(), [](const Wording& one, const Wording& other) {
        return labelLetters(one.text).size() > labelLetters(other.text).size();
    });
}

}  // namespace

QString labelLetters(QStringView text)
{
    return folded(text, PassedOver::AllButLettersAndDigits);
}

MapWordings::MapWordings()
{
    const auto addLabels = [this](QStringView wordings, LabelTarget target) {
        for (const QStringView text : wordings.split(u'|', Qt::SkipEmptyParts))
            fieldLabels.push_back({text.toString(), target});
    };
    for (const LessonField& field : lessonFields()) {
        addLabels(field.wordings, {Field, field.meaning});
        for (const QStringView text : field.lineWordings.split(u'|', Qt::SkipEmptyParts))
            parts.push_back({text.toString(), {Field, field.meaning}});
    }
    // Blocks without wordings of their own (the aims, the course) have no label in hand-made
    // maps, and some hold no field directly.
    for (const LessonBlock& block : lessonBlocks()) {
        if (!block.wordings.isEmpty())
            addLabels(block.wordings, {LabelTarget::Kind::Block, firstFieldOf(block)});
    }
    // Topic only fills the slot here, but targets compare by meaning too, so add must use the same
    // one.
    addLabels(teacherWordings, {LabelTarget::Kind::Teacher, Meaning::Topic});
    sortLongestFirst(fieldLabels);
    for (const StageColumn& column : stageColumns()) {
        for (const QStringView text : column.wordings.split(u'|'))
            columns.push_back({text.toString(), &column});
    }
}

MapWordings MapWordings::withOwnFile(const QString& folder)
{
    MapWordings wordings;
    const std::optional<QByteArray> bytes = readPhraseFile(phraseFilePath(folder, ownWordingsFile));
    if (!bytes)
        return wordings;
    for (const QString& line : phraseLines(*bytes)) {
        // The first equals sign splits the line, so a wording may hold others. Lines without one
        // (-1) or starting with one (0) are passed over.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            wordings.add(QStringView(line).left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return wordings;
}

void MapWordings::add(QStringView caption, const QString& wording)
{
    if (labelLetters(wording).isEmpty())
        return;
    const QString letters = labelLetters(caption);
    for (const LessonField& field : lessonFields()) {
        if (labelLetters(field.caption) == letters) {
            fieldLabels.push_back({wording, {Field, field.meaning}});
            sortLongestFirst(fieldLabels);
            return;
        }
    }
    for (const StageColumn& column : stageColumns()) {
        if (labelLetters(column.title) == letters) {
            columns.insert(columns.begin(), {wording, &column});
            return;
        }
    }
    // Only the first teacher wording, "Учитель", works as a caption; a line "Автор = …" adds
    // nothing by this branch.
    if (letters == labelLetters(teacherWordings.split(u'|').front())) {
        fieldLabels.push_back({wording, {LabelTarget::Kind::Teacher, Meaning::Topic}});
        sortLongestFirst(fieldLabels);
    }
}

std::span<const Wording> MapWordings::lineLabels(Meaning block) const
{
    // Takes one unbroken run, so the fields of a block must stand together in lessonFields(). The
    // span is empty for a block without line labels and points into parts, so it must not outlive
    // this object.
    const auto first = std::find_if(parts.begin(), parts.end(), [block](const Wording& part) { return inOneBlock(part.target.meaning, block); });
    const auto last = std::find_if(first, parts.end(), [block](const Wording& part) { return !inOneBlock(part.target.meaning, block); });
    return {first, last};
}

const StageColumn* MapWordings::columnOf(const QString& heading) const
{
    // When a heading holds wordings of two columns, the earlier one in stageColumns() wins,
    // however long the wordings are.
    for (const StageColumn& column : stageColumns()) {
        const bool named = std::any_of(columns.begin(), columns.end(), [&](const ColumnWording& wording) {
            return wording.column == &column && holds(heading, wording.text);
        });
        if (named)
            return &column;
    }
    return nullptr;
}

bool MapWordings::namesTheSame(const LabelTarget& target, QStringView words) const
{
    // "и", "для", "на": words that join a label's words rather than name anything.
    constexpr qsizetype joiningWord = 3;
    const QStringView trimmed = words.trimmed();
    if (trimmed.startsWith(u'(') && trimmed.endsWith(u')'))
        return true;
    QStringList known;
    for (const Wording& wording : fieldLabels) {
        if (wording.target == target)
            known.append(wordsIn(folded(wording.text)));
    }
    const QStringList written = wordsIn(folded(trimmed));
    const auto isKnown = [&known](const QString& word) { return word.size() > joiningWord && known.contains(word); };
    // At least one longer word must be known, so "и" alone or no words at all fail. In "и термины"
    // the one-letter "и" passes by length, and "термины" must occur in a wording of this target.
    return std::any_of(written.begin(), written.end(), isKnown)
           && std::all_of(written.begin(), written.end(), [&](const QString& word) { return word.size() <= joiningWord || isKnown(word); });
}

}  // namespace velunor
