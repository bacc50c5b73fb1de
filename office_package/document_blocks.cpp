#include "document_blocks.h"

#include "list_numbering.h"
#include "package_archive.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace velunor {
namespace {

const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString compatibilityNamespace = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");

bool isWord(const QXmlStreamReader& xml, QStringView name)
{
    return xml.name() == name && xml.namespaceUri() == wordNamespace;
}

// What reading within an element does with an element it meets: reads into it, has read it to
// its end, or stops.
enum class Step { Into, Past, Done };

// Reads to the end of the element the reader stands at the start of, handing each element
// within to visit with its depth (1: a child). The fallback of an alternative (a text box for
// older readers) repeats its choice, and is passed over.
template <class Visit>
void readWithin(QXmlStreamReader& xml, Visit visit)
{
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.namespaceUri() == compatibilityNamespace && xml.name() == u"Fallback") {
                xml.skipCurrentElement();
                continue;
            }
            const Step step = visit(depth);
            if (step == Step::Done)
                return;
            if (step == Step::Into)
                ++depth;
        }
    }
}

int wordValue(const QXmlStreamReader& xml)
{
    return xml.attributes().value(wordNamespace, QStringLiteral("val")).toInt();
}

// The paragraph the reader stands at the start of: its runs' texts, tabs and breaks, whether it
// is in a list, and with numbering, the number its list gives it, counted: by its own properties'
// numbering, not that of a paragraph within it (in a text box).
DocumentBlock paragraphOf(QXmlStreamReader& xml, ListNumbering* numbering)
{
    DocumentBlock paragraph;
    bool inProperties = false;
    bool inNumbering = false;
    int list = 0;
    int level = 0;
    readWithin(xml, [&](int depth) {
        if (depth == 1)
            inProperties = isWord(xml, u"pPr");
        if (depth <= 2)
            inNumbering = depth == 2 && inProperties && isWord(xml, u"numPr");
        else if (depth == 3 && inNumbering && isWord(xml, u"numId"))
            list = wordValue(xml);
        else if (depth == 3 && inNumbering && isWord(xml, u"ilvl"))
            level = wordValue(xml);
        if (isWord(xml, u"numPr"))
            paragraph.listItem = true;
        if (isWord(xml, u"t")) {
            paragraph.text += xml.readElementText();
            return Step::Past;
        }
        if (isWord(xml, u"tab"))
            paragraph.text += u'\t';
        else if (isWord(xml, u"br") || isWord(xml, u"cr"))
            paragraph.text += u'\n';
        return Step::Into;
    });
    if (numbering && list > 0)
        paragraph.listLabel = numbering->next(list, level);
    return paragraph;
}

// Reads the cell's properties the reader stands at the start of.
CellPlace cellPlaceOf(QXmlStreamReader& xml)
{
    CellPlace place;
    readWithin(xml, [&](int depth) {
        if (depth == 1 && isWord(xml, u"gridSpan"))
            place.columns = std::max(1, wordValue(xml));
        else if (depth == 1 && isWord(xml, u"vMerge"))
            place.mergedDown = xml.attributes().value(wordNamespace, QStringLiteral("val")) != u"restart";
        return Step::Into;
    });
    return place;
}

// Reads the table's row the reader stands at the start of into its cells and their places.
void readRow(QXmlStreamReader& xml, ListNumbering* numbering, QStringList& cells, std::vector<CellPlace>& places)
{
    bool inCell = false;
    readWithin(xml, [&](int depth) {
        if (depth == 1) {
            inCell = isWord(xml, u"tc");
            if (inCell) {
                cells.append(QString());
                places.emplace_back();
            }
        } else if (depth == 2 && inCell && isWord(xml, u"tcPr")) {
            places.back() = cellPlaceOf(xml);
            return Step::Past;
        }
        if (!isWord(xml, u"p") || cells.isEmpty())
            return Step::Into;
        const QString text = paragraphOf(xml, numbering).text;
        cells.back() += cells.back().isEmpty() ? text : u'\n' + text;
        return Step::Past;
    });
}

DocumentBlock tableOf(QXmlStreamReader& xml, ListNumbering* numbering)
{
    DocumentBlock table;
    table.kind = DocumentBlock::Kind::Table;
    readWithin(xml, [&](int depth) {
        if (depth != 1 || !isWord(xml, u"tr"))
            return Step::Into;
        readRow(xml, numbering, table.rows.emplace_back(), table.places.emplace_back());
        return Step::Past;
    });
    return table;
}

}  // namespace

void readBodyBlocks(QXmlStreamReader& xml, const std::function<bool(DocumentBlock)>& take, ListNumbering* numbering)
{
    if (!xml.readNextStartElement())
        return;
    readWithin(xml, [&](int depth) {
        if (depth == 1 && !isWord(xml, u"body")) {
            xml.skipCurrentElement();
            return Step::Past;
        }
        if (isWord(xml, u"p"))
            return take(paragraphOf(xml, numbering)) ? Step::Past : Step::Done;
        if (isWord(xml, u"tbl"))
            return take(tableOf(xml, numbering)) ? Step::Past : Step::Done;
        return Step::Into;
    });
}

std::vector<DocumentBlock> documentBlocks(const QString& path, ListNumbers listNumbers)
{
    const PackageArchive package(path, u"документом Word (.docx)");
    const QString mainPart = mainDocumentPart(package);
    const std::unique_ptr<PackageArchive::Part> part = package.openPart(mainPart, documentPartLimits);
    std::optional<ListNumbering> numbering;
    if (listNumbers == ListNumbers::Counted)
        numbering = listNumberingOf(package, mainPart);
    QXmlStreamReader xml(part.get());
    std::vector<DocumentBlock> blocks;
    readBodyBlocks(
        xml,
        [&](DocumentBlock block) {
            blocks.push_back(std::move(block));
            return true;
        },
        numbering ? &*numbering : nullptr);
    part->throwIfRefused();
    if (xml.hasError())
        throw DamagedFile();
    return blocks;
}

}  // namespace velunor
