#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace velunor {

// Where a value goes in a school's form that has no marks, found by its labels: a mark is put in
// each place of a new document made from the form, which is then filled as a marked form is.
struct BlankPlace {
    enum class Kind {
        Cell,        // the whole cell: its text, kept where there is any, and the mark on a line under it
        AfterLabel,  // the line's text after its label's colon ("Тип урока: ____"), or after what is written there
        UnderLabel,  // the empty paragraph under the label's paragraph
    };
    Kind kind = Kind::Cell;
    QString mark;  // "{{Тема}}"
    // A cell's, among the form's top-level tables, from 0.
    int table = 0;
    int row = 0;
    int cell = 0;
    QString kept;  // a cell's text, or a line's after its colon, that stays before the mark
    // The label's line as it stands and how many times it stands before this one in the form's
    // text: found again in a new document by Word's Find.
    QString line;
    int labelLength = 0;  // of the line's start that stays: the label through its colon
    int occurrence = 0;
    // Where in the form's blocks the place is: the block, and in a table the label line's cell.
    std::size_t block = 0;
    qsizetype offset = 0;  // of the line in the paragraph's or the cell's text
};

// A stage table whose rows under its header already name the stages ("1. Организационный
// момент"), each row's other cells empty: each stage of the course goes into the row that names
// it, and a stage no row names into a row of its own under the stage before it.
struct NamedStageRows {
    int table = 0;          // among the form's top-level tables, from 0
    std::vector<int> rows;  // from 0, top down
    QStringList names;      // each row's stage, as the form names it
    int nameCell = 0;
    QStringList cellMarks;  // by cell, the mark of its column ("{{Деятельность учителя}}"); empty: none
};

struct FormPlaces {
    std::vector<BlankPlace> places;  // in the form's reading order
    QStringList keptBeside;          // fields whose place already holds text, which stays
    // A stage table found by its header with every row under it written in: no row for the stages.
    bool stageTableFull = false;
    std::optional<NamedStageRows> namedStageRows;

    bool empty() const { return places.empty() && !namedStageRows; }
};

}  // namespace velunor
