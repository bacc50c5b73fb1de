#include "lesson_review.h"

#include "complete_lesson.h"
#include "spell_checker.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace velunor {

void PrintTo(const Finding& finding, std::ostream* out)
{
    *out << int(finding.kind) << " «" << finding.sentence.toStdString() << "» at ";
    if (const auto* field = std::get_if<Meaning>(&finding.place))
        *out << "field " << int(*field);
    else
        *out << "stage " << std::get<StageCell>(finding.place).stage << ", column " << std::get<StageCell>(finding.place).column;
    if (finding.word)
        *out << ", word at " << finding.word->start << " of " << finding.word->length;
}

namespace {

using enum Meaning;
using testing::completeLesson;

class LessonReview : public ::testing::Test {
protected:
    static void SetUpTestSuite() { speller = SpellChecker::load().release(); }
    static void TearDownTestSuite() { delete std::exchange(speller, nullptr); }

    ReviewContext context() const { return {45, PlannedLesson{QStringLiteral("Сложение дробей"), QDate(2027, 2, 3)}, speller}; }

    static SpellChecker* speller;
};

SpellChecker* LessonReview::speller = nullptr;

// The course's line and the review add the minutes alike; only the review needs them all.
TEST(StageMinutes, AreAddedUpAndCompleteOnlyWhenEveryStageHasThem)
{
    const auto stage = [](std::optional<int> minutes) { return LessonStage{QStringLiteral("Этап"), minutes, {}, {}, {}}; };
    const struct {
        const char* what;
        std::vector<LessonStage> stages;
        StageMinutes minutes;
    } cases[] = {
        {"no stages", {}, {0, true}},
        {"every stage timed", {stage(5), stage(40)}, {45, true}},
        {"a stage without minutes", {stage(5), stage(std::nullopt), stage(30)}, {35, false}},
        {"none timed", {stage(std::nullopt)}, {0, false}},
    };
    for (const auto& example : cases)
        EXPECT_EQ(stageMinutes(example.stages), example.minutes) << example.what;
}

TEST_F(LessonReview, ACompleteLessonGivesNothing)
{
    ASSERT_NE(speller, nullptr) << "the Russian dictionary is installed with the program";
    ReviewContext asPlanned = context();
    asPlanned.planned->topic = QStringLiteral("«сложение дробей».");
    EXPECT_EQ(reviewLesson(completeLesson(), asPlanned), std::vector<Finding>());
    EXPECT_EQ(reviewLesson(completeLesson(), {45, std::nullopt, nullptr}), std::vector<Finding>())
        << "no plan lesson, no speller";
}

// Each lesson has one fault planted, and gives that finding alone.
TEST_F(LessonReview, EachPlantedFaultGivesItsFinding)
{
    struct Case {
        const char* fault;
        std::function<void(Lesson&, ReviewContext&)> plant;
        Finding finding;
    };
    const auto text = [](Meaning meaning, const char* value) {
        return [meaning, value](Lesson& lesson, ReviewContext&) { lesson.texts[meaning] = QString::fromUtf8(value); };
    };
    const auto sentence = [](const char* text) { return QString::fromUtf8(text); };
    using enum FindingKind;
    const Case cases[] = {
        {"an empty topic", text(Topic, "  "), {EmptyField, sentence("Не заполнено поле «Тема»."), Topic}},
        {"a field not set at all", [](Lesson& lesson, ReviewContext&) { lesson.texts.erase(Homework); },
         {EmptyField, sentence("Не заполнено поле «Домашнее задание»."), Homework}},
        {"a caption left in its field", text(PersonalActions, "Личностные"),
         {CaptionOnly, sentence("В поле «УУД личностные» только его подпись: «Личностные»."), PersonalActions}},
        {"a caption with its colon", text(DevelopmentTask, "Способствовать развитию:"),
         {CaptionOnly, sentence("В поле «Способствовать развитию» только его подпись: «Способствовать развитию:»."),
          DevelopmentTask}},
        {"the class's own name", text(Class, "класс"),
         {CaptionOnly, sentence("В поле «Класс» только его подпись: «класс»."), Class}},
        {"a label with nothing after it", text(Aim, "Научить складывать дроби.\nЗадачи: "),
         {CaptionOnly, sentence("В поле «Цель урока» после «Задачи:» ничего нет."), Aim}},
        {"minutes over the lesson", [](Lesson& lesson, ReviewContext&) { lesson.stages[2].minutes = 25; },
         {MinutesTotal, sentence("Этапы занимают 50 мин, а урок длится 45 мин: лишних 5 мин."), StageCell{0, 1}}},
        {"a longer lesson", [](Lesson&, ReviewContext& context) { context.lessonLength = 90; },
         {MinutesTotal, sentence("Этапы занимают 45 мин, а урок длится 90 мин: не хватает 45 мин."), StageCell{0, 1}}},
        {"a stage without minutes", [](Lesson& lesson, ReviewContext&) { lesson.stages[1].minutes.reset(); },
         {StageGap, sentence("Этап 2 «Актуализация знаний»: не указано время."), StageCell{1, 1}}},
        {"a stage without the pupils' activity", [](Lesson& lesson, ReviewContext&) { lesson.stages[3].pupilsActivity = {}; },
         {StageGap, sentence("Этап 4 «Закрепление»: нет деятельности обучающихся."), StageCell{3, 3}}},
        {"a stage without the teacher's activity", [](Lesson& lesson, ReviewContext&) { lesson.stages[0].teacherActivity = QStringLiteral("\n"); },
         {StageGap, sentence("Этап 1 «Мотивация (самоопределение) к учебной деятельности»: нет деятельности учителя."), StageCell{0, 2}}},
        {"a stage without a name", [](Lesson& lesson, ReviewContext&) { lesson.stages[2].name = {}; },
         {StageGap, sentence("Этап 3: нет названия."), StageCell{2, 0}}},
        {"an empty stage", [](Lesson& lesson, ReviewContext&) { lesson.stages.emplace_back(); },
         {StageGap, sentence("Этап 6 пуст."), StageCell{5, 0}}},
        {"the same pupils' activity in three stages",
         [](Lesson& lesson, ReviewContext&) {
             lesson.stages[2].pupilsActivity = QStringLiteral("отвечают на вопросы.");
             lesson.stages[4].pupilsActivity = QStringLiteral("Отвечают  на вопросы");
         },
         {RepeatedActivity,
          sentence("«Деятельность обучающихся» одна и та же в этапах 2, 3 и 5: «Отвечают на вопросы»."),
          StageCell{1, 3}}},
        {"two stages only",
         [](Lesson& lesson, ReviewContext&) {
             lesson.stages.erase(lesson.stages.begin() + 1, lesson.stages.end() - 1);
             lesson.stages[1].minutes = 43;
         },
         {FewStages, sentence("В ходе урока только 2 этапа: обычно их не меньше трёх."), StageCell{0, 0}}},
        {"a misspelt word in a field",
         [](Lesson& lesson, ReviewContext& context) {
             lesson.texts[Topic] = QStringLiteral("Сложение дропей");
             context.planned.reset();
         },
         {Misspelt, sentence("Возможна ошибка в слове «дропей» (поле «Тема»)."), Topic, WordSpan{9, 6}}},
        {"a misspelt word in a stage",
         [](Lesson& lesson, ReviewContext&) { lesson.stages[0].teacherActivity = QStringLiteral("Привецтвует учащихся"); },
         {Misspelt, sentence("Возможна ошибка в слове «Привецтвует» (этап 1, «Деятельность учителя»)."), StageCell{0, 2}, WordSpan{0, 11}}},
        {"a misspelt word in a column of the school's form",
         [](Lesson& lesson, ReviewContext& context) {
             context.schoolColumns = {QStringLiteral("Формы работы"), QStringLiteral("Виды контроля")};
             lesson.stages[1].ownTexts[QStringLiteral("Виды контроля")] = QStringLiteral("Устный апрос");
         },
         {Misspelt, sentence("Возможна ошибка в слове «апрос» (этап 2, «Виды контроля»)."), StageCell{1, 6}, WordSpan{7, 5}}},
        {"a topic not the plan's",
         [](Lesson&, ReviewContext& context) { context.planned->topic = QStringLiteral("Вычитание дробей"); },
         {NotAsPlanned, sentence("Тема не та, что в КТП: «Вычитание дробей»."), Topic}},
        {"a date not the plan's", [](Lesson& lesson, ReviewContext&) { lesson.date = QDate(2027, 2, 4); },
         {NotAsPlanned,
          sentence("Дата не та, что в КТП: ") + QLocale().toString(QDate(2027, 2, 3), QLocale::ShortFormat) + u'.', Date}},
    };
    for (const Case& planted : cases) {
        Lesson lesson = completeLesson();
        ReviewContext held = context();
        planted.plant(lesson, held);
        EXPECT_EQ(reviewLesson(lesson, held), std::vector<Finding>{planted.finding}) << planted.fault;
    }
}

// A stage with text only in a column of the school's form is not empty: what it lacks is named.
TEST_F(LessonReview, AStageWithTextOnlyInASchoolsColumnIsNotEmpty)
{
    Lesson lesson = completeLesson();
    lesson.stages.emplace_back().ownTexts[QStringLiteral("Формы работы")] = QStringLiteral("Работа в парах");
    ReviewContext held = context();
    held.schoolColumns = {QStringLiteral("Формы работы")};
    const std::vector<Finding> found = reviewLesson(lesson, held);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].sentence, u"Этап 6: нет названия.");
    held.schoolColumns.clear();
    EXPECT_EQ(reviewLesson(lesson, held), (std::vector<Finding>{{FindingKind::StageGap, QStringLiteral("Этап 6 пуст."), StageCell{5, 0}}}))
        << "with the built-in map, the school's column is no part of the stage";
}

TEST_F(LessonReview, KindsSwitchedOffGiveNothingAndTheOthersStay)
{
    Lesson lesson = completeLesson();
    lesson.texts[Topic] = QStringLiteral("Сложение дропей");
    lesson.texts[Homework].clear();
    ReviewContext held = context();
    held.kindsOff = {QStringLiteral("spelling"), QStringLiteral("plan")};
    const std::vector<Finding> findings = reviewLesson(lesson, held);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings.front().kind, FindingKind::EmptyField);
}

TEST_F(LessonReview, FindingsComeInTheOrderOfTheForm)
{
    Lesson lesson = completeLesson();
    lesson.texts[Homework].clear();
    lesson.texts[Topic].clear();
    lesson.texts[Aim] = QStringLiteral("Изучить тему");
    lesson.stages[3].name.clear();
    lesson.stages[0].pupilsActivity.clear();
    lesson.stages[0].name = QStringLiteral("Организационный момент");
    std::vector<FindingPlace> places;
    for (const Finding& finding : reviewLesson(lesson, {45, std::nullopt, nullptr}))
        places.push_back(finding.place);
    EXPECT_EQ(places, (std::vector<FindingPlace>{Topic, Aim, Homework, StageCell{0, 3}, StageCell{0, 0}, StageCell{3, 0}}))
        << "the aim's and the course's own kinds among the others, where the teacher reads them";
}

}  // namespace
}  // namespace velunor
