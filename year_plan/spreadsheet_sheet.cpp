/*
 * Turns .xlsx and .ods packages into the plain rows of cell text that the plan table code reads.
 * Each format has its own reader class, because .xlsx spreads a sheet over several parts tied by
 * indexes while .ods holds all its sheets in one content.xml read in a single forward pass. Both
 * place text through SheetBuilder, which enforces the row and column limits, and both write dates
 * in one form whatever the cell displayed. A cell merged sideways gives its text to the columns it
 * covers, and one merged down gives it to its first row, as SheetRows asks. XML that breaks off
 * ends in an exception, not in a partial sheet.
 */
#include "spreadsheet_sheet.h"

#include "package_archive.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <set>

namespace velunor {
namespace {

// No year plan comes near these; cells beyond them are passed over, so that a sheet whose
// formatting runs to the last of a million rows costs nothing.
constexpr int rowLimit = 5000;
// Besides cutting wide sheets, this bounds the letter loop in cellPlace, the spreading of merged
// cells and the repeated cells of an .ods row.
constexpr int columnLimit = 64;
constexpr std::size_t sheetLimit = 32;

// Day, month and four-digit year is a form planDate reads back without guessing the year, and
// schoolYearStart can take the school year from it.
QString dateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A sheet under construction: cells set where they stand, those past the limits left out.
class SheetBuilder {
public:
    // Negative places are turned away too: a malformed reference comes out of cellPlace as -1.
    // Empty text neither lengthens the sheet nor wipes a cell already set.
    void set(int row, int column, const QString& text)
    {
        if (row < 0 || row >= rowLimit || column < 0 || column >= columnLimit || text.isEmpty())
            return;
        // Skipped rows become empty lists, so a row's index here stays its place in the sheet.
        if (int(rows.size()) <= row)
            rows.resize(row + 1);
        QStringList& cells = rows[row];
        // Rows are padded only as far as their last text, so they differ in length and readers
        // must check each row's own size.
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
    }

    // Any place outside the stored rows, or past the end of a short row, reads as empty text.
    QString at(int row, int column) const
    {
        return row >= 0 && row < int(rows.size()) && column >= 0 && column < rows[row].size() ? rows[row][column] : QString();
    }

    // Moves the rows out; a builder that is to serve again has to be replaced with a fresh one
    // first.
    SheetRows take() { return std::move(rows); }

private:
    SheetRows rows;
};

// After a part is read: why it stopped early, if it did.
void throwIfUnread(const QXmlStreamReader& xml, const PackageArchive::Part& part)
{
    // Stopping on purpose at a limit leaves no error, so such a sheet passes. The part is asked
    // first, so whatever it throws takes precedence over DamagedFile.
    if (xml.hasError()) {
        part.throwIfRefused();
        throw DamagedFile();
    }
}

// ---- .xlsx (SpreadsheetML)

// "B12" → row 11, column 1.
std::pair<int, int> cellPlace(QStringView reference)
{
    // Letters are digits in base 26 with A as 1: "AB7" gives 1 * 26 + 2 = 28, so column 27 and row
    // 6. The loop ends once the column is past columnLimit, so a long run of letters cannot
    // overflow; set() then refuses the place.
    int column = 0;
    qsizetype at = 0;
    while (at < reference.size() && reference[at].isLetter() && column <= columnLimit)
        column = column * 26 + (reference[at++].toUpper().unicode() - u'A' + 1);
    return {reference.sliced(at).toInt() - 1, column - 1};
}

// Number formats that show a date: Excel's built-in ones, or a workbook's own whose code has
// days or years outside quoted text and brackets ("dd/mm/yyyy", "[$-419]d mmmm yyyy").
bool isDateFormat(int id, const QString& code)
{
    // These ids are built into the format and a workbook need not list a code for them, so they
    // are recognised by number alone.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    QString bare = code;
    // Without this the d in "[Red]0.00" or in a quoted " days" would make a plain number a date.
    // The letter m is not looked for below, since it also stands for minutes.
    bare.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    return bare.contains(QRegularExpression(QStringLiteral("[dDyY]")));
}

class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path) : package(path, u"книгой Excel (.xlsx)") {}

    // Every sheet, in the workbook's order, under its name.
    std::vector<PlanSheet> sheets()
    {
        // The order matters: sheetParts also settles firstDay, and the cells refer to shared
        // strings and styles by index, so all three must be read before the first sheet.
        const std::vector<std::pair<QString, QString>> parts = sheetParts();
        readSharedStrings();
        readDateStyles();
        std::vector<PlanSheet> read;
        for (const auto& [name, part] : parts)
            read.push_back({readSheet(part), name});
        return read;
    }

private:
    // The sheets that workbook.xml lists, by name, and their parts through the workbook's
    // relationships; a sheet whose part is not there is left out, and a workbook with none is
    // damaged.
    std::vector<std::pair<QString, QString>> sheetParts()
    {
        // Kept as a list, not a map, so that the workbook's sheet order survives the lookup of the
        // parts below.
        std::vector<std::pair<QString, QString>> relationships;  // name, relationship
        forEachElement(QStringLiteral("xl/workbook.xml"), smallPartLimits, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"workbookPr") {
                const QStringView date1904 = xml.attributes().value(QStringLiteral("date1904"));
                if (date1904 == u"1" || date1904 == u"true")
                    firstDay = QDate(1904, 1, 1);
            } else if (xml.name() == u"sheet" && relationships.size() < sheetLimit) {
                // The relationship id carries a namespace prefix, usually "r:id", so it is found
                // by its local name; "sheetId" is a different name and does not match.
                for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                    if (attribute.name() == u"id")
                        relationships.emplace_back(xml.attributes().value(QStringLiteral("name")).toString(),
                                                   attribute.value().toString());
                }
            }
        });
        std::map<QString, QString> targets;
        forEachElement(QStringLiteral("xl/_rels/workbook.xml.rels"), smallPartLimits, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"Relationship")
                targets[xml.attributes().value(QStringLiteral("Id")).toString()] =
                    xml.attributes().value(QStringLiteral("Target")).toString();
        });
        std::vector<std::pair<QString, QString>> parts;
        for (const auto& [name, relationship] : relationships) {
            // An id with no relationship yields an empty target here, which drops the sheet.
            const QString target = targets[relationship];
            // A target with a leading slash counts from the package root, any other from the
            // folder of workbook.xml: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            if (!target.isEmpty())
                parts.emplace_back(name, target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target);
        }
        if (parts.empty())
            throw DamagedFile();
        return parts;
    }

    void readSharedStrings()
    {
        const QString part = QStringLiteral("xl/sharedStrings.xml");
        // The part is optional: a workbook may hold numbers only or keep its text inline.
        if (!package.contains(part))
            return;
        const std::unique_ptr<PackageArchive::Part> device = package.openPart(part, documentPartLimits);
        QXmlStreamReader xml(device.get());
        while (xml.readNextStartElement()) {
            // Going on without skipping steps into the root, so the next start elements are its
            // children.
            if (xml.name() == u"sst")
                continue;
            // An item without text is appended as well, since cells name strings by their position
            // in this list.
            if (xml.name() == u"si")
                sharedStrings.append(stringItem(xml));
            else
                xml.skipCurrentElement();
        }
        throwIfUnread(xml, *device);
    }

    // The text of an <si> or <is>: its <t>, or the <t> of each of its runs; phonetic
    // readings (<rPh>) left out.
    static QString stringItem(QXmlStreamReader& xml)
    {
        QString text;
        // Counts the open elements, the item itself being the first. Reading a text or skipping an
        // element consumes its end tag, so neither changes the depth, and the loop ends just past
        // the item's own end, where the caller goes on.
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else if (xml.name() == u"rPh")
                    xml.skipCurrentElement();
                else
                    ++depth;
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
        return text;
    }

    void readDateStyles()
    {
        const QString part = QStringLiteral("xl/styles.xml");
        if (!package.contains(part))
            return;
        // Custom formats stand before the cell formats in styles.xml, so the codes are complete
        // when the first xf is judged.
        std::map<int, QString> codes;
        bool inCellFormats = false;
        int style = 0;
        forEachElement(part, smallPartLimits, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"numFmt") {
                codes[xml.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                    xml.attributes().value(QStringLiteral("formatCode")).toString();
            } else if (xml.name() == u"cellXfs") {
                // Only the xf entries of cellXfs are what a cell's "s" counts; those of
                // cellStyleXfs, which come earlier, would shift the numbering. The visitor sees
                // start tags alone, so the start of a following section marks the end of this one.
                inCellFormats = true;
            } else if (xml.name() == u"cellStyles" || xml.name() == u"dxfs") {
                inCellFormats = false;
            } else if (xml.name() == u"xf" && inCellFormats) {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                if (isDateFormat(id, codes[id]))
                    dateStyles.insert(style);
                // Counted for every cell format, date or not, to keep step with the cells' style
                // indexes.
                ++style;
            }
        });
    }

    SheetRows readSheet(const QString& part)
    {
        SheetBuilder sheet;
        std::vector<QString> merges;
        int row = -1;
        int column = -1;
        const std::unique_ptr<PackageArchive::Part> device = package.openPart(part, documentPartLimits);
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"row") {
                const QStringView number = xml.attributes().value(QStringLiteral("r"));
                // Row numbers are optional in the file; a row without one follows the row before
                // it. The same holds for cells below, whose column restarts with each row.
                row = number.isEmpty() ? row + 1 : number.toInt() - 1;
                column = -1;
                if (row >= rowLimit)
                    break;
            } else if (xml.name() == u"c") {
                const QStringView reference = xml.attributes().value(QStringLiteral("r"));
                column = reference.isEmpty() ? column + 1 : cellPlace(reference).second;
                // cellText moves the reader to the end of the cell, so the reference has to be
                // used before this call.
                sheet.set(row, column, cellText(xml));
            } else if (xml.name() == u"mergeCell") {
                merges.push_back(xml.attributes().value(QStringLiteral("ref")).toString());
            }
        }
        throwIfUnread(xml, *device);
        // Merges are listed after the cells, so they are applied once all texts are in place.
        // "B2:D4" copies the text of row 1, column 1 to columns 2 and 3 of that row; the rows
        // below stay as they are.
        for (const QString& merge : merges) {
            const auto [top, left] = cellPlace(merge.section(u':', 0, 0));
            const int right = std::min(cellPlace(merge.section(u':', 1, 1)).second, columnLimit - 1);
            for (int covered = left + 1; covered <= right; ++covered)
                sheet.set(top, covered, sheet.at(top, left));
        }
        return sheet.take();
    }

    QString cellText(QXmlStreamReader& xml)
    {
        // Attributes belong to the current element, so type and style are taken before the loop
        // moves on to the children.
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        const int style = xml.attributes().value(QStringLiteral("s")).toInt();
        QString value;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is")
                value = stringItem(xml);
            else
                xml.skipCurrentElement();
        }
        if (type == u"s") {
            const int index = value.toInt();
            // For this type the value is an index into the shared strings, not text; one outside
            // the list gives an empty cell.
            return index >= 0 && index < sharedStrings.size() ? sharedStrings[index] : QString();
        }
        if (type.isEmpty() || type == u"n") {
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            // A cell without a value ends here too, with empty text.
            if (!isNumber)
                return value;
            // The cast drops the time of day: 45901.5 counted from 30 December 1899 gives
            // "01.09.2025". That start makes up for the 29 February 1900 which Excel counts though
            // the day did not exist. Other numbers get 15 digits, so a lesson number 12 stays "12"
            // and 0.30000000000000004 shows as "0.3".
            return dateStyles.contains(style) ? dateText(firstDay.addDays(qint64(number))) : QString::number(number, 'g', 15);
        }
        return value;  // inline and formula strings, Booleans, errors: as written
    }

    // Calls visit for start elements at any depth, so visitors tell elements by name alone. They
    // should only look at attributes: the loop itself walks on into the children.
    void forEachElement(const QString& part, PartLimits limits, const std::function<void(QXmlStreamReader&)>& visit)
    {
        const std::unique_ptr<PackageArchive::Part> device = package.openPart(part, limits);
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                visit(xml);
        }
        throwIfUnread(xml, *device);
    }

    PackageArchive package;
    QStringList sharedStrings;
    // Positions within cellXfs of the formats that show dates, compared with a cell's "s".
    std::set<int> dateStyles;
    // Where a workbook counts its date cells' days from: Excel's 1900 system, or the 1904 one of
    // workbooks made on old Macs.
    QDate firstDay{1899, 12, 30};
};

// ---- .ods (OpenDocument spreadsheet)

const QString tableNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString officeNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString textNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// One reader goes through the document once. Each reading method is entered on its element's start
// tag and, unless a limit or an error stops it, leaves the reader at the matching end tag, which
// the depth counts and child loops of its callers rely on. The part is held by reference and must
// outlive this object.
class OdsContent {
public:
    explicit OdsContent(PackageArchive::Part& part) : part(part), xml(&part) {}

    // Every sheet, in the document's order, under its name.
    std::vector<PlanSheet> sheets()
    {
        std::vector<PlanSheet> read;
        while (!xml.atEnd() && read.size() < sheetLimit) {
            xml.readNext();
            if (xml.isStartElement() && is(tableNamespace, u"table")) {
                // Read before readTable, which moves the reader past the element holding the name.
                const QString name = xml.attributes().value(tableNamespace, QStringLiteral("name")).toString();
                readTable();
                read.push_back({sheet.take(), name});
                sheet = {};
            }
        }
        throwIfUnread(xml, part);
        return read;
    }

private:
    // Compares the namespace address, not the prefix, which each document may choose for itself.
    bool is(const QString& space, QStringView name) const { return xml.namespaceUri() == space && xml.name() == name; }

    int repeats(const QString& attribute) const
    {
        // A missing attribute converts to 0 and is raised to 1. The upper bound tames the filler
        // rows that pad a sheet to its full height.
        return std::clamp(xml.attributes().value(tableNamespace, attribute).toInt(), 1, rowLimit);
    }

    // Rows may stand in header-row and row-group elements; a repeated row stands for as many.
    void readTable()
    {
        int row = 0;
        // Counts the table and any group elements open within it; rows do not count, as readRow
        // consumes them whole.
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && row < rowLimit) {
            xml.readNext();
            if (xml.isStartElement() && is(tableNamespace, u"table-row")) {
                const int count = repeats(QStringLiteral("number-rows-repeated"));
                const QStringList cells = readRow();
                for (int copy = 0; copy < count && !cells.isEmpty() && row + copy < rowLimit; ++copy) {
                    for (int column = 0; column < cells.size(); ++column)
                        sheet.set(row + copy, column, cells[column]);
                }
                // Advances for empty rows too, so later rows keep their place: three repeats
                // starting at row 4 fill 4 to 6 and the next row is 7.
                row += count;
            } else if (xml.isStartElement() && (is(tableNamespace, u"table") || is(tableNamespace, u"shapes"))) {
                xml.skipCurrentElement();  // a table inside a cell, drawings
            } else if (xml.isStartElement()) {
                ++depth;
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
    }

    // The texts of a row's cells; a cell spanning columns gives its text to those it covers.
    QStringList readRow()
    {
        QStringList cells;
        QString spanning;
        // Columns still owed to the last spanning cell. A cell spanning three sets it to 2, and a
        // covered cell repeated twice then takes the text for both and brings it to 0. Being local
        // to the row, it does not carry a merge down: covered cells in the next row keep their own
        // text.
        int spanLeft = 0;
        while (xml.readNextStartElement()) {
            const bool covered = is(tableNamespace, u"covered-table-cell");
            if (!covered && !is(tableNamespace, u"table-cell")) {
                xml.skipCurrentElement();
                continue;
            }
            // Both counts must be read before cellText moves the reader off the cell.
            const int count = repeats(QStringLiteral("number-columns-repeated"));
            const int spanned = repeats(QStringLiteral("number-columns-spanned"));
            QString text = cellText();
            if (covered && spanLeft > 0) {
                text = spanning;
                spanLeft -= std::min(spanLeft, count);
            } else if (!covered && spanned > 1) {
                spanning = text;
                spanLeft = spanned - 1;
            }
            for (int copy = 0; copy < count && cells.size() < columnLimit; ++copy)
                cells.append(text);
        }
        // A row of blank cells, however many are repeated, thus becomes an empty list, which
        // readTable passes over without storing.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells;
    }

    // A date cell as "дд.мм.гггг"; any other as its paragraphs, a line each.
    QString cellText()
    {
        // A copy, because the value type is needed after the paragraphs have been read and the
        // reader has moved on.
        const QXmlStreamAttributes attributes = xml.attributes();
        QStringList paragraphs;
        while (xml.readNextStartElement()) {
            if (is(textNamespace, u"p"))
                paragraphs.append(paragraphText());
            else
                xml.skipCurrentElement();
        }
        if (attributes.value(officeNamespace, QStringLiteral("value-type")) == u"date") {
            // The stored value is preferred to the shown text, which may spell the month or leave
            // out the year. It may carry a time, as in "2025-09-01T08:30:00", so only the first
            // ten characters count; if they give no valid date, the shown text is used.
            const QDate date = QDate::fromString(attributes.value(officeNamespace, QStringLiteral("date-value")).left(10), Qt::ISODate);
            if (date.isValid())
                return dateText(date);
        }
        return paragraphs.join(u'\n');
    }

    QString paragraphText()
    {
        QString text;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters()) {
                text += xml.text();
            } else if (xml.isStartElement()) {
                if (is(textNamespace, u"s")) {
                    // OpenDocument collapses runs of spaces, so further ones are written as an
                    // element with a count; no count means one space. The bound keeps a huge count
                    // from filling memory.
                    text += QString(std::clamp(xml.attributes().value(textNamespace, QStringLiteral("c")).toInt(), 1, 1000), u' ');
                    xml.skipCurrentElement();
                } else if (is(textNamespace, u"tab")) {
                    text += u'\t';
                    xml.skipCurrentElement();
                } else if (is(textNamespace, u"line-break")) {
                    text += u'\n';
                    xml.skipCurrentElement();
                } else if (is(officeNamespace, u"annotation")) {
                    xml.skipCurrentElement();  // a comment on the cell
                } else {
                    // Spans and links are entered, so their text joins the paragraph's in reading
                    // order.
                    ++depth;
                }
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
        return text;
    }

    PackageArchive::Part& part;
    QXmlStreamReader xml;
    SheetBuilder sheet;
};

}  // namespace

std::vector<PlanSheet> readXlsxSheets(const QString& path)
{
    return XlsxWorkbook(path).sheets();
}

std::vector<PlanSheet> readOdsSheets(const QString& path)
{
    const PackageArchive package(path, u"таблицей OpenDocument (.ods)");
    // Declared after the package and used within this function, so the package and the part both
    // outlast the reader that draws on them.
    const std::unique_ptr<PackageArchive::Part> content = package.openPart(QStringLiteral("content.xml"), documentPartLimits);
    return OdsContent(*content).sheets();
}

}  // namespace velunor
