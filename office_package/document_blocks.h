#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QXmlStreamReader;

namespace velunor {

class ListNumbering;

// Where a table's cell stands on the table's grid: the grid columns it spans, and whether it goes
// on from the cell above it (merged down), which Word shows as one cell with that one.
struct CellPlace {
    int columns = 1;
    bool mergedDown = false;
};

// A paragraph or a table of a Word document's body, as the teacher sees it: a paragraph's text
// with its tabs and line breaks ("\n"); a table's rows, each cell its paragraphs joined by line
// breaks, a table within a cell adding its text to the cell.
struct DocumentBlock {
    enum class Kind { Paragraph, Table };
    Kind kind = Kind::Paragraph;
    QString text;
    std::vector<QStringList> rows;
    bool listItem = false;  // a paragraph of a numbered or bulleted list
    // The number Word shows before a paragraph of a numbered list ("3.", "2.1."), which its text
    // does not hold; empty for a bullet and for a paragraph of no list.
    QString listLabel{};
    // Of a table read from a document, the place of each cell of rows, row by row.
    std::vector<std::vector<CellPlace>> places{};
};

// Reads the body of the document part the reader stands before, block by block, in reading order
// (a content control's blocks where it stands), while take wants more. With the document's
// numbering, each paragraph of a numbered list is counted and given its number.
void readBodyBlocks(QXmlStreamReader& xml, const std::function<bool(DocumentBlock)>& take, ListNumbering* numbering = nullptr);

// Whether a document's blocks are read with the numbers of its lists, which takes its numbering
// part, and a file whose numbering cannot be read is then refused with it.
enum class ListNumbers { Omitted, Counted };

// Every block of the body of the .docx at path. Throws PackageError for a file that is no
// readable .docx.
std::vector<DocumentBlock> documentBlocks(const QString& path, ListNumbers listNumbers = ListNumbers::Omitted);

}  // namespace velunor
