/*
 * Runs LessonFlow on a work programme written as a real .docx, to see its planned results reach
 * the lesson's fields, the maps made in a run and the kept settings. SetUp writes the programme
 * and reads it as the plan; the tests then pick entries by grade and number and pass them to the
 * flow. Questions are answered by ScriptedQuestions, so a test sets the replies before the call
 * that asks and reads the messages afterwards.
 */
#include "lesson_flow.h"

#include "kept_settings.h"
#include "map_reader.h"
#include "map_wordings.h"
#include "phrase_folder.h"
#include "programme_fixture.h"
#include "scripted_questions.h"
#include "topic_maps.h"
#include "word_application.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::ScriptedQuestions;

// A work programme of the 5th and 6th grades with its own lesson plan, opened as the year plan.
class ProgrammeFlow : public ::testing::Test {
protected:
    // SetUp and not a constructor, because a fatal ASSERT returns from its function and so cannot
    // stand in a constructor.
    void SetUp() override
    {
        ASSERT_TRUE(testing::writeDocx(programmeFile, testing::constructorProgramme()));
        plan = flow.readPlan(programmeFile);
    }

    const PlanEntry& lessonOf(const char* grade, const char* number) const
    {
        for (const PlanEntry& entry : plan.entries) {
            if (entry.grade == QString::fromLatin1(grade) && entry.number == QString::fromLatin1(number))
                return entry;
        }
        // A function that returns a reference cannot use ASSERT, so a missing lesson is recorded
        // as a failure and the first entry keeps the test running.
        ADD_FAILURE() << "no lesson " << number << " of grade " << grade;
        return plan.entries.front();
    }

    static Lesson formLesson()
    {
        return {QDate(2027, 1, 20), {{Meaning::Class, QStringLiteral("5А")}, {Meaning::Subject, QStringLiteral("Математика")}}, {}};
    }

    const ScopedServerRegistration word = registerWordApplication({});
    QTemporaryDir folder;
    // The order of these members matters: they are built from top to bottom, and programmeFile and
    // settings take their paths from folder.
    const QString programmeFile = folder.filePath(QStringLiteral("Рабочая программа.docx"));
    KeptSettings settings{QString(), folder.filePath(QStringLiteral("maps"))};
    ScriptedQuestions questions;
    testing::PhraseFolder phrases;
    // Built after settings, phrases and questions, which it is given. The clock is fixed at 19
    // January 2027, the day before the date of formLesson().
    LessonFlow flow{settings, phrases.path(), [] { return QDateTime(QDate(2027, 1, 19), QTime(9, 30)); }, questions};
    YearPlan plan;
};

TEST_F(ProgrammeFlow, APlanLessonTakesItsSectionsResultsIntoFieldsTheTeacherHasNotTypedIn)
{
    EXPECT_TRUE(flow.programmeNote().startsWith(u"В программе найдены: ")) << flow.programmeNote().toStdString();

    const LessonFlow::ChosenLesson chosen = flow.choosePlanLesson(formLesson(), lessonOf("5", "2"), {});
    EXPECT_TRUE(chosen.lesson.text(Meaning::PlannedSubjectResults).contains(u"натуральных чисел"))
        << chosen.lesson.text(Meaning::PlannedSubjectResults).toStdString();
    EXPECT_EQ(chosen.sources.at(Meaning::PlannedSubjectResults),
              QStringLiteral("Из рабочей программы: предметные результаты, 5 класс, раздел «Натуральные числа и нуль»"));
    EXPECT_TRUE(chosen.note.startsWith(u"Из рабочей программы (5 класс, раздел «Натуральные числа и нуль»): "))
        << chosen.note.toStdString();
    EXPECT_TRUE(chosen.note.endsWith(u"Ctrl+Z — отменить.")) << chosen.note.toStdString();

    const struct {
        const char* what;
        bool typedOver;
    } cases[] = {{"what the programme gave goes with the next lesson's", false},
                 {"what the teacher typed over it stays", true}};
    for (const auto& example : cases) {
        // Each case starts from a form already filled from lesson 2, then moves to lesson 6 of
        // another section. Untouched, the field changes to the results about fractions; with the
        // teacher's text in it, the field stays and gets no source.
        Lesson form = flow.choosePlanLesson(formLesson(), lessonOf("5", "2"), {}).lesson;
        if (example.typedOver)
            form.texts[Meaning::PlannedSubjectResults] = QStringLiteral("Мои результаты урока");
        const LessonFlow::ChosenLesson next = flow.choosePlanLesson(form, lessonOf("5", "6"), {});
        EXPECT_EQ(next.lesson.text(Meaning::PlannedSubjectResults).contains(u"дроб"), !example.typedOver)
            << example.what << ": " << next.lesson.text(Meaning::PlannedSubjectResults).toStdString();
        EXPECT_EQ(next.sources.contains(Meaning::PlannedSubjectResults), !example.typedOver) << example.what;
    }
}

TEST_F(ProgrammeFlow, LessonsOfARunTakeTheirOwnSectionsResultsAndTheSummaryCountsThem)
{
    const TopicMaps topicMaps(QString(), nullptr);
    // Only one reply is scripted: ScriptedQuestions would answer a second question with Cancel.
    questions.replies = {Reply::No};
    const std::optional<RunOutcome> run = flow.makePlanMaps(formLesson(), {lessonOf("5", "2"), lessonOf("5", "6")}, {}, topicMaps,
                                                            {}, MapWordings(), [](const QString&) {});
    ASSERT_TRUE(run);
    ASSERT_EQ(run->made, 2);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(questions.messages.empty());
    EXPECT_TRUE(questions.messages.back().text.contains(u"Значения из рабочей программы — у 2 из 2."))
        << questions.messages.back().text.toStdString();
    QStringList results;
    for (const char* number : {"2", "6"}) {
        Lesson made = formLesson();
        // The number is the one thing changed, and with it lessonMapFile finds the file the run
        // made for that lesson. The results are therefore read from the saved maps and not from
        // the run's outcome.
        made.texts[Meaning::LessonNumber] = QString::fromLatin1(number);
        results.append(openLessonMap(lessonMapFile(made, settings.outputRoot())).text(Meaning::PlannedSubjectResults));
    }
    EXPECT_TRUE(results[0].contains(u"натуральных")) << results[0].toStdString();
    EXPECT_TRUE(results[1].contains(u"дроб")) << results[1].toStdString();
}

// A programme with only its thematic planning, kept beside a plan when the teacher agrees.
TEST_F(ProgrammeFlow, AThematicProgrammeIsKeptBesideThePlanWhenTheTeacherAgrees)
{
    const QString thematic = folder.filePath(QStringLiteral("РП, тематическое.docx"));
    ASSERT_TRUE(testing::writeDocx(
        thematic, testing::paragraphsXml({QStringLiteral("ПЛАНИРУЕМЫЕ ОБРАЗОВАТЕЛЬНЫЕ РЕЗУЛЬТАТЫ"),
                                          QStringLiteral("ПРЕДМЕТНЫЕ РЕЗУЛЬТАТЫ"), QStringLiteral("* находить модуль числа;"),
                                          QStringLiteral("ТЕМАТИЧЕСКОЕ ПЛАНИРОВАНИЕ")})
                      + testing::tableXml({{QStringLiteral("№"), QStringLiteral("Наименование темы"), QStringLiteral("Количество часов")},
                                           {QStringLiteral("1"), QStringLiteral("Целые числа"), QStringLiteral("12")},
                                           {QStringLiteral("2"), QStringLiteral("Дроби"), QStringLiteral("20")}})));
    EXPECT_THROW(flow.readPlan(thematic), ThematicPlanOnly);

    // Refusal comes first: once the programme has been kept, the settings would equal the path
    // whatever the reply, and the check for No would mean nothing.
    const struct {
        const char* what;
        Reply reply;
        bool kept;
    } cases[] = {{"refused", Reply::No, false}, {"agreed", Reply::Yes, true}};
    for (const auto& example : cases) {
        questions.replies = {example.reply};
        EXPECT_EQ(flow.keepProgrammeInstead(thematic), example.kept) << example.what;
        EXPECT_EQ(settings.values.programme == thematic, example.kept) << example.what;
    }
    EXPECT_TRUE(questions.messages.back().text.contains(u"предметные результаты")) << questions.messages.back().text.toStdString();
    // A file that does not exist must give false and not an exception, which would fail the test.
    EXPECT_FALSE(flow.keepProgrammeInstead(folder.filePath(QStringLiteral("нет такого.docx"))));
}

}  // namespace
}  // namespace velunor
