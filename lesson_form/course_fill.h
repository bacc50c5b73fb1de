#pragma once

#include <QString>

namespace velunor {

class LessonCourse;

// "Заполнить по типу урока": the stages of the preset named by the lesson type, or of the one
// the teacher chooses from a menu under the button when none is; stages already in the course
// are replaced only when the teacher agrees.
void fillCourseByLessonType(LessonCourse& course, const QString& phraseFolder, const QString& lessonType);

}  // namespace velunor
