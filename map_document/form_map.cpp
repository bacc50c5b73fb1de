#include "form_map.h"

#include "form_marks.h"
#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "lesson_names.h"
#include "word_members.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>

namespace velunor {
namespace {

constexpr int replaceAll = 2;  // wdReplaceAll
// Word's Find takes at most this many characters to put in; a longer text goes in through the
// found range.
constexpr qsizetype longestReplacement = 255;

// What a mark stands for, looked up once: a known mark, or (none) in the stage row the column of
// the school's own that it names.
struct MarkMeaning {
    const FormMark* known;
    QString ownColumn;
};

MarkMeaning meaningOf(const QString& mark)
{
    const FormMark* known = formMarkNamed(markName(mark));
    return {known, known ? QString() : ownColumnName(mark)};
}

// A text cut at its marks once, to be filled for every stage.
struct MarkedText {
    QStringList between;  // before each mark, and after the last one
    std::vector<MarkMeaning> marks;
};

MarkedText markedText(const QString& text)
{
    MarkedText marked;
    qsizetype after = 0;
    for (const QRegularExpressionMatch& mark : markExpression().globalMatch(text)) {
        marked.between.append(text.sliced(after, mark.capturedStart() - after));
        marked.marks.push_back(meaningOf(mark.captured()));
        after = mark.capturedEnd();
    }
    marked.between.append(text.sliced(after));
    return marked;
}

// The values marks stand for, outside the stage row and in it.
struct MarkValues {
    const Lesson& lesson;
    const LessonTexts& texts;
    const MapForm& form;

    // Nothing for a mark that names no field here: a stage's outside the stage row, an unknown one
    // (in the stage row, a column of the school's own: the stage's text of that name).
    QString of(const MarkMeaning& mark, const LessonStage* stage = nullptr) const
    {
        if (!mark.known)
            return stage ? stageText(*stage, schoolColumn(mark.ownColumn)) : QString();
        switch (mark.known->kind) {
        case MarkKind::Field:
            switch (mark.known->field) {
            case Meaning::LessonNumber: return texts.lessonNumber;
            case Meaning::Date: return texts.dateText;
            case Meaning::Class: return texts.className;
            case Meaning::Subject: return texts.subject;
            default: return lesson.text(mark.known->field);
            }
        case MarkKind::Teacher: return form.author.teacher;
        case MarkKind::Organisation: return form.author.organisation;
        case MarkKind::LessonLength: return QStringLiteral("%1 мин").arg(form.lessonMinutes);
        case MarkKind::Stage: return stage ? stageText(*stage, stageColumns()[mark.known->stageColumn]) : QString();
        }
        return {};
    }

    // The text with each of its marks in turn replaced, never a mark a value brought in.
    QString filled(const MarkedText& text, const LessonStage* stage) const
    {
        QString result = text.between.front();
        for (std::size_t index = 0; index < text.marks.size(); ++index)
            result += of(text.marks[index], stage) + text.between[qsizetype(index) + 1];
        return result;
    }
};

bool isStageMark(const QString& mark)
{
    const FormMark* known = formMarkNamed(markName(mark));
    return known && known->kind == MarkKind::Stage;
}

// Where the stage row stands and its cells' texts with their marks.
struct StageRow {
    int table;
    int row;
    QStringList cells;
};

std::optional<StageRow> findStageRow(const AutomationObject& document)
{
    const AutomationObject tables = part(document, u"Tables");
    const int tableCount = tables.get(u"Count").toInt();
    for (int number = 1; number <= tableCount; ++number) {
        const AutomationObject table = tables.call(u"Item", {number}).toObject();
        const AutomationObject rows = part(table, u"Rows");
        const int rowCount = rows.get(u"Count").toInt();
        for (int row = 1; row <= rowCount; ++row) {
            const int cellCount = part(rows.call(u"Item", {row}).toObject(), u"Cells").get(u"Count").toInt();
            QStringList cells;
            for (int cell = 1; cell <= cellCount; ++cell)
                cells.append(textWithoutEndMarks(cellRange(table, row, cell)));
            const QStringList marks = marksIn(cells.join(u'\r'));
            if (std::any_of(marks.begin(), marks.end(), isStageMark))
                return StageRow{number, row, cells};
        }
    }
    return std::nullopt;
}

// Repeats the stage row once per stage, each row's marks filled with its stage; without stages
// the row stays once, its marks empty.
void fillStageRow(const AutomationObject& document, const StageRow& stageRow, const std::vector<LessonStage>& stages,
                  const MarkValues& values)
{
    const AutomationObject table = part(document, u"Tables").call(u"Item", {stageRow.table}).toObject();
    const AutomationObject rows = part(table, u"Rows");
    // Each added row goes before the stage row, so it takes the stage row's formatting.
    for (std::size_t added = 1; added < stages.size(); ++added)
        rows.call(u"Add", {rows.call(u"Item", {stageRow.row}).toObject()});
    // Each cell's text cut at its marks once, for every stage.
    std::vector<MarkedText> markedCells;
    std::transform(stageRow.cells.begin(), stageRow.cells.end(), std::back_inserter(markedCells), markedText);
    const std::size_t rowCount = std::max<std::size_t>(stages.size(), 1);
    for (std::size_t index = 0; index < rowCount; ++index) {
        const LessonStage* stage = stages.empty() ? nullptr : &stages[index];
        const bool added = index + 1 < rowCount;
        for (int cell = 1; cell <= int(stageRow.cells.size()); ++cell) {
            // A cell without marks keeps its text in the stage row; an added row starts empty.
            const MarkedText& pattern = markedCells[std::size_t(cell - 1)];
            if (!pattern.marks.empty() || (added && !stageRow.cells[cell - 1].isEmpty()))
                cellRange(table, stageRow.row + int(index), cell).set(u"Text", values.filled(pattern, stage));
        }
    }
}

// The words a stage is known by: its name's first word of its own, past a number ("1.") and
// "Этап": "Организационный момент" is the form's row of the course's "Организационный этап".
QString stageKey(const QString& name)
{
    QStringList words = wordsIn(folded(name));
    words.removeIf([](const QString& word) {
        return word == u"этап" || std::all_of(word.begin(), word.end(), [](QChar ch) { return ch.isDigit(); });
    });
    return words.value(0);
}

// The form's row of the stage, among those no stage took yet: the one of the same name, else of
// the same first word; nothing for a stage the form does not name.
std::optional<std::size_t> namedRowOf(const LessonStage& stage, const QStringList& names, const std::vector<bool>& taken)
{
    const auto free = [&](const auto& fits) -> std::optional<std::size_t> {
        for (std::size_t row = 0; row < taken.size(); ++row) {
            if (!taken[row] && fits(names[qsizetype(row)]))
                return row;
        }
        return std::nullopt;
    };
    const QString key = stageKey(stage.name);
    if (const auto same = free([&](const QString& name) { return sameName(name, stage.name); }))
        return same;
    return key.isEmpty() ? std::nullopt : free([&](const QString& name) { return stageKey(name) == key; });
}

// Each stage into the row of the form that names it, its name there kept as the form has it; a
// stage the form does not name into a row of its own, added under the stage before it.
void fillNamedStageRows(const AutomationObject& document, const NamedStageRows& named, const std::vector<LessonStage>& stages,
                        const MarkValues& values)
{
    const AutomationObject table = part(document, u"Tables").call(u"Item", {named.table + 1}).toObject();
    const AutomationObject rows = part(table, u"Rows");
    std::vector<int> rowOf;  // each named row's, in Word's count from 1, as rows are added
    std::transform(named.rows.begin(), named.rows.end(), std::back_inserter(rowOf), [](int row) { return row + 1; });
    std::vector<bool> taken(rowOf.size(), false);
    int under = rowOf.front() - 1;
    for (const LessonStage& stage : stages) {
        const std::optional<std::size_t> found = namedRowOf(stage, named.names, taken);
        int row = under + 1;
        if (found) {
            taken[*found] = true;
            row = rowOf[*found];
        } else {
            // Added before the row under the stage before, so it takes that row's formatting: a
            // named row's, or that of the row after them all.
            if (row <= rows.get(u"Count").toInt())
                rows.call(u"Add", {rows.call(u"Item", {row}).toObject()});
            else
                rows.call(u"Add");
            for (int& later : rowOf)
                later += later >= row ? 1 : 0;
        }
        for (int cell = 0; cell < int(named.cellMarks.size()); ++cell) {
            if (!named.cellMarks[cell].isEmpty() && !(found && cell == named.nameCell))
                cellRange(table, row, cell + 1).set(u"Text", values.filled(markedText(named.cellMarks[cell]), &stage));
        }
        under = std::max(under, row);
    }
}

// The text as Word's ReplaceWith takes it: a caret doubled, a line break as a paragraph mark.
QString replacementText(QString text)
{
    return text.replace(u'^', QStringLiteral("^^")).replace(QStringLiteral("\r\n"), QStringLiteral("^p")).replace(u'\n', QStringLiteral("^p"));
}

// A text of the document where marks may stand: the main text (section 0), or a section's own
// header or footer of Word's kind (primary, first page, even pages).
struct StoryPlace {
    int section = 0;
    QStringView headersOrFooters;
    int kind = 0;
};

std::vector<StoryPlace> storyPlaces(const AutomationObject& document)
{
    std::vector<StoryPlace> places{{}};
    const AutomationObject sections = part(document, u"Sections");
    const int sectionCount = sections.get(u"Count").toInt();
    for (int number = 1; number <= sectionCount; ++number) {
        const AutomationObject section = sections.call(u"Item", {number}).toObject();
        for (const QStringView headersOrFooters : {u"Headers", u"Footers"}) {
            for (int kind = 1; kind <= 3; ++kind) {
                if (part(section, headersOrFooters).call(u"Item", {kind}).toObject().get(u"Exists").toBool())
                    places.push_back({number, headersOrFooters, kind});
            }
        }
    }
    return places;
}

// A fresh range of the whole text: Word's ranges shrink to what they found.
AutomationObject storyRange(const AutomationObject& document, const StoryPlace& place)
{
    if (place.section == 0)
        return part(document, u"Content");
    const AutomationObject section = part(document, u"Sections").call(u"Item", {place.section}).toObject();
    return part(part(section, place.headersOrFooters).call(u"Item", {place.kind}).toObject(), u"Range");
}

// Replaces every occurrence of the mark in the story the range covers.
void replaceMark(const std::function<AutomationObject()>& story, const QString& mark, const QString& value)
{
    const QString replacement = replacementText(value);
    const auto find = [&](const AutomationObject& range, NamedArguments more) {
        more.insert(more.begin(), {{QStringLiteral("FindText"), mark}, {QStringLiteral("MatchCase"), true}});
        return part(range, u"Find").call(u"Execute", {}, more).toBool();
    };
    if (replacement.size() <= longestReplacement) {
        find(story(), {{QStringLiteral("ReplaceWith"), replacement}, {QStringLiteral("Replace"), replaceAll}});
        return;
    }
    AutomationObject range = story();
    while (find(range, {})) {
        range.set(u"Text", value);
        const Variant next = range.get(u"End");
        range = story();
        range.set(u"Start", next);
    }
}

// The marks of every story: what the methodist typed, each once.
QStringList marksOfDocument(const AutomationObject& document)
{
    QStringList marks;
    for (const StoryPlace& place : storyPlaces(document))
        marks.append(marksIn(storyRange(document, place).get(u"Text").toText()));
    marks.removeDuplicates();
    return marks;
}

// Find's text for a line as it stands: a caret doubled, a tab and a line break as Find writes them.
QString findText(const QString& line)
{
    QString text = line;
    return text.replace(u'^', QStringLiteral("^^")).replace(u'\t', QStringLiteral("^t")).replace(u'\n', QStringLiteral("^l"));
}

// The range of the line's occurrence in the main text, as Find leaves it; nothing where the
// document does not hold it so many times.
std::optional<AutomationObject> foundLine(const AutomationObject& document, const BlankPlace& place)
{
    AutomationObject range = part(document, u"Content");
    for (int occurrence = 0;; ++occurrence) {
        const bool found = part(range, u"Find")
                               .call(u"Execute", {}, {{QStringLiteral("FindText"), findText(place.line)},
                                                      {QStringLiteral("MatchCase"), true}})
                               .toBool();
        if (!found)
            return std::nullopt;
        if (occurrence == place.occurrence)
            return range;
        const Variant next = range.get(u"End");
        range = part(document, u"Content");
        range.set(u"Start", next);
    }
}

// Puts the mark in its place of a form without marks.
void putMark(const AutomationObject& document, const BlankPlace& place)
{
    if (place.kind == BlankPlace::Kind::Cell) {
        const AutomationObject table = part(document, u"Tables").call(u"Item", {place.table + 1}).toObject();
        cellRange(table, place.row + 1, place.cell + 1)
            .set(u"Text", place.kept.isEmpty() ? place.mark : place.kept + u'\r' + place.mark);
        return;
    }
    const std::optional<AutomationObject> line = foundLine(document, place);
    if (!line)
        return;
    const int start = line->get(u"Start").toInt();
    const int end = line->get(u"End").toInt();
    if (place.kind == BlankPlace::Kind::UnderLabel) {
        // The empty paragraph starts after the label paragraph's mark.
        line->set(u"Start", end + 1);
        line->set(u"End", end + 1);
        line->set(u"Text", place.mark);
    } else if (place.kept.isEmpty()) {
        // The blank after the colon ("____") gives way to the value.
        line->set(u"Start", start + place.labelLength);
        line->set(u"Text", u' ' + place.mark);
    } else {
        line->set(u"Start", end);
        line->set(u"Text", QChar(0x0B) + place.mark);
    }
}

constexpr QStringView stageTableFullAdvice =
    u"в таблице этапов нет пустой строки под шапкой: оставьте одну, и этапы встанут в неё, строка на этап";

// A form with no place for any value, which would be saved back as it is.
AutomationError nothingToFill(const QString& form, const FormPlaces& places)
{
    if (places.stageTableFull)
        return AutomationError(QStringLiteral("В форме «%1» нет ни меток, ни подписей полей карты, а %2.")
                                   .arg(QDir::toNativeSeparators(form), stageTableFullAdvice));
    return AutomationError(QStringLiteral("В форме «%1» нет ни меток, ни подписей полей карты («Тема урока», «Цель», "
                                          "«Тип урока: ____»), ни таблицы этапов: карте в ней некуда встать. Отметьте "
                                          "места полей метками, например {{Тема}} и {{Цель урока}}, а строку этапов — "
                                          "{{Этап}} (все метки — в «Справке»).")
                               .arg(QDir::toNativeSeparators(form)));
}

// Later places first, so that a line's occurrences before it stand as the form has them.
void putMarks(const AutomationObject& document, const FormPlaces& places)
{
    for (auto place = places.places.rbegin(); place != places.places.rend(); ++place)
        putMark(document, *place);
}

const LessonBlock* outerBlock(const LessonBlock& block)
{
    return block.within ? &lessonBlock(*block.within) : nullptr;
}

bool standsIn(const LessonField& field, const LessonBlock& block)
{
    for (const LessonBlock* own = blockOfBox(field.parentBox); own; own = outerBlock(*own)) {
        if (own->block == block.block)
            return true;
    }
    return false;
}

// The fields without a place as the teacher is told them: a block none of whose fields has one
// by its heading, once, where its first field stands, so that an ordinary form's list stays
// short; the outermost such block, not the one within it.
QStringList withoutPlaceNamed(const QStringList& captions)
{
    const auto lacksPlace = [&captions](const LessonField& field) { return captions.contains(field.caption.toString()); };
    const auto wholeBlockOf = [&](const LessonField& field) {
        const LessonBlock* whole = nullptr;
        for (const LessonBlock* block = blockOfBox(field.parentBox); block; block = outerBlock(*block)) {
            const std::span<const LessonField> fields = lessonFields();
            if (std::all_of(fields.begin(), fields.end(),
                            [&](const LessonField& other) { return !standsIn(other, *block) || lacksPlace(other); }))
                whole = block;
        }
        return whole;
    };
    QStringList named;
    for (const QString& caption : captions) {
        const FormMark* mark = formMarkNamed(caption);
        const LessonBlock* block = mark && mark->kind == MarkKind::Field ? wholeBlockOf(fieldOf(mark->field)) : nullptr;
        const QString name = block ? block->heading.toString() : caption;
        if (!named.contains(name))
            named.append(name);
    }
    return named;
}

}  // namespace

QString FormSummary::text() const
{
    QString text = QStringLiteral("Форма: полей%1 — %2, ").arg(byLabels ? QStringLiteral(" по подписям") : QString()).arg(fields);
    text += namedStageRows > 0 ? QStringLiteral("строк этапов с их названиями — %1").arg(namedStageRows)
                               : QStringLiteral("строка этапов — %1").arg(stageRows);
    if (stageRows > 0 || namedStageRows > 0)
        text += QStringLiteral(" (столбцов своих — %1)").arg(ownColumns.size());
    if (!unknownMarks.isEmpty())
        text += QStringLiteral("; неизвестные метки: ") + unknownMarks.join(QStringLiteral(", "));
    if (byLabels && !withoutPlace.isEmpty())
        text += QStringLiteral("; не нашлось места: ") + withoutPlaceNamed(withoutPlace).join(QStringLiteral(", "));
    if (!keptBeside.isEmpty())
        text += QStringLiteral("; уже заполнено (значение встанет ниже): ") + keptBeside.join(QStringLiteral(", "));
    if (stageTableFull)
        text += QStringLiteral("; ") + stageTableFullAdvice.toString();
    return text;
}

QStringList FormSummary::lacking(const Lesson& lesson) const
{
    QStringList captions = withoutPlace;
    captions.removeIf([&lesson](const QString& caption) {
        const Meaning field = formMarkNamed(caption)->field;
        return isUnfilled(fieldOf(field), lesson.text(field));
    });
    QStringList named = withoutPlaceNamed(captions);
    // Rows that name the stages take the course, but what they hold reads back only as a map made
    // by hand does: no place for a course to come back from whole.
    if (stageRows == 0 && !lesson.stages.empty())
        named.append(lessonBlock(Block::Course).heading.toString());
    return named;
}

FormSummary readFormSummary(const AutomationObject& word, const QString& form, const FormPlaces& places)
{
    const AutomationObject document =
        part(word, u"Documents").call(u"Add", {}, {{QStringLiteral("Template"), form}}).toObject();
    putMarks(document, places);
    FormSummary summary;
    summary.byLabels = !places.empty();
    summary.keptBeside = places.keptBeside;
    const std::optional<StageRow> stageRow = findStageRow(document);
    summary.stageTableFull = places.stageTableFull && !stageRow;
    QStringList stageRowMarks;
    if (stageRow || places.namedStageRows) {
        summary.stageRows = stageRow ? 1 : 0;
        summary.namedStageRows = stageRow ? 0 : int(places.namedStageRows->rows.size());
        stageRowMarks = stageRow ? marksIn(stageRow->cells.join(u'\r')) : places.namedStageRows->cellMarks;
        stageRowMarks.removeAll(QString());
        for (const QString& mark : stageRowMarks) {
            if (!formMarkNamed(markName(mark)) && !summary.ownColumns.contains(ownColumnName(mark)))
                summary.ownColumns.append(ownColumnName(mark));
        }
    }
    QStringList names;
    for (const QString& mark : marksOfDocument(document)) {
        const FormMark* known = formMarkNamed(markName(mark));
        if (!known) {
            if (!stageRowMarks.contains(mark))
                summary.unknownMarks.append(mark);
        } else if (known->kind != MarkKind::Stage && !names.contains(known->name)) {
            names.append(known->name);
        }
    }
    summary.fields = int(names.size());
    document.call(u"Close");
    if (summary.fields == 0 && summary.stageRows == 0 && summary.namedStageRows == 0)
        throw nothingToFill(form, places);
    for (const FormMark& mark : formMarks()) {
        if (mark.kind == MarkKind::Field && !names.contains(mark.name))
            summary.withoutPlace.append(mark.name);
    }
    return summary;
}

AutomationObject buildFormMap(const AutomationObject& word, const MapForm& form, const Lesson& lesson,
                              const LessonTexts& texts, MapDisplay display)
{
    if (display == MapDisplay::Shown)
        word.set(u"Visible", true);
    const AutomationObject document =
        part(word, u"Documents").call(u"Add", {}, {{QStringLiteral("Template"), form.file}}).toObject();
    putMarks(document, form.places);
    const MarkValues values{lesson, texts, form};
    // The marks are replaced while the stage row stands once, so that the searches go through the
    // form's text, not through every stage's; the stage row's cells are then written whole from
    // the marks they held.
    const std::optional<StageRow> stageRow = findStageRow(document);
    bool anyMark = false;
    for (const StoryPlace& place : storyPlaces(document)) {
        const auto range = [&] { return storyRange(document, place); };
        for (const QString& mark : marksIn(range().get(u"Text").toText())) {
            replaceMark(range, mark, values.of(meaningOf(mark)));
            anyMark = true;
        }
    }
    // A form set in the settings' file or a shared folder is not read when chosen: it is refused
    // here rather than saved back unfilled as if it were a map.
    if (!anyMark && !form.places.namedStageRows) {
        document.call(u"Close", {}, {{QStringLiteral("SaveChanges"), doNotSaveChanges}});
        throw nothingToFill(form.file, form.places);
    }
    if (stageRow)
        fillStageRow(document, *stageRow, lesson.stages, values);
    else if (form.places.namedStageRows)
        fillNamedStageRows(document, *form.places.namedStageRows, lesson.stages, values);
    return document;
}

}  // namespace velunor
