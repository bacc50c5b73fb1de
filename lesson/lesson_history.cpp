/*
 * Keeps each step as two whole lessons and takes it back or again part by part, so later edits to
 * other parts survive. The cursor taken divides the steps that are in the lesson from those taken
 * back: undo moves it down, redo up, and record cuts off what lies above it.
 */
#include "lesson_history.h"

namespace velunor {
namespace {

// now with the parts that are still as the step left them (from) put back as they were (to).
Lesson changedBack(const Lesson& now, const Lesson& from, const Lesson& to)
{
    Lesson lesson = now;
    for (const Meaning meaning : meanings()) {
        if (now.text(meaning) != from.text(meaning))
            continue;
        // A text the target lesson lacks is erased, not left empty, so the map of texts matches it
        // again.
        if (const auto text = to.texts.find(meaning); text != to.texts.end())
            lesson.texts[meaning] = text->second;
        else
            lesson.texts.erase(meaning);
    }
    if (now.date == from.date)
        lesson.date = to.date;
    if (now.stages == from.stages)
        lesson.stages = to.stages;
    return lesson;
}

}  // namespace

void LessonHistory::record(Step step)
{
    // With 5 steps and 2 taken back, taken is 3: the last 2 go before the new one is added.
    steps.resize(taken);
    steps.push_back(std::move(step));
    if (steps.size() > stepsKept)
        steps.erase(steps.begin());
    taken = steps.size();
}

std::optional<std::pair<Lesson, LessonStep>> LessonHistory::undo(const Lesson& now)
{
    if (taken == 0)
        return std::nullopt;
    const Step& step = steps[--taken];
    return std::pair(changedBack(now, step.after, step.before), step.what);
}

std::optional<std::pair<Lesson, LessonStep>> LessonHistory::redo(const Lesson& now)
{
    if (taken == steps.size())
        return std::nullopt;
    const Step& step = steps[taken++];
    return std::pair(changedBack(now, step.before, step.after), step.what);
}

}  // namespace velunor
