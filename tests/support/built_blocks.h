#pragma once

#include "document_blocks.h"

#include <initializer_list>

namespace velunor::testing {

// A document's blocks as a test writes them: a paragraph of the text, a table of the cells' texts.
inline DocumentBlock paragraphBlock(const char* text, bool listItem = false)
{
    return {DocumentBlock::Kind::Paragraph, QString::fromUtf8(text), {}, listItem};
}

inline DocumentBlock tableBlock(std::initializer_list<std::initializer_list<const char*>> rows)
{
    DocumentBlock block{DocumentBlock::Kind::Table, {}, {}, false};
    for (const auto& cells : rows) {
        QStringList row;
        for (const char* cell : cells)
            row.append(QString::fromUtf8(cell));
        block.rows.push_back(row);
    }
    return block;
}

}  // namespace velunor::testing
