#pragma once

#include "lesson.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace velunor {

// What the teacher can take back with one key: changes that replace much of the lesson at once
// (a fill by lesson type, a map taken, a lesson chosen from the plan, a stage removed or moved).
// Taking a step back returns each part it changed (a field, the date, the course) to what it
// was, unless the teacher has changed that part since; so does taking it again.
class LessonHistory {
public:
    struct Step {
        QString name;  // what the status line says was taken back: "заполнение по типу урока"
        Lesson before;
        Lesson after;
    };

    // A step taken; the steps taken back before it can no longer be taken again.
    void record(Step step);

    // The lesson now, with the last step taken back, and that step's name; nothing when there is
    // none.
    std::optional<std::pair<Lesson, QString>> undo(const Lesson& now);
    // The lesson now, with the step taken back last taken again, and its name.
    std::optional<std::pair<Lesson, QString>> redo(const Lesson& now);

    static constexpr std::size_t stepsKept = 100;

private:
    std::vector<Step> steps;
    std::size_t taken = 0;  // steps[0, taken) are in the lesson
};

}  // namespace velunor
