#include "map_output.h"

#include <QFile>

#include <filesystem>

namespace velunor {
namespace {

void ensureFolder(const QString& folder)
{
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored))
        std::filesystem::create_directory(path, ignored);
}

}  // namespace

MapLocation mapLocation(const QString& outputRoot, const LessonTexts& lesson)
{
    MapLocation location;
    location.rootFolder = outputRoot + u'/';
    location.classFolder = location.rootFolder + lesson.className + u'/';
    location.subjectFolder = location.classFolder + lesson.subject + u'/';
    location.fileName = lesson.subject + u'_' + lesson.className + u'_' + lesson.lessonNumber;
    return location;
}

void saveMapDocument(const AutomationObject& word, const AutomationObject& document, const MapLocation& location)
{
    word.set(u"DisplayAlerts", false);
    for (const QString& folder : {location.rootFolder, location.classFolder, location.subjectFolder})
        ensureFolder(folder);
    document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), location.fullName()}});
}

}  // namespace velunor
