#pragma once

#include "lesson.h"
#include "year_plan.h"

#include <QDate>
#include <QString>

namespace velunor {

// What a plan says of the class its lessons are for.
struct PlanClass {
    QString subject = {};  // empty: the plan does not name it
    QString letter = {};   // of the teacher's class, kept with the plan; empty: not known yet
};

// The form's lesson with a lesson of the year plan in it: the plan's number and topic, and
// its date, or tomorrow where the plan has none; the plan's subject where it names one; where the
// plan names the lesson's grade, the class of that grade with the plan's letter, else the letter
// of the form's class, else no class unless the form's is of that grade. Every other field stays:
// what the plan's other columns hold (the lesson type, the homework…) goes only where the teacher
// has typed nothing.
Lesson withPlanLesson(Lesson lesson, const PlanEntry& planLesson, QDate tomorrow, const PlanClass& planClass = {});

}  // namespace velunor
