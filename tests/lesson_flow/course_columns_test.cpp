/*
 * Checks how the lesson course table divides its width and which columns it has. A column is
 * described by the width of its longest word, its weight in sharing what is left, and whether it
 * stays at that width; the sharing works in whole numbers, so the expected values follow its
 * rounding.
 */
#include "course_columns.h"

#include <gtest/gtest.h>

#include <numeric>

namespace velunor {
namespace {

TEST(LongestWord, IsTheLongestRunOfLettersBetweenSpaces)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"   ", ""},
        {"урок", "урок"},
        {"  первый   длиннейший\tслово\n", "длиннейший"},
        {"ab cd", "ab"},  // the first of equal length
    };
    for (const auto& [text, longest] : cases) {
        const QString written = QString::fromUtf8(text);
        EXPECT_EQ(longestWord(written).toString(), QString::fromUtf8(longest)) << text;
    }
}

TEST(ShareWidth, TheRestGoesByWeightAndEveryColumnKeepsItsWord)
{
    // The words take 190, leaving 810 for weights 1 and 3. The first column gets 100 + 202 = 302,
    // and the second the remaining 658, rounding included.
    const std::vector<int> widths = shareWidth({{100, 1, false}, {50, 3, false}, {40, 0, true}}, 1000);
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 1000) << "the whole width";
    EXPECT_EQ(widths[2], 40) << "the minutes only as wide as their title";
    EXPECT_EQ(widths[0], 100 + 810 / 4);
    EXPECT_EQ(widths[1], 1000 - widths[0] - 40);
}

TEST(ShareWidth, AWordTooLongForItsShareBreaksRatherThanNarrowTheOthers)
{
    // The long word is cut from 900 to 500, half of the width. That leaves 450, or 225 for each
    // column: 725 and 275.
    const std::vector<int> widths = shareWidth({{900, 1, false}, {50, 1, false}}, 1000);
    EXPECT_EQ(widths, (std::vector<int>{500 + 225, 50 + 225})) << "held to its half, then the rest by weight";
}

TEST(ShareWidth, OnATooNarrowTableTheColumnsShrinkAlike)
{
    // The held widths 100, 100 and 60 make 260, more than the 200 there is. Scaled down they
    // become 76, 76 and 46, and the 2 lost to rounding are not given out.
    const std::vector<int> widths = shareWidth({{120, 1, false}, {120, 1, false}, {60, 0, true}}, 200);
    // Each word held to its share first: 100 of 200.
    const std::vector<int> alike{100 * 200 / 260, 100 * 200 / 260, 60 * 200 / 260};
    EXPECT_EQ(widths, alike);
}

TEST(CourseColumns, TheSchoolsColumnsFollowTheLessonsFive)
{
    // The count is read before the school's columns are added, so their indexes start from it, and
    // setting an empty list must bring it back.
    CourseColumns columns;
    const int lessons = columns.count();
    columns.setOwn({QStringLiteral("Оборудование"), QStringLiteral("Время")});
    ASSERT_EQ(columns.count(), lessons + 2);
    EXPECT_EQ(columns.at(lessons).title, u"Оборудование");
    EXPECT_FALSE(columns.isMinutes(lessons)) << "a school's column holds text";
    columns.setOwn({});
    EXPECT_EQ(columns.count(), lessons);
}

}  // namespace
}  // namespace velunor
