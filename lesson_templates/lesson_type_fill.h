#pragma once

#include "lesson.h"
#include "read_school_form.h"
#include "stage_presets.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velunor {

// What a lesson is filled with by its type: the template of the type when there is one that can
// be read; else the stage presets (the teacher's file of them), with why the template found
// could not be read, for the teacher to be told.
struct LessonTypeFill {
    QString templateFile;                   // empty: no template of the type
    std::optional<Lesson> lessonTemplate;   // read from it, as the program saved it in its own
                                            // map or in the school's form
    QString unreadable;                     // why the template found could not be read
    std::vector<StagePreset> presets;       // when no template was read
    std::optional<StagePreset> preset = {}; // of those, the one of the lesson type
};

// The fill of the lesson type: its template in the teacher's phrase folder, else in the first
// shared folder that has one, read by the marks of the school's form (none: the built-in map);
// without one that can be read, the presets of the teacher's phrase folder.
LessonTypeFill lessonTypeFill(const QString& lessonType, const QString& phraseFolder, const QStringList& sharedFolders,
                              const SchoolForm* mapForm);

}  // namespace velunor
