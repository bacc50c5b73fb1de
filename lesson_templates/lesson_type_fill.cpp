/*
 * Chooses what a lesson type fills a lesson with: a readable template ends the search, and
 * otherwise the stage presets are loaded, with the reason the template failed kept beside them.
 */
#include "lesson_type_fill.h"

#include "lesson_templates.h"
#include "map_in_form.h"
#include "map_reader.h"
#include "phrase_lists.h"

namespace velunor {
namespace {

// The template's lesson, as the program saved it in its own map or in the school's form.
Lesson readTemplate(const QString& file, const SchoolForm* mapForm)
{
    try {
        return openLessonMap(file);
    } catch (const NotALessonMap&) {
        if (std::optional<Lesson> lesson = openMapInForm(file, mapForm))
            return *lesson;
        // Rethrows the first error, so the teacher is told the file is not a lesson map.
        throw;
    }
}

}  // namespace

LessonTypeFill lessonTypeFill(const QString& lessonType, const QString& phraseFolder, const QStringList& sharedFolders,
                              const SchoolForm* mapForm)
{
    LessonTypeFill fill;
    if (const std::optional<QString> file = templateOfLessonType(phraseFolder, sharedFolders, lessonType)) {
        // Set before reading, so the file is still named when it proves unreadable.
        fill.templateFile = *file;
        try {
            fill.lessonTemplate = readTemplate(*file, mapForm);
            return fill;
        } catch (const TeacherError& error) {
            fill.unreadable = error.message();
        }
    }
    const QString path = phraseFilePath(phraseFolder, stagePresetsFile);
    // A missing file counts as empty, but a read error passes to the caller.
    fill.presets = stagePresets(readPhraseFile(path).value_or(QByteArray()));
    fill.preset = presetOfLessonType(fill.presets, lessonType);
    return fill;
}

}  // namespace velunor
