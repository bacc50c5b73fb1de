#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velunor::word {

// Character formatting, as Word's Normal style gives it unless set otherwise.
struct CharFormat {
    QString fontName = QStringLiteral("Times New Roman");
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;

    bool operator==(const CharFormat&) const = default;
};

enum class Alignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

// Characters of a story with a meaning of their own.
inline constexpr QChar paragraphMark = u'\r';
inline constexpr QChar tableAnchor = QChar(0x0007);
inline constexpr QChar lineBreak = QChar(0x000B);
inline constexpr QChar pageBreak = QChar(0x000C);
inline constexpr QChar tab = u'\t';

struct Table;

// A character with its formatting, as read back from a story. A paragraph mark carries its
// paragraph's alignment; a table anchor stands for a whole table at the start of the
// paragraph that follows it.
struct Char {
    QChar ch;
    CharFormat format;
    Alignment alignment = Alignment::Left;
    std::shared_ptr<Table> table;
};

// A live range in a story: it moves with the insertions and removals before it.
struct Span {
    int start = 0;
    int end = 0;
};

// Values that hold for runs of consecutive characters, kept as the runs' ends, so that their
// cost follows the number of changes of value, not the number of characters.
template <class Value>
class RunList {
public:
    struct Run {
        int end;
        Value value;
    };

    explicit RunList(Value value, int size = 1) : runs{{size, std::move(value)}} {}

    const std::vector<Run>& all() const { return runs; }
    const Value& at(int position) const { return runContaining(position)->value; }
    // The position where the run holding position ends.
    int runEnd(int position) const { return runContaining(position)->end; }

    void insert(int position, int length, const Value& value);
    void remove(int start, int end);
    void change(int start, int end, const std::function<void(Value&)>& edit);
    void append(const RunList& other, int offset);

private:
    typename std::vector<Run>::const_iterator runContaining(int position) const;
    // Makes a run end at position (0 < position < size) and gives the index of the run after it.
    std::size_t splitAt(int position);
    void mergeEqualNeighbours();

    std::vector<Run> runs;
};

// A sequence of paragraphs, the last character always a paragraph mark: the main text of a
// document, or the content of a table cell. The characters are one string; character
// formatting and alignment are runs over it; tables hang at their anchors.
class Story {
public:
    Story(const CharFormat& format, Alignment alignment);

    const QString& text() const { return characters; }
    int size() const { return int(characters.size()); }
    bool hasText() const { return size() > 1; }
    Char charAt(int position) const;
    const CharFormat& formatAt(int position) const { return formats.at(position); }
    Alignment alignmentAt(int position) const { return alignments.at(position); }
    // The position where the run of equal formatting that holds position ends.
    int formatRunEnd(int position) const { return formats.runEnd(position); }
    std::shared_ptr<Table> tableAt(int position) const;
    // Where the table is anchored in this story; -1 when it is not.
    int anchorOf(const Table& table) const;
    // The tables anchored in this story, in reading order (not those inside their cells).
    std::vector<std::shared_ptr<Table>> anchoredTables() const;

    std::shared_ptr<Span> track(int start, int end);

    // Inserts text (already in story characters) at position; it takes the formatting of the
    // character before it, or of the mark of an empty paragraph. Returns its length.
    int insert(int position, const QString& text);
    void remove(int start, int end);
    // Puts a table anchor at the start of the paragraph holding position, in place of its text.
    void anchorTable(int position, std::shared_ptr<Table> table);
    // Appends another story's paragraphs as paragraphs of this one.
    void appendParagraphs(const Story& other);

    // Formatting of every character in [start, end); a table anchor passes it to its cells.
    void formatCharacters(int start, int end, const std::function<void(CharFormat&)>& change);
    // Alignment of every paragraph that [start, end] touches, a collapsed range included.
    void formatParagraphs(int start, int end, const std::function<void(Alignment&)>& change);

    // The story's blocks in reading order: each table at its anchor, and each paragraph as its
    // characters [start, mark) and the position of the mark that ends it.
    void forEachBlock(const std::function<void(const Table& table)>& visitTable,
                      const std::function<void(int start, int mark)>& visitParagraph) const;

    // The number Word shows before the paragraph holding position, from its list's numbering
    // ("3."); empty for a paragraph of no numbered list. Set by the reader, at the paragraph's start.
    QString listLabel(int position) const;
    void setListLabel(int paragraphStart, const QString& label);

    // The position of the mark that ends the paragraph holding position.
    int paragraphEnd(int position) const;
    int paragraphStart(int position) const;

private:
    void shiftSpans(int at, int removed, int inserted);
    void forTablesIn(int start, int end, const std::function<void(Table&)>& visit) const;

    QString characters;
    RunList<CharFormat> formats;
    RunList<Alignment> alignments;
    std::map<int, std::shared_ptr<Table>> tables;  // by anchor position
    std::map<int, QString> listLabels;             // by paragraph start
    std::vector<std::weak_ptr<Span>> spans;
};

// Text as the document takes it: CR LF, a lone CR and a lone LF each end a paragraph; tab,
// line break (11) and page break (12) stay; every other control character is dropped.
QString storyText(const QString& text);

struct Cell {
    std::shared_ptr<Story> story;
    int gridSpan = 1;
    // Merged down into the cell above (a read document's w:vMerge): Word shows one cell, in
    // the row where the merge starts.
    bool continuesAbove = false;
};

struct Table {
    std::vector<std::vector<Cell>> rows;
    // Word's "repeat as header row at the top of each page", row by row; it takes effect for
    // the rows from the first on that all have it.
    std::vector<bool> headingRows;
    std::vector<int> columnWidths;  // twips
    int insideLineStyle = 0;
    int outsideLineStyle = 0;
    // Between a cell's text and its left and right borders, twips; nothing: the style's.
    std::optional<int> leftPadding;
    std::optional<int> rightPadding;

    Table(int rowCount, int columnCount, int columnWidth, const CharFormat& format, Alignment alignment);

    // How many rows from the top repeat on every page the table runs onto.
    int repeatedRows() const;
};

struct PageSetup {
    int orientation = 0;  // 1: landscape
    int width = 11906;    // A4, twips
    int height = 16838;
    int topMargin = 1134;
    int bottomMargin = 1134;
    int leftMargin = 1701;
    int rightMargin = 851;

    int textWidth() const { return width - leftMargin - rightMargin; }
};

struct Document {
    PageSetup pageSetup;
    // Whom the document names as its author and last editor: the application's user name
    // when the document was added.
    QString author;
    std::shared_ptr<Story> body = std::make_shared<Story>(CharFormat{}, Alignment::Left);

    std::vector<std::shared_ptr<Table>> tables() const;
};

inline int twips(int points)
{
    return points * 20;
}

}  // namespace velunor::word
