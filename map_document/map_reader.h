#pragma once

#include "lesson.h"
#include "teacher_error.h"

#include <QString>


namespace velunor {

// A document that opens but is no lesson map; the message names the file and what it lacks.
class NotALessonMap : public TeacherError {
public:
    NotALessonMap(const QString& path, const QString& what);
};

// Opens a saved map in "Word.Application" and reads back the lesson fields it was made from:
// the lesson number and class from the title and heading, the subject from the file's name
// (or its folder), each drop-down from its table cell, the multi-line values split by their
// line labels, and the stages from the stage table when there is one: every field but the date,
// which the map does not keep whole. A file the server cannot open throws its automation error;
// one that is not a map throws NotALessonMap. Nothing is changed
// on disk.
Lesson openLessonMap(const QString& path);

}  // namespace velunor
