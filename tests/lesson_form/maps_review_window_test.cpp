/*
 * Drives the review of a folder of lesson maps through the main window, from the menu action to
 * the list of findings, the saved report and the opening of one map. The fixture writes two maps
 * to a temporary folder, answers the folder and file choosers with fixed paths and triggers the
 * action, so a test starts with the review window at hand. Each test then clicks the folder button
 * and waits for the summary label before it reads the list, because the rows are read only once
 * that label reports its counts.
 */
#include "complete_lesson.h"
#include "keyboard.h"
#include "save_action.h"
#include "test_application.h"
#include "tform1.h"
#include "word_application.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// "Файл → Проверить карты…" on a folder of two maps, one of them 15 minutes short.
class MapsReviewInWindow : public ::testing::Test {
protected:
    MapsReviewInWindow()
    {
        saveLessonMap(testing::completeLesson(), maps(), PdfCopy::No, {}, MapDisplay::Unseen);
        Lesson planted = testing::completeLesson();
        planted.texts[Meaning::LessonNumber] = QStringLiteral("13");
        // With 5 minutes in the third stage, the stages of this map add up to 30, the figure the
        // first test looks for in the finding's text.
        planted.stages[2].minutes = 5;
        plantedMap = saveLessonMap(planted, maps(), PdfCopy::No, {}, MapDisplay::Unseen);

        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2027, 1, 11), QTime(9, 30)); },
                                    QStringLiteral(VELUNOR_SOURCE_DIR "/phrases"), maps()};
        environment.chooseFolder = [this](const QString&, const QString&) { return maps(); };
        environment.chooseSaveFile = [this](const QString&, const QString&, const QString&) { return report(); };
        window = std::make_unique<TForm1>(environment);
        window->show();
        window->findChild<QAction*>(QStringLiteral("reviewMapsAction"))->trigger();
        review = window->findChild<QWidget*>(QStringLiteral("MapsReviewWindow"));
    }

    QString maps() const { return folder.filePath(QStringLiteral("Карты")); }
    QString report() const { return folder.filePath(QStringLiteral("Проверка.docx")); }
    QString summary() const { return review->findChild<QLabel*>(QStringLiteral("reviewSummary"))->text(); }
    void click(const char* button) const { review->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }

    static std::vector<TForm1*> windows()
    {
        std::vector<TForm1*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A closed window may still exist as a top-level widget, so only visible ones count.
            if (auto* form = qobject_cast<TForm1*>(widget); form && form->isVisible())
                found.push_back(form);
        }
        return found;
    }

    const ScopedServerRegistration word = registerWordApplication({});
    QTemporaryDir folder;
    QString plantedMap;
    // Declared after the folder and the Word registration, so it is destroyed before either of
    // them.
    std::unique_ptr<TForm1> window;
    QWidget* review = nullptr;
};

TEST_F(MapsReviewInWindow, AFoldersMapsAreListedWithTheirFindingsAndTheReportSaved)
{
    ASSERT_TRUE(review && review->isVisible());
    click("chooseFolderButton");
    // qWaitFor keeps the event loop running, so the review may finish after the click has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary().startsWith(u"Карт:"); })) << summary().toStdString();
    EXPECT_EQ(summary(), QStringLiteral("Карт: 2, с замечаниями: 1, замечаний: 1, не прочитано: 0"));
    auto* list = review->findChild<QTreeWidget*>(QStringLiteral("reviewedMaps"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("1"));
    EXPECT_TRUE(list->topLevelItem(1)->child(0)->text(0).startsWith(u"Этапы занимают 30 мин"))
        << list->topLevelItem(1)->child(0)->text(0).toStdString();

    click("saveReportButton");
    EXPECT_TRUE(QFileInfo::exists(report()));
    // The same label now carries the outcome of the save, and nothing waits here: file and message
    // must both be there when the click returns.
    EXPECT_TRUE(summary().startsWith(u"Отчёт сохранён")) << summary().toStdString();
}

TEST_F(MapsReviewInWindow, EnterOnAMapOpensItInAWindowOfItsOwnAtItsFirstFinding)
{
    click("chooseFolderButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary().startsWith(u"Карт:"); })) << summary().toStdString();
    auto* list = review->findChild<QTreeWidget*>(QStringLiteral("reviewedMaps"));
    review->activateWindow();
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    testing::pressKey(list, Qt::Key_Return);

    const std::vector<TForm1*> open = windows();
    ASSERT_EQ(open.size(), 2u);
    // Qt promises no order for topLevelWidgets(), so the new window is whichever of the two is not
    // the fixture's.
    TForm1* opened = open.front() == window.get() ? open.back() : open.front();
    EXPECT_EQ(opened->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("13"));
    auto* grid = opened->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    // The finding concerns the stages' total, and the cursor is expected in the first stage's
    // second column.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    opened->close();
}

}  // namespace
}  // namespace velunor
