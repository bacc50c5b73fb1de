/*
 * Holds a document's text as stories: one string each, with formatting and alignment as runs over
 * it, and tables, list labels and tracked spans kept by position. All of these count in the same
 * positions, so insert, remove and anchorTable change the string, then both run lists, then call
 * shiftSpans. Cells hold stories of their own, and formatting passes through a table's anchor into
 * them. Text from outside goes through storyText first, as insert takes its characters as they
 * are.
 */
#include "document_model.h"

#include <algorithm>

namespace velunor::word {

// Finds the first run whose end lies beyond position, by binary search. A position at or past the
// end gives the last run, so the list must not be empty.
template <class Value>
typename std::vector<typename RunList<Value>::Run>::const_iterator RunList<Value>::runContaining(int position) const
{
    const auto found = std::upper_bound(runs.begin(), runs.end(), position,
                                        [](int at, const Run& run) { return at < run.end; });
    return found == runs.end() ? std::prev(runs.end()) : found;
}

// With runs ending at 5 and 9, splitAt(3) adds a run ending at 3 with the same value and returns
// 1; splitAt(5) changes nothing and returns 1; splitAt(9) returns 2, one past the last run.
template <class Value>
std::size_t RunList<Value>::splitAt(int position)
{
    const auto found = std::upper_bound(runs.begin(), runs.end(), position,
                                        [](int at, const Run& run) { return at < run.end; });
    const std::size_t index = std::size_t(found - runs.begin());
    const int runStart = index == 0 ? 0 : runs[index - 1].end;
    if (index < runs.size() && position > runStart) {
        runs.insert(runs.begin() + std::ptrdiff_t(index), Run{position, runs[index].value});
        return index + 1;
    }
    return index;
}

// Restores the compact form after an edit: neighbours of equal value become one run, and a run
// that ends where the one before it ends is dropped as empty.
template <class Value>
void RunList<Value>::mergeEqualNeighbours()
{
    std::vector<Run> merged;
    merged.reserve(runs.size());
    for (Run& run : runs) {
        if (!merged.empty() && merged.back().value == run.value)
            merged.back().end = run.end;
        else if (merged.empty() || run.end > merged.back().end)
            merged.push_back(std::move(run));
    }
    runs = std::move(merged);
}

// Inserting 3 characters of B at 2 into a single run A ending at 5 splits it at 2, moves the later
// end to 8 and puts B's end at 5 between them: A to 2, B to 5, A to 8.
template <class Value>
void RunList<Value>::insert(int position, int length, const Value& value)
{
    const std::size_t index = splitAt(position);
    for (std::size_t later = index; later < runs.size(); ++later)
        runs[later].end += length;
    runs.insert(runs.begin() + std::ptrdiff_t(index), Run{position + length, value});
    mergeEqualNeighbours();
}

template <class Value>
void RunList<Value>::remove(int start, int end)
{
    // Split at start before end: the second split can only add a run after first, so both indexes
    // stay right. Removing [3, 7) from A to 5, B to 9 leaves A to 3, B to 5.
    const std::size_t first = splitAt(start);
    const std::size_t last = splitAt(end);
    runs.erase(runs.begin() + std::ptrdiff_t(first), runs.begin() + std::ptrdiff_t(last));
    for (std::size_t later = first; later < runs.size(); ++later)
        runs[later].end -= end - start;
    mergeEqualNeighbours();
}

template <class Value>
void RunList<Value>::change(int start, int end, const std::function<void(Value&)>& edit)
{
    if (start >= end)
        return;
    const std::size_t first = splitAt(start);
    const std::size_t last = splitAt(end);
    // The edit is called once for each run, not for each character.
    for (std::size_t index = first; index < last; ++index)
        edit(runs[index].value);
    mergeEqualNeighbours();
}

// offset must be the length covered so far, since ends are positions in the whole list: a run
// ending at 4 appended at offset 6 ends at 10.
template <class Value>
void RunList<Value>::append(const RunList& other, int offset)
{
    for (const Run& run : other.runs)
        runs.push_back(Run{run.end + offset, run.value});
    mergeEqualNeighbours();
}

// The members are defined in this file, so a RunList of another value type needs its own line here
// to link.
template class RunList<CharFormat>;
template class RunList<Alignment>;

Story::Story(const CharFormat& format, Alignment alignment)
    : characters(1, paragraphMark), formats(format), alignments(alignment)
{
}

Char Story::charAt(int position) const
{
    return {characters[position], formats.at(position), alignments.at(position), tableAt(position)};
}

std::shared_ptr<Table> Story::tableAt(int position) const
{
    const auto found = tables.find(position);
    return found == tables.end() ? nullptr : found->second;
}

// Compares by identity: another table with the same content is not a match.
int Story::anchorOf(const Table& table) const
{
    const auto found = std::find_if(tables.begin(), tables.end(), [&table](const auto& anchored) {
        return anchored.second.get() == &table;
    });
    return found == tables.end() ? -1 : found->first;
}

std::vector<std::shared_ptr<Table>> Story::anchoredTables() const
{
    std::vector<std::shared_ptr<Table>> found;
    for (const auto& [position, table] : tables)
        found.push_back(table);
    return found;
}

// The story holds the span weakly, so it is kept up to date for as long as the caller keeps the
// pointer. Expired ones are cleared here, at the next call.
std::shared_ptr<Span> Story::track(int start, int end)
{
    auto span = std::make_shared<Span>(Span{start, end});
    std::erase_if(spans, [](const std::weak_ptr<Span>& tracked) { return tracked.expired(); });
    spans.push_back(span);
    return span;
}

QString Story::listLabel(int position) const
{
    const auto found = listLabels.find(paragraphStart(position));
    return found == listLabels.end() ? QString() : found->second;
}

// The key is taken as given and must be the paragraph's first position, because listLabel looks it
// up there.
void Story::setListLabel(int paragraphStart, const QString& label)
{
    if (!label.isEmpty())
        listLabels[paragraphStart] = label;
}

int Story::paragraphEnd(int position) const
{
    position = std::clamp(position, 0, size() - 1);
    return int(characters.indexOf(paragraphMark, position));
}

// Stops after a mark or a table anchor, so an anchor is not part of the text that follows it. In
// "ab\rcd\r", positions 0 to 2 give 0 and 3 to 5 give 3.
int Story::paragraphStart(int position) const
{
    position = std::clamp(position, 0, size() - 1);
    while (position > 0 && characters[position - 1] != paragraphMark && characters[position - 1] != tableAnchor)
        --position;
    return position;
}

int Story::insert(int position, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const int start = paragraphStart(position);
    // Alignment and format are copied, not referenced, because inserting into the run lists moves
    // the values they would refer to.
    const Alignment alignment = alignments.at(paragraphEnd(position));
    const CharFormat format = formats.at(position == start ? position : position - 1);
    const int length = int(text.size());
    characters.insert(position, text);
    formats.insert(position, length, format);
    alignments.insert(position, length, alignment);
    shiftSpans(position, 0, length);
    return length;
}

void Story::remove(int start, int end)
{
    // The final mark is kept even when the range covers it, as paragraphEnd and forEachBlock rely
    // on finding one.
    end = std::min(end, size() - 1);
    if (start >= end)
        return;
    characters.remove(start, end - start);
    formats.remove(start, end);
    alignments.remove(start, end);
    shiftSpans(start, end - start, 0);
}

void Story::anchorTable(int position, std::shared_ptr<Table> table)
{
    const int start = paragraphStart(position);
    // Only the text goes; the paragraph's mark stays behind the anchor, and its format and
    // alignment are given to the anchor.
    remove(start, paragraphEnd(position));
    const CharFormat format = formats.at(start);
    const Alignment alignment = alignments.at(start);
    characters.insert(start, tableAnchor);
    formats.insert(start, 1, format);
    alignments.insert(start, 1, alignment);
    shiftSpans(start, 0, 1);
    tables[start] = std::move(table);
}

void Story::appendParagraphs(const Story& other)
{
    if (!other.hasText())
        return;
    // An empty story gives up its only mark, or the result would start with an empty paragraph.
    // This bypasses remove, which would keep that mark. The offset is read afterwards and is then
    // 0.
    if (!hasText()) {
        characters.clear();
        formats.remove(0, 1);
        alignments.remove(0, 1);
    }
    const int offset = size();
    characters += other.characters;
    formats.append(other.formats, offset);
    alignments.append(other.alignments, offset);
    for (const auto& [position, table] : other.tables)
        tables[position + offset] = table;
    for (const auto& [position, label] : other.listLabels)
        listLabels[position + offset] = label;
}

void Story::forTablesIn(int start, int end, const std::function<void(Table&)>& visit) const
{
    for (auto found = tables.lower_bound(start); found != tables.end() && found->first < end; ++found)
        visit(*found->second);
}

void Story::forEachBlock(const std::function<void(const Table& table)>& visitTable,
                         const std::function<void(int start, int mark)>& visitParagraph) const
{
    auto table = tables.begin();
    // The last character is always a paragraph mark, so every search finds one.
    for (int start = 0; start < size();) {
        const int mark = int(characters.indexOf(paragraphMark, start));
        // An anchor before the next mark comes first, and the scan resumes right behind it. With
        // an anchor at 0 and "ab" before a mark at 3, the table is visited, then the paragraph (1,
        // 3).
        if (table != tables.end() && table->first < mark) {
            visitTable(*table->second);
            start = table->first + 1;
            ++table;
        } else {
            visitParagraph(start, mark);
            start = mark + 1;
        }
    }
}

void Story::formatCharacters(int start, int end, const std::function<void(CharFormat&)>& change)
{
    start = std::max(start, 0);
    end = std::min(end, size());
    formats.change(start, end, change);
    forTablesIn(start, end, [&change](Table& table) {
        for (auto& row : table.rows) {
            for (Cell& cell : row)
                cell.story->formatCharacters(0, cell.story->size(), change);
        }
    });
}

void Story::formatParagraphs(int start, int end, const std::function<void(Alignment&)>& change)
{
    const int first = paragraphStart(start);
    // end is exclusive: in "ab\rcd\r", the range 0 to 3 reaches only the first paragraph. A
    // collapsed range still reaches the one it stands in.
    const int last = paragraphEnd(std::max(start, end - 1));
    for (int mark = paragraphEnd(first); mark <= last; mark = paragraphEnd(mark + 1)) {
        // Only the mark is changed, since a paragraph's alignment is read from there.
        alignments.change(mark, mark + 1, change);
        // Past the last mark, paragraphEnd would clamp back to that same mark and the loop would
        // not end.
        if (mark + 1 >= size())
            break;
    }
    forTablesIn(first, last + 1, [&change](Table& table) {
        for (auto& row : table.rows) {
            for (Cell& cell : row)
                cell.story->formatParagraphs(0, cell.story->size(), change);
        }
    });
}

void Story::shiftSpans(int at, int removed, int inserted)
{
    // A position at the edit itself stays, so text inserted at a span's start joins the span and
    // text inserted at its end does not: 2 characters at 3 turn [3, 7) into [3, 9). Positions
    // inside a removed part fall back to its start.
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
    std::map<int, std::shared_ptr<Table>> shifted;
    for (auto& [position, table] : tables) {
        if (position >= at && position < at + removed)
            continue;  // its anchor was removed
        // Unlike a span's edge, an anchor at the very point of insertion moves on, behind the new
        // characters.
        shifted[position >= at + removed ? position + inserted - removed : position] = std::move(table);
    }
    tables = std::move(shifted);
    std::map<int, QString> shiftedLabels;
    for (auto& [position, label] : listLabels) {
        if (position > at && position < at + removed)
            continue;  // its paragraph's start was removed
        // A label at the point of insertion stays, as its paragraph still starts there.
        shiftedLabels[position >= at + removed && position > at ? position + inserted - removed : position] = std::move(label);
    }
    listLabels = std::move(shiftedLabels);
}

QString storyText(const QString& text)
{
    // Most text has nothing to change, and is then shared, not copied.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar ch) {
        // Marks, tabs and breaks lie below 0x20, so text holding them takes the loop below.
        return ch.unicode() >= 0x20 && !ch.isSurrogate() && ch.unicode() < 0xFFFE;
    });
    if (plain)
        return text;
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
            // What reaches no branch is dropped, unpaired surrogates and character 7 included; the
            // latter would pass for an anchor without a table.
            result += ch;
        }
    }
    return result;
}

Table::Table(int rowCount, int columnCount, int columnWidth, const CharFormat& format, Alignment alignment)
    : headingRows(std::size_t(rowCount), false), columnWidths(std::size_t(columnCount), columnWidth)
{
    rows.resize(std::size_t(rowCount));
    for (auto& row : rows) {
        // Each cell gets a story of its own; a shared one would show an edit in every cell.
        for (int column = 0; column < columnCount; ++column)
            row.push_back({std::make_shared<Story>(format, alignment), 1});
    }
}

int Table::repeatedRows() const
{
    // Counts the unbroken heading rows from the top: true, true, false gives 2, while false, true
    // gives 0.
    const auto first = std::find(headingRows.begin(), headingRows.end(), false);
    // A table that is all header has nothing to repeat it over.
    return first == headingRows.end() ? 0 : int(first - headingRows.begin());
}

std::vector<std::shared_ptr<Table>> Document::tables() const
{
    return body->anchoredTables();
}

}  // namespace velunor::word
