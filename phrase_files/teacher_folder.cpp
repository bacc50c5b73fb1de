#include "teacher_folder.h"

#include "teacher_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velunor {

QString teacherPhraseFolder(const QString& outputRoot, const QString& samplesFolder)
{
    const QString folder = outputRoot + QStringLiteral("/Заготовки");
    if (QFileInfo(folder).isDir())
        return folder;

    auto fail = [&folder] {
        throw TeacherError(QStringLiteral("Не удалось создать папку с заготовками «%1»").arg(QDir::toNativeSeparators(folder)));
    };
    if (!QDir().mkpath(outputRoot))
        fail();
    // Filled beside its place and then renamed into it, so that a start cut short never leaves
    // a half-filled folder that later starts would take for the teacher's own.
    QTemporaryDir filling(outputRoot + QStringLiteral("/.Заготовки-XXXXXX"));
    if (!filling.isValid())
        fail();
    // The phrase files, and the lesson templates in their folder.
    const std::pair<QString, QString> kinds[] = {{QString(), QStringLiteral("*.txt")},
                                                 {QStringLiteral("Шаблоны"), QStringLiteral("*.docx")}};
    for (const auto& [subfolder, files] : kinds) {
        const QDir samples(QDir(samplesFolder).filePath(subfolder));
        const QDir target(QDir(filling.path()).filePath(subfolder));
        for (const QString& name : samples.entryList({files}, QDir::Files)) {
            if (!QDir().mkpath(target.path()) || !QFile::copy(samples.filePath(name), target.filePath(name)))
                fail();
        }
    }
    if (!QDir().rename(filling.path(), folder))
        fail();
    filling.setAutoRemove(false);
    return folder;
}

TeacherFolders teacherFolders(const QString& outputRoot, const QString& fallbackRoot, const QString& samplesFolder)
{
    try {
        return {outputRoot, teacherPhraseFolder(outputRoot, samplesFolder), {}};
    } catch (const TeacherError& refused) {
        return {fallbackRoot, teacherPhraseFolder(fallbackRoot, samplesFolder),
                QStringLiteral("%1: заготовки и карты будут в «%2».")
                    .arg(QString::fromUtf8(refused.what()), QDir::toNativeSeparators(fallbackRoot))};
    }
}

}  // namespace velunor
