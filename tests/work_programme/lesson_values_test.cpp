/*
 * Checks which values a work programme yields for one lesson of a year plan. The fixture writes a
 * programme to a temporary file and reads it; a test then either opens the same file as a plan or
 * builds a small plan in code. The lookup takes the programme, the plan and the index of an entry,
 * and returns the lesson's place (grade, section and the way the section was found) together with
 * a map of values, each with its text and source. A value that cannot be told is absent from the
 * map, not empty.
 */
#include "lesson_values.h"
#include "programme_fixture.h"
#include "word_application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The number is kept as text. An empty grade stands for a plan that names none.
PlanEntry lesson(int number, const QString& topic, const QString& grade = {})
{
    return {PlanEntry::Kind::Lesson, QString::number(number), std::nullopt, topic, grade};
}

// The title takes the position a lesson's topic has, and the number and grade stay empty.
PlanEntry section(const QString& title)
{
    return {PlanEntry::Kind::Section, {}, std::nullopt, title};
}

// The registration is declared first, so it is in place before the programme is written and read,
// and is released after the other members are gone.
class ProgrammeLessons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is kept because the tests open this same file a second time, as a plan.
        path = folder.filePath(QStringLiteral("programme.docx"));
        ASSERT_TRUE(testing::writeDocx(path, testing::constructorProgramme()));
        programme = readWorkProgramme(path);
    }

    // The lesson of the plan read from the programme's own lesson tables, by its grade and number.
    std::size_t indexOf(const YearPlan& plan, const char* grade, const char* number) const
    {
        // The index counts section rows too, since it addresses the plan's whole list of entries.
        // The grade is needed because numbers repeat between grades: both 5 and 6 have a lesson 2.
        for (std::size_t at = 0; at < plan.entries.size(); ++at) {
            const PlanEntry& entry = plan.entries[at];
            if (entry.kind == PlanEntry::Kind::Lesson && entry.grade == QString::fromLatin1(grade) && entry.number == QString::fromLatin1(number))
                return at;
        }
        ADD_FAILURE() << "no lesson " << number << " of grade " << grade;
        // The failure is already recorded; index 0 only lets the calling test go on to its end.
        return 0;
    }

    const ScopedServerRegistration word = registerWordApplication({});
    QTemporaryDir folder;
    QString path;
    WorkProgramme programme;
};

// Grade and number are plain digits and compared as Latin-1; the Cyrillic texts are UTF-16. The
// first subject result shows the ordering by topic, not just the choice of section.
struct PlaceCase {
    const char* grade;
    const char* number;
    const char16_t* section;
    SectionFound found;
    const char16_t* firstSubjectResult;
    const char16_t* source;
};

// The programme's own plan: its lessons' sections by the thematic hours (4 and 4 for 8 lessons),
// each lesson's subject results those of its grade and section, those naming its topic first.
TEST_F(ProgrammeLessons, EachLessonGetsTheResultsOfItsGradeAndSection)
{
    const YearPlan plan = openYearPlan(path);
    // With 4 and 4 hours, lessons 1 to 4 of grade 5 fall into the first section and 5 to 8 into
    // "Дроби", so lesson 4 tests the last place before the border. Lessons 2 and 4 share a section
    // but start with different results, as do 6 and 7, because their topics differ. In grade 6 the
    // section is found by word stems instead.
    const PlaceCase cases[] = {
        {"5", "2", u"Натуральные числа и нуль", SectionFound::Hours, u"выполнять сложение и вычитание натуральных чисел",
         u"Из рабочей программы: предметные результаты, 5 класс, раздел «Натуральные числа и нуль»"},
        {"5", "4", u"Натуральные числа и нуль", SectionFound::Hours, u"сравнивать натуральные числа",
         u"Из рабочей программы: предметные результаты, 5 класс, раздел «Натуральные числа и нуль»"},
        {"5", "6", u"Дроби", SectionFound::Hours, u"сравнивать и упорядочивать дроби",
         u"Из рабочей программы: предметные результаты, 5 класс, раздел «Дроби»"},
        {"5", "7", u"Дроби", SectionFound::Hours, u"выполнять сложение и вычитание дробей",
         u"Из рабочей программы: предметные результаты, 5 класс, раздел «Дроби»"},
        {"6", "2", u"Положительные и отрицательные числа", SectionFound::Stems, u"находить модуль числа",
         u"Из рабочей программы: предметные результаты, 6 класс, раздел «Положительные и отрицательные числа»"},
    };
    for (const PlaceCase& given : cases) {
        const LessonValues values = lessonValues(programme, plan, indexOf(plan, given.grade, given.number));
        EXPECT_EQ(values.place.grade, QString::fromLatin1(given.grade));
        EXPECT_EQ(values.place.section, QString::fromUtf16(given.section)) << given.grade << "/" << given.number;
        EXPECT_EQ(values.place.found, given.found) << given.grade << "/" << given.number;
        // Stops before the lookup below, which would throw for a missing key.
        ASSERT_TRUE(values.values.contains(Meaning::PlannedSubjectResults));
        const ProgrammeValue& results = values.values.at(Meaning::PlannedSubjectResults);
        // Asking for item 0 with a default gives an empty string for an empty list, so the check
        // fails with a message instead of reading past the end.
        EXPECT_EQ(results.items.value(0), QString::fromUtf16(given.firstSubjectResult)) << given.grade << "/" << given.number;
        EXPECT_EQ(results.source, QString::fromUtf16(given.source));
    }
}

TEST_F(ProgrammeLessons, LessonsOfDifferentSectionsGetDifferentResults)
{
    const YearPlan plan = openYearPlan(path);
    const auto subjectResults = [&](const char* number) {
        return lessonValues(programme, plan, indexOf(plan, "5", number)).values.at(Meaning::PlannedSubjectResults).text;
    };
    // Lesson 1 opens the first section and lesson 5 the second, by the hours.
    EXPECT_NE(subjectResults("1"), subjectResults("5"));
    // The text holds the items one to a line, in their order by topic.
    EXPECT_EQ(subjectResults("5"), QStringLiteral("сравнивать и упорядочивать дроби\nвыполнять сложение и вычитание дробей"));
}

TEST_F(ProgrammeLessons, TheSectionsActivitiesResourcesAndConceptsCome)
{
    const YearPlan plan = openYearPlan(path);
    // Lesson 6 lies in "Дроби" by the hours. Its values come from different parts of the
    // programme, which the sources tell apart: activities from the thematic planning, concepts
    // from the content.
    const LessonValues values = lessonValues(programme, plan, indexOf(plan, "5", "6"));
    EXPECT_EQ(values.values.at(Meaning::LearnersActivities).text, QStringLiteral("Сравнивать и складывать дроби"));
    EXPECT_EQ(values.values.at(Meaning::LearnersActivities).source,
              QStringLiteral("Из рабочей программы: тематическое планирование, 5 класс, раздел «Дроби»"));
    EXPECT_EQ(values.values.at(Meaning::MaterialsSet).text, QStringLiteral("Библиотека ЦОК 2"));
    // "Сравнение дробей" names the content's "Сравнение дробей" first, then those beside it.
    EXPECT_EQ(values.values.at(Meaning::BasicConcepts).items.value(0), QStringLiteral("Сравнение дробей"));
    EXPECT_EQ(values.values.at(Meaning::BasicConcepts).items.size(), 4);
    EXPECT_EQ(values.values.at(Meaning::BasicConcepts).source, QStringLiteral("Из рабочей программы: содержание, 5 класс, раздел «Дроби»"));
}

TEST_F(ProgrammeLessons, TheTypeComesFromTheTopicsWording)
{
    struct Case {
        const char16_t* topic;
        const char16_t* type;  // none: the plan tells none
    };
    // A topic may name a section as well as a kind of work, as "Зачёт по дробям" does; the kind of
    // work still decides the type. Review and generalisation are told apart: "Повторение" gives
    // reflection, "Обобщение" and "Итоговый урок" the general methodological type.
    const Case cases[] = {
        {u"Контрольная работа № 1", u"Урок развивающего контроля"},
        {u"Проверочная работа по теме «Дроби»", u"Урок развивающего контроля"},
        {u"Зачёт по дробям", u"Урок развивающего контроля"},
        {u"Практическая работа «Построение углов»", u"Урок комплексного применения знаний и умений"},
        {u"Лабораторная работа № 2", u"Урок комплексного применения знаний и умений"},
        {u"Повторение", u"Урок рефлексии"},
        {u"Обобщение знаний о дробях", u"Урок общеметодологической направленности"},
        {u"Итоговый урок", u"Урок общеметодологической направленности"},
        {u"Сравнение дробей", nullptr},
    };
    for (const Case& given : cases) {
        // A plan of one lesson, so the index is 0 and nothing but the topic differs between the
        // cases.
        const YearPlan plan{{}, {lesson(1, QString::fromUtf16(given.topic), QStringLiteral("5"))}};
        const LessonValues values = lessonValues(programme, plan, 0);
        const auto type = values.values.find(Meaning::LessonType);
        if (given.type) {
            ASSERT_NE(type, values.values.end()) << QString::fromUtf16(given.topic).toStdString();
            EXPECT_EQ(type->second.text, QString::fromUtf16(given.type));
        } else {
            // A topic with no telling word leaves the type out of the map altogether.
            EXPECT_EQ(type, values.values.end()) << QString::fromUtf16(given.topic).toStdString();
        }
    }
}

// A lesson counted under the plan's "Контрольные работы" or "Практические работы" is of that kind
// whatever its topic says; a type in the plan's own column leaves the type to it.
TEST_F(ProgrammeLessons, TheTypeComesFromTheWorksThePlanCountsTheLessonUnder)
{
    struct Case {
        const char16_t* countedUnder;
        const char16_t* type;
    };
    const Case cases[] = {
        {u"Контрольные работы", u"Урок развивающего контроля"},
        {u"Практические работы", u"Урок комплексного применения знаний и умений"},
    };
    for (const Case& given : cases) {
        // The topic "Дроби" names no kind of work, so the type can come only from the column set
        // on the next line.
        PlanEntry counted = lesson(1, QStringLiteral("Дроби"), QStringLiteral("5"));
        counted.countedUnder = {QString::fromUtf16(given.countedUnder)};
        const LessonValues values = lessonValues(programme, YearPlan{{}, {counted}}, 0);
        ASSERT_TRUE(values.values.contains(Meaning::LessonType)) << QString::fromUtf16(given.countedUnder).toStdString();
        EXPECT_EQ(values.values.at(Meaning::LessonType).text, QString::fromUtf16(given.type));
        // The source names the plan's column rather than the programme, so that the origin of the
        // type can be followed.
        EXPECT_EQ(values.values.at(Meaning::LessonType).source, QStringLiteral("Из КТП: урок в столбце «%1»").arg(QString::fromUtf16(given.countedUnder)));
    }
    // By its wording this topic would give "Урок развивающего контроля", as in the test above. The
    // plan's own text for the type must suppress that, so the map holds no type at all.
    PlanEntry typed = lesson(1, QStringLiteral("Контрольная работа"), QStringLiteral("5"));
    typed.texts[Meaning::LessonType] = QStringLiteral("Урок-практикум");
    EXPECT_FALSE(lessonValues(programme, YearPlan{{}, {typed}}, 0).values.contains(Meaning::LessonType));
}

// The programme's own plan counts a lesson under "Практические работы" below its hours.
TEST_F(ProgrammeLessons, ThePlansCountOfWorksIsRead)
{
    const YearPlan plan = openYearPlan(path);
    EXPECT_EQ(plan.entries[indexOf(plan, "5", "3")].countedUnder, QStringList{QStringLiteral("Практические работы")});
    // Lesson 2 is the counterpart: a lesson without such a count must get an empty list.
    EXPECT_TRUE(plan.entries[indexOf(plan, "5", "2")].countedUnder.isEmpty());
    EXPECT_EQ(lessonValues(programme, plan, indexOf(plan, "5", "3")).values.at(Meaning::LessonType).text,
              QStringLiteral("Урок комплексного применения знаний и умений"));
}

// The plan's own section rows tell the section, periods of the year ("II четверть") are none.
TEST_F(ProgrammeLessons, ThePlansSectionRowsTellTheSection)
{
    // Of the first row only "Дроби" is to remain, without the leading number and the hours. The
    // quarter stands nearer to the lesson and must be passed over, not taken for its section.
    const YearPlan plan{{}, {section(QStringLiteral("Раздел 2. Дроби (4 ч)")), section(QStringLiteral("II четверть")),
                             lesson(1, QStringLiteral("Решение задач"), QStringLiteral("5"))}};
    // The lesson is the third entry, after the two section rows.
    const LessonValues values = lessonValues(programme, plan, 2);
    EXPECT_EQ(values.place.section, QStringLiteral("Дроби"));
    EXPECT_EQ(values.place.found, SectionFound::PlanSection);
    EXPECT_EQ(values.values.at(Meaning::PlannedSubjectResults).items.value(0), QStringLiteral("сравнивать и упорядочивать дроби"));
}

// Hours that do not match the lessons count nothing: the section is the one the topic names.
TEST_F(ProgrammeLessons, HoursThatDoNotMatchTheLessonsLeaveTheStems)
{
    YearPlan plan;
    // Nine lessons stand against the 4 + 4 = 8 hours of the programme. By hours lesson 2 would
    // belong to the first section, while its topic names "Дроби", so the result shows which way
    // was taken.
    for (int number = 1; number <= 9; ++number)
        plan.entries.push_back(lesson(number, number == 2 ? QStringLiteral("Дроби в жизни") : QStringLiteral("Урок"), QStringLiteral("5")));
    // Index 1 is lesson number 2, the only one whose topic names a section.
    const LessonValues values = lessonValues(programme, plan, 1);
    EXPECT_EQ(values.place.found, SectionFound::Stems);
    EXPECT_EQ(values.place.section, QStringLiteral("Дроби"));
}

// A plan that names no grade takes the class's; a grade the programme does not part results by
// takes those of all grades.
TEST_F(ProgrammeLessons, TheGradeIsTheClasssWhereThePlanNamesNone)
{
    const YearPlan plan{{}, {lesson(1, QStringLiteral("Модуль числа"))}};
    // The class "6Б" gives grade 6: the letter is dropped.
    EXPECT_EQ(lessonValues(programme, plan, 0, QStringLiteral("6Б")).place.grade, QStringLiteral("6"));
    EXPECT_EQ(lessonValues(programme, plan, 0, QStringLiteral("6Б")).values.at(Meaning::PlannedSubjectResults).text,
              QStringLiteral("находить модуль числа"));
    // This source names neither grade nor section, unlike that of the subject results.
    EXPECT_EQ(lessonValues(programme, plan, 0, QStringLiteral("6Б")).values.at(Meaning::PlannedPersonalResults).source,
              QStringLiteral("Из рабочей программы: личностные результаты"));
}

TEST_F(ProgrammeLessons, ASectionRowOrATableHeadingGetsNothing)
{
    const YearPlan plan{{}, {section(QStringLiteral("Дроби"))}};
    EXPECT_TRUE(lessonValues(programme, plan, 0).values.empty());
    // The plan has one entry, so index 5 lies past its end; that too gives an empty result and no
    // exception.
    EXPECT_TRUE(lessonValues(programme, plan, 5).values.empty());
}

}  // namespace
}  // namespace velunor
