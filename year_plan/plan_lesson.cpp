/*
 * Puts a year plan's lesson into the form's lesson: the plan's number, topic, date and subject
 * first, then the class, worked out from the plan's grade.
 */
#include "plan_lesson.h"

#include "lesson_names.h"

namespace velunor {

Lesson withPlanLesson(Lesson lesson, const PlanEntry& planLesson, QDate tomorrow, const PlanClass& planClass)
{
    const Lesson planned{planLesson.date.value_or(tomorrow),
                         {{Meaning::LessonNumber, planLesson.number},
                          {Meaning::Topic, planLesson.topic},
                          {Meaning::Subject, planClass.subject}},
                         {}};
    lesson = withOwnFieldsOf(std::move(lesson), planned);
    if (!planLesson.grade.isEmpty()) {
        const ClassName formClass = classNameOf(lesson.text(Meaning::Class));
        // With grade "7", no plan letter and a form class "5Б" the result is "7Б"; with no letter
        // at all, a form class of grade 5 is cleared.
        const QString letter = planClass.letter.isEmpty() ? formClass.letter : planClass.letter;
        if (!letter.isEmpty())
            lesson.texts[Meaning::Class] = planLesson.grade + letter;
        else if (formClass.grade != planLesson.grade)
            lesson.texts[Meaning::Class].clear();
    }
    return lesson;
}

}  // namespace velunor
