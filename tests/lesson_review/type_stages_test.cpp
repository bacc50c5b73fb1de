/*
 * Checks the finding reviewLesson gives when a lesson lacks stages that its type's preset names.
 * One preset of three stages serves a table of cases; each case puts its own type and stages into
 * an otherwise complete lesson. Only findings of the TypeStagesMissing kind are gathered, so
 * whatever else a shortened lesson raises does not disturb the comparison.
 */
#include "lesson_review.h"

#include "complete_lesson.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

LessonStage stage(const char* name)
{
    return {QString::fromUtf8(name), 5, QStringLiteral("Ведёт"), QStringLiteral("Работают"), QStringLiteral("Личностные")};
}

// A lesson is held against the stages its type goes by, as its preset names them; a stage
// counts as there when it shares a word of its own with the preset's, in whatever form.
TEST(TypeStages, TheStagesALessonsTypeGoesByAreNamedWhereTheyAreMissing)
{
    const auto presets = std::make_shared<const std::vector<StagePreset>>(std::vector<StagePreset>{
        {QStringLiteral("Урок «открытия» нового знания"),
         {stage("Мотивация (самоопределение) к учебной деятельности"), stage("Выявление места и причины затруднения"),
          stage("Рефлексия учебной деятельности на уроке")}}});
    const struct {
        const char* what;
        // The cases write the type without the quotation marks that the preset has around
        // «открытия», so they also need the two names to match in spite of them.
        const char* type;
        std::vector<LessonStage> stages;
        QStringList kindsOff;
        const char16_t* finding;
    } cases[] = {
        {"every stage there, in other words", "Урок открытия нового знания",
         {stage("Мотивация к деятельности"), stage("Выявление затруднений"), stage("Рефлексия")}, {}, nullptr},
        {"one missing", "Урок открытия нового знания", {stage("Мотивация к деятельности"), stage("Рефлексия")}, {},
         u"Урок типа «Урок «открытия» нового знания» идёт этапами, которых здесь нет: «Выявление места и причины "
         u"затруднения». Добавьте их или выберите другой тип урока."},
        {"a type no preset names", "Урок-практикум", {stage("Мотивация к деятельности"), stage("Рефлексия")}, {}, nullptr},
        {"the kind switched off", "Урок открытия нового знания", {stage("Мотивация к деятельности"), stage("Рефлексия")},
         {QStringLiteral("type-stages")}, nullptr},
    };
    for (const auto& example : cases) {
        Lesson lesson = testing::completeLesson();
        lesson.texts[Meaning::LessonType] = QString::fromUtf8(example.type);
        lesson.stages = example.stages;
        ReviewContext context{45, std::nullopt, nullptr, example.kindsOff};
        context.presets = presets;
        QStringList found;
        for (const Finding& finding : reviewLesson(lesson, context)) {
            if (finding.kind == FindingKind::TypeStagesMissing)
                found.append(finding.sentence);
        }
        // The whole list is compared, so a second finding of this kind fails as surely as a
        // missing one; a null finding in the table stands for an empty list.
        EXPECT_EQ(found, example.finding ? QStringList{QString::fromUtf16(example.finding)} : QStringList()) << example.what;
    }
}

}  // namespace
}  // namespace velunor
