#include "document_tables.h"

#include "automation.h"
#include "word_members.h"

#include <algorithm>
#include <map>
#include <set>

namespace velunor {
namespace {

// Widths Word gives for one edge in different rows differ by rounding.
constexpr int edgeTolerance = 2;  // points
// Title pages run to a few hundred characters: of the text between two tables, the part nearest
// the second is read for its title.
constexpr int longestTitle = 5'000;

struct WordCell {
    int column = 0;  // Word's column index in its row, the cells merged down into the row counted
    int width = 0;   // points
    QString text;
};

struct PlacedCell {
    int left = 0;
    int right = 0;
    QString text;
};

using CellRows = std::vector<std::vector<WordCell>>;

// A cell's text as the page shows it: an empty cell's number that its list gives it (lesson
// numbers that Word's numbering writes, "1.", "2."…). Word is asked only of empty cells, which
// such number cells are: a call into Word costs.
QString shownText(const AutomationObject& range)
{
    const QString text = textWithoutEndMarks(range);
    if (!text.trimmed().isEmpty())
        return text;
    return part(range, u"ListFormat").get(u"ListString").toText();
}

// The table's cells as Word lists them, row by row.
CellRows wordCells(const AutomationObject& table)
{
    std::map<int, std::vector<WordCell>> rows;
    const AutomationObject cells = part(part(table, u"Range"), u"Cells");
    const int count = cells.get(u"Count").toInt();
    for (int number = 1; number <= count; ++number) {
        const AutomationObject cell = cells.call(u"Item", {number}).toObject();
        rows[cell.get(u"RowIndex").toInt()].push_back({cell.get(u"ColumnIndex").toInt(), cell.get(u"Width").toInt(),
                                                       shownText(part(cell, u"Range"))});
    }
    CellRows ordered;
    for (auto& [index, row] : rows)
        ordered.push_back(std::move(row));
    return ordered;
}

// Where each cell stands, from the widths of the cells before it in its row. Word leaves out a
// cell merged down from the row above, but counts it in the column indexes: such a cell stands
// where the cell of its index stood in the row above, and holds its text.
std::vector<std::vector<PlacedCell>> placedCells(const CellRows& rows)
{
    std::vector<std::vector<PlacedCell>> placed;
    std::map<int, PlacedCell> above;  // by column index
    for (const auto& row : rows) {
        std::vector<PlacedCell>& cells = placed.emplace_back();
        std::map<int, PlacedCell> here;
        int left = 0;
        int column = 1;
        auto takeMergedUpTo = [&](int end) {
            for (; column < end; ++column) {
                if (const auto merged = above.find(column); merged != above.end() && merged->second.left >= left) {
                    cells.push_back(here[column] = merged->second);
                    left = merged->second.right;
                }
            }
        };
        for (const WordCell& cell : row) {
            takeMergedUpTo(cell.column);
            const PlacedCell& place = here[cell.column] = {left, left + cell.width, cell.text};
            cells.push_back(place);
            left = place.right;
            column = cell.column + 1;
        }
        takeMergedUpTo(above.empty() ? column : std::max(column, above.rbegin()->first + 1));
        above = std::move(here);
    }
    return placed;
}

// The columns of the table: every right edge of a cell, edges closer than the tolerance as one.
std::vector<int> columnEdges(const std::vector<std::vector<PlacedCell>>& rows)
{
    std::set<int> edges;
    for (const auto& cells : rows) {
        for (const PlacedCell& cell : cells)
            edges.insert(cell.right);
    }
    std::vector<int> columns;
    for (const int edge : edges) {
        if (columns.empty() || edge - columns.back() > edgeTolerance)
            columns.push_back(edge);
    }
    return columns;
}

SheetRows sheetOf(const AutomationObject& table)
{
    const std::vector<std::vector<PlacedCell>> rows = placedCells(wordCells(table));
    const std::vector<int> edges = columnEdges(rows);
    SheetRows sheet;
    for (const auto& cells : rows) {
        QStringList texts(qsizetype(edges.size()));
        for (const PlacedCell& cell : cells) {
            for (std::size_t column = 0; column < edges.size(); ++column) {
                if (edges[column] > cell.left + edgeTolerance && edges[column] <= cell.right + edgeTolerance)
                    texts[qsizetype(column)] = cell.text;
            }
        }
        sheet.push_back(std::move(texts));
    }
    return sheet;
}

// The text of the nearest paragraph with text above the table, looked for a few paragraphs up.
QString headingOf(const AutomationObject& table)
{
    constexpr int paragraphsLookedAt = 3;
    const AutomationObject range = part(table, u"Range");
    for (int count = 1; count <= paragraphsLookedAt; ++count) {
        const Variant previous = range.call(u"Previous", {wdParagraph, count});
        if (!previous.holds<AutomationObject>())
            break;
        if (const QString text = textWithoutEndMarks(previous.toObject()).simplified(); !text.isEmpty())
            return text;
    }
    return {};
}

}  // namespace

std::vector<PlanSheet> documentTables(const QString& path)
{
    return readDocument(startServer(u"Word.Application"), path, [](const AutomationObject& document) {
        std::vector<PlanSheet> sheets;
        const AutomationObject tables = part(document, u"Tables");
        const int count = tables.get(u"Count").toInt();
        const QString text = count > 0 ? part(document, u"Content").get(u"Text").toText() : QString();
        int previousEnd = 0;
        for (int number = 1; number <= count; ++number) {
            const AutomationObject table = tables.call(u"Item", {number}).toObject();
            const AutomationObject range = part(table, u"Range");
            const int start = range.get(u"Start").toInt();
            const QString before = text.mid(previousEnd, std::max(start - previousEnd, 0)).right(longestTitle);
            sheets.push_back({sheetOf(table), headingOf(table), before.simplified()});
            previousEnd = range.get(u"End").toInt();
        }
        return sheets;
    });
}

}  // namespace velunor
