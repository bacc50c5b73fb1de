/*
 * Fills a lesson from its type, by a template if one could be read and otherwise by a stage
 * preset. fillByLessonType reads the form, looks up both sources in one call and hands the result
 * to fillByTemplate or fillByPreset. Each path returns its status text, and an empty string where
 * it gives up. FillAsked decides how much the teacher is bothered: a mere choice of the type ends
 * quietly where the button would bring a message or a menu.
 */
#include "course_fill.h"

#include "error_box.h"
#include "form_fields.h"
#include "lesson_blocks.h"
#include "lesson_course.h"
#include "lesson_templates.h"
#include "lesson_type_fill.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include <optional>
#include <vector>

namespace velunor {
namespace {

const QStringView courseTitle = lessonBlock(Block::Course).heading;

// A menu of every preset under the fill button; nothing when the teacher closes it.
std::optional<StagePreset> choosePreset(const std::vector<StagePreset>& presets, QPushButton* button)
{
    QMenu menu(button);
    menu.setObjectName(QStringLiteral("PresetMenu"));
    // The action carries the preset's index, taken from its address in the vector; the loop must
    // therefore go by reference, since a copy would have an unrelated address.
    for (const StagePreset& preset : presets)
        menu.addAction(preset.lessonType)->setData(int(&preset - presets.data()));
    // The point is the button's lower left corner. exec waits for the choice and returns null when
    // the menu is closed without one.
    const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    return chosen ? std::optional(presets[std::size_t(chosen->data().toInt())]) : std::nullopt;
}

// Whether the course may take other stages: it has none, or the teacher agrees.
bool mayReplaceStages(const LessonCourse& course)
{
    return course.stages().empty()
           || VelunorApplication::ask({QMessageBox::Question, courseTitle.toString(), QStringLiteral("Заменить этапы урока?")});
}

QString fillByTemplate(const FormFields& fields, const Lesson& form, LessonCourse& course, const QString& file,
                       const Lesson& lessonTemplate)
{
    TemplateFill fill = withTemplate(form, lessonTemplate);
    // The order matters: a template without stages never raises the question about replacing them.
    const bool stages = !lessonTemplate.stages.empty() && mayReplaceStages(course);
    if (stages)
        fill.lesson.stages = lessonTemplate.stages;
    // Runs after a refusal too: the teacher keeps the stages but still gets the template's texts.
    fields.showLesson(fill.lesson);
    return QStringLiteral("Заполнено по шаблону: %1, полей — %2%3.")
        .arg(QFileInfo(file).completeBaseName())
        .arg(fill.fieldsFilled)
        .arg(stages ? QStringLiteral(", этапов — %1").arg(lessonTemplate.stages.size()) : QString());
}

QString fillByPreset(LessonCourse& course, const LessonTypeFill& fill, FillAsked asked)
{
    // Must come before the message and the menu below, which are meant for the button.
    if (asked == FillAsked::ByChoice && !fill.preset)
        return {};
    if (fill.presets.empty()) {
        VelunorApplication::showMessage(
            {QMessageBox::Information, courseTitle.toString(),
             QStringLiteral("Нет заготовок этапов: в папке заготовок нет файла «%1» или в нём нет ни одного типа урока.")
                 .arg(stagePresetsFile)});
        return {};
    }
    // A preset matching the type skips the menu. The question about replacing comes after the
    // choice, so closing the menu ends the fill without it.
    std::optional<StagePreset> preset = fill.preset ? fill.preset : choosePreset(fill.presets, course.fillButton());
    if (!preset || !mayReplaceStages(course))
        return {};
    course.setStages(preset->stages);
    return QStringLiteral("Этапы заполнены по заготовке: %1, этапов — %2.").arg(preset->lessonType).arg(preset->stages.size());
}

}  // namespace

QString fillByLessonType(const FormFields& fields, LessonCourse& course, const QString& phraseFolder,
                         const QStringList& sharedFolders, const QString& mapForm, FillAsked asked)
{
    const Lesson form = fields.lesson();
    const QString lessonType = form.text(Meaning::LessonType);
    // The lookup is skipped altogether when stages exist or the type is still unfilled, as nothing
    // may be replaced on a mere choice.
    if (asked == FillAsked::ByChoice && (!form.stages.empty() || isUnfilled(fieldOf(Meaning::LessonType), lessonType)))
        return {};
    const LessonTypeFill fill = lessonTypeFill(lessonType, phraseFolder, sharedFolders, mapForm);
    if (fill.lessonTemplate)
        return fillByTemplate(fields, form, course, fill.templateFile, *fill.lessonTemplate);
    // An unreadable template does not end the fill: after the warning the preset path goes on as
    // if there were none.
    if (!fill.unreadable.isEmpty())
        VelunorApplication::showMessage(
            {QMessageBox::Warning, courseTitle.toString(),
             QStringLiteral("Шаблон «%1» не удалось прочитать, урок заполнен по заготовке этапов. %2")
                 .arg(QDir::toNativeSeparators(fill.templateFile), fill.unreadable)});
    return fillByPreset(course, fill, asked);
}

}  // namespace velunor
