#pragma once

#include "lesson.h"
#include "work_programme.h"
#include "year_plan.h"

#include <QString>
#include <QStringList>

#include <map>

namespace velunor {

// How a lesson's section was told.
enum class SectionFound {
    None,
    PlanSection,  // the plan's section row above the lesson
    Hours,        // the thematic table's hours counted through the lessons
    Stems,        // the section whose name and content share most stems with the topic
};

// Where a lesson stands in the programme: its grade and its section.
struct LessonPlace {
    QString grade;
    QString section;  // as the plan or the programme names it
    SectionFound found = SectionFound::None;
};

// What the programme gives one field of a lesson: the text to fill it with, the programme's items
// for it, best first (the drop-down's), and where they stand ("Из рабочей программы: предметные
// результаты, 5 класс, раздел «Дроби»").
struct ProgrammeValue {
    QString text;
    QStringList items;
    QString source;
};

struct LessonValues {
    LessonPlace place;
    std::map<Meaning, ProgrammeValue> values;
};

// What the programme and the plan give the plan's lesson at lessonIndex (an index into
// plan.entries): its place (its grade the plan's, else className's) and a value for each field
// they say something of. Whether a field takes its value is the caller's: only an empty one does.
LessonValues lessonValues(const WorkProgramme& programme, const YearPlan& plan, std::size_t lessonIndex,
                          const QString& className = {});

}  // namespace velunor
