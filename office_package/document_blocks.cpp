#include "document_blocks.h"

#include "package_archive.h"

#include <QXmlStreamReader>

namespace velunor {
namespace {

const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString compatibilityNamespace = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");

bool isWord(const QXmlStreamReader& xml, QStringView name)
{
    return xml.namespaceUri() == wordNamespace && xml.name() == name;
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

// The text of the paragraph the reader stands at the start of: its runs' texts, tabs and breaks;
// listItem tells whether it is in a list.
QString paragraphText(QXmlStreamReader& xml, bool* listItem = nullptr)
{
    QString text;
    readWithin(xml, [&](int) {
        if (listItem && isWord(xml, u"numPr"))
            *listItem = true;
        if (isWord(xml, u"t")) {
            text += xml.readElementText();
            return Step::Past;
        }
        if (isWord(xml, u"tab"))
            text += u'\t';
        else if (isWord(xml, u"br") || isWord(xml, u"cr"))
            text += u'\n';
        return Step::Into;
    });
    return text;
}

// The cells of the table's row the reader stands at the start of.
QStringList rowCells(QXmlStreamReader& xml)
{
    QStringList cells;
    readWithin(xml, [&](int depth) {
        if (depth == 1 && isWord(xml, u"tc"))
            cells.append(QString());
        if (!isWord(xml, u"p") || cells.isEmpty())
            return Step::Into;
        const QString text = paragraphText(xml);
        cells.back() += cells.back().isEmpty() ? text : u'\n' + text;
        return Step::Past;
    });
    return cells;
}

std::vector<QStringList> tableRows(QXmlStreamReader& xml)
{
    std::vector<QStringList> rows;
    readWithin(xml, [&](int depth) {
        if (depth != 1 || !isWord(xml, u"tr"))
            return Step::Into;
        rows.push_back(rowCells(xml));
        return Step::Past;
    });
    return rows;
}

}  // namespace

void readBodyBlocks(QXmlStreamReader& xml, const std::function<bool(DocumentBlock)>& take)
{
    if (!xml.readNextStartElement())
        return;
    readWithin(xml, [&](int depth) {
        if (depth == 1 && !isWord(xml, u"body")) {
            xml.skipCurrentElement();
            return Step::Past;
        }
        if (isWord(xml, u"p")) {
            DocumentBlock paragraph;
            paragraph.text = paragraphText(xml, &paragraph.listItem);
            return take(std::move(paragraph)) ? Step::Past : Step::Done;
        }
        if (isWord(xml, u"tbl"))
            return take({DocumentBlock::Kind::Table, {}, tableRows(xml), false}) ? Step::Past : Step::Done;
        return Step::Into;
    });
}

std::vector<DocumentBlock> documentBlocks(const QString& path)
{
    const PackageArchive package(path, u"документом Word (.docx)");
    const std::unique_ptr<PackageArchive::Part> part = package.openPart(mainDocumentPart(package), documentPartLimits);
    QXmlStreamReader xml(part.get());
    std::vector<DocumentBlock> blocks;
    readBodyBlocks(xml, [&](DocumentBlock block) {
        blocks.push_back(std::move(block));
        return true;
    });
    part->throwIfRefused();
    if (xml.hasError())
        throw DamagedFile();
    return blocks;
}

}  // namespace velunor
