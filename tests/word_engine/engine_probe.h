#pragma once

#include "document_model.h"
#include "word_application.h"

#include <QStringList>

#include <vector>

namespace velunor::testing {

// A paragraph of the engine's model as a reader sees it; a table shows as "<table>".
struct ParagraphProbe {
    QString text;
    word::Alignment alignment;
    word::CharFormat format;  // of the first character, or of the mark when empty

    bool operator==(const ParagraphProbe&) const = default;
};

inline std::vector<ParagraphProbe> paragraphs(const word::Story& story)
{
    std::vector<ParagraphProbe> found;
    ParagraphProbe current;
    bool empty = true;
    for (int position = 0; position < story.size(); ++position) {
        const word::Char ch = story.charAt(position);
        if (ch.table) {
            found.push_back({QStringLiteral("<table>"), ch.alignment, ch.format});
        } else if (ch.ch == word::paragraphMark) {
            current.alignment = ch.alignment;
            if (empty)
                current.format = ch.format;
            found.push_back(std::exchange(current, {}));
            empty = true;
        } else {
            if (empty)
                current.format = ch.format;
            current.text += ch.ch;
            empty = false;
        }
    }
    return found;
}

inline QStringList paragraphTexts(const word::Story& story)
{
    QStringList texts;
    for (const ParagraphProbe& paragraph : paragraphs(story))
        texts.append(paragraph.text);
    return texts;
}

}  // namespace velunor::testing
