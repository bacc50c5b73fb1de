#pragma once

#include <QString>
#include <QStringList>

namespace velunor {

class FormFields;
class LessonCourse;

// Who asks for the fill: the teacher with "Заполнить по типу урока", or the lesson type just chosen.
enum class FillAsked { ByButton, ByChoice };

// Fills by the lesson type. With a template of the lesson type, its texts go into the fields that
// are empty and its stages into the course; without one, or when it cannot be read (the teacher
// is told), the course gets the stages of the preset named by the lesson type, or, from the
// button, of the one the teacher chooses from a menu under it. From the button, stages already in
// the course are replaced only when the teacher agrees; on a choice of the lesson type, a course
// with stages is left as it is, and so is everything when no preset has the type's name.
// Returns what was filled, for the status line; empty when nothing was.
// A template made in the school's form (mapForm, a .docx; none: the built-in map) is read by its marks.
QString fillByLessonType(const FormFields& fields, LessonCourse& course, const QString& phraseFolder,
                         const QStringList& sharedFolders, const QString& mapForm, FillAsked asked = FillAsked::ByButton);

}  // namespace velunor
