/*
 * Walks a lesson's history back and forth. Each record holds a step with the lesson before and
 * after it; undo and redo are given the lesson as it stands now and return the lesson to show
 * paired with the step, or nothing at either end. The caller must pass each returned lesson on to
 * the next call, because the result is worked out against it and not just read from the record.
 */
#include "lesson_history.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using enum Meaning;

const LessonStep plan{LessonStep::Kind::PlanLesson};
const LessonStep fill{LessonStep::Kind::FillByType};
const LessonStep topicMap{LessonStep::Kind::TopicMap};

Lesson lessonOf(const char* topic, const char* aim, std::vector<LessonStage> stages = {})
{
    Lesson lesson{QDate(2027, 2, 3), {{Topic, QString::fromUtf8(topic)}, {Aim, QString::fromUtf8(aim)}}, std::move(stages)};
    return lesson;
}

TEST(LessonHistory, AStepTakenBackAndAgainGivesTheLessonsExactly)
{
    const Lesson empty = lessonOf("", "");
    Lesson planned = lessonOf("Дроби", "");
    // The date differs from the empty lesson's too, so taking the plan step back has to restore
    // more than texts.
    planned.date = QDate(2027, 2, 10);
    const Lesson filled = lessonOf("Дроби", "Научить", {{QStringLiteral("Рефлексия"), 5, {}, {}, {}}});

    LessonHistory history;
    EXPECT_FALSE(history.undo(empty)) << "nothing to take back";
    history.record({plan, empty, planned});
    history.record({fill, planned, filled});

    EXPECT_EQ(history.undo(filled), std::pair(planned, fill));
    EXPECT_EQ(history.undo(planned), std::pair(empty, plan));
    EXPECT_FALSE(history.undo(empty));
    EXPECT_EQ(history.redo(empty), std::pair(planned, plan));
    EXPECT_EQ(history.redo(planned), std::pair(filled, fill));
    EXPECT_FALSE(history.redo(filled));

    // A new step after one taken back: that one cannot be taken again.
    history.undo(filled);
    // The record starts from planned, the lesson the undo above returned. It displaces the fill
    // step, while the plan step before it can still be reached.
    history.record({topicMap, planned, empty});
    EXPECT_FALSE(history.redo(empty));
    EXPECT_EQ(history.undo(empty)->second, topicMap);
    EXPECT_EQ(history.undo(planned)->second, plan);
}

TEST(LessonHistory, WhatTheTeacherChangedSinceTheStepStays)
{
    LessonHistory history;
    history.record({fill, lessonOf("Дроби", ""), lessonOf("Дроби", "Научить", {{}})});
    Lesson typed = lessonOf("Сложение дробей", "Научить", {{}});
    typed.date = QDate(2027, 3, 1);
    // The topic is the same on both sides of the step, so the typed one stays. The aim went from
    // empty to "Научить" and still reads so, which makes it the step's own to take back.
    const Lesson back = history.undo(typed)->first;
    EXPECT_EQ(back.text(Topic), u"Сложение дробей") << "typed after the step";
    EXPECT_EQ(back.date, QDate(2027, 3, 1));
    EXPECT_EQ(back.text(Aim), QString()) << "filled by the step";
    EXPECT_TRUE(back.stages.empty());
}

TEST(LessonHistory, KeepsTheLastHundredSteps)
{
    LessonHistory history;
    // Step n takes the topic from n to n + 1.
    const auto numbered = [](int step) { return lessonOf(QByteArray::number(step).constData(), ""); };
    // The bound is inclusive, so one record more than stepsKept is made. Step 0, from topic 0 to
    // 1, drops out, and the way back ends at 1.
    for (int step = 0; step <= int(LessonHistory::stepsKept); ++step)
        history.record({fill, numbered(step), numbered(step + 1)});
    Lesson now = numbered(int(LessonHistory::stepsKept) + 1);
    std::size_t taken = 0;
    while (const auto back = history.undo(now)) {
        ++taken;
        now = back->first;
    }
    EXPECT_EQ(taken, LessonHistory::stepsKept);
    EXPECT_EQ(now.text(Topic), u"1") << "the oldest goes";
}

}  // namespace
}  // namespace velunor
