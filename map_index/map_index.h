#pragma once

#include "map_facts.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velunor {

// A document the index has seen (a .docx, or a .doc, .odt or .rtf made by hand): its size and
// time, by which a change is noticed, and what it holds; nothing for a file that is no map
// (damaged, or another document), remembered so that it is not read again until it changes.
struct IndexedFile {
    QString path;
    qint64 size = 0;
    qint64 modified = 0;  // milliseconds since the epoch, as the file system gives them
    std::optional<MapFacts> facts;
    bool withoutTopic = false;  // a map made by hand whose topic could not be read

    bool operator==(const IndexedFile&) const = default;
};

// A map of a topic, as the window offers it.
struct FoundMap {
    QString path;
    MapFacts facts;
};

// What the saved maps under the teacher's folders hold, so that those of a topic are found
// without opening any.
class MapIndex {
public:
    MapIndex() = default;
    explicit MapIndex(std::vector<IndexedFile> files, QString mapForm = {});

    // The index kept in the file; empty when there is none or it is not an index.
    static MapIndex read(const QString& file);
    // Replaces the file whole; throws FileWriteError when it cannot.
    void write(const QString& file) const;

    // The index of the maps now under the folders and every folder within them, the program's,
    // those made in the school's form mapForm (none: no form) and those made by hand; a folder
    // missing or out of reach adds nothing. Only a file that is new, or whose size or time
    // changed, is read; every file when the form is another than the index was made with.
    MapIndex updated(const QStringList& folders, const SchoolForm* mapForm = nullptr) const;

    // The maps of the subject and topic, the newest first; the names compare as the same name,
    // and no subject given yet takes the topic's maps of every subject.
    std::vector<FoundMap> mapsOf(const QString& subject, const QString& topic) const;

    const std::vector<IndexedFile>& files() const { return entries; }
    std::size_t mapCount() const;
    // The maps made by hand whose topic could not be read, passed over.
    QStringList mapsWithoutTopic() const;
    bool operator==(const MapIndex& other) const { return entries == other.entries && form == other.form; }

private:
    std::vector<IndexedFile> entries;
    QString form;  // the school's form the maps were read with
    struct ComparedNames {
        QString subject;
        QString topic;  // empty for no map
    };
    std::vector<ComparedNames> names;  // each file's, as names compare
};

}  // namespace velunor
