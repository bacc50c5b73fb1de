#include "teacher_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace velunor {

QString teacherPhraseFolder(const QString& outputRoot, const QString& samplesFolder)
{
    const QString folder = outputRoot + QStringLiteral("/Заготовки");
    if (QFileInfo(folder).isDir())
        return folder;

    auto fail = [&folder] {
        throw std::runtime_error(
            QStringLiteral("Не удалось создать папку с заготовками «%1»").arg(folder).toStdString());
    };
    if (!QDir().mkpath(outputRoot))
        fail();
    // Filled beside its place and then renamed into it, so that a start cut short never leaves
    // a half-filled folder that later starts would take for the teacher's own.
    QTemporaryDir filling(outputRoot + QStringLiteral("/.Заготовки-XXXXXX"));
    if (!filling.isValid())
        fail();
    const QDir samples(samplesFolder);
    for (const QString& name : samples.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (!QFile::copy(samples.filePath(name), filling.filePath(name)))
            fail();
    }
    if (!QDir().rename(filling.path(), folder))
        fail();
    filling.setAutoRemove(false);
    return folder;
}

}  // namespace velunor
