#pragma once

#include "file_stamp.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>

namespace velunor {

// Notices when phrase files change on disk, also files made, replaced or removed: at once where
// the system tells (a watch on each file and its folder), and, since network folders often send
// no notice, by comparing their modification times and sizes when asked.
class PhraseWatch : public QObject {
public:
    // changed is called, a moment after a notice, when a watched file is not as it was.
    PhraseWatch(std::function<void()> changed, QObject* parent = nullptr);

    // Watches these files from now on, remembering how each is now (missing ones included).
    void watch(const QStringList& files);
    // A watched file as this program has just changed it, which is no change from elsewhere; its
    // watch, which a replaced file does not keep, is set again. Changes of other files stand.
    void changedHere(const QString& file);
    // Whether a watched file has changed since it was last watched.
    bool changedSinceWatched() const;

private:
    std::function<void()> changed;
    QFileSystemWatcher watcher{this};
    QTimer settle;
    std::map<QString, FileStamp> stamps;
};

}  // namespace velunor
