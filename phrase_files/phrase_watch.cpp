/*
 * Turns the system's file and folder notices into one delayed comparison with remembered file
 * stamps, and calls back only where a stamp differs. Notices merely start the timer, so the
 * comparison can also be asked for without one. Only watch and changedHere renew the stamps.
 */
#include "phrase_watch.h"

#include <QFileInfo>

#include <chrono>

namespace velunor {
namespace {

// Writers replace a file in several steps (a temporary file, a rename, a lock removed): the
// notices of one change are taken together.
constexpr std::chrono::milliseconds settleTime{200};

}  // namespace

PhraseWatch::PhraseWatch(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed(std::move(changed))
{
    settle.setSingleShot(true);
    settle.setInterval(settleTime);
    connect(&settle, &QTimer::timeout, this, [this] {
        if (changedSinceWatched())
            this->changed();
    });
    // Each notice restarts the countdown, so a burst gives one check, 200 ms after its last
    // notice.
    auto notice = [this] { settle.start(); };
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, notice);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, notice);
}

void PhraseWatch::watch(const QStringList& files)
{
    if (const QStringList watched = watcher.files() + watcher.directories(); !watched.isEmpty())
        watcher.removePaths(watched);
    stamps.clear();
    QStringList paths;
    for (const QString& file : files) {
        stamps[file] = FileStamp::of(file);
        const QFileInfo info(file);
        if (info.exists())
            paths.append(file);
        // A missing file cannot be watched itself; its folder's notice tells when it is made.
        if (const QString folder = info.absolutePath(); !paths.contains(folder) && QFileInfo(folder).isDir())
            paths.append(folder);
    }
    if (!paths.isEmpty())
        watcher.addPaths(paths);
}

void PhraseWatch::changedHere(const QString& file)
{
    const auto watched = stamps.find(file);
    if (watched == stamps.end())
        return;
    // With the new stamp, a check still pending from this write finds no difference in this file.
    watched->second = FileStamp::of(file);
    if (watched->second.exists && !watcher.files().contains(file))
        watcher.addPath(file);
}

bool PhraseWatch::changedSinceWatched() const
{
    // Stamps are left alone, so asking again does not lose a change.
    return std::any_of(stamps.begin(), stamps.end(),
                       [](const auto& watched) { return FileStamp::of(watched.first) != watched.second; });
}

}  // namespace velunor
