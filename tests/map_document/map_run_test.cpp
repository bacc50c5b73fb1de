/*
 * Runs makeMaps over a list of planned lessons and checks what the outcome counts: maps made,
 * kept, failed, based on another map, or not made because the run was stopped. The progress
 * callback both reports and controls, since its return value decides whether the run goes on. The
 * tests save real files into a temporary folder with a registered Word application, except the
 * last, which leaves it out to see the run end with an exception.
 */
#include "map_run.h"
#include "test_application.h"
#include "word_application.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// Fills in only what names a map, together with its topic and date; the other texts and the stages
// stay unset.
Lesson planLesson(const QString& number, const QString& topic)
{
    return {QDate(2027, 1, 20),
            {{Meaning::LessonNumber, number}, {Meaning::Class, QStringLiteral("5А")},
             {Meaning::Subject, QStringLiteral("Математика")}, {Meaning::Topic, topic}},
            {}};
}

class MapRuns : public ::testing::Test {
protected:
    MapRun run(std::vector<PlannedMap> maps) const { return mapRun(std::move(maps), {folder.path(), {}, {}, {}}); }

    const ScopedServerRegistration word = registerWordApplication({});
    QTemporaryDir folder;
};

// The run goes on past a map it cannot make, keeps or replaces the maps there already, and
// starts a lesson from its basis with the lesson's own number, date and topic.
TEST_F(MapRuns, EveryMapIsMadeKeptOrCountedAsFailedAndTheRunGoesOn)
{
    // Saved before the run is planned, under the name that lesson 1 will get, so that the run
    // meets a map already there.
    const QString earlier = saveLessonMap(planLesson(QStringLiteral("1"), QStringLiteral("Дроби")), folder.path(),
                                          PdfCopy::No, {}, MapDisplay::Unseen);
    // One lesson for each outcome: the first has its map already, the second has the number "/",
    // which cannot stand in a file name, and the third names a basis to start from.
    const MapRun maps = run({{planLesson(QStringLiteral("1"), QStringLiteral("Дроби"))},
                             {planLesson(QStringLiteral("/"), QStringLiteral("Без имени"))},
                             {planLesson(QStringLiteral("3"), QStringLiteral("Проценты")), QStringLiteral("карта темы")}});
    EXPECT_EQ(existingMaps(maps), 1);

    QStringList opened;
    const OpenBasis openBasis = [&](const QString& path) {
        opened.append(path);
        // The number 9 differs from the planned 3 on purpose: if the basis kept its own number,
        // the map would be saved as "Математика_5А_9.docx" and the check for
        // "Математика_5А_3.docx" would fail.
        Lesson basis = planLesson(QStringLiteral("9"), QStringLiteral("Старая тема"));
        basis.texts[Meaning::Aim] = QStringLiteral("цель из карты темы");
        return basis;
    };
    std::vector<std::pair<int, int>> told;
    const RunOutcome kept = makeMaps(maps, false, openBasis, [&](int done, int made) {
        told.emplace_back(done, made);
        return true;
    });
    EXPECT_EQ(kept.kept, 1);
    EXPECT_EQ(kept.made, 1);
    EXPECT_EQ(kept.fromTopicMaps, 1);
    ASSERT_EQ(kept.failures.size(), 1u);
    EXPECT_EQ(kept.failures.front().map, u"урок /");
    EXPECT_EQ(opened, QStringList{u"карта темы"_qs});
    // Pairs of maps dealt with and maps made. The callback is called once before the first map and
    // once after each, four times for three maps; a kept or failed map raises only the first
    // number.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 1}}));
    const QString made = QDir(kept.folder).filePath(QStringLiteral("Математика_5А_3.docx"));
    EXPECT_TRUE(QFileInfo::exists(made)) << made.toStdString();
    EXPECT_TRUE(runSummary(kept).startsWith(u"Создано карт: 1. Из них по картам их тем: 1. Оставлено прежних: 1."))
        << runSummary(kept).toStdString();

    // Told to replace, the run makes lesson 1 again instead of keeping it, and lesson 3, whose map
    // is there since the first run, so two are made. The lesson "/" still cannot be.
    const RunOutcome replaced = makeMaps(maps, true, openBasis, [](int, int) { return true; });
    EXPECT_EQ(replaced.made, 2);
    EXPECT_EQ(replaced.kept, 0);
    EXPECT_TRUE(QFileInfo::exists(earlier));
}

TEST_F(MapRuns, AStoppedRunCountsWhatItLeft)
{
    const MapRun maps = run({{planLesson(QStringLiteral("1"), QStringLiteral("Дроби"))},
                             {planLesson(QStringLiteral("2"), QStringLiteral("Деление"))},
                             {planLesson(QStringLiteral("3"), QStringLiteral("Проценты"))}});
    // The call before the first map has done = 0 and lets the run go on; the call after it has
    // done = 1 and stops it, leaving two of three. No lesson names a basis, so none has to be
    // opened.
    const RunOutcome outcome = makeMaps(maps, true, {}, [](int done, int) { return done < 1; });
    EXPECT_EQ(outcome.made, 1);
    EXPECT_EQ(outcome.notMade, 2);
    EXPECT_TRUE(runSummary(outcome).contains(u"Прервано, не создано: 2.")) << runSummary(outcome).toStdString();
}

// No map of the run can be made without Word: the run stops at the first, as Save does.
TEST(MapRunsWithoutWord, AWordThatDoesNotStartStopsTheRun)
{
    const QTemporaryDir folder;
    const MapRun maps = mapRun({{planLesson(QStringLiteral("1"), QStringLiteral("Дроби"))},
                                {planLesson(QStringLiteral("2"), QStringLiteral("Деление"))}},
                               {folder.path(), {}, {}, {}});
    int told = 0;
    // The callback returns true on every call, so only the exception can end the run. The one call
    // counted is that before the first map: the failed start is thrown to the caller, not listed
    // as a failure of that map.
    EXPECT_THROW(makeMaps(maps, true, {}, [&](int, int) { return ++told > 0; }), ServerStartFailure);
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace velunor
