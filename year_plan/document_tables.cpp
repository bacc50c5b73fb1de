#include "document_tables.h"

#include "automation.h"
#include "map_text.h"
#include "word_members.h"

#include <map>
#include <set>

namespace velunor {
namespace {

// Widths Word gives for one edge in different rows differ by rounding.
constexpr int edgeTolerance = 2;  // points

struct PlacedCell {
    int left = 0;
    int right = 0;
    QString text;
};

// Where each cell stands, row by row, from the widths of the cells before it in its row.
std::map<int, std::vector<PlacedCell>> placedCells(const AutomationObject& table)
{
    std::map<int, std::vector<PlacedCell>> rows;
    const AutomationObject cells = part(part(table, u"Range"), u"Cells");
    const int count = cells.get(u"Count").toInt();
    for (int number = 1; number <= count; ++number) {
        const AutomationObject cell = cells.call(u"Item", {number}).toObject();
        std::vector<PlacedCell>& row = rows[cell.get(u"RowIndex").toInt()];
        const int left = row.empty() ? 0 : row.back().right;
        row.push_back({left, left + cell.get(u"Width").toInt(), textWithoutEndMarks(part(cell, u"Range"))});
    }
    return rows;
}

// The columns of the table: every right edge of a cell, edges closer than the tolerance as one.
std::vector<int> columnEdges(const std::map<int, std::vector<PlacedCell>>& rows)
{
    std::set<int> edges;
    for (const auto& [index, cells] : rows) {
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
    const std::map<int, std::vector<PlacedCell>> rows = placedCells(table);
    const std::vector<int> edges = columnEdges(rows);
    SheetRows sheet;
    for (const auto& [index, cells] : rows) {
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

}  // namespace

std::vector<SheetRows> documentTables(const QString& path)
{
    return readDocument(startServer(u"Word.Application"), path, [](const AutomationObject& document) {
        std::vector<SheetRows> sheets;
        const AutomationObject tables = part(document, u"Tables");
        const int count = tables.get(u"Count").toInt();
        for (int number = 1; number <= count; ++number)
            sheets.push_back(sheetOf(tables.call(u"Item", {number}).toObject()));
        return sheets;
    });
}

}  // namespace velunor
