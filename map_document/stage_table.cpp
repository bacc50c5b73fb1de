/*
 * Writes the lesson's stages as a second table at the end of the map and reads them back. Both
 * directions take their columns from stageColumns: addStageTable puts the titles in the first row
 * and one stage in each row below, and readStageTable recognises the table by those titles,
 * wherever it stands and in whatever order its columns are. Word counts tables, rows and cells
 * from 1 while the column list counts from 0, hence the shifts by one.
 */
#include "stage_table.h"

#include "lesson_blocks.h"
#include "word_members.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr int headingPoints = 14;
constexpr int stagePoints = 12;
constexpr int cellPadding = 3;

void setFont(const AutomationObject& range, int points, bool bold)
{
    part(range, u"Font").set(u"Name", u"Times New Roman");
    part(range, u"Font").set(u"Size", points);
    part(range, u"Font").set(u"Bold", bold);
    part(range, u"Font").set(u"Italic", false);
}

// A stage's line breaks as CR LF, which Word makes paragraphs of, as the map's rows do.
QString mapText(QString text)
{
    // Folding CR LF into a bare line feed first keeps the second step from doubling the carriage
    // return: "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
}

// A cell's text as the form holds it: its paragraphs and the line breaks a methodist may
// have made in Word (Shift+Enter) as "\n".
QString formText(const AutomationObject& range)
{
    return textWithoutEndMarks(range).replace(u'\r', u'\n').replace(QChar(0x0B), u'\n');
}

}  // namespace

void addStageTable(const AutomationObject& document, const std::vector<LessonStage>& stages)
{
    // Without stages not even the heading is written.
    if (stages.empty())
        return;
    // The document ends in the empty paragraph after the map table; the heading follows it.
    const AutomationObject range = part(document, u"Content");
    range.call(u"InsertParagraphAfter");
    // Moving the start to the end collapses the range, which until now spanned the whole document;
    // otherwise the heading's font and alignment would fall on the map above.
    range.set(u"Start", range.get(u"End"));
    range.call(u"InsertAfter", {lessonBlock(Block::Course).heading.toString()});
    setFont(range, headingPoints, true);
    part(range, u"ParagraphFormat").set(u"Alignment", centred);
    // A further paragraph is made for the table, and the range is collapsed onto it in the same
    // way, so that the heading stays outside the table.
    range.call(u"InsertParagraphAfter");
    range.set(u"Start", range.get(u"End"));
    // The new paragraph takes over the heading's centring, which is cleared before the table is
    // put there.
    part(range, u"ParagraphFormat").call(u"Reset");

    const std::span<const StageColumn> columns = stageColumns();
    const int columnCount = int(columns.size());
    // One row more than the stages, for the titles: 5 stages give 6 rows.
    const AutomationObject table =
        part(document, u"Tables").call(u"Add", {range, int(stages.size()) + 1, columnCount}).toObject();
    for (int column = 1; column <= columnCount; ++column)
        part(table, u"Columns").call(u"Item", {column}).toObject().set(u"Width", columns[column - 1].mapWidth);
    part(table, u"Borders").set(u"InsideLineStyle", singleLine);
    part(table, u"Borders").set(u"OutsideLineStyle", singleLine);
    // Narrower than Word's 5.4 points, so that "Время," fits the minutes column whole.
    table.set(u"LeftPadding", cellPadding);
    table.set(u"RightPadding", cellPadding);
    // The font and alignment of the whole table are set before the header's bold and centring,
    // which they would otherwise wipe out.
    setFont(part(table, u"Range"), stagePoints, false);
    part(part(table, u"Range"), u"ParagraphFormat").set(u"Alignment", leftAligned);

    // Word repeats a heading row at the top of each page the table runs on to.
    part(table, u"Rows").call(u"Item", {1}).toObject().set(u"HeadingFormat", true);
    for (int column = 1; column <= columnCount; ++column) {
        cellRange(table, 1, column).set(u"Text", columns[column - 1].title.toString());
        part(cellRange(table, 1, column), u"Font").set(u"Bold", true);
        part(cellRange(table, 1, column), u"ParagraphFormat").set(u"Alignment", centred);
    }
    // Row 1 holds the titles and the counter is raised before use, so the first stage goes into
    // row 2.
    int row = 1;
    for (const LessonStage& stage : stages) {
        ++row;
        for (int column = 1; column <= columnCount; ++column) {
            const QString text = stageText(stage, columns[column - 1]);
            if (!text.isEmpty())
                cellRange(table, row, column).set(u"Text", mapText(text));
            // Columns whose text is unset are centred, even in a row where the cell stays empty.
            if (!columns[column - 1].text)
                part(cellRange(table, row, column), u"ParagraphFormat").set(u"Alignment", centred);
        }
    }
}

std::vector<LessonStage> readStageTable(const AutomationObject& document)
{
    const AutomationObject tables = part(document, u"Tables");
    const std::span<const StageColumn> columns = stageColumns();
    const int tableCount = tables.get(u"Count").toInt();
    // The first table with all the titles is taken. The map table is tried like any other and
    // passed over when titles are missing.
    for (int number = 1; number <= tableCount; ++number) {
        const AutomationObject table = tables.call(u"Item", {number}).toObject();
        const int cellsInHeader = part(table, u"Columns").get(u"Count").toInt();
        // Where each column stands in this table, by its title.
        std::vector<int> places(columns.size(), 0);
        for (int cell = 1; cell <= cellsInHeader; ++cell) {
            QString title;
            try {
                title = formText(cellRange(table, 1, cell));
            } catch (const AutomationError&) {
                break;  // the header row has fewer cells than the grid
            }
            for (std::size_t column = 0; column < columns.size(); ++column) {
                // simplified() turns line breaks and runs of spaces into single spaces, so a title
                // wrapped inside its cell still matches. Of two cells with the same title the
                // first one counts.
                if (title.simplified() == columns[column].title && places[column] == 0)
                    places[column] = cell;
            }
        }
        // Word has no cell 0, so a 0 left in places means that a title was not found.
        if (std::count(places.begin(), places.end(), 0) > 0)
            continue;
        std::vector<LessonStage> stages;
        const int rowCount = part(table, u"Rows").get(u"Count").toInt();
        for (int row = 2; row <= rowCount; ++row) {
            LessonStage stage;
            for (std::size_t column = 0; column < columns.size(); ++column) {
                QString text;
                try {
                    text = formText(cellRange(table, row, places[column]));
                } catch (const AutomationError&) {
                    // The field keeps its initial value, the row's other columns are still read,
                    // and the row still yields a stage.
                    continue;  // a row with fewer cells
                }
                setStageText(stage, columns[column], text);
            }
            stages.push_back(std::move(stage));
        }
        // A table with only its header row gives an empty list, and later tables are not tried.
        return stages;
    }
    // No table with these titles is no error: a map made without stages has none.
    return {};
}

}  // namespace velunor
