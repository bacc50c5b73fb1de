#include "document_renderer.h"

#include "atomic_file.h"
#include "document_error.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>
#include <optional>
#include <vector>

namespace velunor::word {
namespace {

constexpr double pointsPerTwip = 1.0 / 20.0;
constexpr double pointsPerInch = 72.0;
constexpr double layoutPixelsPerInch = 96.0;

QTextCharFormat charFormat(const CharFormat& format)
{
    QTextCharFormat qt;
    qt.setFontFamilies({format.fontName});
    qt.setFontPointSize(format.halfPoints / 2.0);
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(format.italic);
    return qt;
}

Qt::Alignment alignment(Alignment value)
{
    switch (value) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

void writeStory(QTextCursor& cursor, const Story& story, double pixelsPerPoint);

void writeTable(QTextCursor& cursor, const Table& table, double pixelsPerPoint)
{
    const int columns = int(table.columnWidths.size());
    QTextTableFormat format;
    format.setCellPadding(3 * pixelsPerPoint);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    const bool borders = table.insideLineStyle != 0 || table.outsideLineStyle != 0;
    format.setBorder(borders ? 0.75 * pixelsPerPoint : 0);
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    QList<QTextLength> widths;
    for (const int width : table.columnWidths)
        widths.append(QTextLength(QTextLength::FixedLength, width * pointsPerTwip * pixelsPerPoint));
    format.setColumnWidthConstraints(widths);
    format.setHeaderRowCount(table.repeatedRows());
    QTextTable* qtTable = cursor.insertTable(int(table.rows.size()), columns, format);
    for (int row = 0; row < int(table.rows.size()); ++row) {
        int column = 0;
        for (const Cell& cell : table.rows[std::size_t(row)]) {
            QTextCursor cellCursor = qtTable->cellAt(row, column).firstCursorPosition();
            writeStory(cellCursor, *cell.story, pixelsPerPoint);
            column += cell.gridSpan;
        }
    }
    // Merged once every cell holds its text, so that no cell's content moves into another.
    for (int row = 0; row < int(table.rows.size()); ++row) {
        int column = 0;
        for (const Cell& cell : table.rows[std::size_t(row)]) {
            if (cell.gridSpan > 1)
                qtTable->mergeCells(row, column, 1, cell.gridSpan);
            column += cell.gridSpan;
        }
    }
    cursor.movePosition(QTextCursor::End);
}

// The story's paragraphs from the cursor on; the cursor stands in an empty first block.
void writeStory(QTextCursor& cursor, const Story& story, double pixelsPerPoint)
{
    bool firstBlock = true;
    auto writeParagraph = [&](int start, int mark) {
        QTextBlockFormat block;
        block.setAlignment(alignment(story.alignmentAt(mark)));
        if (firstBlock)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, charFormat(story.formatAt(mark)));
        firstBlock = false;
        cursor.setBlockCharFormat(charFormat(story.formatAt(mark)));
        for (int runStart = start; runStart < mark;) {
            const int runEnd = std::min(story.formatRunEnd(runStart), mark);
            QString text = story.text().sliced(runStart, runEnd - runStart);
            text.replace(lineBreak, QChar::LineSeparator);
            text.remove(pageBreak);
            cursor.insertText(text, charFormat(story.formatAt(runStart)));
            runStart = runEnd;
        }
    };
    story.forEachBlock(
        [&](const Table& table) {
            writeTable(cursor, table, pixelsPerPoint);
            firstBlock = false;
        },
        writeParagraph);
}

QPageLayout pageLayoutOf(const PageSetup& page)
{
    const QPageSize size(QSizeF(std::min(page.width, page.height) * pointsPerTwip,
                                std::max(page.width, page.height) * pointsPerTwip),
                         QPageSize::Point);
    return QPageLayout(QPageSize(QPageSize::id(size.size(QPageSize::Point), QPageSize::Point, QPageSize::FuzzyMatch)),
                       page.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin) * pointsPerTwip,
                       QPageLayout::Point);
}

// The document laid out for the device's pages, in the device's units, as one endless page.
std::unique_ptr<QTextDocument> pageLayout(const Document& document, QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayoutOf(document.pageSetup));
    auto layout = std::make_unique<QTextDocument>();
    // Laid out in the device's own pixels, page by page, as it will be drawn.
    layout->documentLayout()->setPaintDevice(&device);
    layout->setDocumentMargin(0);
    // One endless page: printDocument breaks it into pages itself.
    layout->setTextWidth(device.pageLayout().paintRectPixels(device.logicalDpiX()).width());
    QTextCursor cursor(layout.get());
    // Lengths in a layout are in pixels of 96 to the inch, which it scales to the device.
    writeStory(cursor, *document.body, layoutPixelsPerInch / pointsPerInch);
    return layout;
}

// The top and bottom of every line of text, with the block it is in and its index there.
struct LayoutLine {
    QTextBlock block;
    int index;
    qreal top;
    qreal bottom;
};

std::vector<LayoutLine> layoutLines(const QTextDocument& layout)
{
    std::vector<LayoutLine> lines;
    for (QTextBlock block = layout.begin(); block.isValid(); block = block.next()) {
        const qreal top = layout.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout* text = block.layout();
        for (int index = 0; index < text->lineCount(); ++index) {
            const QRectF line = text->lineAt(index).rect();
            lines.push_back({block, index, top + line.top(), top + line.bottom()});
        }
    }
    return lines;
}

// The rows of a table that repeat at the top of every further page it runs onto, and where
// the table ends, in the layout's units.
struct RepeatedRows {
    qreal top;
    qreal bottom;
    qreal tableBottom;

    qreal height() const { return bottom - top; }
};

std::vector<RepeatedRows> repeatedRows(const QTextDocument& layout)
{
    std::vector<RepeatedRows> found;
    const QAbstractTextDocumentLayout& documentLayout = *layout.documentLayout();
    for (QTextFrame* frame : layout.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        const int rows = table ? table->format().headerRowCount() : 0;
        if (rows == 0 || rows >= table->rows())
            continue;
        const QRectF bounds = documentLayout.frameBoundingRect(frame);
        auto textTop = [&](int row) {
            return documentLayout.blockBoundingRect(table->cellAt(row, 0).firstCursorPosition().block()).top();
        };
        // Each row's text stands as far below the row's top as the first row's below the table's.
        const qreal inset = textTop(0) - bounds.top();
        found.push_back({bounds.top(), textTop(rows) - inset, bounds.bottom()});
    }
    return found;
}

// A page: the part of the layout it shows, and the header rows drawn above that part when the
// page continues a table that repeats them.
struct Page {
    qreal start;
    qreal end;
    std::optional<RepeatedRows> header;
};

// Each page ends at most a page height after it starts, less the repeated rows it shows, and
// never through a line of text, which Qt's layout would cut in a table row taller than what
// is left of a page.
std::vector<Page> pagesOf(const QTextDocument& layout, qreal height)
{
    constexpr qreal tolerance = 0.5;
    const std::vector<LayoutLine> lines = layoutLines(layout);
    const std::vector<RepeatedRows> headers = repeatedRows(layout);
    const qreal documentEnd = layout.documentLayout()->documentSize().height();
    std::vector<Page> pages;
    for (qreal start = 0; start < documentEnd;) {
        Page page{start, start + height, std::nullopt};
        for (const RepeatedRows& header : headers) {
            // Header rows taller than half a page would leave too little for the rows they head.
            if (header.bottom <= start + tolerance && start + tolerance < header.tableBottom
                && header.height() < height / 2)
                page.header = header;
        }
        if (page.header)
            page.end -= page.header->height();
        for (const LayoutLine& line : lines) {
            if (line.top > start && line.top < page.end && line.bottom > page.end)
                page.end = line.top;
        }
        pages.push_back(page);
        start = page.end;
    }
    return pages;
}

// A paragraph that runs over a page end becomes two at the line that starts the next page.
// Qt draws a paragraph's lines from the last one above the area it is asked for, so that line
// would be drawn a second time, clipped out of sight but still in a PDF's text, where search,
// copy and screen readers find it twice. Broken where a line starts, the lines stay as they were.
void splitParagraphsAtPageEnds(QTextDocument& layout, const std::vector<Page>& pages)
{
    std::vector<int> positions;
    for (const LayoutLine& line : layoutLines(layout)) {
        const bool startsAPage =
            std::any_of(pages.begin(), pages.end(), [&](const Page& page) { return qAbs(line.top - page.end) < 0.01; });
        if (startsAPage && line.index > 0)
            positions.push_back(line.block.position() + line.block.layout()->lineAt(line.index).textStart());
    }
    // From the end, so that each position is still where it was found.
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        QTextCursor cursor(&layout);
        cursor.setPosition(*position);
        cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
    }
}

}  // namespace

// Page by page, as Word prints the map: no page numbers of the layout's own.
void printDocument(const Document& document, QPagedPaintDevice& device)
{
    const std::unique_ptr<QTextDocument> layout = pageLayout(document, device);
    const qreal pageHeight = device.pageLayout().paintRectPixels(device.logicalDpiX()).height();
    splitParagraphsAtPageEnds(*layout, pagesOf(*layout, pageHeight));
    QPainter painter(&device);
    const qreal width = layout->pageSize().width();
    // Paragraphs touching a part's edges belong to the part they lie in: the layout rounds the
    // area it draws, and would draw them, clipped but still as text, in both.
    constexpr qreal edge = 2;
    // Draws the layout's part [from, to) at the painter's current top.
    auto drawPart = [&](qreal from, qreal to) {
        painter.save();
        painter.translate(0, -from);
        painter.setClipRect(QRectF(0, from, width, to - from));
        layout->drawContents(&painter, QRectF(0, from + edge, width, to - from - 2 * edge));
        painter.restore();
    };
    bool firstPage = true;
    for (const Page& page : pagesOf(*layout, pageHeight)) {
        if (!firstPage)
            device.newPage();
        firstPage = false;
        painter.save();
        if (page.header) {
            drawPart(page.header->top, page.header->bottom);
            painter.translate(0, page.header->height());
        }
        drawPart(page.start, page.end);
        painter.restore();
    }
}

void writePdf(const Document& document, const QString& path)
{
    writeFileAtomically(
        path,
        [&document](QIODevice& file) {
            QPdfWriter writer(&file);
            writer.setCreator(QStringLiteral("Velunor"));
            printDocument(document, writer);
            return true;  // a failed write of the device shows in its error state
        },
        MissingFolder::Fails, documentNotSaved);
}

}  // namespace velunor::word
