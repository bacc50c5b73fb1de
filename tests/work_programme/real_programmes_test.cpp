/*
 * Reads whole published programmes from disk and compares what was found with counts written down
 * by hand in a table. The parameterised test checks the status sentence, the results per kind, the
 * content sections and the thematic hours of one file at a time. A separate test reads one file
 * both as a programme and as a year plan, and follows each lesson to the section and the subject
 * results it receives.
 */
#include "lesson_values.h"
#include "other_programs.h"
#include "word_application.h"
#include "work_programme.h"
#include "year_plan.h"

#include <gtest/gtest.h>

#include <set>

namespace velunor {
namespace {

// VELUNOR_REAL_PLANS must be defined as a string literal, since it is joined to "/" while
// compiling.
QString realPlan(const char* name)
{
    return QStringLiteral(VELUNOR_REAL_PLANS "/") + QString::fromLatin1(name);
}

std::map<ResultKind, int> resultCounts(const WorkProgramme& programme)
{
    // A kind without results gets no entry at all, so the expected maps must leave it out; an
    // entry with 0 would not compare equal.
    std::map<ResultKind, int> counts;
    for (const ProgrammeResult& result : programme.results)
        ++counts[result.kind];
    return counts;
}

struct RealProgramme {
    const char* file;
    bool converted;  // read through LibreOffice's conversion
    // Passed on to foundPartsSentence as it stands; the parameterised test does not open the year
    // plan to find it out.
    bool lessons;
    const char16_t* found;
    std::map<ResultKind, int> results;
    int contentSections;
    // Hours of the thematic sections in reading order; empty when the programme has no thematic
    // table.
    std::vector<int> thematicHours;
};

// GoogleTest finds this overload by the argument's type and shows the file name in place of the
// struct's raw bytes.
void PrintTo(const RealProgramme& programme, std::ostream* out)
{
    *out << programme.file;
}

class RealProgrammes : public ::testing::TestWithParam<RealProgramme> {
protected:
    // Kept as a member so that it lasts through the test body; each parameter gets a fixture, and
    // so a registration, of its own.
    const ScopedServerRegistration word = registerWordApplication({});
};

// What a reader of each programme finds in it.
const RealProgramme realProgrammes[] = {
    {"pe5-9_rp_5_lesson_tables.docx", false, true,
     u"В программе найдены: поурочное планирование, личностные результаты, метапредметные результаты, предметные "
     u"результаты, содержание по разделам; не найдены: тематическое планирование.",
     {{ResultKind::Personal, 15}, {ResultKind::Metasubject, 6}, {ResultKind::Cognitive, 37}, {ResultKind::Communicative, 25},
      {ResultKind::Regulative, 35}, {ResultKind::Subject, 30}},
     8, {}},
    {"geo9_rp_thematic_only.docx", false, false,
     u"В программе найдены: тематическое планирование, личностные результаты, метапредметные результаты, содержание по "
     u"разделам; не найдены: поурочное планирование, предметные результаты.",
     {{ResultKind::Personal, 11}, {ResultKind::Metasubject, 23}}, 6, {1, 4, 16, 26, 16, 3}},
    {"geo7_rp_thematic_only.doc", true, false,
     u"В программе найдены: тематическое планирование, личностные результаты, метапредметные результаты, предметные "
     u"результаты, содержание по разделам; не найдены: поурочное планирование.",
     {{ResultKind::Personal, 8}, {ResultKind::Metasubject, 17}, {ResultKind::Subject, 35}}, 12,
     {5, 5, 2, 4, 5, 11, 7, 7, 11, 4, 4, 2, 1}},
};

TEST_P(RealProgrammes, ReadAsTheirReaderFindsThem)
{
    const RealProgramme& given = GetParam();
    // Only the row marked as converted needs LibreOffice, so the .docx rows still run where it is
    // absent.
    if (given.converted)
        VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const WorkProgramme programme = readWorkProgramme(realPlan(given.file));
    EXPECT_EQ(foundPartsSentence(programme, given.lessons), QString::fromUtf16(given.found));
    EXPECT_EQ(resultCounts(programme), given.results);
    EXPECT_EQ(int(programme.content.size()), given.contentSections);
    std::vector<int> hours;
    for (const ThematicSection& section : programme.thematic)
        hours.push_back(section.hours);
    EXPECT_EQ(hours, given.thematicHours);
}

INSTANTIATE_TEST_SUITE_P(Files, RealProgrammes, ::testing::ValuesIn(realProgrammes));

// The plan of five lesson tables: each lesson's section is its table's section row, and lessons
// of different sections get different subject results.
TEST(RealProgrammeLessons, LessonsOfDifferentSectionsGetDifferentResults)
{
    // This is a plain TEST without the fixture, so it has to hold the registration itself.
    const ScopedServerRegistration word = registerWordApplication({});
    const QString path = realPlan("pe5-9_rp_5_lesson_tables.docx");
    const WorkProgramme programme = readWorkProgramme(path);
    const YearPlan plan = openYearPlan(path);
    std::map<QString, std::set<QString>> resultsBySection;
    std::set<QString> grades;
    // lessonValues takes the position among all entries, not among lessons, so the loop counts
    // over rows of other kinds and skips them.
    for (std::size_t at = 0; at < plan.entries.size(); ++at) {
        if (plan.entries[at].kind != PlanEntry::Kind::Lesson)
            continue;
        const LessonValues values = lessonValues(programme, plan, at);
        EXPECT_EQ(values.place.found, SectionFound::PlanSection) << plan.entries[at].topic.toStdString();
        grades.insert(values.place.grade);
        // Lessons of one section gather into one set, whatever their grade; at() throws if a
        // lesson has no value for planned subject results.
        resultsBySection[values.place.section].insert(values.values.at(Meaning::PlannedSubjectResults).text);
    }
    // Comparing whole sets demands that all five grades occur and that no lesson has another grade
    // or none.
    EXPECT_EQ(grades, (std::set<QString>{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    const auto skiing = resultsBySection.find(QStringLiteral("Лыжные гонки"));
    const auto gymnastics = resultsBySection.find(QStringLiteral("Гимнастика"));
    // Both iterators are dereferenced below, so a missing section must end the test here.
    ASSERT_NE(skiing, resultsBySection.end());
    ASSERT_NE(gymnastics, resultsBySection.end());
    // The two sets may share some texts; they only must not be identical.
    EXPECT_NE(skiing->second, gymnastics->second);
}

}  // namespace
}  // namespace velunor
