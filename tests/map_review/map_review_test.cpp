/*
 * Reviews saved lesson maps through several ways in: reviewMap for one map, reviewOnCommandLine
 * for a list of paths, the program run as a process, MapsReview through the event loop, and the
 * written report. The fixture saves three files into a temporary folder and the tests work on
 * these: a map without findings, a map with a single MinutesTotal finding and a file that cannot
 * be read. The expected counts, statuses and row orders follow from these three, so another file
 * in the fixture would change several tests at once.
 */
#include "map_review.h"
#include "review_command.h"

#include "complete_lesson.h"
#include "maps_review.h"
#include "other_programs.h"
#include "review_report.h"
#include "save_action.h"
#include "schema_check.h"
#include "word_application.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "written_file.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A folder of maps: one a methodist would pass, one whose stages take 15 minutes too few, and a
// file that is no document.
class MapsToReview : public ::testing::Test {
protected:
    MapsToReview()
    {
        Lesson clean = testing::completeLesson();
        cleanMap = saveLessonMap(clean, folder.path(), PdfCopy::No, {QStringLiteral("Иванова Мария Петровна"), {}},
                                 MapDisplay::Unseen);
        // Starts from the same complete lesson, so the shortened stage is the one thing to find.
        // It has another lesson number than the clean map beside it, and no teacher's name.
        Lesson planted = testing::completeLesson();
        planted.texts[Meaning::LessonNumber] = QStringLiteral("13");
        planted.stages[2].minutes = 5;
        plantedMap = saveLessonMap(planted, folder.path(), PdfCopy::No, {}, MapDisplay::Unseen);
        // Lies in a subfolder, so it turns up only when a folder is searched in depth, and has the
        // .docx ending, so it is listed as a map and fails only when it is read.
        brokenMap = testing::writtenFile(folder.filePath(QStringLiteral("Старые/Испорченная.docx")), "не документ");
    }

    struct Output {
        int status;
        QStringList lines;
    };

    // Runs the command line's review in this process and gathers what it prints in a string. Empty
    // parts are dropped, so the newline after the last line does not count as a line, and a blank
    // line in the output would go unnoticed.
    Output reviewed(const QStringList& paths) const
    {
        QString text;
        QTextStream out(&text);
        const int status = reviewOnCommandLine(paths, context, out);
        return {status, text.split(u'\n', Qt::SkipEmptyParts)};
    }

    // Declared first, so the registration is in place before the constructor's body saves the
    // maps, and ends only after the folder and the paths are gone.
    const ScopedServerRegistration word = registerWordApplication({});
    QTemporaryDir folder;
    QString cleanMap;
    QString plantedMap;
    QString brokenMap;
    const MapReviewContext context{{45, std::nullopt, nullptr}, {}, {}};
};

TEST_F(MapsToReview, AFolderGivesItsMapsAndItsFoldersMapsOnceButNoOwnerFilesNorOtherDocuments)
{
    testing::writtenFile(folder.filePath(QStringLiteral("~$атематика_5А_12.docx")), "владелец");
    testing::writtenFile(folder.filePath(QStringLiteral("Старые/заметки.txt")), "заметки");
    // Given by its own path and also lying in the given folder, so it would be listed twice if
    // repeats were kept. It is empty: listing goes by the file, not by whether it can be read.
    const QString given = testing::writtenFile(folder.filePath(QStringLiteral("Другая.odt")), "");

    const QStringList maps = mapsIn({given, folder.path()});

    // The order is part of the check: the file given by itself, then the folder's own maps, then
    // those of its subfolder.
    EXPECT_EQ(maps, (QStringList{given, cleanMap, plantedMap, brokenMap})) << maps.join(u'\n').toStdString();
}

TEST_F(MapsToReview, EachMapIsReadAsItOpensAndReviewedAsTheWindowReviewsIt)
{
    const ReviewedMap clean = reviewMap(cleanMap, context);
    EXPECT_TRUE(clean.unread.isEmpty()) << clean.unread.toStdString();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(clean.findings.empty()) << clean.findings.front().sentence.toStdString();
    EXPECT_EQ(clean.teacher, QStringLiteral("Иванова Мария Петровна"));

    const ReviewedMap planted = reviewMap(plantedMap, context);
    // An assertion that ends the test, because front() below needs a finding to be there.
    ASSERT_EQ(planted.findings.size(), 1u);
    EXPECT_EQ(planted.findings.front().kind, FindingKind::MinutesTotal);

    const ReviewedMap broken = reviewMap(brokenMap, context);
    EXPECT_TRUE(broken.findings.empty());
    EXPECT_FALSE(broken.unread.isEmpty());
}

TEST_F(MapsToReview, TheCommandLinePrintsAFileLineForEachFindingAndItsStatusSaysTheWorst)
{
    // The sentence is taken from reviewMap itself, so this test holds the form of the line, path,
    // colon and sentence, and not the wording of the finding.
    const QString plantedLine = QDir::toNativeSeparators(plantedMap) + QStringLiteral(": ")
                                + reviewMap(plantedMap, context).findings.front().sentence;
    // Status 0 means nothing to remark, 1 that there are findings, 2 that a map could not be read.
    // The folder has both a finding and an unread file, and the 2 wins. A clean map adds to the
    // count in the last line but has no line of its own.
    const struct {
        const char* what;
        QStringList paths;
        int status;
        QStringList lines;
    } cases[] = {
        {"a clean map", {cleanMap}, 0, {QStringLiteral("Карт: 1, с замечаниями: 0, замечаний: 0, не прочитано: 0")}},
        {"a clean and a planted map", {cleanMap, plantedMap}, 1,
         {plantedLine, QStringLiteral("Карт: 2, с замечаниями: 1, замечаний: 1, не прочитано: 0")}},
        {"the folder, with a file that is no map", {folder.path()}, 2,
         {plantedLine, QDir::toNativeSeparators(brokenMap) + QStringLiteral(": не удалось прочитать: ") + reviewMap(brokenMap, context).unread,
          QStringLiteral("Карт: 3, с замечаниями: 1, замечаний: 1, не прочитано: 1")}},
    };
    for (const auto& example : cases) {
        const Output output = reviewed(example.paths);
        EXPECT_EQ(output.status, example.status) << example.what;
        EXPECT_EQ(output.lines, example.lines) << example.what << "\n" << output.lines.join(u'\n').toStdString();
    }
}

TEST_F(MapsToReview, WithoutPathsTheCommandLineSaysWhatToGive)
{
    const Output output = reviewed({});
    EXPECT_EQ(output.status, 2);
    ASSERT_EQ(output.lines.size(), 1);
    EXPECT_TRUE(output.lines.front().contains(u"--review")) << output.lines.front().toStdString();
}

// The program itself, as a school's script starts it: no window, no display.
TEST_F(MapsToReview, TheProgramReviewsMapsWithoutADisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these the program can neither reach a display nor be told by the caller's
    // environment which Qt platform to use.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(display));
    // Home and settings folders point into the temporary folder, so the settings of whoever runs
    // the tests neither sway the result nor get changed.
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(VELUNOR_PROGRAM), {QStringLiteral("--review"), cleanMap, plantedMap});
    // False also when the program could not be started, which is why the message gives
    // errorString().
    ASSERT_TRUE(program.waitForFinished(60'000)) << program.errorString().toStdString();
    // On Windows the lines end in CR LF.
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardOutput()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(program.exitCode(), 1) << program.readAllStandardError().toStdString();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(QDir::toNativeSeparators(plantedMap))) << lines.front().toStdString();
    EXPECT_EQ(lines.back(), QStringLiteral("Карт: 2, с замечаниями: 1, замечаний: 1, не прочитано: 0"));
}

// Reviewed one a turn, each told with how many are done of how many, until the last or until
// cancelled.
TEST_F(MapsToReview, ManyMapsAreReviewedOneATurnUntilTheLastOrUntilCancelled)
{
    const struct {
        const char* what;
        bool cancelAfterFirst;
        std::vector<std::pair<int, int>> told;
    } cases[] = {
        {"to the last", false, {{1, 3}, {2, 3}, {3, 3}}},
        {"cancelled after the first", true, {{1, 3}}},
    };
    for (const auto& example : cases) {
        std::vector<std::pair<int, int>> told;
        bool finished = false;
        // The callback has to cancel the very object it is passed to, which does not exist yet
        // while its arguments are made. The pointer is set after construction and before review(),
        // so it is valid by the time a map is told.
        MapsReview* review = nullptr;
        MapsReview maps(
            context,
            [&](const ReviewedMap&, int done, int total) {
                told.emplace_back(done, total);
                if (example.cancelAfterFirst)
                    review->cancel();
            },
            [&] { finished = true; });
        review = &maps;
        maps.review({folder.path()});
        EXPECT_TRUE(told.empty()) << example.what << ": the window is left to the teacher first";
        // Runs the event loop, in which the reviews take their turns. The cancelled case waits
        // here too, so the finishing callback must come after cancel() as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; })) << example.what;
        EXPECT_EQ(told, example.told) << example.what;
        EXPECT_FALSE(maps.isReviewing()) << example.what;
    }
}

// The report in outside readers: python-docx finds the table of the maps, the schemas hold.
TEST_F(MapsToReview, TheReportListsEveryMapWithItsTeacherDateAndFindings)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    std::vector<ReviewedMap> maps;
    // The maps are listed before the report is saved into the same folder, so the report is not
    // among them. Their order, clean, planted, broken, is the order of the rows checked below.
    for (const QString& map : mapsIn({folder.path()}))
        maps.push_back(reviewMap(map, context));
    const QString report = folder.filePath(QStringLiteral("Проверка карт.docx"));
    saveReviewReport(startWord(), maps, QDate(2027, 1, 3), report);

    EXPECT_EQ(testing::schemaFaults(report), QString());
    const QStringList lines =
        testing::pythonOutput(QStringLiteral("import sys, docx\n"
                                             "d = docx.Document(sys.argv[1])\n"
                                             "print(d.paragraphs[0].text)\n"
                                             "for row in d.tables[0].rows: print('|'.join(c.text for c in row.cells))"),
                              {report})
            .split(u'\n', Qt::SkipEmptyParts);
    // The title, the heading row and one row for each of the three maps.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Проверка технологических карт от 03.01.2027"));
    EXPECT_EQ(lines[1], QStringLiteral("Карта|Учитель|Сохранена|Замечания"));
    // The row is checked from both ends, since the date between them is that of the saving and
    // changes from run to run.
    EXPECT_TRUE(lines[2].startsWith(QDir::toNativeSeparators(cleanMap) + QStringLiteral("|Иванова Мария Петровна|")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(u"|нет")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(u'|' + maps[1].findings.front().sentence)) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].contains(u"|Не удалось прочитать: ")) << lines[4].toStdString();
}

}  // namespace
}  // namespace velunor
