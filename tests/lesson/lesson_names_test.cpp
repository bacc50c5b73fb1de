#include "lesson_names.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// Topics as plans and maps write the same lesson, and the near ones that are another lesson.
TEST(LessonNames, TheSameTopicWrittenOtherwiseIsTheSameAndAnotherWordIsNot)
{
    const QString topic = QStringLiteral("Сложение и вычитание «смешанных» чисел");
    // Case, quotation marks, extra blanks and one final full stop don't count. With two stops one
    // is left over, so the names differ, and a topic that is only the beginning of another is a
    // different one.
    const std::pair<const char*, bool> cases[] = {
        {"Сложение и вычитание «смешанных» чисел", true},
        {"сложение и вычитание \"смешанных\" чисел", true},
        {"Сложение и вычитание смешанных чисел.", true},
        {"  Сложение  и\tвычитание “смешанных” чисел . ", true},
        {"СЛОЖЕНИЕ И ВЫЧИТАНИЕ СМЕШАННЫХ ЧИСЕЛ", true},
        {"Сложение и вычитание смешанных чисел..", false},
        {"Сложение и вычитание смешанных дробей", false},
        {"Сложение и вычитание", false},
        {"", false},
    };
    for (const auto& [other, same] : cases)
        EXPECT_EQ(sameName(topic, QString::fromUtf8(other)), same) << other;
    // Ё and е count as the same letter.
    EXPECT_TRUE(sameName(QStringLiteral("Ёжик в тумане"), QStringLiteral("ежик в тумане")));
    EXPECT_EQ(comparableName(QStringLiteral(" . ")), QString());
}

TEST(LessonNames, TextsFoldToLowerCaseWithYoAsYeAndWithoutWhatTheyPassOver)
{
    const std::tuple<const char*, PassedOver, const char*> cases[] = {
        {"Ёжик ЁЛКА", PassedOver::Nothing, "ежик елка"},
        {"Тема  урока\n", PassedOver::Nothing, "тема  урока\n"},
        {"Тема  урока\n", PassedOver::Spaces, "темаурока"},
        {"Продолжи-\nтельность, мин.", PassedOver::AllButLettersAndDigits, "продолжительностьмин"},
        {"№ 5 «Ё»", PassedOver::AllButLettersAndDigits, "5е"},
    };
    for (const auto& [text, passedOver, expected] : cases)
        EXPECT_EQ(folded(QString::fromUtf8(text), passedOver), QString::fromUtf8(expected)) << text;
    EXPECT_EQ(yoAsYe(u'Ё'), u'Е');
    EXPECT_EQ(yoAsYe(u'ё'), u'е');
}

// Words as headings, titles and file names write them: runs of letters and digits, parted by
// anything else, the underscores of a file's name too.
TEST(LessonNames, ATextsWordsAreItsRunsOfLettersAndDigits)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"Время, мин.", {u"Время"_qs, u"мин"_qs}},
        {"КТП_математика_5А", {u"КТП"_qs, u"математика"_qs, u"5А"_qs}},
        {"  Д/з — §12 ", {u"Д"_qs, u"з"_qs, u"12"_qs}},
        {"(для учителя)", {u"для"_qs, u"учителя"_qs}},
        {" — ", {}},
        {"", {}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(wordsIn(QString::fromUtf8(text)), words) << text;
}

// A row of totals ends a table's entries; a section or stage named for the end of a course does not.
TEST(LessonNames, ARowOfTotalsIsKnownByItsFirstWord)
{
    const std::pair<const char*, bool> cases[] = {
        {"Итого", true},          {"ИТОГО:", true},         {"Всего часов", true}, {"Общее количество часов", true},
        {"Итоговое повторение", false}, {"Итоговый контроль", false}, {"Рефлексия", false}, {"", false},
    };
    for (const auto& [text, total] : cases)
        EXPECT_EQ(namesTotal(QString::fromUtf8(text)), total) << text;
}

TEST(LessonNames, AClassIsItsGradeAndItsLetter)
{
    // The letter comes back as a capital, without hyphen, quotation marks or blanks. Text that
    // doesn't fit, such as two letters or grade 12, gives neither part: "12А" does not yield a
    // lone "А".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"5А", "5", "А"}, {"10-б", "10", "Б"}, {" 7 «В» ", "7", "В"}, {"11", "11", ""},
        {"5АБ", "", ""},  {"12А", "", ""},     {"кружок", "", ""},   {"", "", ""},
    };
    for (const auto& [text, grade, letter] : cases) {
        const ClassName name = classNameOf(QString::fromUtf8(text));
        EXPECT_EQ(name.grade, QString::fromUtf8(grade)) << text;
        EXPECT_EQ(name.letter, QString::fromUtf8(letter)) << text;
    }
}

}  // namespace
}  // namespace velunor
