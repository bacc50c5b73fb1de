#pragma once

#include "package_archive.h"
#include "plan_table.h"

#include <QDate>
#include <QString>
#include <QXmlStreamReader>

#include <cstddef>

// What the readers of the workbook formats (.xlsx, .ods) share.
namespace velunor {

// No year plan comes near these; cells beyond them are passed over, so that a sheet whose
// formatting runs to the last of a million rows costs nothing.
constexpr int rowLimit = 5000;
constexpr int columnLimit = 64;
constexpr std::size_t sheetLimit = 32;

// A date cell's text, as "дд.мм.гггг".
QString dateText(QDate date);

// A sheet under construction: cells set where they stand, those past the limits left out.
class SheetBuilder {
public:
    void set(int row, int column, const QString& text)
    {
        if (row < 0 || row >= rowLimit || column < 0 || column >= columnLimit || text.isEmpty())
            return;
        if (int(rows.size()) <= row)
            rows.resize(row + 1);
        QStringList& cells = rows[row];
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
    }

    QString at(int row, int column) const
    {
        return row >= 0 && row < int(rows.size()) && column >= 0 && column < rows[row].size() ? rows[row][column] : QString();
    }

    SheetRows take() { return std::move(rows); }

private:
    SheetRows rows;
};

// After a part is read: why it stopped early, if it did.
void throwIfUnread(const QXmlStreamReader& xml, const PackageArchive::Part& part);

}  // namespace velunor
