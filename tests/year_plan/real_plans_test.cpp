// Year plans that teachers published, read as a careful person counts them (their README beside
// them says what each holds).
#include "plan_names.h"
#include "other_programs.h"
#include "real_plans.h"
#include "word_application.h"
#include "year_plan.h"


#include <gtest/gtest.h>

#include <algorithm>

namespace velunor {
namespace {

using testing::realPlan;

// Serves both for what is expected and for what was read. In an expected row the heading is only
// an ending and the topics only beginnings, so {} there accepts whatever was read.
struct Table {
    QString heading;  // empty: the plan's only table, with no heading
    int lessons;
    QString firstTopic;
    QString lastTopic;
    // Compared exactly, unlike the texts above: {} demands that no grade was read.
    QString grade = {};  // of its first lesson: empty where the plan does not name it
};

struct RealPlan {
    const char* file;
    std::vector<Table> tables;
    // Section entries are counted over all tables together, not per table.
    int sections;          // of the whole plan
    QString subject = {};  // empty where the plan does not name it
};

// Subjects as the phrase file lists them, physics beside physical education.
const QStringList subjects{u"География"_qs, u"Физика"_qs, u"Физическая культура"_qs, u"Математика"_qs, u"История"_qs};

// Lets GoogleTest name the file when it prints the parameter.
void PrintTo(const RealPlan& plan, std::ostream* out)
{
    *out << plan.file;
}

// The tables the entries hold: each under its heading, lessons counted, first and last topics.
std::vector<Table> tablesOf(const std::vector<PlanEntry>& entries)
{
    std::vector<Table> tables;
    for (const PlanEntry& entry : entries) {
        // A Table entry opens a new table. Any other entry that comes first opens one without a
        // heading, so that a plan with no Table entries still yields its single table.
        if (entry.kind == PlanEntry::Kind::Table || tables.empty())
            tables.push_back({entry.kind == PlanEntry::Kind::Table ? entry.topic : QString(), 0, {}, {}});
        if (entry.kind != PlanEntry::Kind::Lesson)
            continue;
        Table& table = tables.back();
        // True only for the table's first lesson, since the count is compared before it goes up;
        // the first topic and the grade are taken then.
        if (table.lessons++ == 0) {
            table.firstTopic = entry.topic;
            table.grade = entry.grade;
        }
        // Overwritten by each lesson, so the last one remains; with a single lesson it equals the
        // first topic.
        table.lastTopic = entry.topic;
    }
    return tables;
}

class RealPlans : public ::testing::TestWithParam<RealPlan> {
protected:
    // Made before the test body opens the plan and held until the body has ended.
    const ScopedServerRegistration word = registerWordApplication({});
};

TEST_P(RealPlans, ReadAsTheirReadmeCountsThem)
{
    // Without the published files the test is skipped, not failed.
    if (!testing::realPlansThere())
        GTEST_SKIP() << "the real plans are missing";
    const RealPlan& expected = GetParam();
    const QString path = realPlan(expected.file);
    // A constant date is passed, so this argument does not vary with the day of the run.
    const YearPlan plan = openYearPlan(path, QDate(2026, 12, 16));
    const std::vector<Table> tables = tablesOf(plan.entries);
    // Must stop the test on a difference, since the loop indexes both lists by the same position.
    ASSERT_EQ(tables.size(), expected.tables.size()) << tables.front().heading.toStdString() << " / "
                                                      << tables.front().firstTopic.toStdString();
    for (std::size_t index = 0; index < tables.size(); ++index) {
        // Adds the table's position to each failure inside the loop, as the checks themselves do
        // not give it.
        SCOPED_TRACE(index);
        // The heading read may have more words in front; "в 5 классе" has only to close it.
        EXPECT_TRUE(tables[index].heading.endsWith(expected.tables[index].heading)) << tables[index].heading.toStdString();
        EXPECT_EQ(tables[index].lessons, expected.tables[index].lessons);
        EXPECT_TRUE(tables[index].firstTopic.startsWith(expected.tables[index].firstTopic))
            << tables[index].firstTopic.toStdString();
        EXPECT_TRUE(tables[index].lastTopic.startsWith(expected.tables[index].lastTopic))
            << tables[index].lastTopic.toStdString();
        EXPECT_EQ(tables[index].grade, expected.tables[index].grade);
    }
    // The subject is sought in the plan's titles, once for the whole plan and not for each table.
    EXPECT_EQ(subjectOfPlan(plan.titles, subjects), expected.subject);
    EXPECT_EQ(std::count_if(plan.entries.begin(), plan.entries.end(),
                            [](const PlanEntry& entry) { return entry.kind == PlanEntry::Kind::Section; }),
              expected.sections);
}

// The braces nest as list of tables, table, heading, so the inner {} in a row with one table is
// its empty heading. The last file has five tables of 102, 102, 99, 102 and 102 lessons, 507 in
// all; its middle tables leave the topics open and are checked by heading, count and grade.
const RealPlan readable[] = {
    {"geo8_ktp_klimanova.docx",
     {{{}, 68, u"Вводный инструктаж по ТБ на уроке географии. География как наука."_qs,
       u"Урок обобщающего повторения по курсу «География России."_qs}},
     16},
    {"basketball5_ktp_simple.docx",
     {{{}, 34, u"Меры безопасности. Основные правила игры."_qs, u"Итоговое тестирование физических качеств."_qs, u"5"_qs}},
     0, u"Физическая культура"_qs},
    {"volleyball10_ktp_broken_conversion.docx",
     {{{}, 16, u"Техника стоек, перемещений волейболиста в нападении"_qs, u"Нападающий удар в выбранную зону"_qs}},
     0},
    {"pe5-9_rp_5_lesson_tables.docx",
     {{u"в 5 классе"_qs, 102, u"Правила техники безопасности. ОРУ."_qs, {}, u"5"_qs},
      {u"в 6 классе"_qs, 102, {}, {}, u"6"_qs},
      {u"в 7 классе"_qs, 99, {}, {}, u"7"_qs},
      {u"в 8 классе"_qs, 102, {}, {}, u"8"_qs},
      {u"в 9 классе"_qs, 102, {}, u"ОРУ. Прикладно-ориентированные упражнения."_qs, u"9"_qs}},
     100, u"Физическая культура"_qs},
};

INSTANTIATE_TEST_SUITE_P(Published, RealPlans, ::testing::ValuesIn(readable));

// Both thematic plans: the .doc is read after LibreOffice converts it (the tests install it).
TEST(RealPlansRefused, AThematicPlanIsRefusedSayingSo)
{
    // Both files share this test, so without LibreOffice the .docx is not tried either.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const ScopedServerRegistration word = registerWordApplication({});
    // Each file is paired with words that the error must contain, so that a refusal for some other
    // reason does not pass.
    const std::pair<const char*, const char*> refused[] = {
        {"geo9_rp_thematic_only.docx", "только тематическое планирование"},
        {"geo7_rp_thematic_only.doc", "только тематическое планирование"},
    };
    if (!testing::realPlansThere())
        GTEST_SKIP() << "the real plans are missing";
    for (const auto& [file, said] : refused) {
        try {
            openYearPlan(realPlan(file));
            // ADD_FAILURE records the failure and lets the loop go on to the next file, where FAIL
            // would leave the test.
            ADD_FAILURE() << file << " was read";
        } catch (const YearPlanError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(said))) << error.what();
        }
    }
}

}  // namespace
}  // namespace velunor
