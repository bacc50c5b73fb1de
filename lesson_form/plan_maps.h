#pragma once

#include "lesson.h"
#include "lesson_review.h"
#include "save_action.h"
#include "year_plan.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace velunor {

class TopicMaps;

// What a plan says of the class its lessons are for.
struct PlanClass {
    QString subject = {};  // empty: the plan does not name it
    QString letter = {};   // of the teacher's class, kept with the plan; empty: not known yet
};

// The form's lesson with a lesson of the year plan in it: the plan's number and topic, and
// its date, or tomorrow where the plan has none; what the plan's other columns hold for it (the
// lesson type, the homework…); the plan's subject where it names one; where the
// plan names the lesson's grade, the class of that grade with the plan's letter, else the letter
// of the form's class, else no class unless the form's is of that grade. Every other field stays.
Lesson withPlanLesson(Lesson lesson, const PlanEntry& planLesson, QDate tomorrow, const PlanClass& planClass = {});

// A map of a run: its lesson, and the map of its topic it starts from (empty: none).
struct PlannedMap {
    Lesson lesson;
    QString basis = {};
};

// The lessons as a run makes them: when a map of its topic was found for any, the teacher is
// asked once whether those lessons start from them (the newest of each). Nothing when the
// teacher cancels.
std::optional<std::vector<PlannedMap>> plannedMaps(const std::vector<Lesson>& lessons, const TopicMaps& topicMaps);

// Where the maps of a run go, who made them, as Save has them, and what each is reviewed against.
struct MapsTarget {
    QString outputRoot;
    MapAuthor author;
    MapForm form;
    ReviewContext review;
};

// Saves one map per lesson as Save does, unseen, a lesson with a basis filled from that map as
// the window fills it: maps already there are asked about once for the whole run; a progress
// dialog over parent counts the maps and stops the run after the current one when cancelled;
// at the end one summary tells what was made and what was not, which maps have findings, and
// offers to open the maps' folder.
void makeLessonMaps(const std::vector<PlannedMap>& maps, const MapsTarget& target, QWidget* parent,
                    const std::function<void(const QString& folder)>& openFolder);

}  // namespace velunor
