#pragma once

#include "lesson.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace velunor {

// What a step did: the window names it by this, and knows by it what taking it back undoes.
struct LessonStep {
    enum class Kind { PlanLesson, TopicMap, OpenedMap, FillByType, StageRemoved, StageMoved, PhraseChosen };
    Kind kind;
    Meaning field = {};  // the field a phrase was chosen into

    bool operator==(const LessonStep&) const = default;
};

// What the teacher can take back with one key: changes that replace much of the lesson at once
// (a fill by lesson type, a map taken, a lesson chosen from the plan, a stage removed or moved).
// Taking a step back returns each part it changed (a field, the date, the course) to what it
// was, unless the teacher has changed that part since; so does taking it again.
class LessonHistory {
public:
    struct Step {
        LessonStep what;
        Lesson before;
        Lesson after;
    };

    // A step taken; the steps taken back before it can no longer be taken again.
    void record(Step step);

    // The lesson now, with the last step taken back, and what that step did; nothing when there
    // is none.
    std::optional<std::pair<Lesson, LessonStep>> undo(const Lesson& now);
    // The lesson now, with the step taken back last taken again, and what it did.
    std::optional<std::pair<Lesson, LessonStep>> redo(const Lesson& now);

    static constexpr std::size_t stepsKept = 100;

private:
    std::vector<Step> steps;
    std::size_t taken = 0;  // steps[0, taken) are in the lesson
};

}  // namespace velunor
