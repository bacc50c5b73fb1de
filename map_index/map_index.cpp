/*
 * Keeps a list of files with the facts read from each, stored as JSON and renewed by walking the
 * folders. A renewal builds a new index and leaves the old one as it was, carrying over the
 * entries of unchanged files, so a file no longer found simply drops out. Files that hold no map
 * stay in the list too, without facts. Searches run over a second list of names in comparable
 * form, which the constructor builds in step with the entries.
 */
#include "map_index.h"

#include "atomic_file.h"
#include "hand_made_map.h"
#include "lesson_names.h"
#include "map_reader.h"
#include "package_archive.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace velunor {
namespace {

// A stored index with another number is read as empty, which makes the next update read every file
// again.
constexpr int indexVersion = 1;

QJsonObject factsObject(const MapFacts& facts)
{
    // The time is written in UTC with milliseconds, so the instant survives a change of time zone
    // between writing and reading. The keys must match those in factsOf.
    return {{QStringLiteral("subject"), facts.subject},
            {QStringLiteral("topic"), facts.topic},
            {QStringLiteral("class"), facts.className},
            {QStringLiteral("number"), facts.lessonNumber},
            {QStringLiteral("author"), facts.author},
            {QStringLiteral("saved"), facts.saved.toUTC().toString(Qt::ISODateWithMs)}};
}

MapFacts factsOf(const QJsonObject& object)
{
    return {object.value(u"subject").toString(),
            object.value(u"topic").toString(),
            object.value(u"class").toString(),
            object.value(u"number").toString(),
            object.value(u"author").toString(),
            QDateTime::fromString(object.value(u"saved").toString(), Qt::ISODateWithMs)};
}

// What the index keeps of a map made by hand; nothing for a file that is no map, or whose topic
// cannot be read (withoutTopic then tells so).
std::optional<MapFacts> handMadeFacts(const QString& path, const QFileInfo& file, bool& withoutTopic)
{
    // A file that cannot be opened leaves withoutTopic as the caller set it; only a map that was
    // opened and has an empty topic sets it to true.
    HandMadeMap map;
    try {
        map = openHandMadeMap(path, MapWordings());
    } catch (const TeacherError&) {
        return std::nullopt;
    }
    const Lesson& lesson = map.lesson;
    withoutTopic = lesson.text(Meaning::Topic).isEmpty();
    if (withoutTopic)
        return std::nullopt;
    return MapFacts{lesson.text(Meaning::Subject), lesson.text(Meaning::Topic), lesson.text(Meaning::Class),
                    lesson.text(Meaning::LessonNumber), map.teacher, file.lastModified()};
}

IndexedFile fileNow(const QFileInfo& file, const IndexedFile* known, const SchoolForm* mapForm)
{
    IndexedFile now{file.filePath(), file.size(), file.lastModified().toMSecsSinceEpoch(), std::nullopt};
    // Size and time must both match. The absence of facts is carried over as well, so a file known
    // to be no map costs no second reading.
    if (known && known->size == now.size && known->modified == now.modified) {
        now.facts = known->facts;
        now.withoutTopic = known->withoutTopic;
        return now;
    }
    if (file.suffix().toLower() == u"docx") {
        try {
            now.facts = readMapFacts(now.path, mapForm);
            return now;
        } catch (const PackageError&) {
            // A .docx whose package cannot be read is entered without facts and is not tried as a
            // map made by hand; only NotALessonMap leads on to that attempt.
            return now;
        } catch (const NotALessonMap&) {
            // Not as the program writes its maps: perhaps as a teacher wrote one.
        }
    }
    now.facts = handMadeFacts(now.path, file, now.withoutTopic);
    return now;
}

}  // namespace

MapIndex::MapIndex(std::vector<IndexedFile> files, QString mapForm) : entries(std::move(files)), form(std::move(mapForm))
{
    // names[i] belongs to entries[i]. A file without facts gets empty names, and mapsOf relies on
    // that.
    names.reserve(entries.size());
    for (const IndexedFile& file : entries) {
        names.push_back(file.facts ? ComparedNames{comparableName(file.facts->subject), comparableName(file.facts->topic)}
                                   : ComparedNames{});
    }
}

MapIndex MapIndex::read(const QString& file)
{
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject index = QJsonDocument::fromJson(stored.readAll()).object();
    // Text that is not JSON gives an empty object, whose version reads as 0, so damaged files are
    // turned away here as well.
    if (index.value(u"version").toInt() != indexVersion)
        return {};
    std::vector<IndexedFile> files;
    for (const QJsonValue& value : index.value(u"files").toArray()) {
        const QJsonObject object = value.toObject();
        IndexedFile indexed{object.value(u"path").toString(), object.value(u"size").toInteger(),
                            object.value(u"modified").toInteger(), std::nullopt, object.value(u"untitled").toBool()};
        // A null "map" marks a file that is no map; its entry is kept, without facts.
        if (object.value(u"map").isObject())
            indexed.facts = factsOf(object.value(u"map").toObject());
        if (!indexed.path.isEmpty())
            files.push_back(std::move(indexed));
    }
    return MapIndex(std::move(files), index.value(u"form").toString());
}

void MapIndex::write(const QString& file) const
{
    QJsonArray files;
    for (const IndexedFile& indexed : entries) {
        QJsonObject object{{QStringLiteral("path"), indexed.path},
                           {QStringLiteral("size"), indexed.size},
                           {QStringLiteral("modified"), indexed.modified}};
        // Null is written rather than leaving the key out; read takes anything but an object as no
        // facts.
        object.insert(QStringLiteral("map"), indexed.facts ? QJsonValue(factsObject(*indexed.facts)) : QJsonValue());
        if (indexed.withoutTopic)
            object.insert(QStringLiteral("untitled"), true);
        files.append(object);
    }
    QJsonObject index{{QStringLiteral("version"), indexVersion}, {QStringLiteral("files"), files}};
    if (!form.isEmpty())
        index.insert(QStringLiteral("form"), form);
    writeFileAtomically(file, QJsonDocument(index).toJson(QJsonDocument::Compact), MissingFolder::IsCreated);
}

MapIndex MapIndex::updated(const QStringList& folders, const SchoolForm* mapForm) const
{
    const QString formPath = mapForm ? mapForm->path : QString();
    // The pointers refer to this index's entries, which stay unchanged while the new list is
    // built. With another form the hash stays empty, so every lookup below gives null and fileNow
    // reads the file.
    QHash<QString, const IndexedFile*> known;
    // Maps read with another form may read otherwise with this one.
    if (formPath == form) {
        for (const IndexedFile& file : entries)
            known.insert(file.path, &file);
    }
    std::vector<IndexedFile> files;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        QDirIterator found(folder, handMadeMapNameFilters(), QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QFileInfo file = found.nextFileInfo();
            // "~$…" is the lock file Word keeps beside a document it has open.
            if (file.fileName().startsWith(u"~$"))
                continue;
            // A shared folder may lie within the maps folder, or be reached by two paths.
            const qsizetype seenBefore = seen.size();
            // The set grows only for a canonical path not met before, so comparing sizes tells a
            // repeat with a single lookup. The first path that reaches a file is the one kept in
            // the index.
            seen.insert(file.canonicalFilePath());
            if (seen.size() == seenBefore)
                continue;
            files.push_back(fileNow(file, known.value(file.filePath()), mapForm));
        }
    }
    return MapIndex(std::move(files), formPath);
}

std::size_t MapIndex::mapCount() const
{
    return std::size_t(std::count_if(entries.begin(), entries.end(), [](const IndexedFile& file) { return file.facts.has_value(); }));
}

QStringList MapIndex::mapsWithoutTopic() const
{
    QStringList paths;
    for (const IndexedFile& file : entries) {
        if (file.withoutTopic)
            paths.append(file.path);
    }
    return paths;
}

std::vector<FoundMap> MapIndex::mapsOf(const QString& subject, const QString& topic) const
{
    std::vector<FoundMap> found;
    const ComparedNames wanted{comparableName(subject), comparableName(topic)};
    // Files without facts have an empty compared topic. Turning away an empty wanted topic keeps
    // them from matching, and so makes the dereference of facts below valid.
    if (wanted.topic.isEmpty())
        return found;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // A map made by hand may name no subject: its topic finds it in every subject.
        if (names[index].topic == wanted.topic
            && (wanted.subject.isEmpty() || names[index].subject.isEmpty() || names[index].subject == wanted.subject))
            found.push_back({entries[index].path, *entries[index].facts});
    }
    // Maps saved at the same moment keep their order in the index.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundMap& one, const FoundMap& other) { return one.facts.saved > other.facts.saved; });
    return found;
}

}  // namespace velunor
