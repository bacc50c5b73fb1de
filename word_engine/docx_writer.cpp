/*
 * Turns a Document into the bytes of a .docx, a ZIP of XML parts, and puts them at a path. Each
 * part is built as text in a Part and encoded to UTF-8 by finish(). The body goes down by
 * recursion: a story hands its paragraphs and tables to their writers, a paragraph is cut into
 * runs of one format, and a table cell is a story again. The parts name one another, so a part's
 * name has to agree in the content types, the relationships and the package list.
 */
#include "docx_writer.h"

#include "atomic_file.h"
#include "core_properties.h"
#include "document_error.h"
#include "package_writer.h"
#include "velunor_version.h"
#include "wordprocessingml.h"

#include <QDir>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>


namespace velunor::word {
namespace {

// Namespace of the elements in the .rels parts themselves; the kinds of link they list are named
// by other URIs.
const QString relationshipsNamespace = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Serves twice: as the namespace bound to the prefix r in document.xml, and as the stem of link
// types, so that adding "/styles" names the link to the styles part.
const QString officeRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// An XML part written into a byte array, the document's declaration first.
class Part {
public:
    // Written as text and encoded once at the end: a writer on a byte array pays an I/O
    // device's call for every piece. The declaration is the writer's own for UTF-8 output.
    // expectedText: about how many characters the part will hold, so that a large document is
    // not copied over and over as it grows.
    explicit Part(qsizetype expectedText = 0)
        : text(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")), xml(&text)
    {
        // The estimate counts text but not tags, so the allowance comes on top. A part built
        // without an estimate still gets the allowance, and a low estimate costs another copy, not
        // lost text.
        text.reserve(expectedText + markupAllowance);
    }

    // The reference points into this Part, so it must not outlive it. Calls on it and calls of the
    // helpers below go to the same stream and may be mixed freely, in output order.
    QXmlStreamWriter& writer() { return xml; }

    // To be called once, when the part is complete: the writer's document is ended here, and
    // elements written later would land after the root.
    QByteArray finish()
    {
        // Also closes elements still open and completes a tag still waiting for attributes.
        xml.writeEndDocument();
        return text.toUtf8();
    }

    // <w:name w:val="value"/>
    void valueElement(const QString& name, const QString& value)
    {
        // The writer leaves an empty element's tag open until the next element, text or end is
        // written, which is why its attributes can follow in separate calls. They must come
        // directly after it.
        xml.writeEmptyElement(wordNamespace, name);
        xml.writeAttribute(wordNamespace, QStringLiteral("val"), value);
    }

    // An empty element with its attributes in the order given, names and attributes both in Word's
    // namespace. An empty list gives a bare element, as for qFormat in stylesPart.
    void wordElement(const QString& name, std::initializer_list<std::pair<QString, QString>> attributes)
    {
        xml.writeEmptyElement(wordNamespace, name);
        for (const auto& [attribute, value] : attributes)
            xml.writeAttribute(wordNamespace, attribute, value);
    }

private:
    // In UTF-16 characters, not bytes, as it sizes a QString.
    static constexpr qsizetype markupAllowance = 64 * 1024;

    // Must stay declared before xml: members are built in this order, and the writer appends to
    // this string, behind the XML declaration it already holds.
    QString text;
    QXmlStreamWriter xml;
};

// The characters of a story and of every table cell in it.
qsizetype storyCharacters(const Story& story)
{
    // The size already covers the story's own paragraphs, so the paragraph callback below has
    // nothing to add. Tables bring in their cells' stories, tables inside those included. The sum
    // serves as a size estimate for documentPart, not as an exact length of output.
    qsizetype characters = story.size();
    story.forEachBlock(
        [&characters](const Table& table) {
            for (const auto& row : table.rows) {
                for (const Cell& cell : row)
                    characters += storyCharacters(*cell.story);
            }
        },
        [](int, int) {});
    return characters;
}

// Plain decimal digits whatever the system's locale: 11906 gives "11906", without a group
// separator, as the XML attributes need.
QString number(int value)
{
    return QString::number(value);
}

// Builds a .rels part from pairs of link type and target. A target is relative to the folder of
// the part that owns the links, so the same styles part is "styles.xml" when seen from
// word/document.xml.
QByteArray relationships(std::initializer_list<std::pair<QString, QString>> typesAndTargets)
{
    Part part;
    QXmlStreamWriter& xml = part.writer();
    // Has to come before the root element: the declaration goes onto the next element started, and
    // elements of this namespace are then written without a prefix.
    xml.writeDefaultNamespace(relationshipsNamespace);
    xml.writeStartElement(relationshipsNamespace, QStringLiteral("Relationships"));
    // Raised before use, so the links are numbered rId1, rId2 and on in list order, which keeps
    // each Id unique within its part.
    int id = 0;
    for (const auto& [type, target] : typesAndTargets) {
        xml.writeEmptyElement(relationshipsNamespace, QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(++id));
        xml.writeAttribute(QStringLiteral("Type"), type);
        xml.writeAttribute(QStringLiteral("Target"), target);
    }
    xml.writeEndElement();
    return part.finish();
}

// Run properties; with a language, as the document's default: its text is Russian for spelling
// and hyphenation in Word and LibreOffice, whatever the reader's own language.
void writeRunProperties(Part& part, const CharFormat& format, bool withLanguage = false)
{
    QXmlStreamWriter& xml = part.writer();
    xml.writeStartElement(wordNamespace, QStringLiteral("rPr"));
    // The children go out in the schema's order: fonts, bold, italic, sizes, language. A new
    // property belongs at its place in that order, not at the end.
    part.wordElement(QStringLiteral("rFonts"), {{QStringLiteral("ascii"), format.fontName},
                                                {QStringLiteral("hAnsi"), format.fontName},
                                                {QStringLiteral("cs"), format.fontName}});
    // The Cs twin covers complex scripts such as Arabic, which ignore the plain element. A format
    // that is not bold writes neither, so the run then takes the default that stylesPart writes
    // from CharFormat{}. Italic works the same way.
    if (format.bold) {
        xml.writeEmptyElement(wordNamespace, QStringLiteral("b"));
        xml.writeEmptyElement(wordNamespace, QStringLiteral("bCs"));
    }
    if (format.italic) {
        xml.writeEmptyElement(wordNamespace, QStringLiteral("i"));
        xml.writeEmptyElement(wordNamespace, QStringLiteral("iCs"));
    }
    // Word counts font size in half-points, as the format does, so no conversion is needed: 28 is
    // 14 points.
    part.valueElement(QStringLiteral("sz"), number(format.halfPoints));
    part.valueElement(QStringLiteral("szCs"), number(format.halfPoints));
    // As Word writes it for Russian: East Asian and right-to-left text keep Word's own defaults.
    if (withLanguage)
        part.wordElement(QStringLiteral("lang"), {{QStringLiteral("val"), QStringLiteral("ru-RU")},
                                                  {QStringLiteral("eastAsia"), QStringLiteral("en-US")},
                                                  {QStringLiteral("bidi"), QStringLiteral("ar-SA")}});
    xml.writeEndElement();
}

// The values of w:jc. Word's name for justified text is "both", for both edges. Left leaves the
// switch and shares the final return, which also serves as the fallback for a value outside the
// enumeration.
QString alignmentValue(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return QStringLiteral("center");
    case Alignment::Right:
        return QStringLiteral("right");
    case Alignment::Justify:
        return QStringLiteral("both");
    case Alignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// Text as w:t elements of at most textPieceLength characters each: readers built on libxml2
// (python-docx, LibreOffice) refuse a text node of more than 10 MB, and a teacher may paste
// that much into one field. A surrogate pair is never split.
void writeText(QXmlStreamWriter& xml, QStringView text)
{
    // Counted in UTF-16 units. One unit takes at most 3 bytes in UTF-8, so a piece stays under 200
    // KB, far below the readers' limit.
    constexpr qsizetype textPieceLength = 65'536;
    while (!text.isEmpty()) {
        qsizetype length = std::min(text.size(), textPieceLength);
        // Leaves the whole pair to the next piece. With 70,000 characters and a high surrogate at
        // index 65,535, the pieces are 65,535 and 4,465 long. The length cannot drop to zero here,
        // because this happens only when a full-length piece was cut from longer text.
        if (length < text.size() && text[length - 1].isHighSurrogate())
            --length;
        const QStringView piece = text.first(length);
        text = text.sliced(length);
        xml.writeStartElement(wordNamespace, QStringLiteral("t"));
        // Without the attribute a reader may drop spaces at the ends of a w:t. Pieces are tested
        // one by one, since a cut in long text can fall beside a space that was in the middle of
        // it. The piece is not empty here, so front() and back() are valid.
        if (piece.front().isSpace() || piece.back().isSpace())
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(piece.toString());
        xml.writeEndElement();
    }
}

// One run: characters [begin, end) of one format, with tabs and breaks as elements of their own.
void writeRun(Part& part, const Story& story, int begin, int end)
{
    QXmlStreamWriter& xml = part.writer();
    xml.writeStartElement(wordNamespace, QStringLiteral("r"));
    // The format at begin stands for the whole range; writeParagraph sees to it that the range
    // does not cross into another format. The properties must be the run's first child.
    writeRunProperties(part, story.formatAt(begin));
    const QStringView text = QStringView(story.text()).sliced(begin, end - begin);
    qsizetype pieceStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar ch = text[index];
        if (ch != tab && ch != lineBreak && ch != pageBreak)
            continue;
        // Text before the special character goes out first, to keep the order. For "A", tab, "B"
        // the run gets a w:t with A, a w:tab, then a w:t with B from the call after the loop.
        // Between two adjacent tabs the piece is empty and writeText writes nothing.
        writeText(xml, text.sliced(pieceStart, index - pieceStart));
        pieceStart = index + 1;
        // A w:br without a type is a line break; the page break needs its type spelled out. The
        // reader in docx_reader.cpp maps these elements back to the same three characters.
        if (ch == tab)
            xml.writeEmptyElement(wordNamespace, QStringLiteral("tab"));
        else if (ch == lineBreak)
            xml.writeEmptyElement(wordNamespace, QStringLiteral("br"));
        else
            part.wordElement(QStringLiteral("br"), {{QStringLiteral("type"), QStringLiteral("page")}});
    }
    // What follows the last tab or break, or the whole run when it has none.
    writeText(xml, text.sliced(pieceStart));
    xml.writeEndElement();
}

// A paragraph of characters [begin, mark), ended by the mark at mark.
void writeParagraph(Part& part, const Story& story, int begin, int mark)
{
    QXmlStreamWriter& xml = part.writer();
    xml.writeStartElement(wordNamespace, QStringLiteral("p"));
    xml.writeStartElement(wordNamespace, QStringLiteral("pPr"));
    // Alignment belongs to the paragraph, so it is read at the mark and not at the first
    // character. In w:pPr it has to stand before the run properties.
    part.valueElement(QStringLiteral("jc"), alignmentValue(story.alignmentAt(mark)));
    // These format the paragraph mark itself. In an empty paragraph, which gets no runs, they are
    // what sets the height of the line.
    writeRunProperties(part, story.formatAt(mark));
    xml.writeEndElement();
    for (int runStart = begin; runStart < mark;) {
        // A stretch of one format may run on past the mark into the next paragraph, so it is
        // clipped: with one format from 5 to 20 and the mark at 12, this paragraph writes [5, 12).
        // The loop relies on formatRunEnd returning a position beyond runStart.
        const int runEnd = std::min(story.formatRunEnd(runStart), mark);
        writeRun(part, story, runStart, runEnd);
        runStart = runEnd;
    }
    xml.writeEndElement();
}

// Declared ahead because writeStory and writeTable call each other through the cells.
void writeTable(Part& part, const Table& table);

// Serves the body and the cells alike. The blocks are written in the order forEachBlock visits
// them, which becomes their order in the file.
void writeStory(Part& part, const Story& story)
{
    story.forEachBlock([&part](const Table& table) { writeTable(part, table); },
                       [&part, &story](int start, int mark) { writeParagraph(part, story, start, mark); });
}

// Only zero means no line; every other style number comes out as a single line.
QString borderValue(int lineStyle)
{
    return lineStyle == 0 ? QStringLiteral("nil") : QStringLiteral("single");
}

void writeTable(Part& part, const Table& table)
{
    QXmlStreamWriter& xml = part.writer();
    xml.writeStartElement(wordNamespace, QStringLiteral("tbl"));

    xml.writeStartElement(wordNamespace, QStringLiteral("tblPr"));
    // The total width is left to the reader; the grid and the cell widths below carry the real
    // measures.
    part.wordElement(QStringLiteral("tblW"), {{QStringLiteral("w"), QStringLiteral("0")},
                                              {QStringLiteral("type"), QStringLiteral("auto")}});
    xml.writeStartElement(wordNamespace, QStringLiteral("tblBorders"));
    // Listed in the schema's order, four outer sides and then the inner lines. The width of 4 is
    // in eighths of a point, so half a point.
    const std::pair<const char*, int> borders[] = {
        {"top", table.outsideLineStyle},      {"left", table.outsideLineStyle},
        {"bottom", table.outsideLineStyle},   {"right", table.outsideLineStyle},
        {"insideH", table.insideLineStyle},   {"insideV", table.insideLineStyle},
    };
    for (const auto& [side, lineStyle] : borders) {
        part.wordElement(QString::fromLatin1(side), {{QStringLiteral("val"), borderValue(lineStyle)},
                                                     {QStringLiteral("sz"), QStringLiteral("4")},
                                                     {QStringLiteral("space"), QStringLiteral("0")},
                                                     {QStringLiteral("color"), QStringLiteral("auto")}});
    }
    xml.writeEndElement();
    // Keeps the columns at the widths given, instead of letting Word fit them to their content.
    part.wordElement(QStringLiteral("tblLayout"), {{QStringLiteral("type"), QStringLiteral("fixed")}});
    // Tests whether a padding was set, not whether it is zero: a set padding of 0 is written and
    // takes effect. A side left unset falls back to the 108 of the default table style in
    // stylesPart.
    if (table.leftPadding || table.rightPadding) {
        xml.writeStartElement(wordNamespace, QStringLiteral("tblCellMar"));
        for (const auto& [side, padding] : {std::pair{"left", table.leftPadding}, std::pair{"right", table.rightPadding}}) {
            if (padding)
                part.wordElement(QString::fromLatin1(side), {{QStringLiteral("w"), number(*padding)},
                                                             {QStringLiteral("type"), QStringLiteral("dxa")}});
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(wordNamespace, QStringLiteral("tblGrid"));
    // Widths are in twentieths of a point, so 1440 is one inch.
    for (const int width : table.columnWidths)
        part.wordElement(QStringLiteral("gridCol"), {{QStringLiteral("w"), number(width)}});
    xml.writeEndElement();

    for (std::size_t rowIndex = 0; rowIndex < table.rows.size(); ++rowIndex) {
        const std::vector<Cell>& row = table.rows[rowIndex];
        xml.writeStartElement(wordNamespace, QStringLiteral("tr"));
        // Expects headingRows to hold an entry for each row. Word repeats rows marked this way at
        // the top of every page the table continues on.
        if (table.headingRows[rowIndex]) {
            xml.writeStartElement(wordNamespace, QStringLiteral("trPr"));
            xml.writeEmptyElement(wordNamespace, QStringLiteral("tblHeader"));
            xml.writeEndElement();
        }
        // The grid column where the next cell starts; it runs on through the row and starts over
        // with each new one.
        std::size_t column = 0;
        for (const Cell& cell : row) {
            int width = 0;
            // A cell is as wide as the columns it spans. With columns of 1000, 2000 and 3000 and
            // spans of 2 and 1, the cells get 3000 and 3000. The spans of a row must not add up to
            // more than there are columns.
            for (int spanned = 0; spanned < cell.gridSpan; ++spanned)
                width += table.columnWidths.at(column++);
            xml.writeStartElement(wordNamespace, QStringLiteral("tc"));
            xml.writeStartElement(wordNamespace, QStringLiteral("tcPr"));
            part.wordElement(QStringLiteral("tcW"), {{QStringLiteral("w"), number(width)},
                                                     {QStringLiteral("type"), QStringLiteral("dxa")}});
            if (cell.gridSpan > 1)
                part.valueElement(QStringLiteral("gridSpan"), number(cell.gridSpan));
            xml.writeEndElement();
            // Word requires a cell to end with a paragraph, even an empty one; the story's own
            // final paragraph provides it.
            writeStory(part, *cell.story);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

}  // namespace

// Tells a reader the type of each part. A new part usually needs an entry here, a link in one of
// the relationship parts and its bytes in docxPackage.
QByteArray contentTypesPart()
{
    const QString typesNamespace = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    Part part;
    QXmlStreamWriter& xml = part.writer();
    xml.writeDefaultNamespace(typesNamespace);
    xml.writeStartElement(typesNamespace, QStringLiteral("Types"));
    // Types by file extension, for parts without an override: the .rels parts rely on this.
    const std::pair<const char*, const char*> defaults[] = {
        {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
        {"xml", "application/xml"},
    };
    for (const auto& [extension, type] : defaults) {
        xml.writeEmptyElement(typesNamespace, QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(extension));
        xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    }
    // An override wins over the extension's default. Part names here start with a slash, unlike
    // the entry names in docxPackage.
    const std::pair<const char*, const char*> overrides[] = {
        {"/word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
        {"/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"},
        {"/word/settings.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"},
        {"/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
        {"/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml"},
    };
    for (const auto& [name, type] : overrides) {
        xml.writeEmptyElement(typesNamespace, QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(name));
        xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    }
    xml.writeEndElement();
    return part.finish();
}

// The links from the package as a whole, where a reader starts to look for the main document. The
// core properties link has a type from the package standard, so it is not built on
// officeRelationships.
QByteArray packageRelationshipsPart()
{
    return relationships({
        {officeRelationships + QStringLiteral("/officeDocument"), QStringLiteral("word/document.xml")},
        {QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
         QStringLiteral("docProps/core.xml")},
        {officeRelationships + QStringLiteral("/extended-properties"), QStringLiteral("docProps/app.xml")},
    });
}

QByteArray documentRelationshipsPart()
{
    return relationships({
        {officeRelationships + QStringLiteral("/styles"), QStringLiteral("styles.xml")},
        {officeRelationships + QStringLiteral("/settings"), QStringLiteral("settings.xml")},
    });
}

QByteArray documentPart(const Document& document)
{
    // Walks the document once more beforehand just to size the buffer.
    Part part(storyCharacters(*document.body));
    QXmlStreamWriter& xml = part.writer();
    // Binds the prefix on the next element, the root, so the whole part shares one declaration.
    xml.writeNamespace(wordNamespace, QStringLiteral("w"));
    xml.writeNamespace(officeRelationships, QStringLiteral("r"));
    xml.writeStartElement(wordNamespace, QStringLiteral("document"));
    xml.writeStartElement(wordNamespace, QStringLiteral("body"));
    writeStory(part, *document.body);

    const PageSetup& page = document.pageSetup;
    // The section's properties must be the last child of the body, after its paragraphs and
    // tables.
    xml.writeStartElement(wordNamespace, QStringLiteral("sectPr"));
    xml.writeEmptyElement(wordNamespace, QStringLiteral("pgSz"));
    xml.writeAttribute(wordNamespace, QStringLiteral("w"), number(page.width));
    xml.writeAttribute(wordNamespace, QStringLiteral("h"), number(page.height));
    // The attribute does not turn the page: width and height are written as they stand, so a
    // landscape page must already have the larger one as its width, for A4 16838 by 11906.
    if (page.orientation == 1)
        xml.writeAttribute(wordNamespace, QStringLiteral("orient"), QStringLiteral("landscape"));
    // Header and footer distances are fixed at 708 twentieths of a point, about 12.5 mm; the
    // margins come from the page setup.
    part.wordElement(QStringLiteral("pgMar"), {{QStringLiteral("top"), number(page.topMargin)},
                                               {QStringLiteral("right"), number(page.rightMargin)},
                                               {QStringLiteral("bottom"), number(page.bottomMargin)},
                                               {QStringLiteral("left"), number(page.leftMargin)},
                                               {QStringLiteral("header"), QStringLiteral("708")},
                                               {QStringLiteral("footer"), QStringLiteral("708")},
                                               {QStringLiteral("gutter"), QStringLiteral("0")}});
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndElement();
    return part.finish();
}

QByteArray stylesPart()
{
    Part part;
    QXmlStreamWriter& xml = part.writer();
    xml.writeNamespace(wordNamespace, QStringLiteral("w"));
    xml.writeStartElement(wordNamespace, QStringLiteral("styles"));

    xml.writeStartElement(wordNamespace, QStringLiteral("docDefaults"));
    xml.writeStartElement(wordNamespace, QStringLiteral("rPrDefault"));
    // The base that runs build on, and the one place where the language is written, so runs need
    // not repeat it.
    writeRunProperties(part, CharFormat{}, true);
    xml.writeEndElement();
    xml.writeStartElement(wordNamespace, QStringLiteral("pPrDefault"));
    xml.writeStartElement(wordNamespace, QStringLiteral("pPr"));
    // With the rule "auto", line is counted in 240ths of a line: 240 is single spacing, and 360
    // would be one and a half.
    part.wordElement(QStringLiteral("spacing"), {{QStringLiteral("after"), QStringLiteral("0")},
                                                 {QStringLiteral("line"), QStringLiteral("240")},
                                                 {QStringLiteral("lineRule"), QStringLiteral("auto")}});
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    // Marked as default, so it applies to the paragraphs of writeParagraph, which name no style.
    xml.writeStartElement(wordNamespace, QStringLiteral("style"));
    xml.writeAttribute(wordNamespace, QStringLiteral("type"), QStringLiteral("paragraph"));
    xml.writeAttribute(wordNamespace, QStringLiteral("default"), QStringLiteral("1"));
    xml.writeAttribute(wordNamespace, QStringLiteral("styleId"), QStringLiteral("Normal"));
    part.valueElement(QStringLiteral("name"), QStringLiteral("Normal"));
    part.wordElement(QStringLiteral("qFormat"), {});
    xml.writeEndElement();

    // Likewise the default for tables, as writeTable names no style either. Its side margins of
    // 108, or 5.4 points, hold wherever a table sets no padding of its own.
    xml.writeStartElement(wordNamespace, QStringLiteral("style"));
    xml.writeAttribute(wordNamespace, QStringLiteral("type"), QStringLiteral("table"));
    xml.writeAttribute(wordNamespace, QStringLiteral("default"), QStringLiteral("1"));
    xml.writeAttribute(wordNamespace, QStringLiteral("styleId"), QStringLiteral("TableNormal"));
    part.valueElement(QStringLiteral("name"), QStringLiteral("Normal Table"));
    xml.writeStartElement(wordNamespace, QStringLiteral("tblPr"));
    part.wordElement(QStringLiteral("tblInd"), {{QStringLiteral("w"), QStringLiteral("0")},
                                                {QStringLiteral("type"), QStringLiteral("dxa")}});
    xml.writeStartElement(wordNamespace, QStringLiteral("tblCellMar"));
    for (const char* side : {"top", "left", "bottom", "right"}) {
        // The first letter is enough to tell left and right from top and bottom.
        const bool horizontal = side[0] == 'l' || side[0] == 'r';
        part.wordElement(QString::fromLatin1(side), {{QStringLiteral("w"), horizontal ? QStringLiteral("108") : QStringLiteral("0")},
                                                     {QStringLiteral("type"), QStringLiteral("dxa")}});
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    return part.finish();
}

// Document-wide settings, in the schema's order. Compatibility mode 15 makes Word use its layout
// of 2013 and later; without it, Word opens the file in compatibility mode. The tab stop of 708 is
// about 12.5 mm.
QByteArray settingsPart()
{
    Part part;
    QXmlStreamWriter& xml = part.writer();
    xml.writeNamespace(wordNamespace, QStringLiteral("w"));
    xml.writeStartElement(wordNamespace, QStringLiteral("settings"));
    part.wordElement(QStringLiteral("zoom"), {{QStringLiteral("percent"), QStringLiteral("100")}});
    part.valueElement(QStringLiteral("defaultTabStop"), QStringLiteral("708"));
    part.valueElement(QStringLiteral("characterSpacingControl"), QStringLiteral("doNotCompress"));
    xml.writeStartElement(wordNamespace, QStringLiteral("compat"));
    part.wordElement(QStringLiteral("compatSetting"), {{QStringLiteral("name"), QStringLiteral("compatibilityMode")},
                                                       {QStringLiteral("uri"), QStringLiteral("http://schemas.microsoft.com/office/word")},
                                                       {QStringLiteral("val"), QStringLiteral("15")}});
    xml.writeEndElement();
    xml.writeEndElement();
    return part.finish();
}

// The minor version is padded with zeros on the left, so major 2 and minor 5 give "2.0005". Four
// digits is a minimum width, not a limit.
QByteArray appPropertiesPart()
{
    const QString extended = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    Part part;
    QXmlStreamWriter& xml = part.writer();
    xml.writeDefaultNamespace(extended);
    xml.writeStartElement(extended, QStringLiteral("Properties"));
    xml.writeTextElement(extended, QStringLiteral("Application"), QStringLiteral("Velunor"));
    // Office's form, major.minor with four digits of minor: Word 16.0 writes "16.0000".
    xml.writeTextElement(extended, QStringLiteral("AppVersion"),
                         QStringLiteral("%1.%2").arg(velunorVersionMajor).arg(velunorVersionMinor, 4, 10, QChar(u'0')));
    xml.writeEndElement();
    return part.finish();
}

// Builds every part in memory and packs them together. The creation time is passed in and goes to
// the core properties, so a caller can fix it.
QByteArray docxPackage(const Document& document, const QDateTime& created)
{
    return packageBytes({
        {QStringLiteral("[Content_Types].xml"), contentTypesPart()},
        {QStringLiteral("_rels/.rels"), packageRelationshipsPart()},
        {QStringLiteral("word/document.xml"), documentPart(document)},
        {QStringLiteral("word/_rels/document.xml.rels"), documentRelationshipsPart()},
        {QStringLiteral("word/styles.xml"), stylesPart()},
        {QStringLiteral("word/settings.xml"), settingsPart()},
        {QStringLiteral("docProps/core.xml"), corePropertiesPart(created, document.author)},
        {QStringLiteral("docProps/app.xml"), appPropertiesPart()},
    });
}

void writeDocx(const Document& document, const QString& path)
{
    // The package is complete before the path is touched, so an error while building it leaves a
    // file already there as it was.
    const QByteArray bytes = docxPackage(document, QDateTime::currentDateTimeUtc());
    // An empty array is how failed packing shows itself here, since even an empty document yields
    // parts to pack. It is reported before anything is written.
    if (bytes.isEmpty())
        throwUnsaved(path, QStringLiteral("не удалось упаковать документ"));
    writeFileAtomically(path, bytes, MissingFolder::Fails, documentNotSaved);
}

}  // namespace velunor::word
