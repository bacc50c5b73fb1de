#include "course_fill.h"

#include "error_box.h"
#include "lesson_course.h"
#include "phrase_lists.h"
#include "stage_presets.h"

#include <QMenu>
#include <QPushButton>

#include <optional>
#include <vector>

namespace velunor {
namespace {

constexpr QStringView courseTitle = u"Ход урока";

// A menu of every preset under the fill button; nothing when the teacher closes it.
std::optional<StagePreset> choosePreset(const std::vector<StagePreset>& presets, QPushButton* button)
{
    QMenu menu(button);
    menu.setObjectName(QStringLiteral("PresetMenu"));
    for (const StagePreset& preset : presets)
        menu.addAction(preset.lessonType)->setData(int(&preset - presets.data()));
    const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    return chosen ? std::optional(presets[std::size_t(chosen->data().toInt())]) : std::nullopt;
}

}  // namespace

void fillCourseByLessonType(LessonCourse& course, const QString& phraseFolder, const QString& lessonType)
{
    const QString path = phraseFilePath(phraseFolder, stagePresetsFile);
    const std::vector<StagePreset> presets = stagePresets(readPhraseFile(path).value_or(QByteArray()));
    if (presets.empty()) {
        VelunorApplication::showMessage(
            {QMessageBox::Information, courseTitle.toString(),
             QStringLiteral("Нет заготовок этапов: в папке заготовок нет файла «%1» или в нём нет ни одного типа урока.")
                 .arg(stagePresetsFile)});
        return;
    }
    std::optional<StagePreset> preset = presetOfLessonType(presets, lessonType);
    if (!preset)
        preset = choosePreset(presets, course.fillButton());
    if (!preset)
        return;
    if (!course.stages().empty()
        && !VelunorApplication::ask({QMessageBox::Question, courseTitle.toString(), QStringLiteral("Заменить этапы урока?")}))
        return;
    course.setStages(preset->stages);
}

}  // namespace velunor
