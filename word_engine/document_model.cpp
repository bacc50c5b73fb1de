#include "document_model.h"

#include <algorithm>

namespace velunor::word {

Story::Story(const CharFormat& format, Alignment alignment) : characters{{paragraphMark, format, alignment, nullptr}}
{
}

std::shared_ptr<Span> Story::track(int start, int end)
{
    auto span = std::make_shared<Span>(Span{start, end});
    std::erase_if(spans, [](const std::weak_ptr<Span>& tracked) { return tracked.expired(); });
    spans.push_back(span);
    return span;
}

int Story::paragraphEnd(int position) const
{
    position = std::clamp(position, 0, size() - 1);
    while (characters[position].ch != paragraphMark)
        ++position;
    return position;
}

int Story::paragraphStart(int position) const
{
    position = std::clamp(position, 0, size() - 1);
    while (position > 0 && characters[position - 1].ch != paragraphMark && !characters[position - 1].table)
        --position;
    return position;
}

int Story::insert(int position, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const int start = paragraphStart(position);
    const Char& mark = characters[paragraphEnd(position)];
    const CharFormat format = position == start ? characters[position].format : characters[position - 1].format;

    std::vector<Char> inserted;
    inserted.reserve(text.size());
    for (const QChar ch : text)
        inserted.push_back({ch, format, mark.alignment, nullptr});
    characters.insert(characters.begin() + position, inserted.begin(), inserted.end());
    shiftSpans(position, 0, int(inserted.size()));
    return int(inserted.size());
}

void Story::remove(int start, int end)
{
    end = std::min(end, size() - 1);
    if (start >= end)
        return;
    characters.erase(characters.begin() + start, characters.begin() + end);
    shiftSpans(start, end - start, 0);
}

void Story::anchorTable(int position, std::shared_ptr<Table> table)
{
    const int start = paragraphStart(position);
    remove(start, paragraphEnd(position));
    const Char& mark = characters[start];
    characters.insert(characters.begin() + start, Char{tableAnchor, mark.format, mark.alignment, std::move(table)});
    shiftSpans(start, 0, 1);
}

void Story::appendParagraphs(const Story& other)
{
    if (!other.hasText())
        return;
    if (!hasText())
        characters.clear();
    characters.insert(characters.end(), other.characters.begin(), other.characters.end());
}

void Story::formatCharacters(int start, int end, const std::function<void(CharFormat&)>& change)
{
    for (int position = std::max(start, 0); position < std::min(end, size()); ++position) {
        Char& ch = characters[position];
        change(ch.format);
        if (ch.table) {
            for (auto& row : ch.table->rows) {
                for (Cell& cell : row)
                    cell.story->formatCharacters(0, cell.story->size(), change);
            }
        }
    }
}

void Story::formatParagraphs(int start, int end, const std::function<void(Alignment&)>& change)
{
    const int last = paragraphEnd(std::max(start, end - 1));
    for (int position = paragraphStart(start); position <= last; ++position) {
        Char& ch = characters[position];
        if (ch.ch == paragraphMark)
            change(ch.alignment);
        if (ch.table) {
            for (auto& row : ch.table->rows) {
                for (Cell& cell : row)
                    cell.story->formatParagraphs(0, cell.story->size(), change);
            }
        }
    }
}

void Story::shiftSpans(int at, int removed, int inserted)
{
    auto shift = [=](int& position) {
        if (position >= at + removed && position > at)
            position += inserted - removed;
        else if (position > at)
            position = at;
    };
    for (const std::weak_ptr<Span>& tracked : spans) {
        if (const std::shared_ptr<Span> span = tracked.lock()) {
            shift(span->start);
            shift(span->end);
        }
    }
}

QString storyText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar ch = text[index];
        if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n')
                ++index;
            result += paragraphMark;
        } else if (ch == tab || ch == lineBreak || ch == pageBreak) {
            result += ch;
        } else if (ch.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
            result += ch;
            result += text[++index];
        } else if (ch.unicode() >= 0x20 && !ch.isSurrogate() && ch.unicode() != 0xFFFE && ch.unicode() != 0xFFFF) {
            result += ch;
        }
    }
    return result;
}

Table::Table(int rowCount, int columnCount, int columnWidth, const CharFormat& format, Alignment alignment)
    : columnWidths(columnCount, columnWidth)
{
    rows.resize(rowCount);
    for (auto& row : rows) {
        for (int column = 0; column < columnCount; ++column)
            row.push_back({std::make_shared<Story>(format, alignment), 1});
    }
}

std::vector<std::shared_ptr<Table>> Document::tables() const
{
    std::vector<std::shared_ptr<Table>> found;
    for (const Char& ch : body->chars()) {
        if (ch.table)
            found.push_back(ch.table);
    }
    return found;
}

}  // namespace velunor::word
