/*
 * Checks how a plan's grade and subject are picked out of free text such as titles and file names.
 * Both functions are run over tables of text and expected answer, where an empty answer means that
 * the text names none. The last check passes several titles at once and settles which of them
 * wins.
 */
#include "plan_names.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// Titles, headings and file names as teachers write them, and the grade each names.
TEST(PlanNames, TheGradeIsReadAsTeachersWriteIt)
{
    // The rows with an empty answer hold numbers that must not be taken for one grade: ranges such
    // as 5-9, school years, the 8 in "geo8", and "5 а также", where the letter begins a word and
    // is no class letter as in "5А".
    const std::pair<const char*, const char*> cases[] = {
        {"Рабочая программа по математике для 5 класса", "5"},
        {"КТП по математике, 5 класс, 2026-2027 учебный год", "5"},
        {"Тематическое планирование … отводимых на освоение каждой темы в 10 классе", "10"},
        {"Календарно-тематическое планирование, 7-й класс", "7"},
        {"КТП 6 «Б» класс", "6"},
        {"история 11 кл.", "11"},
        {"для учащихся 5-ых классов", "5"},
        {"КТП математика 5А", "5"},
        {"ктп_физика_9-б", "9"},
        {"РАБОЧАЯ ПРОГРАММА (5-9 КЛАССЫ)", ""},
        {"для 5 – 9 классов", ""},
        {"на 2025-2026 учебный год", ""},
        {"geo8_ktp_klimanova", ""},
        {"Урок 5 а также урок 6", ""},
    };
    for (const auto& [text, grade] : cases)
        EXPECT_EQ(gradeIn(QString::fromUtf8(text)), QString::fromUtf8(grade)) << text;
}

TEST(PlanNames, TheSubjectIsOneOfTheListInAnyCase)
{
    // Some subjects begin alike, "Физика" and "Физическая культура", "Литература" and
    // "Литературное чтение", so matching on a short common stem would mix them up.
    const QStringList subjects{QStringLiteral("Математика"), QStringLiteral("Русский язык"), QStringLiteral("Литературное чтение"),
                               QStringLiteral("Литература"), QStringLiteral("Физика"), QStringLiteral("Физическая культура"),
                               QStringLiteral("География"), QStringLiteral("Окружающий мир"), QStringLiteral("Химия")};
    // The texts use other cases of the noun, underscores and capitals; the answer must be spelt
    // exactly as in the list. Biology is not in the list, so it gives an empty answer.
    const std::pair<const char*, const char*> cases[] = {
        {"Рабочая программа по математике для 5 класса", "Математика"},
        {"РАБОЧЕЙ ПРОГРАММЫ УЧЕБНОГО ПРЕДМЕТА «ФИЗИЧЕСКАЯ КУЛЬТУРА»", "Физическая культура"},
        {"КТП по физической культуре", "Физическая культура"},
        {"КТП по физике, 9 класс", "Физика"},
        {"по русскому языку", "Русский язык"},
        {"по литературному чтению", "Литературное чтение"},
        {"по литературе", "Литература"},
        {"география 8", "География"},
        {"по окружающему миру", "Окружающий мир"},
        {"химии", "Химия"},
        {"Рабочая программа по биологии", ""},
        {"КТП математика 5А", "Математика"},
        {"КТП_по_физической_культуре_5А", "Физическая культура"},
        {"", ""},
    };
    for (const auto& [text, subject] : cases)
        EXPECT_EQ(subjectIn(QString::fromUtf8(text), subjects), QString::fromUtf8(subject)) << text;
    // "Раздел 1" names no subject and is passed over; "по химии" comes before "КТП физика" and
    // wins, so titles are to be given nearest first.
    EXPECT_EQ(subjectOfPlan({QStringLiteral("Раздел 1"), QStringLiteral("по химии"), QStringLiteral("КТП физика")}, subjects),
              u"Химия")
        << "the title nearest the lessons first";
}

}  // namespace
}  // namespace velunor
