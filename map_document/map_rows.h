#pragma once

#include "automation.h"
#include "save_action.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace velunor {

// A line of a value: a fixed label followed directly by a field's text; either may be absent.
struct MapLine {
    QStringView label;
    std::optional<Meaning> field;
};

// A row of the map table. A block row carries only its title in one merged cell; an item row
// carries its label in column 1 and its value, the lines joined by CR LF, in column 2.
struct MapRow {
    QStringView title;
    std::vector<MapLine> value;

    bool isBlock() const { return value.empty(); }
};

// The 15 rows from the top.
std::span<const MapRow> mapRows();

QString rowValue(const MapRow& row, const Lesson& lesson);

// The field texts a row's value was composed from, by meaning: rowValue undone, the
// first occurrence of the next line's label ending a field. Nothing when the value does not
// have the row's line labels.
std::optional<std::map<Meaning, QString>> rowFields(const MapRow& row, const QString& value);

// Writes every row into the map table, each cell addressed afresh for every call.
void fillMapRows(const AutomationObject& table, const Lesson& lesson);

}  // namespace velunor
