#pragma once

#include "lesson.h"

#include <QString>

namespace velunor::testing {

// A lesson without a window: number, class and subject as given, 16 December 2026, and every
// other field "поле N", N the number of its drop-down in the form (the topic is "поле 2").
inline Lesson sampleLesson(const QString& lessonNumber, const QString& className, const QString& subject)
{
    Lesson lesson{QDate(2026, 12, 16), {}};
    lesson.texts[Meaning::LessonNumber] = lessonNumber;
    lesson.texts[Meaning::Class] = className;
    lesson.texts[Meaning::Subject] = subject;
    for (const Meaning meaning : meanings()) {
        if (meaning >= Meaning::Topic)
            lesson.texts[meaning] = QStringLiteral("поле %1").arg(int(meaning) - int(Meaning::Topic) + 2);
    }
    return lesson;
}

}  // namespace velunor::testing
