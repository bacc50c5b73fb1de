#pragma once

#include <QString>

#include <functional>
#include <memory>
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

// A character with its formatting. A paragraph mark carries its paragraph's alignment; a
// table anchor stands for a whole table at the start of the paragraph that follows it.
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

// A sequence of paragraphs, the last character always a paragraph mark: the main text of a
// document, or the content of a table cell.
class Story {
public:
    Story(const CharFormat& format, Alignment alignment);

    const std::vector<Char>& chars() const { return characters; }
    int size() const { return int(characters.size()); }
    bool hasText() const { return size() > 1; }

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

    // The position of the mark that ends the paragraph holding position.
    int paragraphEnd(int position) const;
    int paragraphStart(int position) const;

private:
    void shiftSpans(int at, int removed, int inserted);

    std::vector<Char> characters;
    std::vector<std::weak_ptr<Span>> spans;
};

// Text as the document takes it: CR LF, a lone CR and a lone LF each end a paragraph; tab,
// line break (11) and page break (12) stay; every other control character is dropped.
QString storyText(const QString& text);

struct Cell {
    std::shared_ptr<Story> story;
    int gridSpan = 1;
};

struct Table {
    std::vector<std::vector<Cell>> rows;
    std::vector<int> columnWidths;  // twips
    int insideLineStyle = 0;
    int outsideLineStyle = 0;

    Table(int rowCount, int columnCount, int columnWidth, const CharFormat& format, Alignment alignment);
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
    std::shared_ptr<Story> body = std::make_shared<Story>(CharFormat{}, Alignment::Left);

    std::vector<std::shared_ptr<Table>> tables() const;
};

inline int twips(int points)
{
    return points * 20;
}

}  // namespace velunor::word
