#pragma once

#include "save_action.h"
#include "teacher_error.h"

namespace velunor {

// The texts the Save action reads first: they head the map and name its folders and file.
struct LessonTexts {
    QString lessonNumber;
    QString className;
    QString subject;
    QString dateText;
};

// A class, subject or lesson number that would lead the save out of its folder.
class LessonNameError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// Reads the lesson number, class and subject, in that order, then the date in the user's
// short date format. A text that holds "/" or "\" (or a character no file name may hold), or
// is "." or "..", throws LessonNameError naming the field.
LessonTexts readLessonTexts(const Lesson& lesson);

}  // namespace velunor
