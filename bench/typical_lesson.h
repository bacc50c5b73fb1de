#pragma once

#include "lesson.h"

namespace velunor {

// A lesson as teachers fill it: lesson 12 of 5А in mathematics, 16 December 2026, every other
// field holding a phrase of 50 to 300 characters. peer_python_docx.py writes the same texts.
inline Lesson typicalLesson()
{
    Lesson lesson{QDate(2026, 12, 16), {}, {}};
    lesson.texts[Meaning::LessonNumber] = QStringLiteral("12");
    lesson.texts[Meaning::Class] = QStringLiteral("5А");
    lesson.texts[Meaning::Subject] = QStringLiteral("Математика");
    const QString phrase = QStringLiteral("формирование умения работать с текстом учебника, ");
    for (const Meaning meaning : meanings()) {
        const int dropDown = int(meaning) - int(Meaning::Topic) + 2;  // the number peer_python_docx.py uses
        if (meaning >= Meaning::Topic)
            lesson.texts[meaning] = phrase.repeated(1 + dropDown % 6);
    }
    return lesson;
}

// The typical lesson with its learners' activities grown to the number of characters given.
inline Lesson largeLesson(qsizetype characters)
{
    Lesson lesson = typicalLesson();
    lesson.texts[Meaning::LearnersActivities] =
        QStringLiteral("обучающиеся выполняют задания. ").repeated(characters / 31 + 1).left(characters);
    return lesson;
}

// The typical lesson with a long course: 40 stages of about 2,000 characters each, the name
// 80 of them, each of the other three columns 640, the minutes a number.
inline Lesson lessonWithLongCourse()
{
    Lesson lesson = typicalLesson();
    const QString activity = QStringLiteral("учитель организует работу в парах по учебнику, ");
    for (int number = 1; number <= 40; ++number) {
        LessonStage stage;
        stage.name = QStringLiteral("Этап %1: ").arg(number, 2) + QStringLiteral("актуализация знаний и умений ").repeated(3).left(70);
        stage.minutes = number % 10;
        for (QString LessonStage::*text : {&LessonStage::teacherActivity, &LessonStage::pupilsActivity,
                                            &LessonStage::learningActions})
            stage.*text = activity.repeated(14).left(640);
        lesson.stages.push_back(std::move(stage));
    }
    return lesson;
}

// The typical lesson with a course of 12 stages as a school's form takes it: "Этап N", N % 5 + 1
// minutes, each activity 200 characters. school_forms.py gives the peer the same.
inline Lesson lessonWithTwelveStages()
{
    Lesson lesson = typicalLesson();
    const QString activity = QStringLiteral("учитель организует работу в парах по учебнику, ").repeated(5).left(200);
    for (int number = 1; number <= 12; ++number)
        lesson.stages.push_back({QStringLiteral("Этап %1").arg(number), number % 5 + 1, activity, activity, activity});
    return lesson;
}

}  // namespace velunor
