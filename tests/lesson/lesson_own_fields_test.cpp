/*
 * Checks how withOwnFieldsOf joins a map with a planned lesson. The map gives the stages and the
 * aim, the planned lesson its number, date and topic, and class and subject come from the planned
 * lesson unless it leaves them blank.
 */
#include "lesson.h"
#include "test_printing.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A lesson that starts from another map, as a plan's lesson from its topic's map.
TEST(LessonOwnFields, ALessonKeepsItsNumberDateAndTopicAndTheClassAndSubjectItGives)
{
    // The map's date, number and topic all differ from the planned lesson's, the topic just by its
    // case and full stop, so each check shows which side a value came from.
    Lesson map{QDate(2026, 1, 16), {}, {{QStringLiteral("Этап"), 5, {}, {}, {}}}};
    map.texts = {{Meaning::LessonNumber, u"7"_qs}, {Meaning::Class, u"5Б"_qs}, {Meaning::Subject, u"Математика"_qs},
                 {Meaning::Topic, u"деление."_qs}, {Meaning::Aim, u"цель из карты"_qs}};
    struct Case {
        const char* className;
        const char* subject;
        const char* keptClass;
        const char* keptSubject;
    };
    // Blank means empty after trimming: a class of two spaces gives way to the map's "5Б", while
    // "6А" replaces it.
    const Case cases[] = {
        {"6А", "математика", "6А", "математика"},
        {"", "", "5Б", "Математика"},
        {"  ", "Математика", "5Б", "Математика"},
    };
    for (const Case& test : cases) {
        Lesson planned{QDate(2027, 1, 20), {}, {}};
        planned.texts = {{Meaning::LessonNumber, u"5"_qs}, {Meaning::Topic, u"Деление"_qs}, {Meaning::Aim, u"цель формы"_qs},
                         {Meaning::Class, QString::fromUtf8(test.className)}, {Meaning::Subject, QString::fromUtf8(test.subject)}};
        const Lesson based = withOwnFieldsOf(map, planned);
        EXPECT_EQ(based.date, QDate(2027, 1, 20));
        EXPECT_EQ(based.text(Meaning::LessonNumber), u"5");
        EXPECT_EQ(based.text(Meaning::Topic), u"Деление");
        EXPECT_EQ(based.text(Meaning::Aim), u"цель из карты");
        EXPECT_EQ(based.stages, map.stages);
        EXPECT_EQ(based.text(Meaning::Class), QString::fromUtf8(test.keptClass)) << test.className;
        EXPECT_EQ(based.text(Meaning::Subject), QString::fromUtf8(test.keptSubject)) << test.subject;
    }
}

}  // namespace
}  // namespace velunor
