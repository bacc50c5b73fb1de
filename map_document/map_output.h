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
};

MapLocation mapLocation(const QString& outputRoot, const LessonTexts& lesson);

// Turns the server's alerts off, makes each missing folder one level at a time (a failed
// creation is left to the save to report) and saves the document under its full name.
void saveMapDocument(const AutomationObject& word, const AutomationObject& document, const MapLocation& location);

}  // namespace velunor
