#pragma once

#include <QString>
#include <QStringList>

namespace velunor {

class FormFields;
class LessonCourse;

// "Заполнить по типу урока". With a template of the lesson type, its texts go into the fields
// that are empty and its stages into the course; without one, or when it cannot be read (the
// teacher is told), the course gets the stages of the preset named by the lesson type, or of
// the one the teacher chooses from a menu under the button. Stages already in the course are
// replaced only when the teacher agrees. Returns what was filled, for the status line; empty
// when nothing was.
QString fillByLessonType(const FormFields& fields, LessonCourse& course, const QString& phraseFolder,
                         const QStringList& sharedFolders);

}  // namespace velunor
