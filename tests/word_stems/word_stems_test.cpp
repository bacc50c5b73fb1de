/*
 * Checks how Russian words are reduced to stems and how many stems two texts have in common.
 */
#include "word_stems.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

struct StemCase {
    const char* one;
    const char* other;
    int shared;
};

// Forms of one word share its stem; different words do not.
const StemCase stemCases[] = {
    {"Сложение дробей", "сложение дроби", 2},
    {"Десятичные дроби", "Умножение десятичных дробей", 2},
    {"Натуральные числа", "натуральное число", 2},
    {"Ёлочка", "елочки", 1},
    {"Площадь треугольника", "Объём куба", 0},
    {"в и на", "в и на", 0},
};

class SharedStems : public testing::TestWithParam<StemCase> {};

// Case and ё against е make no difference; "в и на" shares nothing even with itself.
TEST_P(SharedStems, CountFormsOfOneWordOnce)
{
    const StemCase& given = GetParam();
    EXPECT_EQ(sharedStems(wordStems(QString::fromUtf8(given.one)), wordStems(QString::fromUtf8(given.other))), given.shared)
        << given.one << " / " << given.other;
}

INSTANTIATE_TEST_SUITE_P(Words, SharedStems, testing::ValuesIn(stemCases));

TEST(WordStems, GivesEachStemOnceInTheOrderItFirstStands)
{
    // "Дроби" and "дробь" both give "дроб", which keeps its first place; "и" gives no stem.
    EXPECT_EQ(wordStems(u"Дроби и снова дробь, числа"), (QStringList{QStringLiteral("дроб"), QStringLiteral("снов"), QStringLiteral("числ")}));
}

}  // namespace
}  // namespace velunor
