/*
 * Checks the taking back and repeating of steps that change a whole lesson. A step is recorded as
 * its name with the lesson before and after it. undo and redo are given the lesson as it is now
 * and return the resulting lesson with the step's name, or nothing. The present lesson matters
 * because edits made since the step are kept.
 */
#include "lesson_history.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using enum Meaning;

// The date is the same in each lesson made here, so dates differ only where a test sets one.
Lesson lessonOf(const char* topic, const char* aim, std::vector<LessonStage> stages = {})
{
    Lesson lesson{QDate(2027, 2, 3), {{Topic, QString::fromUtf8(topic)}, {Aim, QString::fromUtf8(aim)}}, std::move(stages)};
    return lesson;
}

TEST(LessonHistory, AStepTakenBackAndAgainGivesTheLessonsExactly)
{
    const Lesson empty = lessonOf("", "");
    Lesson planned = lessonOf("Дроби", "");
    // The first step changes the date as well as the topic, so taking it back has to restore both.
    planned.date = QDate(2027, 2, 10);
    const Lesson filled = lessonOf("Дроби", "Научить", {{QStringLiteral("Рефлексия"), 5, {}, {}, {}}});

    LessonHistory history;
    EXPECT_FALSE(history.undo(empty)) << "nothing to take back";
    history.record({QStringLiteral("урок из КТП"), empty, planned});
    history.record({QStringLiteral("заполнение"), planned, filled});

    EXPECT_EQ(history.undo(filled), std::pair(planned, QStringLiteral("заполнение")));
    EXPECT_EQ(history.undo(planned), std::pair(empty, QStringLiteral("урок из КТП")));
    EXPECT_FALSE(history.undo(empty));
    EXPECT_EQ(history.redo(empty), std::pair(planned, QStringLiteral("урок из КТП")));
    EXPECT_EQ(history.redo(planned), std::pair(filled, QStringLiteral("заполнение")));
    EXPECT_FALSE(history.redo(filled));

    // A new step after one taken back: that one cannot be taken again.
    history.undo(filled);
    // "заполнение" has just been taken back, so recording here drops it and leaves "урок из КТП"
    // and "карта темы".
    history.record({QStringLiteral("карта темы"), planned, empty});
    EXPECT_FALSE(history.redo(empty));
    EXPECT_EQ(history.undo(empty)->second, u"карта темы");
    EXPECT_EQ(history.undo(planned)->second, u"урок из КТП");
}

TEST(LessonHistory, WhatTheTeacherChangedSinceTheStepStays)
{
    LessonHistory history;
    // The step fills the aim and adds one empty stage; the topic is the same before and after it.
    history.record({QStringLiteral("заполнение"), lessonOf("Дроби", ""), lessonOf("Дроби", "Научить", {{}})});
    Lesson typed = lessonOf("Сложение дробей", "Научить", {{}});
    typed.date = QDate(2027, 3, 1);
    // The aim and stages are still as the step left them, so they go back. The topic and date are
    // not, so they stay.
    const Lesson back = history.undo(typed)->first;
    EXPECT_EQ(back.text(Topic), u"Сложение дробей") << "typed after the step";
    EXPECT_EQ(back.date, QDate(2027, 3, 1));
    EXPECT_EQ(back.text(Aim), QString()) << "filled by the step";
    EXPECT_TRUE(back.stages.empty());
}

TEST(LessonHistory, KeepsTheLastHundredSteps)
{
    LessonHistory history;
    // Records one step more than is kept, numbered from 0. Step 0 must fall out, which leaves step
    // 1 as the oldest. The lessons are equal before and after, and each record still counts as a
    // step.
    for (int step = 0; step <= int(LessonHistory::stepsKept); ++step)
        history.record({QString::number(step), lessonOf("", ""), lessonOf("", "")});
    Lesson now = lessonOf("", "");
    std::size_t taken = 0;
    QString last;
    while (const auto back = history.undo(now)) {
        ++taken;
        last = back->second;
    }
    EXPECT_EQ(taken, LessonHistory::stepsKept);
    EXPECT_EQ(last, u"1") << "the oldest goes";
}

}  // namespace
}  // namespace velunor
