#pragma once

#include "lesson.h"

#include <QString>

#include <ostream>

namespace velunor {

// A stage as a failed comparison shows it.
inline void PrintTo(const LessonStage& stage, std::ostream* out)
{
    *out << '{' << stage.name.toStdString() << " | " << (stage.minutes ? std::to_string(*stage.minutes) : "-") << " | "
         << stage.teacherActivity.toStdString() << " | " << stage.pupilsActivity.toStdString() << " | "
         << stage.learningActions.toStdString() << '}';
}

}  // namespace velunor

namespace velunor::testing {

// A lesson without a window: number, class and subject as given, 16 December 2026, and every
// other field "поле N", N the number of its drop-down in the form (the topic is "поле 2").
inline Lesson sampleLesson(const QString& lessonNumber, const QString& className, const QString& subject)
{
    Lesson lesson{QDate(2026, 12, 16), {}, {}};
    lesson.texts[Meaning::LessonNumber] = lessonNumber;
    lesson.texts[Meaning::Class] = className;
    lesson.texts[Meaning::Subject] = subject;
    for (const Meaning meaning : meanings()) {
        if (meaning >= Meaning::Topic)
            lesson.texts[meaning] = QStringLiteral("поле %1").arg(int(meaning) - int(Meaning::Topic) + 2);
    }
    return lesson;
}

// Three stages of a lesson's course: one with a line break in two cells, one without minutes
// and with empty cells.
inline std::vector<LessonStage> sampleStages()
{
    return {
        {QStringLiteral("Организационный этап"), 2, QStringLiteral("Приветствует учащихся"),
         QStringLiteral("Готовят рабочее место\nПриветствуют учителя"), QStringLiteral("Личностные: внимание")},
        {QStringLiteral("Актуализация знаний\nЦель: вспомнить правило"), 10, QStringLiteral("Задаёт вопросы"),
         QStringLiteral("Отвечают"), QStringLiteral("Познавательные: анализ")},
        {QStringLiteral("Рефлексия"), std::nullopt, QString(), QStringLiteral("Оценивают свою работу"), QString()},
    };
}

}  // namespace velunor::testing
