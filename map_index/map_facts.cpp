/*
 * Recognises a map by two signs: a first table whose opening rows carry the map's titles, and
 * heading lines in the order date, class, title. When either is absent, the same path is opened
 * again through the school's form, and a file that fits neither way ends in NotALessonMap. Both
 * ways meet in one lambda, which adds the author and time from the package's properties. Each XML
 * part is parsed as a stream, and its errors are checked after parsing but before the result is
 * used.
 */
#include "map_facts.h"

#include "document_blocks.h"
#include "map_frame.h"
#include "map_in_form.h"
#include "map_output.h"
#include "map_reader.h"
#include "map_rows.h"
#include "package_archive.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <optional>

namespace velunor {
namespace {

struct DocumentHead {
    QStringList paragraphs;  // before the first table
    QString topic;
};

// The body's paragraphs up to the map table and the table's topic; nothing when the first table
// is not the map's, or there is none.
std::optional<DocumentHead> readHead(QXmlStreamReader& xml)
{
    DocumentHead head;
    std::vector<QStringList> rows;
    readBodyBlocks(xml, [&](DocumentBlock block) {
        if (block.kind == DocumentBlock::Kind::Table) {
            rows = std::move(block.rows);
            // False ends the walk at the first table, so paragraphs holds only what stands above
            // it.
            return false;
        }
        head.paragraphs.append(block.text);
        return true;
    });
    const std::span<const MapRow> mapTable = mapRows();
    // value(0) gives an empty string for a row without cells, while the second row is indexed
    // directly and so has its size tested first.
    if (rows.size() < 2 || rows[0].value(0) != mapTable[0].title || rows[1].size() < 2 || rows[1][0] != mapTable[1].title)
        return std::nullopt;
    head.topic = rows[1][1];
    return head;
}

void checked(const QXmlStreamReader& xml, const PackageArchive::Part& part)
{
    // The part's own refusal is raised first, since input cut short by it would also show as an
    // XML error.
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
        // name() leaves out the namespace prefix, so cp:lastModifiedBy and dc:creator match here.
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

MapFacts readMapFacts(const QString& path, const SchoolForm* mapForm)
{
    const PackageArchive package(path, u"документом Word (.docx)");
    const std::unique_ptr<PackageArchive::Part> document =
        package.openPart(mainDocumentPart(package), documentPartLimits);
    QXmlStreamReader xml(document.get());
    const std::optional<DocumentHead> head = readHead(xml);
    // Must come before head is looked at: broken XML may also yield no table, and would pass for
    // another document.
    checked(xml, *document);
    // The properties are read only once the map is recognised. An empty teacher falls back to the
    // last saver, then to the creator.
    const auto facts = [&](const QString& topic, const QString& className, const QString& lessonNumber,
                           const QString& subject, const QString& teacher) {
        const Properties properties = readProperties(package);
        return MapFacts{subject, topic, className, lessonNumber,
                        !teacher.isEmpty() ? teacher : !properties.lastSavedBy.isEmpty() ? properties.lastSavedBy : properties.creator,
                        properties.modified.isValid() ? properties.modified : QFileInfo(path).lastModified()};
    };
    const auto inForm = [&](const QString& notAMap) {
        const std::optional<Lesson> lesson = openMapInForm(path, mapForm);
        if (!lesson || lesson->text(Meaning::Topic).isEmpty())
            throw NotALessonMap(path, notAMap);
        return facts(lesson->text(Meaning::Topic), lesson->text(Meaning::Class), lesson->text(Meaning::LessonNumber),
                     lesson->text(Meaning::Subject), {});
    };
    if (!head)
        return inForm(QStringLiteral("в нём нет таблицы карты"));

    const QStringList& lines = head->paragraphs;
    const qsizetype dateLine = headingDateLine([&](qsizetype line) { return lines[line]; }, lines.size());
    if (dateLine + 2 >= lines.size() || !lines[dateLine].startsWith(dateLabel)
        || !lines[dateLine + 1].startsWith(classLabel) || !lines[dateLine + 2].startsWith(titleLabel))
        return inForm(QStringLiteral("нет заголовка карты"));

    const QString className = valueAfter(lines[dateLine + 1], classLabel);
    const QString lessonNumber = valueAfter(lines[dateLine + 2], titleLabel);
    return facts(head->topic, className, lessonNumber, subjectOfMapFile(path, className, lessonNumber),
                 dateLine > 0 && lines[0].startsWith(teacherLabel) ? valueAfter(lines[0], teacherLabel) : QString());
}

}  // namespace velunor
