/*
 * Table-driven checks of how single paragraphs of a programme are read: which heading a paragraph
 * is, which grade it names, and whether it opens a section, under what name and with how many
 * hours. The tables hold UTF-16 literals that each loop turns into QString before calling the
 * functions under test. Nothing is shared between the tests but the file-level heading table, so a
 * new wording is covered by adding a row.
 */
#include "programme_headings.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

struct HeadingCase {
    const char16_t* paragraph;
    // std::nullopt means that the paragraph must be taken as plain text.
    std::optional<ProgrammeHeading> heading;
};

// As programmes word them, in any case, numbered or not; text that begins alike is no heading.
const HeadingCase headingCases[] = {
    {u"ПЛАНИРУЕМЫЕ ОБРАЗОВАТЕЛЬНЫЕ РЕЗУЛЬТАТЫ", ProgrammeHeading::PlannedResults},
    {u"1. Планируемые результаты освоения учебного предмета", ProgrammeHeading::PlannedResults},
    {u"Предполагаемые результаты освоения учебного предмета", ProgrammeHeading::PlannedResults},
    {u"ЛИЧНОСТНЫЕ РЕЗУЛЬТАТЫ", ProgrammeHeading::PersonalResults},
    {u"1. Планируемые личностные результаты освоения рабочей программы:", ProgrammeHeading::PersonalResults},
    {u"Метапредметные результаты обучения", ProgrammeHeading::MetasubjectResults},
    {u"2. Планируемые метапредметые результаты освоения рабочей программы:", ProgrammeHeading::MetasubjectResults},
    {u"2.2.1. Регулятивные УУД", ProgrammeHeading::RegulativeActions},
    {u"Коммуникативные универсальные учебные действия", ProgrammeHeading::CommunicativeActions},
    {u"Познавательные универсальные учебные действия", ProgrammeHeading::CognitiveActions},
    {u"ПРЕДМЕТНЫЕ РЕЗУЛЬТАТЫ", ProgrammeHeading::SubjectResults},
    {u"3. Планируемые предметные результаты освоения рабочей программы:", ProgrammeHeading::SubjectResults},
    {u"СОДЕРЖАНИЕ УЧЕБНОГО ПРЕДМЕТА", ProgrammeHeading::Content},
    {u"2. Содержание тем учебного курса «География»:", ProgrammeHeading::Content},
    {u"Содержание обучения", ProgrammeHeading::Content},
    {u"3. Тематическое планирование", ProgrammeHeading::ThematicPlanning},
    {u"Учебно-тематический план", ProgrammeHeading::ThematicPlanning},
    {u"ПОУРОЧНОЕ ПЛАНИРОВАНИЕ", ProgrammeHeading::LessonPlanning},
    {u"Календарно-тематическое планирование", ProgrammeHeading::LessonPlanning},
    {u"формирование познавательных интересов и мотивов", std::nullopt},
    {u"Содержательные основы здорового образа жизни", std::nullopt},
    {u"Результатом обучения станет умение работать с картой", std::nullopt},
};

TEST(ProgrammeHeadings, AreKnownByTheirUsualWordings)
{
    // EXPECT keeps the loop going after a failure, and the streamed paragraph tells which row
    // failed.
    for (const HeadingCase& given : headingCases)
        EXPECT_EQ(programmeHeadingOf(QString::fromUtf16(given.paragraph)), given.heading) << QString::fromUtf16(given.paragraph).toStdString();
}

TEST(ProgrammeHeadings, AHeadingsWordsInALongParagraphAreText)
{
    // The opening words alone are a heading in the table above; with 200 letters after them, 222
    // characters in all, they must be text.
    EXPECT_EQ(programmeHeadingOf(QStringLiteral("Личностные результаты ") + QString(200, u'а')), std::nullopt);
}

struct GradeCase {
    const char16_t* paragraph;
    // Three outcomes: std::nullopt when the paragraph names no grade, an empty string when it
    // names a range of grades, and otherwise the grade's number. An empty string inside the
    // optional is not equal to std::nullopt, so the comparison tells "5–9 классы" from "Дроби".
    std::optional<QString> grade;
};

TEST(ProgrammeGrades, AreReadAsProgrammesWriteThemARangeHoldingForAll)
{
    const GradeCase cases[] = {
        {u"5 КЛАСС", QStringLiteral("5")},
        {u"К концу обучения в 6 классе обучающийся научится:", QStringLiteral("6")},
        {u"9 класс (68 часов – 2 часа в неделю)", QStringLiteral("9")},
        {u"5–9 классы", QString()},
        {u"для 5-9 классов", QString()},
        {u"Дроби", std::nullopt},
    };
    for (const GradeCase& given : cases)
        EXPECT_EQ(programmeGradeOf(QString::fromUtf16(given.paragraph)), given.grade) << QString::fromUtf16(given.paragraph).toStdString();
}

TEST(ProgrammeSections, HeadingsAreShortUnpunctuatedLinesAndLoseTheirNumbersAndHours)
{
    struct Case {
        const char16_t* paragraph;
        bool heading;
        // Null exactly where heading is false.
        const char16_t* name;
        // Stays 0 when the paragraph gives no hours.
        int hours;
    };
    const Case cases[] = {
        {u"Дроби", true, u"Дроби", 0},
        {u"Раздел 2. Дроби (12 ч)", true, u"Дроби", 12},
        {u"1.1. Спортивно-оздоровительная деятельность", true, u"Спортивно-оздоровительная деятельность", 0},
        {u"ТЕМА 1. ОБЩАЯ ХАРАКТЕРИСТИКА ХОЗЯЙСТВА.", true, u"ОБЩАЯ ХАРАКТЕРИСТИКА ХОЗЯЙСТВА", 0},
        {u"Легкая атлетика - 18 час", true, u"Легкая атлетика", 18},
        {u"1 раздел. Общая физическая подготовка", true, u"Общая физическая подготовка", 0},
        {u"2-й модуль: Волейбол (12 ч)", true, u"Волейбол", 12},
        {u"Роль географии в жизни современного общества.", false, nullptr, 0},
        {u"Как живут японцы?", false, nullptr, 0},
        {u"сравнивать натуральные числа;", false, nullptr, 0},
        {u"Базовые логические действия:", false, nullptr, 0},
    };
    for (const Case& given : cases) {
        const QString paragraph = QString::fromUtf16(given.paragraph);
        // The second argument says whether the paragraph is a list item; all rows here are read as
        // ordinary paragraphs.
        EXPECT_EQ(isSectionHeading(paragraph, false), given.heading) << paragraph.toStdString();
        // Name and hours are checked for headings only, so nothing is settled here about what they
        // give for other text.
        if (given.name) {
            // "Раздел 2. Дроби (12 ч)" must lose both its number and its hours and leave "Дроби",
            // while hoursOf still takes 12 from the same untouched paragraph.
            EXPECT_EQ(sectionName(paragraph), QString::fromUtf16(given.name));
            EXPECT_EQ(hoursOf(paragraph), given.hours) << paragraph.toStdString();
        }
    }
    // The first row accepts this same word, so the list flag alone turns the answer.
    EXPECT_FALSE(isSectionHeading(u"Дроби", true)) << "an item of a list";
}

}  // namespace
}  // namespace velunor
