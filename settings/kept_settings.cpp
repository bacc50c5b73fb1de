/*
 * Holds one set of settings and works out from it where maps are saved, where they are looked for
 * and whom they name.
 */
#include "kept_settings.h"

namespace velunor {

// values is declared before path, so file is read before it is moved from.
KeptSettings::KeptSettings(QString file, QString defaultOutputRoot)
    : values(file.isEmpty() ? Settings() : readSettings(file, &trouble)), path(std::move(file)),
      defaultOutputRoot(std::move(defaultOutputRoot))
{
}

QString KeptSettings::file() const
{
    return path.isEmpty() ? standardSettingsPath() : path;
}

void KeptSettings::keep() const
{
    // Without a path nothing is written, even though file() then names the standard one.
    if (!path.isEmpty())
        writeSettings(path, values);
}

QString KeptSettings::outputRoot() const
{
    return values.mapFolder.isEmpty() ? defaultOutputRoot : values.mapFolder;
}

QStringList KeptSettings::mapFolders() const
{
    return QStringList{outputRoot()} + values.sharedMapFolders + values.earlierMapFolders;
}

MapAuthor KeptSettings::mapAuthor() const
{
    return values.teacherInMap ? MapAuthor{values.teacherName, values.organisation} : MapAuthor{};
}

}  // namespace velunor
