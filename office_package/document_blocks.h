#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QXmlStreamReader;

namespace velunor {

// A paragraph or a table of a Word document's body, as the teacher sees it: a paragraph's text
// with its tabs and line breaks ("\n"); a table's rows, each cell its paragraphs joined by line
// breaks, a table within a cell adding its text to the cell.
struct DocumentBlock {
    enum class Kind { Paragraph, Table };
    Kind kind = Kind::Paragraph;
    QString text;
    std::vector<QStringList> rows;
    bool listItem = false;  // a paragraph of a numbered or bulleted list
};

// Reads the body of the document part the reader stands before, block by block, in reading order
// (a content control's blocks where it stands), while take wants more.
void readBodyBlocks(QXmlStreamReader& xml, const std::function<bool(DocumentBlock)>& take);

// Every block of the body of the .docx at path. Throws PackageError for a file that is no
// readable .docx.
std::vector<DocumentBlock> documentBlocks(const QString& path);

}  // namespace velunor
