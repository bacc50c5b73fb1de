#pragma once

#include "lesson.h"

#include <QString>

#include <stdexcept>

namespace velunor {

// A file that opens but is not a lesson map; the message names the file and what is wrong.
class NotALessonMap : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OpenedMap {
    bool wordStarted = false;
    Lesson lesson;  // every field but the date, which the map does not keep whole
};

// Opens a saved map in "Word.Application" and reads back the lesson fields it was made from:
// the lesson number and class from the title and heading, the subject from the file's name
// (or its folder), each drop-down from its table cell, the multi-line values split by their
// line labels, and the stages from the stage table when there is one. A file the server cannot
// open throws its automation error; one that is not a map throws NotALessonMap. Nothing is
// changed on disk.
OpenedMap openLessonMap(const QString& path);

}  // namespace velunor
