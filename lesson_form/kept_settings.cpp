#include "kept_settings.h"

#include "error_box.h"

#include <QDir>

namespace velunor {

KeptSettings::KeptSettings(QString file)
    : values(file.isEmpty() ? Settings() : readSettings(file)), path(std::move(file))
{
}

QString KeptSettings::file() const
{
    return path.isEmpty() ? standardSettingsPath() : path;
}

void KeptSettings::keep() const
{
    const QString cause = path.isEmpty() ? QString() : writeSettings(path, values);
    if (!cause.isEmpty())
        VelunorApplication::showMessage({QMessageBox::Warning, QStringLiteral("Настройки"),
                                         QStringLiteral("Настройки действуют, но сохранить их в файл «%1» не удалось: %2.")
                                             .arg(QDir::toNativeSeparators(path), cause)});
}

}  // namespace velunor
