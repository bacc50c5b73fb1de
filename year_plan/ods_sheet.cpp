// Spreadsheets of OpenDocument (.ods).
#include "sheet_builder.h"
#include "spreadsheet_sheet.h"

#include <algorithm>

namespace velunor {
namespace {

// Elements are matched by namespace URI, so the prefixes a document binds to them do not matter.
const QString tableNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString officeNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString textNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Reads the content in one forward pass over a single reader. On well-formed XML, readTable,
// readRow, cellText and paragraphText each start just after their element's start tag and consume
// it to its end tag, which lets the caller go on with the next sibling; readTable alone may stop
// sooner, at rowLimit. The part must outlive the object.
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
                // The name is copied first, since readTable moves the reader off the table's
                // attributes.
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
    bool is(const QString& space, QStringView name) const { return xml.namespaceUri() == space && xml.name() == name; }

    // A missing or unreadable attribute converts to 0 and so counts as 1; the upper bound keeps a
    // huge count in check.
    int repeats(const QString& attribute) const
    {
        return std::clamp(xml.attributes().value(tableNamespace, attribute).toInt(), 1, rowLimit);
    }

    // Rows may stand in header-row and row-group elements; a repeated row stands for as many.
    void readTable()
    {
        int row = 0;
        // Elements open inside the table, itself included: a row group adds one and its end tag
        // takes it off. Rows leave it alone, as readRow consumes their end tags.
        int depth = 1;
        while (depth > 0 && !xml.atEnd() && row < rowLimit) {
            xml.readNext();
            if (xml.isStartElement() && is(tableNamespace, u"table-row")) {
                const int count = repeats(QStringLiteral("number-rows-repeated"));
                const QStringList cells = readRow();
                // An empty row stores nothing but still moves row on by count, so later rows keep
                // their positions: an empty row at 2 with count 3 puts the next at 5.
                for (int copy = 0; copy < count && !cells.isEmpty() && row + copy < rowLimit; ++copy) {
                    for (int column = 0; column < cells.size(); ++column)
                        sheet.set(row + copy, column, cells[column]);
                }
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
        int spanLeft = 0;
        while (xml.readNextStartElement()) {
            const bool covered = is(tableNamespace, u"covered-table-cell");
            if (!covered && !is(tableNamespace, u"table-cell")) {
                xml.skipCurrentElement();
                continue;
            }
            const int count = repeats(QStringLiteral("number-columns-repeated"));
            const int spanned = repeats(QStringLiteral("number-columns-spanned"));
            QString text = cellText();
            // A cell "A" spanning 3 sets spanLeft to 2; a covered cell repeated twice then takes
            // "A" and brings it to 0, giving A, A, A. A covered cell met with spanLeft at 0, such
            // as one under a cell merged down, keeps its own text.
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
        // A row of empty cells only thus comes back as an empty list, which readTable does not
        // store.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells;
    }

    // A date cell as "дд.мм.гггг"; any other as its paragraphs, a line each.
    QString cellText()
    {
        // Copied before the paragraphs are read, as the reader's attributes change with each
        // element.
        const QXmlStreamAttributes attributes = xml.attributes();
        QStringList paragraphs;
        while (xml.readNextStartElement()) {
            if (is(textNamespace, u"p"))
                paragraphs.append(paragraphText());
            else
                xml.skipCurrentElement();
        }
        if (attributes.value(officeNamespace, QStringLiteral("value-type")) == u"date") {
            // Ten characters are the date alone: "2025-09-01T08:30:00" gives "2025-09-01". An
            // invalid date falls through to the paragraphs.
            const QDate date = QDate::fromString(attributes.value(officeNamespace, QStringLiteral("date-value")).left(10), Qt::ISODate);
            if (date.isValid())
                return dateText(date);
        }
        return paragraphs.join(u'\n');
    }

    QString paragraphText()
    {
        QString text;
        // Nested elements such as spans raise the depth and their text is kept; skipped elements
        // consume their own end tags, so they must not be counted.
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters()) {
                text += xml.text();
            } else if (xml.isStartElement()) {
                if (is(textNamespace, u"s")) {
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

std::vector<PlanSheet> readOdsSheets(const QString& path)
{
    const PackageArchive package(path, u"таблицей OpenDocument (.ods)");
    const std::unique_ptr<PackageArchive::Part> content = package.openPart(QStringLiteral("content.xml"), documentPartLimits);
    return OdsContent(*content).sheets();
}

}  // namespace velunor
