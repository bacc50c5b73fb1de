/*
 * Builds the empty lesson map in Word and finds its date line again later. A new landscape
 * document gets a bold italic heading, a centred title with the lesson number and a bordered
 * two-column table with one row per map row. One range moves down the document, so each formatting
 * step depends on the text inserted and the collapse made before it. The heading's line order is
 * shared by the builder and the search.
 */
#include "map_frame.h"

#include "map_rows.h"
#include "word_members.h"

namespace velunor {
namespace {

constexpr int columnWidths[] = {250, 540};
const QString lineEnd = QStringLiteral("\r\n");

}  // namespace

qsizetype headingDateLine(const std::function<QString(qsizetype)>& line, qsizetype count)
{
    // At most the teacher's and the organisation's lines come first.
    for (qsizetype first = 0; first < 3 && first + 2 < count; ++first) {
        // Both labels must match on neighbouring lines, so a teacher's or organisation's line that
        // merely starts like a date is passed over. With both lines present the date is at 2, and
        // count must be at least 5.
        if (line(first).startsWith(dateLabel) && line(first + 1).startsWith(classLabel))
            return first;
    }
    // Also the result when no pair is found, so 0 alone does not prove a date line is there.
    return 0;
}

MapFrame buildMapFrame(const AutomationObject& word, const LessonTexts& lesson, const MapAuthor& author,
                       MapDisplay display)
{
    if (display == MapDisplay::Shown)
        word.set(u"Visible", true);
    const AutomationObject document = part(word, u"Documents").call(u"Add").toObject();
    part(document, u"PageSetup").set(u"Orientation", landscape);
    part(document, u"PageSetup").set(u"TopMargin", 56);
    part(document, u"PageSetup").set(u"LeftMargin", 28);
    part(document, u"PageSetup").set(u"RightMargin", 28);

    const AutomationObject range = part(document, u"Content");
    part(range, u"ParagraphFormat").set(u"Alignment", leftAligned);
    QStringList heading;
    if (!author.teacher.isEmpty())
        heading << teacherLabel.toString() << author.teacher << lineEnd;
    if (!author.organisation.isEmpty())
        heading << author.organisation << lineEnd;
    heading << dateLabel.toString() << lesson.dateText << lineEnd << classLabel.toString() << lesson.className << lineEnd;
    // InsertAfter widens the range over each piece, which lets the font settings below cover the
    // whole heading at once.
    for (const QString& piece : heading)
        range.call(u"InsertAfter", {piece});
    part(range, u"Font").set(u"Name", u"Times New Roman");
    part(range, u"Font").set(u"Bold", true);
    part(range, u"Font").set(u"Italic", true);
    part(range, u"Font").set(u"Size", 14);
    // Without the collapse, the reset and centring would also hit the heading.
    collapseToEnd(range);
    part(range, u"ParagraphFormat").call(u"Reset");
    part(range, u"ParagraphFormat").set(u"Alignment", centred);

    range.call(u"InsertAfter", {titleLabel.toString()});
    range.call(u"InsertAfter", {lesson.lessonNumber});
    part(range, u"Font").set(u"Italic", false);
    range.call(u"InsertAfter", {lineEnd});
    range.call(u"InsertAfter", {lineEnd});
    collapseToEnd(range);
    part(range, u"ParagraphFormat").call(u"Reset");

    const AutomationObject anchor = part(part(range, u"Characters"), u"Last");
    const int rowCount = int(mapRows().size());
    const int columnCount = int(std::size(columnWidths));
    const AutomationObject table = part(document, u"Tables").call(u"Add", {anchor, rowCount, columnCount}).toObject();
    // Widths go first: Word refuses access to single columns once merged rows give a table mixed
    // cell widths.
    for (int column = 1; column <= columnCount; ++column) {
        const AutomationObject firstTable = part(document, u"Tables").call(u"Item", {1}).toObject();
        part(firstTable, u"Columns").call(u"Item", {column}).toObject().set(u"Width", columnWidths[column - 1]);
    }
    int row = 0;
    for (const MapRow& mapRow : mapRows()) {
        ++row;
        // Rows count from 1, and a block's row becomes one cell, leaving no column 2 to address
        // there.
        if (!mapRow.isBlock())
            continue;
        const AutomationObject right = table.call(u"Cell", {row, 2}).toObject();
        const AutomationObject left = table.call(u"Cell", {row, 1}).toObject();
        left.call(u"Merge", {right});
    }
    part(table, u"Borders").set(u"InsideLineStyle", singleLine);
    part(table, u"Borders").set(u"OutsideLineStyle", singleLine);

    part(range, u"Font").call(u"Reset");
    part(range, u"Font").set(u"Size", 10);
    part(range, u"Font").set(u"Bold", false);
    collapseToEnd(range);
    part(range, u"ParagraphFormat").call(u"Reset");
    part(range, u"ParagraphFormat").set(u"Alignment", centred);

    return {document, table};
}

}  // namespace velunor
