/*
 * Turns a document's blocks into a WorkProgramme and words what was found in it. readWorkProgramme
 * gets a docx, by conversion if need be, and workProgrammeOf feeds its blocks to a
 * ProgrammeReader, whose current part, grade and section decide where a paragraph goes. Tables
 * take their own path: gridRows spreads merged cells, thematicColumns finds the header and
 * thematicSections gathers the rows. Headings set the state for what follows them, so the blocks
 * must come in document order, and finish must run after the last one to give the content sections
 * their stems.
 */
#include "work_programme.h"

#include "docx_conversion.h"
#include "document_blocks.h"
#include "document_formats.h"
#include "lesson_names.h"
#include "programme_headings.h"
#include "word_stems.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace velunor {
namespace {

// Results written as one long paragraph list their items between semicolons.
constexpr qsizetype longestResultItem = 300;
// A lead-in before a colon ("Учащийся должен уметь: …") is no part of the item.
constexpr qsizetype longestLeadIn = 40;
// A table may have title rows above its header, so the first three rows are each tried as the
// header.
constexpr int headerRowsLookedAt = 3;

// Headings that open a part rather than a kind of results give nothing, and the reader then stores
// no results under them.
std::optional<ResultKind> resultKindOf(ProgrammeHeading heading)
{
    switch (heading) {
    case ProgrammeHeading::PersonalResults: return ResultKind::Personal;
    case ProgrammeHeading::MetasubjectResults: return ResultKind::Metasubject;
    case ProgrammeHeading::CognitiveActions: return ResultKind::Cognitive;
    case ProgrammeHeading::CommunicativeActions: return ResultKind::Communicative;
    case ProgrammeHeading::RegulativeActions: return ResultKind::Regulative;
    case ProgrammeHeading::SubjectResults: return ResultKind::Subject;
    default: return std::nullopt;
    }
}

// These headings stand within the metasubject results, so the reader keeps the grade when it meets
// one: after "5 класс", "Регулятивные УУД" still belongs to grade 5.
bool isLearningActions(ProgrammeHeading heading)
{
    return heading == ProgrammeHeading::CognitiveActions || heading == ProgrammeHeading::CommunicativeActions
           || heading == ProgrammeHeading::RegulativeActions;
}

// An item without its bullet or number before it and its punctuation after.
QString itemText(QString text)
{
    // A number counts as a marker when a full stop or bracket follows it, so "5 примеров" keeps
    // its digit while "5) примеры" loses "5)".
    static const QRegularExpression bullet(QStringLiteral("^\\s*(?:[•·▪●○■\\-–—*]|\\d+(?:\\.\\d+)*[.)])\\s*"));
    text.remove(bullet);
    text = text.simplified();
    while (!text.isEmpty() && (text.back() == u';' || text.back() == u',' || text.back() == u'.'))
        text.chop(1);
    return text;
}

QStringList resultItems(const QString& paragraph)
{
    QString text = paragraph;
    // In "Учащийся должен уметь: складывать дроби" the colon is at index 21, within the limit, so
    // the item is "складывать дроби". A colon further in than 40 is taken as part of the result,
    // and one at the very end leaves the text as it is.
    if (const qsizetype colon = text.indexOf(u':'); colon > 0 && colon <= longestLeadIn && colon + 1 < text.size())
        text = text.mid(colon + 1);
    // The length is measured after the lead-in is cut. A paragraph of up to 300 characters stays
    // one item even with semicolons in it.
    const QStringList pieces = text.size() > longestResultItem ? text.split(u';') : QStringList{text};
    QStringList items;
    for (const QString& piece : pieces) {
        // A piece that was just a bullet or punctuation, such as what follows a closing semicolon,
        // comes out empty and is dropped.
        if (QString item = itemText(piece); !item.isEmpty())
            items.append(std::move(item));
    }
    return items;
}

// A table's rows on its grid, each cell's text on one line: a cell merged across columns gives
// its text to each, one merged down the text of the cell above.
std::vector<QStringList> gridRows(const DocumentBlock& table)
{
    std::vector<QStringList> rows;
    for (std::size_t at = 0; at < table.rows.size(); ++at) {
        QStringList row;
        for (qsizetype cell = 0; cell < table.rows[at].size(); ++cell) {
            // The places run parallel to the rows, one for each cell; the lookup relies on both
            // having the same shape.
            const CellPlace& place = table.places[at][std::size_t(cell)];
            const QString text = table.rows[at][cell].simplified();
            for (int spanned = 0; spanned < place.columns; ++spanned) {
                const qsizetype column = row.size();
                // The row above is already spread out, so a cell merged down over several rows
                // passes its text on from row to row. Where the row above is too short to have
                // this column, the cell's own text is used.
                if (place.mergedDown && !rows.empty() && column < rows.back().size())
                    row.append(rows.back()[column]);
                else
                    row.append(text);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A column the table lacks and a row too short to reach it both read as empty text, so callers
// need no checks of their own.
QString cellAt(const QStringList& row, std::optional<int> column)
{
    return column && *column < row.size() ? row[*column] : QString();
}

// Activities and resources may be missing from a table; name and hours may not, as thematicColumns
// returns no columns without them.
struct ThematicColumns {
    int headerRows = 0;
    int number = 0;
    int name = 0;
    int hours = 0;
    std::optional<int> activities;
    std::optional<int> resources;
};

// The columns of a thematic table by its header's words: a name of sections or themes and their
// hours; a table of lessons ("Тема урока", "№ урока") is none.
std::optional<ThematicColumns> thematicColumns(const std::vector<QStringList>& rows)
{
    for (int header = 0; header < headerRowsLookedAt && header < int(rows.size()); ++header) {
        std::optional<int> name;
        std::optional<int> hours;
        ThematicColumns columns;
        bool lessons = false;
        for (int column = 0; column < rows[header].size(); ++column) {
            const QString words = folded(rows[header][column]);
            // One mention of a lesson in any cell rejects the whole row as a header, even where
            // the name and hours columns are found.
            lessons = lessons || words.contains(u"урок");
            // A cell takes at most one role, and the first fitting cell wins it. "№ | Наименование
            // разделов и тем | Количество часов | Виды деятельности" gives name 1, hours 2 and
            // activities 3; hours merged over several columns are read from the leftmost.
            if (!name && (words.contains(u"наименован") || words.contains(u"тем") || words.contains(u"раздел")))
                name = column;
            else if (!hours && words.contains(u"час"))
                hours = column;
            else if (!columns.activities && words.contains(u"деятельност"))
                columns.activities = column;
            else if (!columns.resources && (words.contains(u"ресурс") || words.contains(u"цор") || words.contains(u"эор")))
                columns.resources = column;
        }
        if (!name || !hours || lessons)
            continue;
        columns.name = *name;
        columns.hours = *hours;
        // The number is read from the first column. When the name stands there too, the two
        // indexes are equal, which thematicSections takes as a table without numbers.
        columns.number = *name > 0 ? 0 : *name;
        columns.headerRows = header + 1;
        return columns;
    }
    return std::nullopt;
}

// gridRows repeats a cell merged down in each row it covers, so a text the section already has is
// not added again.
void addTo(ThematicSection& section, const QStringList& row, const ThematicColumns& columns)
{
    if (const QString activities = cellAt(row, columns.activities); !activities.isEmpty() && !section.activities.contains(activities))
        section.activities.append(activities);
    if (const QString resources = cellAt(row, columns.resources); !resources.isEmpty() && !section.resources.contains(resources))
        section.resources.append(resources);
}

// The sections of a thematic table: each numbered row with its hours; a row across the table
// "Раздел 1. …" gathers the numbered themes below it ("1.1", "1.2") up to its total.
std::vector<ThematicSection> thematicSections(const std::vector<QStringList>& rows, const QString& grade)
{
    const std::optional<ThematicColumns> columns = thematicColumns(rows);
    if (!columns)
        return {};
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d{1,3}\\.?$"));
    static const QRegularExpression partNumber(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.?$"));
    std::vector<ThematicSection> sections;
    // True while the last section is a row across the table that still takes numbered themes. It
    // is set right after a section is pushed, so sections.back() exists whenever it holds.
    bool gathering = false;
    for (int at = columns->headerRows; at < int(rows.size()); ++at) {
        const QStringList& row = rows[at];
        const QString number = cellAt(row, columns->number).trimmed();
        const QString name = cellAt(row, columns->name).trimmed();
        bool isNumber = false;
        // Empty or worded hours leave isNumber false; this is also how a second header line, such
        // as one with "всего" under the hours, is passed over.
        const int hours = cellAt(row, columns->hours).trimmed().toInt(&isNumber);
        if (row.isEmpty() || namesTotal(number) || namesTotal(name)) {
            gathering = false;
            continue;
        }
        // gridRows gives a fully merged row the same text in every column, which is how it is
        // known here. A blank row is alike throughout too, hence the test of the name.
        const bool across = std::all_of(row.begin(), row.end(), [&row](const QString& cell) { return cell == row.front(); });
        if (across && !name.isEmpty()) {
            // The hours start at 0 and are summed from the themes: "Раздел 1. Дроби" with "1.1" of
            // 5 hours and "1.2" of 7 becomes one section "Дроби" of 12 hours with two topics.
            sections.push_back({grade, sectionName(name), 0, {}, {}, {}, {}});
            gathering = true;
        } else if (gathering && partNumber.match(number).hasMatch() && !name.isEmpty()) {
            sections.back().topics.append(name);
            sections.back().hours += isNumber ? hours : 0;
            // A row numbered "3" is a section of its own and ends the gathering, so a row across
            // followed by such rows stays a section with no topics and 0 hours.
            addTo(sections.back(), row, *columns);
        } else if (isNumber && !name.isEmpty() && (wholeNumber.match(number).hasMatch() || columns->number == columns->name)) {
            sections.push_back({grade, sectionName(name), hours, {}, {}, {}, {}});
            addTo(sections.back(), row, *columns);
            gathering = false;
        }
    }
    // The stems wait until the loop is over because the topics are still being added during it.
    for (ThematicSection& section : sections)
        section.stems = wordStems(QString(section.name + u' ' + section.topics.join(u' ')));
    return sections;
}

// Reads the body paragraph by paragraph: a heading opens a part, a grade's heading the grade its
// results and content are of, a section's heading the section.
class ProgrammeReader {
public:
    WorkProgramme programme;

    void paragraph(const QString& text, bool listItem)
    {
        if (text.isEmpty())
            return;
        // Part headings are tested before grades, so a heading that also mentions a grade opens
        // its part and its grade is not read.
        if (const std::optional<ProgrammeHeading> heading = programmeHeadingOf(text)) {
            part = *heading;
            // A new part or kind of results starts afresh for all grades until a grade is named
            // under it.
            if (!isLearningActions(*heading))
                grade.clear();
            section.clear();
            programme.lessonPlanningHeading = programme.lessonPlanningHeading || *heading == ProgrammeHeading::LessonPlanning;
            return;
        }
        // A list item that mentions a grade is content, not a heading, and leaves the current
        // grade alone.
        if (const std::optional<QString> named = programmeGradeOf(text); named && !listItem) {
            grade = *named;
            section.clear();
            return;
        }
        // Text before the first recognised heading, such as a title page, is not stored.
        if (!part)
            return;
        // Under the results kinds text becomes items, under the content it goes to sections; under
        // the other headings it is dropped.
        if (const std::optional<ResultKind> kind = resultKindOf(*part)) {
            if (isSectionHeading(text, listItem)) {
                section = sectionName(text);
                return;
            }
            if (text.endsWith(u':'))
                return;  // a lead-in to the items below
            for (QString& item : resultItems(text)) {
                // The stems must be taken before the item is moved from in the next statement.
                QStringList stems = wordStems(item);
                programme.results.push_back({*kind, grade, section, std::move(item), std::move(stems)});
            }
        } else if (*part == ProgrammeHeading::Content) {
            contentParagraph(text, listItem);
        }
    }

    void table(const DocumentBlock& table)
    {
        // Lesson tables belong to the plan, not to the thematic part. Elsewhere, even before any
        // heading, a table is judged by its header alone and takes the current grade.
        if (part == ProgrammeHeading::LessonPlanning)
            return;
        for (ThematicSection& found : thematicSections(gridRows(table), grade))
            programme.thematic.push_back(std::move(found));
    }

    // The text of a section is complete only once the last block is read, so its stems are made
    // here; results and thematic sections get theirs as they are stored.
    void finish()
    {
        for (ContentSection& content : programme.content)
            content.stems = wordStems(QString(content.headings.join(u' ') + u' ' + content.paragraphs.join(u' ')));
    }

private:
    void contentParagraph(const QString& text, bool listItem)
    {
        auto& sections = programme.content;
        if (isSectionHeading(text, listItem)) {
            // Headings one after another name one section, the last most closely; one without a
            // number of its own after a numbered one without hours is its second line.
            if (!sections.empty() && sections.back().paragraphs.isEmpty() && sections.back().grade == grade) {
                ContentSection& named = sections.back();
                const QString& above = named.headings.isEmpty() ? QString() : named.headings.back();
                // "Раздел 1. Числа" followed by "Дроби" is named "Числа. Дроби". After "Раздел I.
                // Хозяйство России (20 ч)" the hours show the heading is complete, so the next one
                // replaces the name.
                const bool secondLine = isNumberedHeading(above) && hoursOf(above) == 0 && !isNumberedHeading(text);
                named.name = secondLine ? named.name + QStringLiteral(". ") + sectionName(text) : sectionName(text);
                named.headings.append(text);
            } else {
                sections.push_back({grade, sectionName(text), {text}, {}, {}});
            }
            return;
        }
        // Text without a heading of its own grade above it goes to a section with an empty name,
        // which foundParts does not count as content.
        if (sections.empty() || sections.back().grade != grade)
            sections.push_back({grade, {}, {}, {}, {}});
        sections.back().paragraphs.append(text);
    }

    // Empty until the first recognised heading; afterwards it changes but is never emptied.
    std::optional<ProgrammeHeading> part;
    QString grade;
    QString section;
};

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The work programme in a document's blocks; a paragraph is an item of a list where Word shows
// its number.
WorkProgramme workProgrammeOf(const std::vector<DocumentBlock>& blocks)
{
    ProgrammeReader reader;
    for (const DocumentBlock& block : blocks) {
        if (block.kind == DocumentBlock::Kind::Table)
            reader.table(block);
        else
            reader.paragraph(block.text.simplified(), !block.listLabel.isEmpty());
    }
    reader.finish();
    // A member is not moved implicitly on return, so without std::move the whole programme would
    // be copied.
    return std::move(reader.programme);
}

}  // namespace

std::set<ProgrammePart> WorkProgramme::foundParts(bool lessonsFound) const
{
    std::set<ProgrammePart> found;
    if (lessonsFound || lessonPlanningHeading)
        found.insert(ProgrammePart::LessonPlanning);
    if (!thematic.empty())
        found.insert(ProgrammePart::ThematicPlanning);
    for (const ProgrammeResult& result : results) {
        switch (result.kind) {
        case ResultKind::Personal: found.insert(ProgrammePart::PersonalResults); break;
        case ResultKind::Subject: found.insert(ProgrammePart::SubjectResults); break;
        // Cognitive, communicative and regulative actions count as metasubject results, so one of
        // them is enough for that part.
        default: found.insert(ProgrammePart::MetasubjectResults); break;
        }
    }
    if (std::any_of(content.begin(), content.end(), [](const ContentSection& section) { return !section.name.isEmpty(); }))
        found.insert(ProgrammePart::Content);
    return found;
}

WorkProgramme readWorkProgramme(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    try {
        if (!isConvertedFormat(suffix) && suffix != u"docx")
            throw WorkProgrammeError(QStringLiteral("Рабочую программу «%1» не прочитать: %2")
                                         .arg(fileName(path), saveAsDocxAdvice(u"программу", u"её")) + u'.');
        // The folder is deleted with this object, and the docx may lie in it, so it has to live
        // until documentBlocks has read the file.
        QTemporaryDir folder;
        const QString docx = readableDocx(path, folder);
        WorkProgramme programme = workProgrammeOf(documentBlocks(docx, ListNumbers::Counted));
        // The path kept is the one asked for, not that of a temporary conversion.
        programme.path = path;
        return programme;
    } catch (const WorkProgrammeError&) {
        // WorkProgrammeError is a TeacherError as well; without this earlier handler its finished
        // message would be wrapped in a second one below.
        throw;
    } catch (const TeacherError& error) {
        throw WorkProgrammeError(QStringLiteral("Не удалось прочитать рабочую программу «%1»: %2").arg(fileName(path), error.message()));
    }
}

QString foundPartsSentence(const WorkProgramme& programme, bool lessonsFound)
{
    static const std::map<ProgrammePart, QString> names{
        {ProgrammePart::LessonPlanning, QStringLiteral("поурочное планирование")},
        {ProgrammePart::ThematicPlanning, QStringLiteral("тематическое планирование")},
        {ProgrammePart::PersonalResults, QStringLiteral("личностные результаты")},
        {ProgrammePart::MetasubjectResults, QStringLiteral("метапредметные результаты")},
        {ProgrammePart::SubjectResults, QStringLiteral("предметные результаты")},
        {ProgrammePart::Content, QStringLiteral("содержание по разделам")},
    };
    const std::set<ProgrammePart> found = programme.foundParts(lessonsFound);
    QStringList present;
    QStringList missing;
    // The map is sorted by the enum's values, so both lists follow the order in which
    // ProgrammePart declares the parts.
    for (const auto& [part, name] : names)
        (found.contains(part) ? present : missing).append(name);
    QString sentence = present.isEmpty() ? QStringLiteral("В программе ничего не найдено")
                                         : QStringLiteral("В программе найдены: ") + present.join(QStringLiteral(", "));
    // The missing parts are named when at least one part was found; otherwise the sentence already
    // says that nothing was.
    if (!missing.isEmpty() && !present.isEmpty())
        sentence += QStringLiteral("; не найдены: ") + missing.join(QStringLiteral(", "));
    return sentence + u'.';
}

}  // namespace velunor
