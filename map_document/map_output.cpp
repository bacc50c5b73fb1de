#include "map_output.h"

#include "system_error_text.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace velunor {
namespace {

struct FolderFailure {
    QString folder;
    int errorNumber;
};

// Makes the folder unless it is there; what the system said when it could not.
std::optional<FolderFailure> ensureFolder(const QString& folder)
{
    const std::filesystem::path path(folder.toStdU16String());
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    if (std::filesystem::create_directory(path, error); !error)
        return std::nullopt;
    return FolderFailure{folder, error.value()};
}

// A folder's name as the system makes it: Windows drops a name's trailing spaces and dots, and
// the map then goes into the folder that is there.
QString folderName(const QString& name)
{
#ifdef Q_OS_WIN
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u' ' || name[end - 1] == u'.'))
        --end;
    return name.left(end);
#else
    return name;
#endif
}

}  // namespace

MapLocation mapLocation(const QString& outputRoot, const LessonTexts& lesson)
{
    MapLocation location;
    location.rootFolder = outputRoot + u'/';
    location.classFolder = location.rootFolder + folderName(lesson.className) + u'/';
    location.subjectFolder = location.classFolder + folderName(lesson.subject) + u'/';
    location.fileName = lesson.subject + u'_' + lesson.className + u'_' + lesson.lessonNumber;
    return location;
}

QString subjectOfMapFile(const QString& path, const QString& className, const QString& lessonNumber)
{
    const QFileInfo file(path);
    const QString grade = className.trimmed();
    const QString ending = u'_' + grade + u'_' + lessonNumber.trimmed();
    const QString name = file.completeBaseName().trimmed();
    if (name.endsWith(ending))
        return name.chopped(ending.size()).trimmed();
    // Any other folder's name says nothing of the lesson: a copy in "maps" is no subject "maps".
    const QFileInfo subjectFolder(file.absolutePath());
    const bool inClassFolder = !grade.isEmpty() && subjectFolder.dir().dirName() == grade;
    return inClassFolder ? subjectFolder.fileName() : QString();
}

void saveMapDocument(const AutomationObject& word, const AutomationObject& document, const MapLocation& location)
{
    word.set(u"DisplayAlerts", false);
    std::optional<FolderFailure> firstFailure;
    for (const QString& folder : {location.rootFolder, location.classFolder, location.subjectFolder}) {
        std::optional<FolderFailure> failure = ensureFolder(folder);
        // Only the first failure is kept: if the root cannot be made, the levels below fail
        // because of it.
        if (!firstFailure)
            firstFailure = std::move(failure);
    }
    try {
        document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), location.fullName()}});
    } catch (const AutomationError&) {
        // The folder that could not be made is the true cause; the server only saw it missing.
        if (!firstFailure)
            throw;
        // chopped(1) takes off the closing slash for the message.
        throw OutputFolderError(QStringLiteral("Не удалось создать папку «%1»: %2")
                                    .arg(QDir::toNativeSeparators(firstFailure->folder.chopped(1)),
                                         systemErrorText(firstFailure->errorNumber)));
    }
}

}  // namespace velunor
