#pragma once

#include "lesson.h"
#include "map_index.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace velunor {

// The file of the maps' index beside the settings file.
QString mapIndexFile(const QString& settingsFile);

// The saved maps within the teacher's reach, by topic: an index kept in a file (none for an
// empty name), read and brought up to date with the folders in the background, so that the
// window never waits for it.
class TopicMaps : public QObject {
    Q_OBJECT

public:
    TopicMaps(QString indexFile, QObject* parent);

    // Brings the index up to date with the map folders and the school's form in use (none: the
    // built-in map); asked for while an update runs, it follows that one.
    void update(const QStringList& folders, std::shared_ptr<const SchoolForm> mapForm);
    // The maps of the lesson's subject and topic as the index has them now, the newest first.
    std::vector<FoundMap> mapsOf(const Lesson& lesson) const;
    // The index as it is now; nothing until it has first been read.
    const MapIndex* indexNow() const { return index ? &*index : nullptr; }
    // Until the index has first been read, and from an update asked for until the last one
    // asked for has been taken in.
    bool isUpdating() const { return updating; }

Q_SIGNALS:
    // The index has changed: maps saved, replaced or removed, a folder come or gone.
    void changed();

private:
    void updateEnded();

    QString indexFile;
    std::optional<MapIndex> index;  // nothing until it is first read
    QFutureWatcher<MapIndex> running;
    struct Update {
        QStringList folders;
        std::shared_ptr<const SchoolForm> mapForm;
    };
    std::optional<Update> waiting;
    bool updating = true;
};

}  // namespace velunor
