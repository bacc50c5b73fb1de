#include "map_facts.h"

#include "map_frame.h"
#include "map_output.h"
#include "map_reader.h"
#include "map_rows.h"
#include "package_archive.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <optional>

namespace velunor {
namespace {

const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

bool isWord(const QXmlStreamReader& xml, QStringView name)
{
    return xml.namespaceUri() == wordNamespace && xml.name() == name;
}

// What reading within an element does with an element it meets: reads into it, has read it to
// its end, or stops.
enum class Step { Into, Past, Done };

// Reads to the end of the element the reader stands at the start of, handing each element
// within to visit with its depth (1: a child).
template <class Visit>
void readWithin(QXmlStreamReader& xml, Visit visit)
{
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            const Step step = visit(depth);
            if (step == Step::Done)
                return;
            if (step == Step::Into)
                ++depth;
        }
    }
}

Step skipped(QXmlStreamReader& xml)
{
    xml.skipCurrentElement();
    return Step::Past;
}

// The text of the paragraph the reader stands at the start of: its runs' texts, tabs and breaks.
QString paragraphText(QXmlStreamReader& xml)
{
    QString text;
    readWithin(xml, [&](int) {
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

// The cells of the table's row the reader stands at the start of, each its paragraphs' texts
// joined by line breaks; a table inside a cell adds its text to the cell.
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

// The first rows of the table the reader stands at the start of, no further.
std::vector<QStringList> firstRows(QXmlStreamReader& xml, std::size_t count)
{
    std::vector<QStringList> rows;
    readWithin(xml, [&](int depth) {
        if (depth != 1 || !isWord(xml, u"tr"))
            return Step::Into;
        rows.push_back(rowCells(xml));
        return rows.size() == count ? Step::Done : Step::Past;
    });
    return rows;
}

struct DocumentHead {
    QStringList paragraphs;  // before the first table
    QString topic;
};

// The body's paragraphs up to the map table and the table's first two rows: its block title
// and the topic; nothing when the first table is not the map's, or there is none.
std::optional<DocumentHead> readHead(QXmlStreamReader& xml)
{
    DocumentHead head;
    std::vector<QStringList> rows;
    if (!xml.readNextStartElement())
        return std::nullopt;
    readWithin(xml, [&](int depth) {
        if (depth == 1)
            return isWord(xml, u"body") ? Step::Into : skipped(xml);
        if (isWord(xml, u"p")) {
            head.paragraphs.append(paragraphText(xml));
            return Step::Past;
        }
        if (!isWord(xml, u"tbl"))
            return skipped(xml);
        rows = firstRows(xml, 2);
        return Step::Done;
    });
    const std::span<const MapRow> mapTable = mapRows();
    if (rows.size() < 2 || rows[0].value(0) != mapTable[0].title || rows[1].size() < 2 || rows[1][0] != mapTable[1].title)
        return std::nullopt;
    head.topic = rows[1][1];
    return head;
}

void checked(const QXmlStreamReader& xml, const PackageArchive::Part& part)
{
    part.throwIfRefused();
    if (xml.hasError())
        throw DamagedFile();
}

struct Properties {
    QString lastSavedBy;
    QString creator;
    QDateTime modified;
};

Properties readProperties(const PackageArchive& package)
{
    Properties properties;
    const QString core = QStringLiteral("docProps/core.xml");
    if (!package.contains(core))
        return properties;
    const std::unique_ptr<PackageArchive::Part> part = package.openPart(core, smallPartLimits);
    QXmlStreamReader xml(part.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"lastModifiedBy")
            properties.lastSavedBy = xml.readElementText();
        else if (xml.name() == u"creator")
            properties.creator = xml.readElementText();
        else if (xml.name() == u"modified")
            properties.modified = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
    }
    checked(xml, *part);
    return properties;
}

}  // namespace

MapFacts readMapFacts(const QString& path)
{
    const PackageArchive package(path, u"документом Word (.docx)");
    const std::unique_ptr<PackageArchive::Part> document =
        package.openPart(mainDocumentPart(package), documentPartLimits);
    QXmlStreamReader xml(document.get());
    const std::optional<DocumentHead> head = readHead(xml);
    checked(xml, *document);
    if (!head)
        throw NotALessonMap(path, QStringLiteral("в нём нет таблицы карты"));

    const QStringList& lines = head->paragraphs;
    const qsizetype dateLine = headingDateLine([&](qsizetype line) { return lines[line]; }, lines.size());
    if (dateLine + 2 >= lines.size() || !lines[dateLine].startsWith(dateLabel)
        || !lines[dateLine + 1].startsWith(classLabel) || !lines[dateLine + 2].startsWith(titleLabel))
        throw NotALessonMap(path, QStringLiteral("нет заголовка карты"));

    MapFacts facts;
    facts.topic = head->topic;
    facts.className = lines[dateLine + 1].mid(classLabel.size());
    facts.lessonNumber = lines[dateLine + 2].mid(titleLabel.size());
    facts.subject = subjectOfMapFile(path, facts.className, facts.lessonNumber);
    const Properties properties = readProperties(package);
    facts.author = dateLine > 0 && lines[0].startsWith(teacherLabel) ? lines[0].mid(teacherLabel.size())
                   : !properties.lastSavedBy.isEmpty()                ? properties.lastSavedBy
                                                                      : properties.creator;
    facts.saved = properties.modified.isValid() ? properties.modified : QFileInfo(path).lastModified();
    return facts;
}

}  // namespace velunor
