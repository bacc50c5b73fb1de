#pragma once

#include "map_author.h"
#include "settings.h"

#include <QString>
#include <QStringList>

namespace velunor {

// The settings a window works with, and the file that keeps them for the next start.
class KeptSettings {
public:
    // Read from file; with none, the defaults, for this run only. Maps go to defaultOutputRoot
    // unless the teacher chose a folder for them.
    KeptSettings(QString file, QString defaultOutputRoot);

    // What the teacher is told of a file that could not be read, or was damaged and set aside;
    // empty when it was read. Declared first: reading the values sets it.
    QString trouble;
    Settings values;

    // Where the settings are kept: the file given, else where the program keeps them.
    QString file() const;
    // The values written to the file; where they cannot be, they still hold for this run, and
    // the warning thrown tells the teacher.
    void keep() const;

    // Where maps are saved: the teacher's folder, else the default one.
    QString outputRoot() const;
    // Where maps of a topic are looked for: where maps are saved, then the shared and the earlier
    // map folders.
    QStringList mapFolders() const;
    // Who a map's heading names: the teacher and the organisation, where the teacher wants them there.
    MapAuthor mapAuthor() const;

private:
    QString path;
    QString defaultOutputRoot;
};

}  // namespace velunor
