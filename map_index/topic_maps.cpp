/*
 * Runs index updates one at a time on a worker thread and takes each result in on this object's
 * thread. The worker gets copies of the file name, the folders and the current index, so the
 * member index is touched only outside it. A request made during a run waits in a single slot and
 * starts when that run's result has been taken in.
 */
#include "topic_maps.h"

#include "atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace velunor {

QString mapIndexFile(const QString& settingsFile)
{
    return settingsFile.isEmpty() ? QString() : QFileInfo(settingsFile).dir().filePath(QStringLiteral("map_index.json"));
}

TopicMaps::TopicMaps(QString indexFile, QObject* parent) : QObject(parent), indexFile(std::move(indexFile))
{
    setObjectName(QStringLiteral("TopicMaps"));
    connect(&running, &QFutureWatcher<MapIndex>::finished, this, [this] { updateEnded(); });
}

void TopicMaps::update(const QStringList& folders, std::shared_ptr<const SchoolForm> mapForm)
{
    updating = true;
    if (running.isRunning()) {
        // A later request replaces one already waiting, so of three made in a row the second may
        // never run.
        waiting = Update{folders, std::move(mapForm)};
        return;
    }
    running.setFuture(QtConcurrent::run([file = indexFile, known = index, folders, mapForm] {
        // The file is read only while no index is held; later updates start from the one in
        // memory.
        const MapIndex before = known ? *known : file.isEmpty() ? MapIndex() : MapIndex::read(file);
        MapIndex now = before.updated(folders, mapForm.get());
        if (!file.isEmpty() && !(now == before)) {
            try {
                now.write(file);
            } catch (const FileWriteError&) {
                // An index not kept is made again at the next start, only slower.
            }
        }
        return now;
    }));
}

std::vector<FoundMap> TopicMaps::mapsOf(const Lesson& lesson) const
{
    return index ? index->mapsOf(lesson.text(Meaning::Subject), lesson.text(Meaning::Topic)) : std::vector<FoundMap>();
}

void TopicMaps::updateEnded()
{
    MapIndex now = running.result();
    const bool change = !index || !(now == *index);
    index = std::move(now);
    if (waiting) {
        // The slot is emptied before update is called. The new index is already in place, so the
        // next run builds on it.
        const Update next = *std::exchange(waiting, std::nullopt);
        update(next.folders, next.mapForm);
    } else {
        updating = false;
    }
    if (change)
        Q_EMIT changed();
}

}  // namespace velunor
