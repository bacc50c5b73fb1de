// Workbooks of Excel (.xlsx, SpreadsheetML).
#include "sheet_builder.h"
#include "spreadsheet_sheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace velunor {
namespace {

// "B12" → row 11, column 1.
std::pair<int, int> cellPlace(QStringView reference)
{
    // The letters are digits in base 26 with A as 1, so "AB12" gives 1 * 26 + 2 = 28, which is
    // column 27 from 0, and row 11. The loop stops once the number passes columnLimit: a long run
    // of letters cannot overflow, and its column still lies past the limit. An empty reference
    // gives -1 for both.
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
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    QString bare = code;
    // Literal text and bracketed parts go first, since their letters are not date codes:
    // "[Red]0.00" would otherwise count as a date for its "d". A code with only hours and minutes
    // has neither letter looked for and stays a number.
    bare.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    return bare.contains(QRegularExpression(QStringLiteral("[dDyY]")));
}

// Joins the package's parts into tables: the workbook part gives names and relationship ids, the
// relationships give each sheet's part, and a sheet's cells point into the shared strings and the
// cell styles.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path) : package(path, u"книгой Excel (.xlsx)") {}

    // Every sheet, in the workbook's order, under its name.
    std::vector<PlanSheet> sheets()
    {
        // The order matters: sheetParts() also sets firstDay, and cellText() needs that, the
        // shared strings and the date styles before the first sheet is read.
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
        std::vector<std::pair<QString, QString>> relationships;  // name, relationship
        forEachElement(QStringLiteral("xl/workbook.xml"), smallPartLimits, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"workbookPr") {
                const QStringView date1904 = xml.attributes().value(QStringLiteral("date1904"));
                if (date1904 == u"1" || date1904 == u"true")
                    firstDay = QDate(1904, 1, 1);
            } else if (xml.name() == u"sheet" && relationships.size() < sheetLimit) {
                // The attribute is sought by its local name because it carries a namespace prefix,
                // usually "r:id"; "sheetId" does not match.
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
            // An id with no relationship gives an empty target here, and its sheet is passed over.
            const QString target = targets[relationship];
            // A target with a leading slash counts from the package's root, others from "xl/":
            // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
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
        if (!package.contains(part))
            return;
        const std::unique_ptr<PackageArchive::Part> device = package.openPart(part, documentPartLimits);
        QXmlStreamReader xml(device.get());
        while (xml.readNextStartElement()) {
            // Going on without skipping enters the root, so that the next start elements are its
            // children.
            if (xml.name() == u"sst")
                continue;
            // Every item is appended, even an empty one, because cells refer to strings by
            // position.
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
        // Counts the elements still open, the item itself included. A run raises it to 2 and its
        // end brings it back to 1; <t> and <rPh> are read through their own end tags and leave it
        // alone. At 0 the reader stands on the item's end.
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
        std::map<int, QString> codes;
        // A cell's style number counts only the <xf> elements inside cellXfs; those of
        // cellStyleXfs must not move the count. Only start elements are visited, so a later
        // section's start switches this off.
        bool inCellFormats = false;
        int style = 0;
        forEachElement(part, smallPartLimits, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"numFmt") {
                codes[xml.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                    xml.attributes().value(QStringLiteral("formatCode")).toString();
            } else if (xml.name() == u"cellXfs") {
                inCellFormats = true;
            } else if (xml.name() == u"cellStyles" || xml.name() == u"dxfs") {
                inCellFormats = false;
            } else if (xml.name() == u"xf" && inCellFormats) {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                // A built-in format has no code of its own here: the lookup gives an empty string,
                // and the id alone decides.
                if (isDateFormat(id, codes[id]))
                    dateStyles.insert(style);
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
                // A row without a number follows the one before; starting from -1, the first
                // becomes row 0.
                row = number.isEmpty() ? row + 1 : number.toInt() - 1;
                column = -1;
                if (row >= rowLimit)
                    break;
            } else if (xml.name() == u"c") {
                const QStringView reference = xml.attributes().value(QStringLiteral("r"));
                // Only the column is taken from the reference, the row being that of the enclosing
                // <row>. After "C7" (column 2), a cell without a reference stands in column 3.
                column = reference.isEmpty() ? column + 1 : cellPlace(reference).second;
                sheet.set(row, column, cellText(xml));
            } else if (xml.name() == u"mergeCell") {
                merges.push_back(xml.attributes().value(QStringLiteral("ref")).toString());
            }
        }
        throwIfUnread(xml, *device);
        // Merges are applied after all cells are read, as the text to copy must already be in
        // place. "A1:C1" copies A1 to columns 1 and 2 of row 0; rows further down in a merge get
        // nothing. A reference without a colon gives a right edge of -1, so nothing is copied.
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
        // The type and style are taken before the loop below moves the reader off the cell's start
        // tag. A missing style reads as 0, the first cell format.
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
            // An index outside the list gives an empty text, which leaves the cell blank.
            return index >= 0 && index < sharedStrings.size() ? sharedStrings[index] : QString();
        }
        if (type.isEmpty() || type == u"n") {
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            if (!isNumber)
                return value;
            // The whole part of the number counts days from firstDay and the fraction, a time of
            // day, is dropped: 45536.5 from 30.12.1899 gives "01.09.2024". Fifteen digits hide
            // binary rounding, so 12.300000000000001 reads "12.3".
            return dateStyles.contains(style) ? dateText(firstDay.addDays(qint64(number))) : QString::number(number, 'g', 15);
        }
        return value;  // inline and formula strings, Booleans, errors: as written
    }

    // Calls visit at each start element, however deep. The visitors here read only attributes and
    // leave the reader where it stands, so nested elements are met too.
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
    // Positions in cellXfs, matched against a cell's "s" attribute.
    std::set<int> dateStyles;
    // Where a workbook counts its date cells' days from: Excel's 1900 system, or the 1904 one of
    // workbooks made on old Macs.
    QDate firstDay{1899, 12, 30};
};

}  // namespace

std::vector<PlanSheet> readXlsxSheets(const QString& path)
{
    return XlsxWorkbook(path).sheets();
}

}  // namespace velunor
