/*
 * Answers the calls of Word's automation model on the engine's own documents. An object's
 * constructor registers its members by name, as lambdas that reach the model through shared
 * pointers, so a script may keep a range or a cell after dropping the objects that led to it.
 * Calls go from the application to its documents, from there to tables, paragraphs and ranges, and
 * end as edits of a Story, a Table or the page setup. Items, rows and columns count from 1 for the
 * script and from 0 inside; lengths are whole points outside and twips, twentieths of a point,
 * inside.
 */
#include "word_application.h"

#include "document_model.h"
#include "engine_objects.h"
#include "document_renderer.h"
#include "docx_reader.h"
#include "docx_writer.h"
#include "member_dispatch.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#define SECURITY_WIN32
#include <windows.h>
#include <security.h>
#endif

namespace velunor {
namespace {

using namespace word;

constexpr int paragraphUnit = 4;  // wdParagraph

// The user's full name as the system knows the account (the first field of its GECOS entry; on
// Windows its display name, else its logon name), as Word takes its user name from the account
// on a first start; empty where there is none.
QString accountFullName()
{
#ifdef Q_OS_UNIX
    // The entry's strings are written into the buffer, which must therefore outlive their use. An
    // entry too long for it makes the call fail, and the name stays empty.
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // The call also succeeds for an account that does not exist, leaving found null. Of a field
    // such as "Full Name,Room 4" only "Full Name" is taken.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_gecos)
        return QString::fromLocal8Bit(found->pw_gecos).section(u',', 0, 0).trimmed();
#elif defined(Q_OS_WIN)
    std::vector<wchar_t> name(512);
    ULONG displayLength = ULONG(name.size());
    // On success the length leaves out the closing null, so it is used as it stands.
    if (GetUserNameExW(NameDisplay, name.data(), &displayLength) && displayLength > 0)
        return QString::fromWCharArray(name.data(), displayLength).trimmed();
    DWORD logonLength = DWORD(name.size());
    // Here the length includes the closing null: 1 means an empty name, and one character is taken
    // off below.
    if (GetUserNameW(name.data(), &logonLength) && logonLength > 1)
        return QString::fromWCharArray(name.data(), logonLength - 1).trimmed();
#endif
    return {};
}

}  // namespace

namespace {

// Word's True is -1 where a property is a number (HeadingFormat), and a Boolean elsewhere.
bool isTrue(const Variant& value)
{
    return value.holds<bool>() ? value.toBool() : value.toInt() != 0;
}

// Sets the character formatting of a range. It shares the range's span and reads it at each call,
// so a font object kept while its range moves formats the range's new place.
class FontObject : public MemberDispatch {
public:
    FontObject(std::shared_ptr<Story> story, std::shared_ptr<Span> span)
    {
        // Each setter hands over an edit of one field, so that text of mixed formatting keeps the
        // differences in its other fields: setting Bold leaves every font name and size as it was.
        auto change = [story, span](std::function<void(CharFormat&)> edit) {
            story->formatCharacters(span->start, span->end, edit);
        };
        addProperty(QStringLiteral("Name"), {}, [change](const Variant& value) {
            change([name = value.toText()](CharFormat& format) { format.fontName = name; });
        });
        addProperty(QStringLiteral("Bold"), {}, [change](const Variant& value) {
            change([bold = value.toBool()](CharFormat& format) { format.bold = bold; });
        });
        addProperty(QStringLiteral("Italic"), {}, [change](const Variant& value) {
            change([italic = value.toBool()](CharFormat& format) { format.italic = italic; });
        });
        addProperty(QStringLiteral("Size"), {}, [change](const Variant& value) {
            const int points = value.toInt();
            // Word's own limits for a font size. Sizes are kept in half points, as the document
            // format has them: 12 points become 24.
            if (points < 1 || points > 1638)
                throw AutomationError(QStringLiteral("The font size is out of range."));
            change([points](CharFormat& format) { format.halfPoints = points * 2; });
        });
        addMethod(QStringLiteral("Reset"), [change](const Arguments&, const NamedArguments&) {
            // A default format replaces the whole, so the font name and size go along with bold
            // and italic.
            change([](CharFormat& format) { format = CharFormat{}; });
            return Variant();
        });
    }
};

// Sets the alignment of the paragraphs that a range touches, through the same shared span as its
// font, so it too follows the range.
class ParagraphFormatObject : public MemberDispatch {
public:
    ParagraphFormatObject(std::shared_ptr<Story> story, std::shared_ptr<Span> span)
    {
        auto change = [story, span](std::function<void(Alignment&)> edit) {
            story->formatParagraphs(span->start, span->end, edit);
        };
        addProperty(QStringLiteral("Alignment"), {}, [change](const Variant& value) {
            const int alignment = value.toInt();
            // The number is cast straight to Alignment below, so the enumerators must keep Word's
            // values from 0 to 3, and anything else has to be stopped before the cast.
            if (alignment < 0 || alignment > 3)
                throw AutomationError(QStringLiteral("The alignment value is out of range."));
            change([alignment](Alignment& paragraph) { paragraph = Alignment(alignment); });
        });
        addMethod(QStringLiteral("Reset"), [change](const Arguments&, const NamedArguments&) {
            change([](Alignment& paragraph) { paragraph = Alignment::Left; });
            return Variant();
        });
    }
};

// The list a range's first paragraph belongs to: the number Word shows before it.
class ListFormatObject : public MemberDispatch {
public:
    ListFormatObject(std::shared_ptr<Story> story, std::shared_ptr<Span> span)
    {
        // The label is asked for at each reading, so it follows edits that renumber the list.
        addProperty(QStringLiteral("ListString"), [story, span] { return Variant(story->listLabel(span->start)); });
    }
};

// The cells of the tables that stand in a story's span, row by row: defined with the cells.
Variant cellsIn(const std::shared_ptr<Story>& story, const Span& span);

// A stretch of one story, from start up to but not including end. Its span is shared with the
// font, paragraph format, list format and characters objects made from it, so a change of Start or
// End reaches those already handed out.
class RangeObject : public MemberDispatch {
public:
    // The parameter hides the member of the same name and has been moved from once the members are
    // set, which is why the body and its lambdas write this->story.
    RangeObject(std::shared_ptr<Story> story, int start, int end)
        : story(std::move(story)), span(this->story->track(start, end))
    {
        addProperty(QStringLiteral("Font"), [this] { return object<FontObject>(this->story, span); });
        addProperty(QStringLiteral("ParagraphFormat"),
                    [this] { return object<ParagraphFormatObject>(this->story, span); });
        addProperty(QStringLiteral("Characters"), [this] { return object<CharactersObject>(this->story, span); });
        addProperty(QStringLiteral("Cells"), [this] { return cellsIn(this->story, *span); });
        addProperty(QStringLiteral("ListFormat"), [this] { return object<ListFormatObject>(this->story, span); });
        addProperty(QStringLiteral("Start"), [this] { return Variant(span->start); },
                    [this](const Variant& value) {
                        // A start moved past the end takes the end along and leaves the range
                        // collapsed: 10 set on [5, 8) gives [10, 10) in a story long enough.
                        span->start = std::clamp(value.toInt(), 0, this->story->size());
                        span->end = std::max(span->end, span->start);
                    });
        addProperty(QStringLiteral("End"), [this] { return Variant(span->end); },
                    [this](const Variant& value) {
                        // The mirror of Start: 3 set on [5, 8) gives [3, 3). Together the two
                        // setters keep 0 <= start <= end <= size, which text() depends on.
                        span->end = std::clamp(value.toInt(), 0, this->story->size());
                        span->start = std::min(span->start, span->end);
                    });
        addProperty(QStringLiteral("Text"), [this] { return Variant(text()); },
                    [this](const Variant& value) { setText(value.toText()); });
        addMethod(QStringLiteral("InsertAfter"), [this](const Arguments& arguments, const NamedArguments&) {
            insertAfter(argument(arguments, 0).toText());
            return Variant();
        });
        addMethod(QStringLiteral("InsertParagraphAfter"), [this](const Arguments&, const NamedArguments&) {
            insertAfter(QString(paragraphMark));
            return Variant();
        });
        // The Count-th paragraph before the range (wdParagraph is the one unit answered), or
        // Nothing before the story's first.
        addMethod(QStringLiteral("Previous"), [this](const Arguments& arguments, const NamedArguments& named) {
            if (argument(arguments, named, u"Unit", 0).toInt() != paragraphUnit)
                throw noSuchMember();
            // The count starts from the paragraph that holds the range's start, wherever in it
            // that lies. With a Count of 0 or less the result is a collapsed range at the start of
            // that paragraph.
            int start = this->story->paragraphStart(span->start);
            int end = start;
            // Count is looked up only when it was given, as a second argument or by name in any
            // letter case; otherwise it is 1.
            const bool counted = arguments.size() > 1 || std::any_of(named.begin(), named.end(), [](const auto& given) {
                                     return given.name.compare(u"Count", Qt::CaseInsensitive) == 0;
                                 });
            for (int count = counted ? argument(arguments, named, u"Count", 1).toInt() : 1; count > 0; --count) {
                if (start == 0)
                    return Variant();
                // The character before a paragraph's start is the mark of the one before it. In a
                // story of "ab" and "cd", each with its mark, a range at 4 has its paragraph start
                // at 3; one step makes 3 the end and looks from 2, which gives [0, 3).
                end = start;
                start = this->story->paragraphStart(start - 1);
            }
            return object<RangeObject>(this->story, start, end);
        });
    }

    const std::shared_ptr<Story>& textStory() const { return story; }
    const Span& position() const { return *span; }

private:
    // A range over one character: the last of a range, or the one after a collapsed range.
    class CharactersObject : public MemberDispatch {
    public:
        CharactersObject(std::shared_ptr<Story> story, std::shared_ptr<Span> span)
        {
            addProperty(QStringLiteral("Last"), [story, span] {
                // For [2, 5) this is 4. A collapsed range standing at the very end has no
                // character after it and takes the final mark: at 7 in a story of 7 characters, 6.
                const int last = span->end > span->start ? span->end - 1 : std::min(span->start, story->size() - 1);
                return object<RangeObject>(story, last, last + 1);
            });
        }
    };

    // sliced accepts only bounds that lie within the text.
    QString text() const { return story->text().sliced(span->start, span->end - span->start); }

    // Text goes before the final paragraph mark, which no text may follow.
    int insertionPoint(int position) const { return std::min(position, story->size() - 1); }

    void insertAfter(const QString& text)
    {
        const int at = insertionPoint(span->end);
        // Noted before the insertion, which changes the story's size and may move the tracked
        // span. It is true only for a range that took in the final mark.
        const bool endedPastAt = span->end > at;
        const int inserted = story->insert(at, storyText(text));
        // A range collapsed behind the final mark starts after the insertion point and is drawn
        // back to it, so that it holds the new text.
        span->start = std::min(span->start, at);
        // A range that ended at the insertion point grows by the new text: [0, 2) with three
        // characters added becomes [0, 5). One that took in the final mark keeps the end the
        // insertion left it with.
        if (!endedPastAt)
            span->end = at + inserted;
    }

    void setText(const QString& text)
    {
        const int at = span->start;
        // The final mark stays even when the range includes it: "x" set on the whole of "abc" and
        // its mark removes [0, 3), and the range ends as [0, 1) with the mark after it.
        story->remove(at, insertionPoint(span->end));
        const int inserted = story->insert(at, storyText(text));
        // Both bounds are set anew, whatever the removal and the insertion made of the tracked
        // span.
        span->start = at;
        span->end = at + inserted;
    }

    std::shared_ptr<Story> story;
    std::shared_ptr<Span> span;
};

// One cell, held as its table and its place there. The rows store their cells by value, so a
// reference kept to a cell would not outlive a merge that erases cells of its row.
class CellObject : public MemberDispatch {
public:
    CellObject(std::shared_ptr<Table> table, int row, int column) : table(std::move(table)), row(row), column(column)
    {
        // The row is tested first because the column's test reads that row. The column counts the
        // cells the row really has, which after a merge are fewer than the grid's columns.
        if (row < 0 || row >= int(this->table->rows.size()) || column < 0
            || column >= int(this->table->rows[row].size()))
            throw noSuchMember();
        addProperty(QStringLiteral("Range"), [this] {
            // The range takes in the cell's whole story, its final mark included.
            const std::shared_ptr<Story>& story = cell().story;
            return object<RangeObject>(story, 0, story->size());
        });
        addMethod(QStringLiteral("Merge"), [this](const Arguments& arguments, const NamedArguments& named) {
            merge(*engineObject<CellObject>(argument(arguments, named, u"MergeTo", 0)));
            return Variant();
        });
        // Whole points, the rest dropped: 1450 twips give 72.
        addProperty(QStringLiteral("Width"), [this] { return Variant(width() / 20); });
        addProperty(QStringLiteral("RowIndex"), [row] { return Variant(row + 1); });
        addProperty(QStringLiteral("ColumnIndex"), [column] { return Variant(column + 1); });
    }

private:
    Cell& cell() const { return table->rows[row][column]; }

    // The widths of the grid columns the cell spans, twips: the cells before it in its row
    // tell where it starts. A column the table's grid does not size counts as Word's default.
    int width() const
    {
        constexpr int defaultColumnWidth = 1440;
        const auto& cells = table->rows[row];
        // With grid columns of 1000, 2000 and 4000 twips and a first cell spanning two of them,
        // the second cell starts at grid column 2 and is 4000 wide, while the first is 3000.
        int gridColumn = 0;
        for (int before = 0; before < column; ++before)
            gridColumn += cells[before].gridSpan;
        int twips = 0;
        for (int spanned = gridColumn; spanned < gridColumn + cell().gridSpan; ++spanned)
            twips += spanned < int(table->columnWidths.size()) ? table->columnWidths[spanned] : defaultColumnWidth;
        return twips;
    }

    void merge(const CellObject& other)
    {
        // Tables are compared by identity. A cell cannot be merged with itself, and one in another
        // row is refused since the cells taken in are erased from a single row.
        if (other.table != table || other.row != row || other.column == column)
            throw AutomationError(QStringLiteral("Cells can be merged only with another cell of their row."));
        auto& cells = table->rows[row];
        // The merge may be asked from either end: the leftmost cell takes in the others.
        const int first = std::min(column, other.column);
        const int last = std::max(column, other.column);
        for (int merged = first + 1; merged <= last; ++merged) {
            // Text is appended from left to right, and the spans are added up so that the row
            // still covers the same grid columns: spans of 1, 1 and 2 leave one cell of 4.
            cells[first].story->appendParagraphs(*cells[merged].story);
            cells[first].gridSpan += cells[merged].gridSpan;
        }
        // Erased only after the loop, since earlier removals would shift the numbers it counts by.
        cells.erase(cells.begin() + first + 1, cells.begin() + last + 1);
    }

    std::shared_ptr<Table> table;
    int row;
    int column;
};

// A list of cells settled when it was asked for: both members work on copies of the same places,
// so Count and Item agree even if the table changes later.
class CellsObject : public MemberDispatch {
public:
    struct Place {
        std::shared_ptr<Table> table;
        int row;
        int column;
    };

    explicit CellsObject(std::vector<Place> places)
    {
        addProperty(QStringLiteral("Count"), [places] { return countOf(places); });
        addMethod(QStringLiteral("Item"), [places](const Arguments& arguments, const NamedArguments&) {
            const Place& place = places[std::size_t(itemIndex(places, argument(arguments, 0)))];
            return object<CellObject>(place.table, place.row, place.column);
        });
    }
};

Variant cellsIn(const std::shared_ptr<Story>& story, const Span& span)
{
    std::vector<CellsObject::Place> places;
    for (const std::shared_ptr<Table>& table : story->anchoredTables()) {
        const int anchor = story->anchorOf(*table);
        // A table belongs to the range when its anchor lies within it. A collapsed range is taken
        // as one character long, so [7, 7) still finds the table anchored at 7.
        if (anchor < span.start || anchor >= std::max(span.end, span.start + 1))
            continue;
        for (int row = 0; row < int(table->rows.size()); ++row) {
            for (int column = 0; column < int(table->rows[row].size()); ++column) {
                // Cells marked as continuing the one above are not listed, but column goes on
                // counting them, so the numbers kept are true indices into the row.
                if (!table->rows[row][column].continuesAbove)
                    places.push_back({table, row, column});
            }
        }
    }
    return object<CellsObject>(std::move(places));
}

// The line style numbers pass through unchanged both ways, so a script reads back what it set.
class BordersObject : public MemberDispatch {
public:
    explicit BordersObject(std::shared_ptr<Table> table)
    {
        addProperty(QStringLiteral("InsideLineStyle"), [table] { return Variant(table->insideLineStyle); },
                    [table](const Variant& value) { table->insideLineStyle = value.toInt(); });
        addProperty(QStringLiteral("OutsideLineStyle"), [table] { return Variant(table->outsideLineStyle); },
                    [table](const Variant& value) { table->outsideLineStyle = value.toInt(); });
    }
};

// One column of the table's grid. Setting its width changes what every cell spanning it reports,
// since CellObject adds up these widths.
class ColumnObject : public MemberDispatch {
public:
    ColumnObject(std::shared_ptr<Table> table, int index)
    {
        addProperty(QStringLiteral("Width"), [table, index] { return Variant(table->columnWidths[index] / 20); },
                    [table, index](const Variant& value) { table->columnWidths[index] = twips(value.toInt()); });
    }
};

class ColumnsObject : public MemberDispatch {
public:
    // Counts the columns of the grid, not the cells of a row: merging cells leaves this number as
    // it was.
    explicit ColumnsObject(std::shared_ptr<Table> table)
    {
        addProperty(QStringLiteral("Count"), [table] { return countOf(table->columnWidths); });
        addMethod(QStringLiteral("Item"), [table](const Arguments& arguments, const NamedArguments&) {
            return object<ColumnObject>(table, itemIndex(table->columnWidths, argument(arguments, 0)));
        });
    }
};

class RowObject : public MemberDispatch {
public:
    RowObject(std::shared_ptr<Table> table, int index)
    {
        // The cast makes the value a Boolean whatever element type the vector hands out. The
        // setter goes through isTrue because scripts may write either True or -1 here.
        addProperty(QStringLiteral("HeadingFormat"), [table, index] { return Variant(bool(table->headingRows[index])); },
                    [table, index](const Variant& value) { table->headingRows[index] = isTrue(value); });
    }
};

class RowsObject : public MemberDispatch {
public:
    explicit RowsObject(std::shared_ptr<Table> table)
    {
        addProperty(QStringLiteral("Count"), [table] { return countOf(table->rows); });
        addMethod(QStringLiteral("Item"), [table](const Arguments& arguments, const NamedArguments&) {
            return object<RowObject>(table, itemIndex(table->rows, argument(arguments, 0)));
        });
    }
};

// Besides the table it holds the document, whose body alone can tell where the table is anchored.
class TableObject : public MemberDispatch {
public:
    TableObject(std::shared_ptr<Document> document, std::shared_ptr<Table> table)
    {
        addProperty(QStringLiteral("Columns"), [table] { return object<ColumnsObject>(table); });
        addProperty(QStringLiteral("Rows"), [table] { return object<RowsObject>(table); });
        addProperty(QStringLiteral("Borders"), [table] { return object<BordersObject>(table); });
        for (const auto& [name, padding] : {std::pair{"LeftPadding", &Table::leftPadding},
                                             std::pair{"RightPadding", &Table::rightPadding}}) {
            std::optional<int> Table::*side = padding;  // clang 14 cannot capture a structured binding
            // A padding never set reads as 108 twips, which is 5 in whole points. Setting it fills
            // the optional, and the given value counts from then on.
            addProperty(QString::fromLatin1(name), [table, side] { return Variant((*table.*side).value_or(108) / 20); },
                        [table, side](const Variant& value) { *table.*side = twips(value.toInt()); });
        }
        // The table as a range of the text it stands in: its formatting reaches every cell.
        addProperty(QStringLiteral("Range"), [document, table] {
            const int anchor = document->body->anchorOf(*table);
            // A negative anchor means the body does not hold this table, so there is no place in
            // the text to give.
            if (anchor < 0)
                throw noSuchMember();
            return object<RangeObject>(document->body, anchor, anchor + 1);
        });
        addMethod(QStringLiteral("Cell"), [table](const Arguments& arguments, const NamedArguments&) {
            // Cell(1, 1) becomes row 0, column 0. A script's 0 becomes -1, which the cell's
            // constructor refuses.
            return object<CellObject>(table, argument(arguments, 0).toInt() - 1, argument(arguments, 1).toInt() - 1);
        });
    }
};

class TablesObject : public MemberDispatch {
public:
    explicit TablesObject(std::shared_ptr<Document> document)
    {
        addProperty(QStringLiteral("Count"), [document] { return countOf(document->tables()); });
        addMethod(QStringLiteral("Item"), [document](const Arguments& arguments, const NamedArguments&) {
            // The list is taken once per call, so the index is checked against the same list it is
            // then used on; tables added since the last call are in it.
            const auto tables = document->tables();
            return object<TableObject>(document, tables[std::size_t(itemIndex(tables, argument(arguments, 0)))]);
        });
        addMethod(QStringLiteral("Add"), [document](const Arguments& arguments, const NamedArguments& named) {
            const auto anchor = engineObject<RangeObject>(argument(arguments, named, u"Range", 0));
            const int rows = argument(arguments, named, u"NumRows", 1).toInt();
            const int columns = argument(arguments, named, u"NumColumns", 2).toInt();
            // Stories are compared by identity, which turns away ranges inside a table's cell as
            // well as those of another document.
            if (anchor->textStory() != document->body)
                throw AutomationError(QStringLiteral("A table can be added only to the main text of its document."));
            // Word's own limits. The lower bound also keeps the division by columns below from
            // dividing by zero.
            if (rows < 1 || rows > 32767 || columns < 1 || columns > 63)
                throw AutomationError(QStringLiteral("The number of rows or columns is out of range."));
            const Story& body = *document->body;
            // The new cells take the character format and alignment found at the end of the
            // paragraph where the table goes. The text width is shared out evenly: 9000 twips over
            // 4 columns give 2250 each.
            const int mark = body.paragraphEnd(anchor->position().start);
            auto table = std::make_shared<Table>(rows, columns, document->pageSetup.textWidth() / columns,
                                                 body.formatAt(mark), body.alignmentAt(mark));
            // Only the start of the range matters: the text it covers is not replaced.
            document->body->anchorTable(anchor->position().start, table);
            return object<TableObject>(document, table);
        });
    }
};

class PageSetupObject : public MemberDispatch {
public:
    explicit PageSetupObject(std::shared_ptr<Document> document)
    {
        // A reference into the document, so every lambda that uses it also captures the document,
        // which keeps it alive as long as the page setup object is in use.
        PageSetup& page = document->pageSetup;
        addProperty(QStringLiteral("Orientation"), [document, &page] { return Variant(page.orientation); },
                    [document, &page](const Variant& value) {
                        const int orientation = value.toInt();
                        if (orientation != 0 && orientation != 1)
                            throw AutomationError(QStringLiteral("The orientation value is out of range."));
                        // Width and height change places only when the orientation really changes:
                        // 11906 by 16838 becomes 16838 by 11906 for landscape, and setting
                        // landscape again leaves it so. The margins stay on their sides.
                        if (orientation != page.orientation)
                            std::swap(page.width, page.height);
                        page.orientation = orientation;
                    });
        const std::pair<const char*, int PageSetup::*> margins[] = {
            {"TopMargin", &PageSetup::topMargin},
            {"BottomMargin", &PageSetup::bottomMargin},
            {"LeftMargin", &PageSetup::leftMargin},
            {"RightMargin", &PageSetup::rightMargin},
        };
        // The four margins differ only in the field they reach, so one pair of lambdas serves them
        // through a pointer to member.
        for (const auto& [name, member] : margins) {
            int PageSetup::*margin = member;  // clang 14 cannot capture a structured binding
            addProperty(QString::fromLatin1(name), [document, &page, margin] { return Variant(page.*margin / 20); },
                        [document, &page, margin](const Variant& value) { page.*margin = twips(value.toInt()); });
        }
    }
};

// Where a paragraph stands: its story and its characters, its mark included.
struct ParagraphPlace {
    std::shared_ptr<Story> story;
    int start;
    int end;
};

// Every paragraph of a story in reading order, a table's cell paragraphs, row by row, where the
// table stands: as Word counts a document's paragraphs.
void collectParagraphs(const std::shared_ptr<Story>& story, std::vector<ParagraphPlace>& found)
{
    // A paragraph's mark is given by its position, and the end kept is one past it: "ab" at the
    // start of a story comes as 0 and 2 and is kept as 0 to 3. Cells go through this same
    // function, so tables nested in them are reached too.
    story->forEachBlock(
        [&found](const Table& table) {
            for (const auto& row : table.rows) {
                for (const Cell& cell : row)
                    collectParagraphs(cell.story, found);
            }
        },
        [&found, &story](int start, int mark) { found.push_back({story, start, mark + 1}); });
}

class ParagraphObject : public MemberDispatch {
public:
    explicit ParagraphObject(ParagraphPlace place)
    {
        // A new range is made at each reading, from the positions the paragraph had when the list
        // was collected.
        addProperty(QStringLiteral("Range"),
                    [place] { return object<RangeObject>(place.story, place.start, place.end); });
    }
};

// The paragraphs as they stood when the collection was asked for. Making it walks the whole
// document, so a loop does better to keep one collection; after edits a fresh one has to be taken
// from the document.
class ParagraphsObject : public MemberDispatch {
public:
    explicit ParagraphsObject(const std::shared_ptr<Document>& document)
    {
        // Shared, so that Count and Item use one list rather than a copy each.
        auto paragraphs = std::make_shared<std::vector<ParagraphPlace>>();
        collectParagraphs(document->body, *paragraphs);
        addProperty(QStringLiteral("Count"), [paragraphs] { return Variant(std::int32_t(paragraphs->size())); });
        addMethod(QStringLiteral("Item"), [paragraphs](const Arguments& arguments, const NamedArguments&) {
            const int index = argument(arguments, 0).toInt();
            if (index < 1 || index > int(paragraphs->size()))
                throw noSuchMember();
            return object<ParagraphObject>((*paragraphs)[index - 1]);
        });
    }
};

class DocumentObject : public MemberDispatch {
public:
    DocumentObject(std::shared_ptr<ApplicationState> application, std::shared_ptr<Document> document)
        : model(document)
    {
        addProperty(QStringLiteral("PageSetup"), [document] { return object<PageSetupObject>(document); });
        addProperty(QStringLiteral("Tables"), [document] { return object<TablesObject>(document); });
        addProperty(QStringLiteral("Paragraphs"), [document] { return object<ParagraphsObject>(document); });
        addMethod(QStringLiteral("ExportAsFixedFormat"), [document](const Arguments& arguments,
                                                                    const NamedArguments& named) {
            const QString path = argument(arguments, named, u"OutputFileName", 0).toText();
            // Checked before anything is written, so a refused format leaves no file behind.
            if (argument(arguments, named, u"ExportFormat", 1).toInt() != pdfFormat)
                throw AutomationError(QStringLiteral("Only the PDF format (17) can be exported."));
            asAutomationError([&] { writePdf(*document, path); });
            return Variant();
        });
        // Setting it to True is what opens the preview; it always reads as False, and without a
        // preview handler the setting does nothing.
        addProperty(QStringLiteral("PrintPreview"), [] { return Variant(false); },
                    [application, document](const Variant& value) {
                        if (value.toBool())
                            if (application->preview)
                                application->preview([&](QPagedPaintDevice& device) { printDocument(*document, device); });
                    });
        addMethod(QStringLiteral("Close"), [application, document](const Arguments&, const NamedArguments&) {
            // Closing only takes the document off the application's list and saves nothing.
            // Objects the script still holds keep the document alive through their own pointers.
            std::erase(application->documents, document);
            return Variant();
        });
        addProperty(QStringLiteral("Content"),
                    [document] { return object<RangeObject>(document->body, 0, document->body->size()); });
        addMethod(QStringLiteral("SaveAs"), [application, document](const Arguments& arguments,
                                                                   const NamedArguments& named) {
            // The extension is added here, so a script gives the name without it: plan becomes
            // plan.docx.
            const QString path = argument(arguments, named, u"FileName", 0).toText() + QStringLiteral(".docx");
            asAutomationError([&] { writeDocx(*document, path); });
            // Reached only once the file is written, as the viewer opens it by its path. An
            // application kept invisible shows nothing.
            if (application->visible && application->viewer)
                application->viewer(path);
            return Variant();
        });
    }

    // Public for engineDocument, which hands the model to the program's own code.
    const std::shared_ptr<Document> model;
};

class DocumentsObject : public MemberDispatch {
public:
    explicit DocumentsObject(std::shared_ptr<ApplicationState> application)
    {
        addMethod(QStringLiteral("Add"), [application](const Arguments& arguments, const NamedArguments& named) {
            // A call without arguments skips the lookup and means an ordinary new document, and so
            // does an empty template name.
            const Variant form = arguments.empty() && named.empty() ? Variant() : argument(arguments, named, u"Template", 0);
            if (!form.isEmpty() && !form.toText().isEmpty())
                return addFormDocument(application, form.toText());
            auto document = std::make_shared<Document>();
            // The name is copied, so a later change of UserName affects only documents added after
            // it.
            document->author = application->userName;
            application->documents.push_back(document);
            return object<DocumentObject>(application, document);
        });
        addMethod(QStringLiteral("Open"), [application](const Arguments& arguments, const NamedArguments& named) {
            const QString path = argument(arguments, named, u"FileName", 0).toText();
            std::shared_ptr<Document> document;
            // The document joins the application's list only after it has been read, so a failed
            // opening leaves no entry. Only DocxReadError is turned into a message with the path;
            // other exceptions pass through.
            try {
                document = readDocx(path);
            } catch (const DocxReadError& error) {
                throw AutomationError(QStringLiteral("Не удалось открыть документ «%1»: %2")
                                          .arg(QDir::toNativeSeparators(path), error.message()));
            }
            application->documents.push_back(document);
            return object<DocumentObject>(application, document);
        });
    }
};

// The object a script starts from. What it knows lives in a shared state that its documents hold
// too, so they go on working after the script lets the application go.
class ApplicationObject : public MemberDispatch {
public:
    ApplicationObject(DocumentViewer viewer, PrintPreview preview, std::shared_ptr<word::ReadForms> forms)
        : state(std::make_shared<ApplicationState>())
    {
        // Only a starting value: a script may replace it through UserName.
        state->userName = accountFullName();
        state->viewer = std::move(viewer);
        state->preview = std::move(preview);
        state->forms = std::move(forms);
        addProperty(QStringLiteral("Visible"), [this] { return Variant(state->visible); },
                    [this](const Variant& value) { state->visible = value.toBool(); });
        addProperty(QStringLiteral("DisplayAlerts"), [this] { return Variant(state->displayAlerts); },
                    [this](const Variant& value) { state->displayAlerts = value.toBool(); });
        addProperty(QStringLiteral("UserName"), [this] { return Variant(state->userName); },
                    [this](const Variant& value) { state->userName = value.toText(); });
        addProperty(QStringLiteral("Documents"), [this] { return object<DocumentsObject>(state); });
    }

private:
    std::shared_ptr<ApplicationState> state;
};

}  // namespace

std::shared_ptr<Dispatch> createWordApplication(DocumentViewer viewer, PrintPreview preview)
{
    // An application made this way has a store of read forms to itself.
    return std::make_shared<ApplicationObject>(std::move(viewer), std::move(preview), std::make_shared<word::ReadForms>());
}

ServerFactory wordApplications(DocumentViewer viewer, PrintPreview preview)
{
    // The store is made once, with the factory, so a form read for one application is at hand for
    // the next. The handlers are copied rather than moved, as the factory may be called many
    // times.
    return [viewer, preview, forms = std::make_shared<word::ReadForms>()] {
        return std::make_shared<ApplicationObject>(viewer, preview, forms);
    };
}

std::shared_ptr<const word::Document> engineDocument(const AutomationObject& document)
{
    // Null when the object is not one of this engine's documents, so callers must check. Otherwise
    // the result shares ownership and stays good after the script's object is gone.
    const auto engine = std::dynamic_pointer_cast<DocumentObject>(document.dispatch());
    return engine ? engine->model : nullptr;
}

ScopedServerRegistration registerWordApplication(DocumentViewer viewer, PrintPreview preview)
{
    // The registration gets a single factory, so all applications created through it share one
    // store of forms.
    return ScopedServerRegistration(QStringLiteral("Word.Application"), wordApplications(std::move(viewer), std::move(preview)));
}

}  // namespace velunor
