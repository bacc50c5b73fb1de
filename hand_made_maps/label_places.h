#pragma once

#include "document_blocks.h"
#include "map_wordings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace velunor {

// A label a text starts with, and what follows it there.
struct FoundLabel {
    LabelTarget target;
    QString value;       // after the label's colon, or the quotation after it
    bool alone = false;  // nothing follows: the value stands beside or under the label
};

// The label a text starts with: one of the wordings, perhaps with more words that name the same
// ("Основные понятия и термины", "Цель урока (для учителя)"), then nothing, or a colon and the
// value, or where quoted a quotation ("Цель урока «…»"). Before the colon a label may run on in
// words of its own ("Предметные (объём освоения): …").
std::optional<FoundLabel> labelAtStart(QStringView text, std::span<const Wording> wordings, const MapWordings& all,
                                       bool quoted = true);

// Where a label stands in a document's blocks and where the value it names goes: what a map made
// by hand is read from, and where a form's blank places are.
struct LabelPlace {
    enum class ValueAt {
        RestOfLine,       // after the label and its colon, to the end of its line (of the whole text where no line)
        ParagraphsAfter,  // the paragraphs under the label's paragraph
        CellRight,        // the cells right of the label's cell
        CellBelow,        // the cells under the label's, in rowsBelow rows (the whole rows under a label alone in its row)
    };
    LabelTarget target;
    ValueAt valueAt = ValueAt::RestOfLine;
    std::size_t block = 0;    // the paragraph or table among the blocks
    std::optional<int> line;  // the line of the paragraph or cell the label starts; none: the whole text
    int row = 0;              // the label's cell, in a table
    int column = 0;
    int rowsBelow = 0;
    // A line label ("Развивающие: …") of the block labelled above it ("Задачи:"): its paragraph
    // or line belongs to that block's value.
    bool partOfBlock = false;
    // What stands where the value goes; the paragraphs after a label are not gathered here.
    QString value;
    // The lines under the label's line that go on with its value.
    int linesAfter = 0;
};

// Every label of the blocks by the wordings, in the order of the blocks; a stage table holds none.
std::vector<LabelPlace> labelPlaces(const std::vector<DocumentBlock>& blocks, const MapWordings& wordings);

// The header of a stage table: its row among the first rows and the column each cell names (none
// for a column of the map's own). Nothing when no row names the stage's column and another.
struct StageTableHeader {
    std::size_t row = 0;
    std::vector<const StageColumn*> columns;
};
std::optional<StageTableHeader> stageTableHeader(const std::vector<QStringList>& rows, const MapWordings& wordings);
// Whether a row under a stage table's header numbers its columns ("1", "2", "3"…).
bool isColumnNumbers(const QStringList& cells);

bool hasLetters(QStringView text);
// Whether a line starts with a label, known or the map's own ("Программа: …", "Задача: …").
bool startsWithLabel(QStringView line);

}  // namespace velunor
