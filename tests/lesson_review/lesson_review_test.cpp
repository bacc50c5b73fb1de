/*
 * Feeds reviewLesson() lessons with known faults and compares the findings it returns: their kind,
 * sentence, place and, for spelling, the word's position. Most tests start from completeLesson(),
 * which gives no findings, change a few things in a copy and expect just what those changes bring.
 * What the lesson is held against comes in a ReviewContext: the lesson's length, the plan's
 * lesson, the speller, the school's own columns and the kinds switched off. The sum of minutes,
 * the first grade's lesson length and the settings' keys are checked on their own as well.
 */
#include "lesson_review.h"

#include "complete_lesson.h"
#include "spell_checker.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

namespace velunor {

// GoogleTest finds PrintTo by the argument's namespace, so it has to stand in velunor, before the
// unnamed namespace opens; moved inside, it would be passed over and failed comparisons would no
// longer print readable findings.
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
    // The dictionary is loaded once for the suite and not for each test. The static pointer owns
    // the checker from release() until TearDownTestSuite(); the contexts only borrow it. It may be
    // null, which the first test of a complete lesson reports.
    static void SetUpTestSuite() { speller = SpellChecker::load().release(); }
    static void TearDownTestSuite() { delete std::exchange(speller, nullptr); }

    // Topic and date match completeLesson(), so the plan adds no finding until a test changes one
    // of the two. Each call returns a fresh context that a test may alter.
    ReviewContext context() const { return {45, PlannedLesson{QStringLiteral("Сложение дробей"), QDate(2027, 2, 3)}, speller}; }

    static SpellChecker* speller;
};

SpellChecker* LessonReview::speller = nullptr;

// The course's line and the review add the minutes alike; only the review needs them all.
TEST(StageMinutes, AreAddedUpAndCompleteOnlyWhenEveryStageHasThem)
{
    const auto stage = [](std::optional<int> minutes) { return LessonStage{QStringLiteral("Этап"), minutes, {}, {}, {}}; };
    // The second value says whether every stage has its minutes; the sum is given either way. So 5
    // and 30 with a gap between them give 35 and false, and an empty course gives 0 and true,
    // since no stage lacks them.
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
    // The comparison with the plan looks past quotation marks, capitals and a closing full stop:
    // this topic still counts as the lesson's own.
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
    // StageCell counts from 0: column 0 is the name, 1 the minutes, 2 the teacher's activity, 3
    // the pupils', and the school's own columns begin at 5. The sentences count stages from 1, so
    // «Этап 4» is stage 3 here. The untouched lesson has five stages and 45 minutes; the third
    // takes 20, so 25 there gives 45 - 20 + 25 = 50, which is 5 too many.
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
             // Stage 2 already has «Отвечают на вопросы». Case, a closing full stop and a doubled
             // space do not count as differences, so stages 3 and 5 repeat it; the finding stands
             // at the first of the three and quotes its wording.
             lesson.stages[2].pupilsActivity = QStringLiteral("отвечают на вопросы.");
             lesson.stages[4].pupilsActivity = QStringLiteral("Отвечают  на вопросы");
         },
         {RepeatedActivity,
          sentence("«Деятельность обучающихся» одна и та же в этапах 2, 3 и 5: «Отвечают на вопросы»."),
          StageCell{1, 3}}},
        {"two stages only",
         [](Lesson& lesson, ReviewContext&) {
             // Keeps the first and the last of the five stages. The first takes 2 minutes, so 43
             // for the other keeps the sum at 45 and FewStages the only finding.
             lesson.stages.erase(lesson.stages.begin() + 1, lesson.stages.end() - 1);
             lesson.stages[1].minutes = 43;
         },
         {FewStages, sentence("В ходе урока только 2 этапа: обычно их не меньше трёх."), StageCell{0, 0}}},
        {"a misspelt word in a field",
         [](Lesson& lesson, ReviewContext& context) {
             lesson.texts[Topic] = QStringLiteral("Сложение дропей");
             // The misspelt topic would also differ from the plan's and bring a second finding, so
             // the plan's lesson is taken out. The word starts after «Сложение» and a space, at 8
             // + 1 = 9, and has 6 letters, counted in characters and not in UTF-8 bytes.
             context.planned.reset();
         },
         {Misspelt, sentence("Возможна ошибка в слове «дропей» (поле «Тема»)."), Topic, WordSpan{9, 6}}},
        {"a misspelt word in a stage",
         [](Lesson& lesson, ReviewContext&) { lesson.stages[0].teacherActivity = QStringLiteral("Привецтвует учащихся"); },
         {Misspelt, sentence("Возможна ошибка в слове «Привецтвует» (этап 1, «Деятельность учителя»)."), StageCell{0, 2}, WordSpan{0, 11}}},
        {"a misspelt word in a column of the school's form",
         [](Lesson& lesson, ReviewContext& context) {
             // The order of these columns fixes their numbers: «Формы работы» is 5 and «Виды
             // контроля» is 6, where the finding points.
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
    // This is the sixth stage, and four gaps remain in it: the name, the minutes, the teacher's
    // activity and the pupils'. The first five stages have nothing in the school's column, and
    // that is no gap.
    lesson.stages.emplace_back().ownTexts[QStringLiteral("Формы работы")] = QStringLiteral("Работа в парах");
    ReviewContext held = context();
    held.schoolColumns = {QStringLiteral("Формы работы")};
    const std::vector<Finding> found = reviewLesson(lesson, held);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].sentence, u"Этап 6: нет названия.");
    // The text stays in ownTexts; only the context stops naming its column, and with that the
    // stage counts as empty and gives one finding in place of four.
    held.schoolColumns.clear();
    EXPECT_EQ(reviewLesson(lesson, held), (std::vector<Finding>{{FindingKind::StageGap, QStringLiteral("Этап 6 пуст."), StageCell{5, 0}}}))
        << "with the built-in map, the school's column is no part of the stage";
}

// A methodist's kinds: each planted fault gives its findings, and nothing with its kind's key
// switched off in the settings; each clean counterpart, written as teachers write it, gives none.
TEST_F(LessonReview, EachContentFaultGivesItsFindingAndItsCleanCounterpartNone)
{
    using enum FindingKind;
    struct Case {
        const char* lesson;
        std::function<void(Lesson&)> plant;
        std::vector<Finding> findings;
    };
    const auto sentence = [](const char* text) { return QString::fromUtf8(text); };
    const auto text = [](Meaning meaning, const char* value) {
        return [meaning, value](Lesson& lesson) { lesson.texts[meaning] = QString::fromUtf8(value); };
    };
    const auto stageName = [](int stage, const char* name) {
        return [stage, name](Lesson& lesson) { lesson.stages[std::size_t(stage)].name = QString::fromUtf8(name); };
    };
    // The list is captured by value because the returned function is called after this call has
    // ended. Stages not listed keep the text of completeLesson().
    const auto pupils = [](std::vector<std::pair<int, const char*>> activities) {
        return [activities](Lesson& lesson) {
            for (const auto& [stage, activity] : activities)
                lesson.stages[std::size_t(stage)].pupilsActivity = QString::fromUtf8(activity);
        };
    };
    const QString uncheckable = sentence("Цель урока не проверяема: назовите, что сделают обучающиеся (например, "
                                         "«найдут…», «объяснят…»), и термины темы.");
    const QString noMotivation = sentence("Урок начинается не с мотивации (самоопределения) к учебной деятельности: "
                                          "добавьте этот этап в начало.");
    const QString noReflection = sentence("Урок кончается без рефлексии учебной деятельности: добавьте этот этап в конец.");
    // The passive cases rest on the third stage, which is passive in completeLesson() already:
    // with stages 1 and 2 planted, 3 of 5 are most of the lesson; with stage 1 alone, 2 of 5 are
    // not. A stage where the pupils also answer or compare does not count as passive.
    const Case cases[] = {
        {"an aim of the teacher's intent", text(Aim, "Изучить тему урока"), {{UncheckableAim, uncheckable, Aim}}},
        {"an aim to acquaint", text(Aim, "Познакомить с новым материалом"), {{UncheckableAim, uncheckable, Aim}}},
        {"an aim to develop interest", text(Aim, "Развивать интерес к предмету"), {{UncheckableAim, uncheckable, Aim}}},
        {"an aim of the pupils' actions", text(Aim, "Научить сравнивать и складывать"), {}},
        {"an aim in the topic's terms", text(Aim, "Ввести правило сложения дробей"), {}},
        {"an aim as the review advises it", text(Aim, "Обучающиеся найдут ошибку в примере и объяснят её"), {}},
        {"a result to know",
         text(PlannedSubjectResults, "Знать правило сложения дробей"),
         {{ResultNotAction,
           sentence("В поле «Результаты предметные» результат не наблюдаем: «Знать правило сложения дробей». Напишите, "
                    "что обучающиеся сделают (называют, объясняют, решают, сравнивают…)."),
           PlannedSubjectResults}}},
        {"a result to understand",
         text(PlannedPersonalResults, "понимать значение математики"),
         {{ResultNotAction,
           sentence("В поле «Результаты личностные» результат не наблюдаем: «понимать значение математики». Напишите, "
                    "что обучающиеся сделают (называют, объясняют, решают, сравнивают…)."),
           PlannedPersonalResults}}},
        {"a result to know and its action", text(PlannedSubjectResults, "Знать правило и применять его в задачах"), {}},
        {"an observable result", text(PlannedSubjectResults, "Складывают дроби с одинаковыми знаменателями"), {}},
        {"an organisational moment first", stageName(0, "Организационный момент"),
         {{MissingStage, noMotivation, StageCell{0, 0}}}},
        {"a summing up last", stageName(4, "Подведение итогов урока"), {{MissingStage, noReflection, StageCell{4, 0}}}},
        {"neither", [](Lesson& lesson) {
             lesson.stages[0].name = QStringLiteral("Организационный этап");
             lesson.stages[4].name = QStringLiteral("Итог урока");
         },
         {{MissingStage, noMotivation, StageCell{0, 0}}, {MissingStage, noReflection, StageCell{4, 0}}}},
        {"motivation second, reflection before the homework", [](Lesson& lesson) {
             // Motivation may come second, after an organisational moment, and reflection may be
             // followed by the homework. The wanted word may also stand within a longer name, as
             // in the second stage here.
             lesson.stages[0].name = QStringLiteral("Организационный момент");
             lesson.stages[1].name = QStringLiteral("Мотивация к учебной деятельности, актуализация знаний");
             lesson.stages[3].name = QStringLiteral("Рефлексия");
             lesson.stages[4].name = QStringLiteral("Домашнее задание");
         },
         {}},
        {"self-determination first", stageName(0, "Самоопределение к деятельности"), {}},
        {"pupils who listen, look and write down in most stages",
         pupils({{0, "Слушают учителя"}, {1, "Смотрят презентацию"}}),
         {{PassivePupils,
           sentence("Обучающиеся в большинстве этапов только слушают, смотрят или записывают (этапы 1, 2 и 3): дайте им "
                    "действовать самим."),
           StageCell{0, 3}}}},
        {"pupils who listen in two stages of five", pupils({{0, "Слушают учителя"}}), {}},
        {"pupils who listen and answer", pupils({{0, "Слушают учителя и отвечают"}, {1, "Смотрят и сравнивают"}}), {}},
        {"no diagnostics and no stage of control", text(Diagnostics, ""),
         {{EmptyField, sentence("Не заполнено поле «Диагностика результатов урока»."), Diagnostics},
          {UncheckedResults,
           sentence("Результаты урока ничем не проверяются: заполните «Диагностика результатов урока» или добавьте "
                    "этап контроля или самопроверки."),
           Diagnostics}}},
        {"no diagnostics, a stage of self-check", [](Lesson& lesson) {
             lesson.texts[Diagnostics].clear();
             // A stage of self-check makes up for the empty diagnostics field, so UncheckedResults
             // is not raised; the field itself is still reported as empty.
             lesson.stages[3].name = QStringLiteral("Самопроверка по эталону");
         },
         {{EmptyField, sentence("Не заполнено поле «Диагностика результатов урока»."), Diagnostics}}},
        {"a second grade without a pause", text(Class, "2Б"),
         {{NoDynamicPause,
           sentence("В уроке 2 класса нет динамической паузы (физкультминутки): добавьте её в середину урока."),
           StageCell{2, 0}}}},
        {"a second grade with a physical exercise minute", [](Lesson& lesson) {
             lesson.texts[Class] = QStringLiteral("2Б");
             // A pause named in a stage's text is enough, with no stage of its own needed. The
             // grade is read from the class: 2Б asks for a pause, 5Б in the next case does not.
             lesson.stages[2].teacherActivity = QStringLiteral("Объясняет правило, проводит физкультминутку");
         },
         {}},
        {"a fifth grade without a pause", text(Class, "5Б"), {}},
        {"communicative actions of individual work", [](Lesson& lesson) {
             // The stage has its communicative actions, column 4, already; only the pupils' work
             // is changed. Working alone brings the finding, and work in pairs named in the same
             // text, as in the next case, takes it away.
             lesson.stages[3].pupilsActivity = QStringLiteral("Решают задачи самостоятельно");
         },
         {{LoneCommunication,
           sentence("Этап 4 «Закрепление»: коммуникативные УУД при индивидуальной работе — их формирует работа в паре "
                    "или группе."),
           StageCell{3, 4}}}},
        {"individual work, then in pairs", [](Lesson& lesson) {
             lesson.stages[3].pupilsActivity = QStringLiteral("Решают задачи самостоятельно, затем проверяют в парах");
         },
         {}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.lesson);
        Lesson lesson = completeLesson();
        example.plant(lesson);
        EXPECT_EQ(reviewLesson(lesson, context()), example.findings);
        for (const Finding& finding : example.findings) {
            // Links the finding's kind to its settings key; every kind planted here has its entry
            // in findingKinds().
            const auto kind = std::find_if(findingKinds().begin(), findingKinds().end(),
                                           [&finding](const FindingKindEntry& entry) { return entry.kind == finding.kind; });
            ReviewContext withoutKind = context();
            withoutKind.kindsOff = {kind->key.toString()};
            // Only the kind switched off must be gone. Others may stay: with UncheckedResults off,
            // the empty diagnostics field is still found.
            for (const Finding& left : reviewLesson(lesson, withoutKind))
                EXPECT_NE(left.kind, finding.kind) << "switched off as «" << kind->key.toString().toStdString() << "»";
        }
    }
}

// The first grade's stepped lessons: 35 minutes until the winter holidays, 40 from January; the
// settings' length for the others and for a lesson without a date.
TEST(LessonLength, StepsInTheFirstGradeByMonth)
{
    // The grade is the whole number before the letter, so 11А is not taken for a first grade, and
    // the space in «1 В» makes no difference. December gives 35 and January 40; without a date the
    // month is unknown and the 45 passed in stands.
    const struct {
        const char* className;
        QDate date;
        int minutes;
    } cases[] = {
        {"1А", QDate(2026, 9, 1), 35},  {"1Б", QDate(2026, 12, 28), 35}, {"1 В", QDate(2027, 1, 11), 40},
        {"1А", QDate(2027, 5, 25), 40}, {"2А", QDate(2026, 9, 1), 45},   {"11А", QDate(2026, 9, 1), 45},
        {"1А", QDate(), 45},
    };
    for (const auto& example : cases) {
        Lesson lesson{example.date, {{Meaning::Class, QString::fromUtf8(example.className)}}, {}};
        EXPECT_EQ(lessonLengthFor(lesson, 45), example.minutes) << example.className << ' ' << example.date.toString().toStdString();
    }
}

TEST_F(LessonReview, AFirstGradesCourseIsHeldAgainstItsMonthsLength)
{
    Lesson lesson = completeLesson();
    lesson.texts[Class] = QStringLiteral("1А");
    lesson.stages[2].teacherActivity = QStringLiteral("Объясняет правило, проводит динамическую паузу");
    ReviewContext held = context();
    // The October date below is not the plan's, so the plan's lesson is taken out to keep
    // NotAsPlanned from joining the finding about minutes.
    held.planned.reset();
    lesson.date = QDate(2026, 10, 5);
    // The context still says 45 minutes, but a first grade in October has 35, so the course is 45
    // - 35 = 10 over.
    EXPECT_EQ(reviewLesson(lesson, held),
              (std::vector<Finding>{{FindingKind::MinutesTotal,
                                     QStringLiteral("Этапы занимают 45 мин, а урок длится 35 мин: лишних 10 мин."),
                                     StageCell{0, 1}}}));
    lesson.date = QDate(2027, 2, 3);
    // Down from 20, so the course takes 45 - 5 = 40 minutes, the first grade's length from
    // January.
    lesson.stages[2].minutes = 15;
    EXPECT_EQ(reviewLesson(lesson, held), std::vector<Finding>()) << "40 minutes from January";
}

// Each kind has a key of its own in the settings file.
TEST(FindingKinds, HaveKeysOfTheirOwn)
{
    // A set drops repeats, so equal sizes mean that no key occurs twice. Kinds are switched off by
    // key, and a shared key would silence two kinds at once.
    QStringList keys;
    for (const FindingKindEntry& entry : findingKinds())
        keys.append(entry.key.toString());
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size()) << keys.join(u' ').toStdString();
}

TEST_F(LessonReview, KindsSwitchedOffGiveNothingAndTheOthersStay)
{
    Lesson lesson = completeLesson();
    // This topic is both misspelt and unlike the plan's, so two kinds have to be switched off
    // before the empty homework field is the only finding left.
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
    // The faults are planted out of the form's order. An organisational moment with no motivation
    // after it is reported at the first stage's name, and the cleared name of the fourth stage at
    // its own cell.
    lesson.stages[0].name = QStringLiteral("Организационный момент");
    std::vector<FindingPlace> places;
    for (const Finding& finding : reviewLesson(lesson, {45, std::nullopt, nullptr}))
        places.push_back(finding.place);
    // Fields come before the course, and stages follow by number. Within stage 1 the missing
    // activity, in column 3, stands before the missing motivation, placed at column 0: the order
    // goes by stage and not by column.
    EXPECT_EQ(places, (std::vector<FindingPlace>{Topic, Aim, Homework, StageCell{0, 3}, StageCell{0, 0}, StageCell{3, 0}}))
        << "the aim's and the course's own kinds among the others, where the teacher reads them";
}

}  // namespace
}  // namespace velunor
