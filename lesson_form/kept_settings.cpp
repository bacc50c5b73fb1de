/*
 * Reads the settings when made and writes them on keep(); without a path the defaults hold and
 * nothing is written.
 */
#include "kept_settings.h"

namespace velunor {

KeptSettings::KeptSettings(QString file)
    : values(file.isEmpty() ? Settings() : readSettings(file, &trouble)), path(std::move(file))
{
}

QString KeptSettings::file() const
{
    return path.isEmpty() ? standardSettingsPath() : path;
}

void KeptSettings::keep() const
{
    if (!path.isEmpty())
        writeSettings(path, values);
}

}  // namespace velunor
