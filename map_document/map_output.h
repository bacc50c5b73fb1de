#pragma once

#include "automation.h"
#include "lesson_texts.h"

namespace velunor {

// Where a map goes: outputRoot/class/subject/subject_class_number (the extension is the
// server's).
struct MapLocation {
    QString rootFolder;
    QString classFolder;
    QString subjectFolder;
    QString fileName;

    QString fullName() const { return subjectFolder + fileName; }
    // Word saves in its default format, which adds the extension.
    QString savedFile() const { return fullName() + QStringLiteral(".docx"); }
};

MapLocation mapLocation(const QString& outputRoot, const LessonTexts& lesson);

// The document does not hold the subject: the saved map's file name does
// (subject_class_number, compared without the spaces around each), else the folder it is in
// where that stands in a folder of its class, as the maps' tree keeps them; else nothing.
QString subjectOfMapFile(const QString& path, const QString& className, const QString& lessonNumber);

// A folder of the map that could not be made, named with the system's reason.
class OutputFolderError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// Turns the server's alerts off, makes each missing folder one level at a time and saves the
// document under its full name. A failed creation does not stop the save by itself; when the
// save then fails, the first folder that could not be made is reported (OutputFolderError).
void saveMapDocument(const AutomationObject& word, const AutomationObject& document, const MapLocation& location);

}  // namespace velunor
