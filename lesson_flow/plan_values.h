#pragma once

#include "lesson.h"
#include "lesson_values.h"
#include "year_plan.h"

#include <map>
#include <optional>

namespace velunor {

// A field's text from the plan's own columns or the work programme, and where it comes from.
struct GivenValue {
    QString text;
    QString source;
};

// What the plan's lesson gives its fields: the plan's own columns first, then the programme's
// values (programme: none where there is no programme).
std::map<Meaning, GivenValue> givenValues(const PlanEntry& planLesson, const LessonValues* programme);

// The values put into the fields they are free for: empty, holding only their caption, or holding
// what was given them last (givenBefore), which the teacher has not typed over. Nothing from a
// plan or a programme ever replaces typed text. The sources and texts of the fields filled.
struct GivenFill {
    Lesson lesson;
    std::map<Meaning, QString> sources;
    std::map<Meaning, QString> texts;
};
GivenFill withGivenValues(Lesson form, const std::map<Meaning, GivenValue>& given,
                          const std::map<Meaning, QString>& givenBefore);

}  // namespace velunor
