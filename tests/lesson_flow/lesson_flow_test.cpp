/*
 * Drives the flow of work around a lesson without a window: choosing a plan's lesson, filling by
 * type, finding the map form, making a run of maps, and saving. The flow reads settings and phrase
 * files that the tests change between calls, and puts its questions to a scripted teacher whose
 * replies are set beforehand and whose messages are counted afterwards. Much of what is checked is
 * state the flow carries from call to call, such as the planned lesson, the offer of maps and the
 * version of a file already complained about, so the order of calls matters.
 */
#include "lesson_flow.h"

#include "blank_form.h"
#include "kept_settings.h"
#include "lesson_fields.h"
#include "map_wordings.h"
#include "phrase_folder.h"
#include "school_form.h"
#include "scripted_questions.h"
#include "topic_maps.h"
#include "word_stems.h"
#include "year_plan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::ScriptedQuestions;

// A fixed clock, handed to the flow as a function, keeps tomorrow at 20 January 2027 whenever the
// tests run.
const QDateTime now(QDate(2027, 1, 19), QTime(9, 30));

// The date is later than the one in formLesson, so a lesson dated the 25th has taken it from the
// plan.
PlanEntry planLesson(const QString& number, const QString& topic, const QString& grade = {})
{
    return {PlanEntry::Kind::Lesson, number, QDate(2027, 1, 25), topic, grade};
}

// It has no lesson type, aim or stages; tests that depend on those add them.
Lesson formLesson()
{
    return {QDate(2027, 1, 20),
            {{Meaning::LessonNumber, QStringLiteral("1")}, {Meaning::Class, QStringLiteral("5А")},
             {Meaning::Subject, QStringLiteral("Математика")}, {Meaning::Topic, QStringLiteral("Дроби")}},
            {}};
}

// The flow is declared last because its initializer uses the settings, phrases and questions above
// it. Members are destroyed in reverse, so it is also the first to go.
class Flow : public ::testing::Test {
protected:
    // A file of the test's folder holding bytes; its path.
    QString written(const QString& name, const QByteArray& bytes) const
    {
        // The file closes when this object leaves scope, so the bytes are on disk by the time the
        // caller uses the path.
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir folder;
    KeptSettings settings{QString(), folder.filePath(QStringLiteral("maps"))};
    ScriptedQuestions questions;
    testing::PhraseFolder phrases;
    LessonFlow flow{settings, phrases.path(), [] { return now; }, questions};
};

TEST_F(Flow, TomorrowIsADayOnFromNow)
{
    EXPECT_EQ(flow.tomorrow(), now.addDays(1));
}

// The school's form a map is made in, and what the teacher is asked when it has gone.
TEST_F(Flow, AFormThatHasGoneIsReplacedByTheBuiltInOneOnlyWhenTheTeacherAgrees)
{
    const QString there = written(QStringLiteral("Форма.docx"), {});
    const QString gone = folder.filePath(QStringLiteral("Ушла.docx"));
    // Each row pairs the form set by the teacher with the replies waiting and the number of
    // messages expected. Replies are wanted just where the form's file has gone.
    const struct {
        const char* what;
        QString form;
        std::deque<Reply> replies;
        std::optional<QString> made;  // the form's file; nothing: no map made
        std::size_t questions;
    } cases[] = {
        {"no school form", QString(), {}, QString(), 0},
        {"the form is there", there, {}, there, 0},
        {"gone, the built-in agreed", gone, {Reply::Yes}, QString(), 1},
        {"gone, refused", gone, {Reply::No}, std::nullopt, 1},
    };
    for (const auto& example : cases) {
        settings.values.mapForm = example.form;
        // One flow serves all the rows, so it has to take up the new form before being asked for
        // it.
        flow.takeFormInUse();
        questions.messages.clear();
        questions.replies = example.replies;
        const std::optional<MapForm> form = flow.formForMap();
        // Two kinds of nothing are kept apart here: an empty file name is the built-in form, while
        // no value at all means that the teacher refused and no map is made.
        EXPECT_EQ(form ? std::optional(form->file) : std::nullopt, example.made) << example.what;
        EXPECT_EQ(questions.messages.size(), example.questions) << example.what;
    }
}

TEST_F(Flow, TheMapFormCarriesTheTeacherAndTheLessonLength)
{
    // These are set after the flow was built and nothing tells it so: it has to read the settings
    // when the form is asked for.
    settings.values.teacherName = QStringLiteral("Иванова И. И.");
    settings.values.organisation = QStringLiteral("Школа № 1");
    settings.values.lessonLength = 40;
    const std::optional<MapForm> form = flow.formForMap();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->author.teacher, u"Иванова И. И.");
    EXPECT_EQ(form->author.organisation, u"Школа № 1");
    EXPECT_EQ(form->lessonMinutes, 40);
}

TEST_F(Flow, AFormThatCannotBeReadAddsNoColumns)
{
    EXPECT_TRUE(flow.schoolColumns().isEmpty()) << "no form";
    settings.values.mapForm = folder.filePath(QStringLiteral("Ушла.docx"));
    flow.takeFormInUse();
    EXPECT_TRUE(flow.schoolColumns().isEmpty()) << "a form that has gone";
}

// A school's form as it came is read by the teacher's own wordings of labels too, and again
// once the teacher changes them.
TEST_F(Flow, ABlankFormsPlacesAreFoundByTheTeachersOwnWordingsToo)
{
    settings.values.mapForm = folder.filePath(QStringLiteral("Форма.docx"));
    // Two rows, each a label with an empty cell beside it. The first label is known from the
    // start, but "Замысел" marks no place until the teacher's file gives it as a wording of "Цель
    // урока".
    ASSERT_TRUE(testing::writeSchoolForm(settings.values.mapForm,
                                         testing::formBody("<w:tbl><w:tr>" + testing::formCell("Тема урока") + testing::formCell("")
                                                           + "</w:tr><w:tr>" + testing::formCell("Замысел") + testing::formCell("")
                                                           + "</w:tr></w:tbl>")));
    flow.takeFormInUse();
    // Each call asks for the form afresh without taking it up again, so formForMap itself has to
    // notice that the wordings file was changed or removed.
    const auto marks = [&] {
        QStringList found;
        const std::optional<MapForm> form = flow.formForMap();
        for (const BlankPlace& place : form->places.places)
            found.append(place.mark);
        return found;
    };
    EXPECT_EQ(marks(), QStringList{QStringLiteral("{{Тема}}")});
    phrases.write(ownWordingsFile, testing::cp1251("Цель урока = Замысел\r\n"));
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("{{Тема}}"), QStringLiteral("{{Цель урока}}")}));
    phrases.remove(ownWordingsFile);
    EXPECT_EQ(marks(), QStringList{QStringLiteral("{{Тема}}")}) << "the wording taken back";
}

// The plan's lesson is held against the form until what put it there is taken back or a map is
// opened in its place; its topic's maps are offered while the form holds it as the plan put it.
TEST_F(Flow, ThePlanLessonIsHeldAgainstTheFormUntilItsStepIsTakenBack)
{
    // The form held another topic and date, so both values checked next have come from the plan
    // entry.
    const Lesson filled = flow.choosePlanLesson(formLesson(), planLesson(QStringLiteral("7"), QStringLiteral("Проценты"), QStringLiteral("5")), {}).lesson;
    EXPECT_EQ(filled.text(Meaning::Topic), u"Проценты");
    EXPECT_EQ(filled.date, QDate(2027, 1, 25));
    ASSERT_TRUE(flow.plannedLesson());
    EXPECT_EQ(flow.plannedLesson()->topic, u"Проценты");
    EXPECT_EQ(flow.plannedLesson()->grade, u"5");
    EXPECT_FALSE(flow.offeredFor(filled)) << "not offered before it is shown";

    // The offer begins here and not at the choice. It holds while the form's lesson equals the one
    // passed in, and one typed aim is enough to make them differ.
    flow.planLessonShown(filled);
    EXPECT_EQ(flow.offeredFor(filled), filled);
    Lesson typed = filled;
    typed.texts[Meaning::Aim] = QStringLiteral("Научить");
    EXPECT_FALSE(flow.offeredFor(typed)) << "the form no longer holds it as the plan put it";

    // The unrelated step goes first: after PlanLesson there would be no planned lesson left to
    // show that other steps keep it.
    flow.stepTaken({LessonStep::Kind::FillByType});
    EXPECT_FALSE(flow.offeredFor(filled)) << "any step ends the offer";
    EXPECT_TRUE(flow.plannedLesson()) << "another step keeps the plan's lesson";
    flow.stepTaken({LessonStep::Kind::PlanLesson});
    EXPECT_FALSE(flow.plannedLesson());
}

TEST_F(Flow, APlanLessonWithoutADateIsForTomorrow)
{
    PlanEntry undated = planLesson(QStringLiteral("2"), QStringLiteral("Дроби"));
    undated.date.reset();
    EXPECT_EQ(flow.choosePlanLesson(formLesson(), undated, {}).lesson.date, now.addDays(1).date());
}

// The letter of the class written for a plan lesson of its grade is kept with the plan after Save,
// and the plan's next lesson of the grade is for that class.
TEST_F(Flow, TheClassLetterWrittenForAPlanLessonIsKeptAfterSave)
{
    // No such file is written. Its path serves here as the key under which the class letter is
    // kept.
    settings.values.yearPlan = folder.filePath(QStringLiteral("КТП.docx"));
    // " 5Б " is read as grade 5 and letter Б and matches the plan's grade, so Б is kept. "5В"
    // against grade 6 leaves nothing, and neither does a class without a letter or a plan entry
    // without a grade.
    const struct {
        const char* what;
        QString grade;
        QString written;
        QString kept;
    } cases[] = {
        {"the plan's grade", QStringLiteral("5"), QStringLiteral(" 5Б "), QStringLiteral("Б")},
        {"another grade", QStringLiteral("6"), QStringLiteral("5В"), QString()},
        {"no letter", QStringLiteral("5"), QStringLiteral("5"), QString()},
        {"the plan names no grade", QString(), QStringLiteral("5Г"), QString()},
    };
    for (const auto& example : cases) {
        // The first row leaves a letter behind, which would otherwise pass for the result of the
        // rows after it.
        settings.values.planClassLetters.clear();
        Lesson lesson = flow.choosePlanLesson(formLesson(), planLesson(QStringLiteral("3"), QStringLiteral("Дроби"), example.grade), {}).lesson;
        lesson.texts[Meaning::Class] = example.written;
        flow.saved(lesson);
        // A missing key reads as an empty string, so the rows that expect one check that nothing
        // was kept.
        EXPECT_EQ(settings.values.planClassLetters.value(settings.values.yearPlan), example.kept) << example.what;
    }
    // The form is empty this time, so "5Б" can be put together just from the entry's grade and the
    // kept letter; formLesson would have brought a class of its own.
    settings.values.planClassLetters.insert(settings.values.yearPlan, QStringLiteral("Б"));
    EXPECT_EQ(flow.choosePlanLesson(Lesson{}, planLesson(QStringLiteral("4"), QStringLiteral("Дроби"), QStringLiteral("5")), {})
                  .lesson.text(Meaning::Class),
              u"5Б");
}

TEST_F(Flow, NothingIsKeptAfterSaveWithoutAPlanLesson)
{
    // A plan is set and the class has a letter, which leaves the missing choice of a plan lesson
    // as the reason that nothing is kept.
    settings.values.yearPlan = folder.filePath(QStringLiteral("КТП.docx"));
    Lesson lesson = formLesson();
    lesson.texts[Meaning::Class] = QStringLiteral("5Б");
    flow.saved(lesson);
    EXPECT_TRUE(settings.values.planClassLetters.isEmpty());
}

TEST_F(Flow, HelpNamesTheFoldersTheFormAndTheKeysInUse)
{
    settings.values.sharedFolders = {QStringLiteral("/школа/заготовки")};
    settings.values.mapForm = folder.filePath(QStringLiteral("Форма.docx"));
    // The null index gives the count of zero checked at the end. The form's path is reported
    // although no file was written there.
    const HelpFolders facts = flow.helpFacts(nullptr, {QStringLiteral("Клавиши:")});
    EXPECT_EQ(facts.maps, settings.outputRoot());
    EXPECT_EQ(facts.phrases, phrases.path());
    EXPECT_EQ(facts.sharedPhrases, settings.values.sharedFolders);
    EXPECT_EQ(facts.mapForm, settings.values.mapForm);
    EXPECT_EQ(facts.keys, QStringList{QStringLiteral("Клавиши:")});
    EXPECT_FALSE(facts.formMarks.isEmpty());
    EXPECT_EQ(facts.blankForm, blankFormLines());
    EXPECT_EQ(facts.indexedMaps, 0u) << "no index read yet";
}

// The plan of the last run comes back at the start unless it has gone or can no longer be
// read; either way it is forgotten.
TEST_F(Flow, ThePlanOfTheLastRunComesBackWhileItCanBeRead)
{
    // The heading row is not a lesson, so the three lines make two entries.
    const QString plan = written(QStringLiteral("КТП.csv"), "№;Тема урока;Дата\r\n1;Дроби;01.09\r\n2;Проценты;03.09\r\n");
    // No line here has the headings of a plan, and reading it as one fails with YearPlanError.
    const QString unreadable = written(QStringLiteral("Список.csv"), "Покупки\r\nхлеб\r\n");

    EXPECT_FALSE(flow.reopenPlan()) << "none opened before";
    // A missing file is an ordinary outcome: the call returns nothing and does not throw, but
    // still clears the setting.
    settings.values.yearPlan = folder.filePath(QStringLiteral("Ушла.csv"));
    EXPECT_FALSE(flow.reopenPlan());
    EXPECT_TRUE(settings.values.yearPlan.isEmpty()) << "a plan gone is forgotten";

    settings.values.yearPlan = plan;
    const std::optional<YearPlan> reopened = flow.reopenPlan();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->entries.size(), 2u);
    EXPECT_EQ(settings.values.yearPlan, plan);

    settings.values.yearPlan = unreadable;
    // The setting has to be cleared before the exception leaves, or the next start would run into
    // the same file again.
    EXPECT_THROW(flow.reopenPlan(), YearPlanError);
    EXPECT_TRUE(settings.values.yearPlan.isEmpty()) << "a plan that cannot be read is forgotten";
}

TEST_F(Flow, ColumnsKeptForAPlanThatNoLongerHoldThemAreForgotten)
{
    const QString plan = written(QStringLiteral("КТП.csv"), "№;Тема урока\r\n1;Дроби\r\n");
    // Just the first number differs from the columns accepted below: 0 fits this file of two rows
    // and two columns, while 5 lies beyond both.
    settings.values.planColumns.insert(plan, PlanColumns{5, 0, 1, std::nullopt});
    EXPECT_EQ(flow.readPlan(plan).entries.size(), 1u) << "read as any other";
    EXPECT_FALSE(settings.values.planColumns.contains(plan));

    // Columns passed in by the caller are used for this reading and stored under the file's path,
    // where the outdated ones were dropped a moment ago.
    const PlanColumns pointed{0, 0, 1, std::nullopt};
    EXPECT_EQ(flow.readPlan(plan, pointed).entries.size(), 1u);
    EXPECT_EQ(settings.values.planColumns.value(plan), pointed) << "kept for the file";
}

TEST(NextToDecide, TheClassTheSubjectAndTheLessonTypeComeFirstThenTheFirstFieldUnfilled)
{
    // Starting from a lesson with every field filled, each row removes just the fields it names,
    // so nothing else can be the next to decide.
    Lesson every;
    for (const LessonField& field : lessonFields())
        every.texts[field.meaning] = QStringLiteral("заполнено");
    const auto without = [&every](std::initializer_list<Meaning> meanings) {
        Lesson lesson = every;
        for (const Meaning meaning : meanings)
            lesson.texts.erase(meaning);
        return lesson;
    };
    // Looked up in the field table and not written out, so that reordering the table does not
    // break the test. The date is passed over because it does not count as unfilled, and the
    // decisions because they come before ordinary fields.
    const Meaning firstOther = std::find_if(lessonFields().begin(), lessonFields().end(), [](const LessonField& field) {
                                   return field.meaning != Meaning::Date
                                          && std::find(std::begin(decisions), std::end(decisions), field.meaning) == std::end(decisions);
                               })->meaning;
    // Two rows leave two fields empty to show which goes first: the class before the lesson type,
    // and the lesson type before an ordinary field.
    const struct {
        const char* what;
        Lesson lesson;
        std::optional<Meaning> next;
    } cases[] = {
        {"every field filled", every, std::nullopt},
        {"the lesson type and the class unfilled", without({Meaning::LessonType, Meaning::Class}), Meaning::Class},
        {"the lesson type unfilled", without({Meaning::LessonType, firstOther}), Meaning::LessonType},
        {"an ordinary field unfilled", without({firstOther}), firstOther},
        {"the date counts for none", without({Meaning::Date}), std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(nextToDecide(example.lesson), example.next) << example.what;
}

TEST(StepNames, EachStepIsNamedAsTheStatusLineSaysIt)
{
    using enum LessonStep::Kind;
    const std::pair<LessonStep, const char*> cases[] = {
        {{PlanLesson}, "урок из КТП"},
        {{TopicMap}, "карта темы"},
        {{OpenedMap}, "открытая карта"},
        {{FillByType}, "заполнение по типу урока"},
        {{StageRemoved}, "удаление этапа"},
        {{StageMoved}, "перемещение этапа"},
    };
    for (const auto& [step, name] : cases)
        EXPECT_EQ(stepName(step), QString::fromUtf8(name));
    // This step also carries a field, whose caption becomes part of the name. The caption is read
    // from the field table, so changing it there needs no change here.
    EXPECT_EQ(stepName({PhraseChosen, Meaning::Aim}), QStringLiteral("заготовка в поле «%1»").arg(fieldOf(Meaning::Aim).caption));
}

// Who asks decides: a lesson type just chosen fills only an empty course, and only by a preset
// of its name; the button asks for the preset and whether the stages are replaced.
TEST_F(Flow, AFillByTheLessonTypeFollowsWhoAskedForIt)
{
    // Each name in brackets opens a preset and the lines below it are its stages. Their order
    // counts: the rows that pick preset 0 expect the first stage of "Открытие нового знания".
    phrases.write(stagePresetsFile, QByteArrayLiteral("[Открытие нового знания]\nОрганизационный момент — 2\nРефлексия — 3\n"
                                                       "[Урок контроля]\nКонтрольная работа — 40\n"));
    const auto typed = [](const char* type, std::vector<LessonStage> stages = {}) {
        Lesson lesson = formLesson();
        lesson.texts[Meaning::LessonType] = QString::fromUtf8(type);
        lesson.stages = std::move(stages);
        return lesson;
    };
    const LessonStage own{QStringLiteral("Свой этап"), 45, {}, {}, {}};
    // The chosen value is the index of the preset the scripted teacher picks, and none means that
    // the choice is declined. "Урок-игра" matches no preset: with ByChoice a waiting 0 is left
    // unused, while ByButton takes it and fills from the first preset.
    const struct {
        const char* what;
        Lesson form;
        FillAsked asked;
        std::optional<std::size_t> chosen;
        std::deque<Reply> replies;
        std::optional<QString> firstStage;  // nothing: nothing filled
        std::size_t messages;
    } cases[] = {
        {"chosen, a preset of its name", typed("Урок контроля"), FillAsked::ByChoice, {}, {}, QStringLiteral("Контрольная работа"), 0},
        {"chosen, the course has stages", typed("Урок контроля", {own}), FillAsked::ByChoice, {}, {}, std::nullopt, 0},
        {"chosen, no preset of its name", typed("Урок-игра"), FillAsked::ByChoice, 0, {}, std::nullopt, 0},
        {"chosen, no type", typed(""), FillAsked::ByChoice, {}, {}, std::nullopt, 0},
        {"button, the preset chosen", typed("Урок-игра"), FillAsked::ByButton, 0, {}, QStringLiteral("Организационный момент"), 0},
        {"button, no preset chosen", typed("Урок-игра"), FillAsked::ByButton, {}, {}, std::nullopt, 0},
        {"button, stages replaced", typed("Урок контроля", {own}), FillAsked::ByButton, {}, {Reply::Yes}, QStringLiteral("Контрольная работа"), 1},
        {"button, stages kept", typed("Урок контроля", {own}), FillAsked::ByButton, {}, {Reply::No}, std::nullopt, 1},
    };
    for (const auto& example : cases) {
        questions.messages.clear();
        questions.replies = example.replies;
        // Picking a preset is not counted among the messages, so the rows that use it expect 0;
        // the question about replacing stages is counted.
        questions.preset = example.chosen;
        const std::optional<TypeFill> fill = flow.fillByType(example.form, example.asked);
        // Taking the front stage needs a fill with at least one, which both presets written above
        // provide.
        EXPECT_EQ(fill ? std::optional(fill->lesson.stages.front().name) : std::nullopt, example.firstStage) << example.what;
        EXPECT_EQ(questions.messages.size(), example.messages) << example.what;
        if (fill) {
            EXPECT_EQ(fill->lesson.texts, example.form.texts) << example.what << ": the fields stay";
        }
    }
}

TEST_F(Flow, WithoutPresetsTheButtonSaysWhereTheyAreLookedFor)
{
    // No presets file is written in this test, so even a filled lesson type has nothing to match.
    // The one message has to name the file for the teacher to know what to create.
    Lesson form = formLesson();
    form.texts[Meaning::LessonType] = QStringLiteral("Урок-игра");
    EXPECT_FALSE(flow.fillByType(form, FillAsked::ByButton));
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_TRUE(questions.messages.front().text.contains(stagePresetsFile));
}

// A run of maps asks once about the maps there already; kept, none is made, and the summary
// says so; cancelled, nothing is made and nothing is said.
TEST_F(Flow, ARunAsksOnceAboutTheMapsThereAlready)
{
    const TopicMaps topicMaps(QString(), nullptr);
    const std::vector<PlanEntry> chosen{planLesson(QStringLiteral("1"), QStringLiteral("Дроби")),
                                        planLesson(QStringLiteral("2"), QStringLiteral("Проценты"))};
    // Puts an empty file where each lesson's map would go. Just the number is taken from the entry
    // while topic and date stay the form's, so the test relies on the path not depending on those
    // two.
    for (const PlanEntry& entry : chosen) {
        Lesson lesson = formLesson();
        lesson.texts[Meaning::LessonNumber] = entry.number;
        const QString file = lessonMapFile(lesson, settings.outputRoot());
        QDir().mkpath(QFileInfo(file).path());
        QFile(file).open(QIODevice::WriteOnly);
    }
    questions.replies = {Reply::No};
    // Both maps are kept, so the last argument, which would open a finished map, must not be
    // called and fails the test if it is.
    const std::optional<RunOutcome> kept =
        flow.makePlanMaps(formLesson(), chosen, {}, topicMaps, {}, MapWordings(), [](const QString&) { FAIL() << "nothing to open"; });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->kept, 2);
    EXPECT_EQ(kept->made, 0);
    ASSERT_EQ(questions.messages.size(), 2u) << "the question, then the summary";
    EXPECT_TRUE(questions.messages[0].text.contains(u"(2)"));
    EXPECT_EQ(questions.messages[1].text, runSummary(*kept));
    EXPECT_EQ(questions.runsEnded, 1);
    EXPECT_EQ(questions.progress.back(), std::pair(2, 0));

    questions.messages.clear();
    // An empty choice ends before any question: one message for information, and no outcome.
    EXPECT_FALSE(flow.makePlanMaps(formLesson(), {}, {}, topicMaps, {}, MapWordings(), [](const QString&) {}));
    ASSERT_EQ(questions.messages.size(), 1u) << "no lesson chosen";
    EXPECT_EQ(questions.messages.front().kind, TeacherMessage::Kind::Information);

    questions.messages.clear();
    // Cancelling differs from No: there is no outcome and no summary, so the question stays the
    // single message. The count of ended runs is not reset in this test, and the 1 is still that
    // of the first run.
    questions.replies = {Reply::Cancel};
    EXPECT_FALSE(flow.makePlanMaps(formLesson(), chosen, {}, topicMaps, {}, MapWordings(), [](const QString&) {}));
    EXPECT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.runsEnded, 1) << "no run";
}

// The review runs at every pause in typing: what is wrong in the teacher's own words is said once
// for each version of their file.
TEST_F(Flow, WhatIsWrongInTheOwnWordsOfTheReviewIsSaidOnceForEachVersionOfTheFile)
{
    // Three reviews over an unchanged file have to give one message between them, so the flow must
    // remember which version it has already spoken about.
    phrases.write(ownReviewWordsFile, "непонятная строка\r\n");
    for (int review = 0; review < 3; ++review)
        flow.reviewContext(nullptr, {});
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_TRUE(questions.messages.front().text.contains(u"непонятная строка")) << questions.messages.front().text.toStdString();

    // The new version has one good line and one bad. The bad one brings the second message, and
    // the good one must still be taken in.
    phrases.write(ownReviewWordsFile, "рефлексия = подведение итогов\r\nещё одна непонятная\r\n");
    const ReviewContext context = flow.reviewContext(nullptr, {});
    EXPECT_EQ(questions.messages.size(), 2u) << "the file changed";
    ASSERT_TRUE(context.ownWords);
    // The title is longer than the teacher's phrase and begins with a capital, yet it counts as a
    // mention of the reflection stage because words are compared by their stems.
    EXPECT_TRUE(context.ownWords->mentions(wordStems(u"Подведение итогов урока"), ReviewWords::ReflectionStage));
}

}  // namespace
}  // namespace velunor
