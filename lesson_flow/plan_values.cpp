/*
 * Merges the texts of plan and programme by meaning, then puts them into the fields of a lesson
 * that are free. GivenFill records what was put in; a skipped field leaves no entry in its sources
 * or texts.
 */
#include "plan_values.h"

#include "lesson_fields.h"

namespace velunor {

std::map<Meaning, GivenValue> givenValues(const PlanEntry& planLesson, const LessonValues* programme)
{
    std::map<Meaning, GivenValue> given;
    for (const auto& [meaning, text] : planLesson.texts)
        given[meaning] = {text, QStringLiteral("Из КТП")};
    if (programme) {
        for (const auto& [meaning, value] : programme->values) {
            // emplace leaves an existing entry alone, which gives the plan precedence.
            if (!value.text.trimmed().isEmpty())
                given.emplace(meaning, GivenValue{value.text, value.source});
        }
    }
    return given;
}

GivenFill withGivenValues(Lesson form, const std::map<Meaning, GivenValue>& given,
                          const std::map<Meaning, QString>& givenBefore)
{
    GivenFill fill{std::move(form), {}, {}};
    for (const auto& [meaning, value] : given) {
        const QString now = fill.lesson.text(meaning);
        const auto before = givenBefore.find(meaning);
        // If "Дроби" was given before and still stands, it is replaced; once edited to "Дроби и
        // проценты", it is skipped.
        if (!isUnfilled(fieldOf(meaning), now) && (before == givenBefore.end() || before->second != now))
            continue;
        fill.lesson.texts[meaning] = value.text;
        fill.sources[meaning] = value.source;
        fill.texts[meaning] = value.text;
    }
    return fill;
}

}  // namespace velunor
