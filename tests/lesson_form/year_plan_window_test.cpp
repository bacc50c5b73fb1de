/*
 * Drives the main form through its year plan panel as a teacher would, with keys, clicks and menu
 * actions, and checks the fields, messages, settings and map files that result. Widgets are
 * reached by object name, so renaming one breaks these tests. Each test builds its windows from
 * the fixture's environment(); windows within one test share one settings file, which is how a
 * plan, a class letter or chosen columns pass from one window to the next. Questions and messages
 * are recorded in testing::messages(), whose answers are set before the action that asks.
 */
#include "keyboard.h"
#include "modal_watch.h"
#include "other_programs.h"
#include "plan_window.h"
#include "real_plans.h"
#include "settings.h"
#include "system_code_page.h"
#include "test_application.h"
#include "tform1.h"
#include "word_application.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::PlanInWindow;
using testing::planText;
using testing::now;

// Snapshots of the whole form before and after a choice are compared with the date, the number and
// the topic taken out, so a choice that touched some further field would fail here.
TEST_F(PlanInWindow, ChoosingALessonFillsItsNumberDateAndTopicAndNothingElse)
{
    TForm1 window(environment());
    window.show();
    auto* panel = window.findChild<QDockWidget*>(QStringLiteral("YearPlanPanel"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("planPanelAction"))->isEnabled());
    // Filled before the plan is opened, so that the other fields hold text which a choice of
    // lesson could overwrite.
    fillForm(window);
    openPlan(window);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("PlanFileName"))->text(), u"КТП математика 5А.csv");
    ASSERT_EQ(lessonList(window)->topLevelItemCount(), 8);
    const QTreeWidgetItem* section = lessonList(window)->topLevelItem(0);
    EXPECT_EQ(section->text(0), u"Раздел 1. Натуральные числа");
    EXPECT_EQ(section->flags(), Qt::NoItemFlags) << "a section is a greyed separator";
    EXPECT_EQ(lessonRow(window, QStringLiteral("3"))->text(1), u"18.12.2026");
    EXPECT_EQ(lessonRow(window, QStringLiteral("5"))->text(1), u"20.01.2027");

    // From the menu straight to the keys: the first lesson is current, the arrows move.
    QStringList before = fields(window);
    EXPECT_EQ(window.focusWidget(), lessonList(window));
    EXPECT_EQ(lessonList(window)->currentItem(), lessonRow(window, QStringLiteral("1")));
    // Opening left lesson 1 current, so two steps down go 1, 2, 3, and Return chooses lesson 3,
    // dated 18.12.2026 in the plan.
    QTest::keyClick(lessonList(window), Qt::Key_Down);
    QTest::keyClick(lessonList(window), Qt::Key_Down);
    QTest::keyClick(lessonList(window), Qt::Key_Return);
    EXPECT_EQ(text(window, "Edit1"), u"3");
    EXPECT_EQ(text(window, "ComboBox2"), u"Вычитание");
    EXPECT_EQ(window.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))->date(), QDate(2026, 12, 18));
    QStringList after = fields(window);
    for (QStringList* texts : {&before, &after}) {
        texts->removeAt(0);  // the date
        // Edit1 holds the number and ComboBox2 the topic. Entries read name=text, and the equals
        // sign in the prefix keeps longer names such as Edit10 in the comparison.
        texts->removeIf([](const QString& text) { return text.startsWith(u"Edit1=") || text.startsWith(u"ComboBox2="); });
    }
    EXPECT_EQ(after, before) << "every other field stays";

    // A lesson the plan gives no date: tomorrow, as at the start.
    const QTreeWidgetItem* fourth = lessonRow(window, QStringLiteral("4"));
    const QRect place = lessonList(window)->visualItemRect(fourth);
    QTest::mouseClick(lessonList(window)->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(text(window, "Edit1"), u"3") << "a single click only selects";
    QTest::mouseDClick(lessonList(window)->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(text(window, "Edit1"), u"4");
    // The plan's row for lesson 4 has no date and the picker held lesson 3's 18.12.2026, so the
    // date must be set afresh and not left as it was.
    EXPECT_EQ(window.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))->date(), QDate(2026, 12, 16));

    // Closed, the panel comes back from the menu.
    panel->close();
    window.findChild<QAction*>(QStringLiteral("planPanelAction"))->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(testing::messages().shown.empty());
}

// The class, the subject, the lesson type, then the first field still unfilled: after a lesson is
// chosen the caret stands where the teacher decides next, and Enter in a decided field goes on.
TEST_F(PlanInWindow, TheCaretGoesWhereTheTeacherDecidesNextAndEnterGoesOn)
{
    TForm1 window(environment());
    window.show();
    // QApplication::focusWidget() answers only for the active window, so without this the caret
    // checks below would have no widget to look at.
    QApplication::setActiveWindow(&window);
    openPlan(window);
    QTest::keyClick(lessonList(window), Qt::Key_Return);
    // A combo box or other compound control may hand the focus to an inner editor, so focus on a
    // descendant counts as focus on the control.
    const auto caretIn = [&window](const char* name) {
        QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        return QApplication::focusWidget() == control || control->isAncestorOf(QApplication::focusWidget());
    };
    EXPECT_TRUE(caretIn("Edit2")) << "the class";
    EXPECT_EQ(text(window, "ComboBox1"), u"Математика") << "the plan's title names it";

    // The subject unknown: the caret stops there too.
    window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QString());
    testing::typeKeys(&window, QStringLiteral("5А"));
    testing::pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(caretIn("ComboBox1")) << "the subject";
    window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("Математика"));
    testing::pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(caretIn("ComboBox17")) << "the lesson type";
    testing::pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(caretIn("ComboBox17")) << "Enter on the caption alone decides nothing";
    window.findChild<QComboBox*>(QStringLiteral("ComboBox17"))->setEditText(QStringLiteral("Урок-практикум"));
    testing::pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(caretIn("ComboBox3")) << "the first field still holding its caption: the aim";
    EXPECT_TRUE(viewed.isEmpty()) << "Enter never saves";

    // Every field filled: the next lesson's caret stands on Save.
    fillForm(window);
    lessonList(window)->setCurrentItem(lessonRow(window, QStringLiteral("4")));
    QTest::keyClick(lessonList(window), Qt::Key_Return);
    EXPECT_TRUE(caretIn("Button1"));
}

// The plan names its subject and grade; the class letter written once for one of its lessons is
// kept with the plan, and comes with every later lesson, also after the next start.
TEST_F(PlanInWindow, TheClassLetterWrittenOnceComesWithEveryLaterLesson)
{
    {
        // This window lives in a block of its own so that it is gone before the next one starts;
        // the letter can then reach the second window only through what was stored.
        TForm1 window(environment());
        window.show();
        openPlan(window);
        QTest::keyClick(lessonList(window), Qt::Key_Return);
        EXPECT_EQ(text(window, "Edit2"), QString()) << "the letter is not known yet";
        // Written as 5б and expected back as 5Б: the letter is put in upper case on the way.
        // Lesson 1 is the one saved here, lesson 5 the one that gets the letter later.
        window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5б"));
        window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        ASSERT_TRUE(testing::messages().shown.empty());
    }
    TForm1 window(environment());
    window.show();
    lessonList(window)->setCurrentItem(lessonRow(window, QStringLiteral("5")));
    QTest::keyClick(lessonList(window), Qt::Key_Return);
    EXPECT_EQ(text(window, "Edit2"), u"5Б");
    EXPECT_EQ(text(window, "ComboBox1"), u"Математика");
    EXPECT_EQ(text(window, "ComboBox2"), u"Деление");
}

// Takes one settings file through four states of the plan: readable, spoilt, chosen again while
// spoilt, and deleted. After each, the stored path shows whether the next start will try the file
// again.
TEST_F(PlanInWindow, ThePlanOpensAgainAtTheNextStartUnlessItHasGone)
{
    {
        TForm1 window(environment());
        openPlan(window);
    }
    EXPECT_EQ(readSettings(environment().settingsFile).yearPlan, planFile);
    {
        TForm1 window(environment());
        window.show();
        EXPECT_TRUE(window.findChild<QDockWidget*>(QStringLiteral("YearPlanPanel"))->isVisible());
        EXPECT_EQ(lessonList(window)->topLevelItemCount(), 8);
    }
    // Spoilt since: said once, then forgotten.
    QFile file(planFile);
    file.open(QIODevice::WriteOnly);
    file.write("Фамилия;Имя\n");
    file.close();
    {
        TForm1 window(environment());
        // The constructor alone reads the stored plan and reports the failure, with no show() or
        // menu action needed. It also clears the stored path, so the next start has nothing to
        // complain about.
        ASSERT_EQ(testing::messages().shown.size(), 1u);
        EXPECT_TRUE(testing::messages().shown[0].text.contains(QDir::toNativeSeparators(planFile)));
        EXPECT_TRUE(readSettings(environment().settingsFile).yearPlan.isEmpty());
    }
    // The temporary window lives until the end of the full expression: openPlan() works on a live
    // window, which is destroyed before the settings are read on the next line.
    openPlan(*std::make_unique<TForm1>(environment()));
    EXPECT_TRUE(readSettings(environment().settingsFile).yearPlan.isEmpty()) << "a file with no plan is not kept";

    // Gone: forgotten silently.
    file.open(QIODevice::WriteOnly);
    file.write(testing::encodedInCodePage1251(planText));
    file.close();
    openPlan(*std::make_unique<TForm1>(environment()));
    ASSERT_EQ(readSettings(environment().settingsFile).yearPlan, planFile);
    QFile::remove(planFile);
    // Messages from the spoilt file are still recorded; without this reset the check for silence
    // at the end would fail.
    testing::messages() = {};
    TForm1 window(environment());
    window.show();
    EXPECT_FALSE(window.findChild<QDockWidget*>(QStringLiteral("YearPlanPanel"))->isVisible());
    EXPECT_TRUE(readSettings(environment().settingsFile).yearPlan.isEmpty());
    EXPECT_TRUE(testing::messages().shown.empty()) << "a plan that has gone is forgotten silently";
}

TEST_F(PlanInWindow, AFileWithNoPlanIsSaidAndChangesNothing)
{
    TForm1 window(environment());
    window.show();
    fillForm(window);
    const QStringList before = fields(window);
    chosenPlan = folder.filePath(QStringLiteral("список класса.csv"));
    QFile file(chosenPlan);
    file.open(QIODevice::WriteOnly);
    file.write("Фамилия;Имя\nИванов;Иван\n");
    file.close();
    {
        // An unrecognised table brings up a modal dialog inside trigger(), which would otherwise
        // wait there for an answer; the watch must exist before the call and is dropped straight
        // after it.
        const testing::ModalWatch dismissed;  // the teacher does not point at columns
        window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
    }
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_TRUE(testing::messages().shown[0].text.contains(QDir::toNativeSeparators(chosenPlan)));
    EXPECT_TRUE(testing::messages().shown[0].text.contains(u"не найдена таблица уроков"));
    EXPECT_FALSE(window.findChild<QDockWidget*>(QStringLiteral("YearPlanPanel"))->isVisible());
    EXPECT_EQ(fields(window), before);
    EXPECT_TRUE(readSettings(environment().settingsFile).yearPlan.isEmpty());
}

// Five lessons, five maps, each with the form's content and its own number, date and topic;
// the form stays as it was and no map is opened.
// The five grades of a work programme, each table under the paragraph before it: folded one by
// one, and a run of maps taking lessons from two of them.
TEST_F(PlanInWindow, APlanOfSeveralTablesListsEachUnderItsHeadingAndFolds)
{
    if (!testing::realPlansThere())
        GTEST_SKIP() << "the real plans are missing";
    TForm1 window(environment());
    window.show();
    fillForm(window);
    chosenPlan = testing::realPlan("pe5-9_rp_5_lesson_tables.docx");
    window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
    ASSERT_TRUE(testing::messages().shown.empty());
    QTreeWidget* list = lessonList(window);
    // With several tables the top level holds the tables' headings and the lessons are their
    // children: index 0 is grade 5, index 4 is grade 9.
    ASSERT_EQ(list->topLevelItemCount(), 5);
    for (int grade = 5; grade <= 9; ++grade) {
        QTreeWidgetItem* table = list->topLevelItem(grade - 5);
        EXPECT_TRUE(table->text(0).endsWith(QStringLiteral("в %1 классе").arg(grade))) << table->text(0).toStdString();
        EXPECT_TRUE(table->isExpanded());
    }
    list->topLevelItem(0)->setExpanded(false);
    EXPECT_FALSE(list->topLevelItem(0)->isExpanded()) << "a table the teacher does not need folds away";

    // Lesson 1 of grade 6 and the last lesson of grade 9.
    const auto lessonOf = [list](int table, const QString& number) {
        // The search stays inside one table, because a lesson number alone does not tell which
        // grade is meant. A number not found gives null, which the ASSERT_NE below reports.
        QTreeWidgetItem* heading = list->topLevelItem(table);
        for (int row = 0; row < heading->childCount(); ++row) {
            if (heading->child(row)->text(0) == number)
                return heading->child(row);
        }
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    list->clearSelection();
    for (const auto& [table, number] : {std::pair{1, u"1"_qs}, std::pair{4, u"102"_qs}}) {
        QTreeWidgetItem* lesson = lessonOf(table, number);
        ASSERT_NE(lesson, nullptr) << number.toStdString();
        lesson->setSelected(true);
    }
    makeMaps(window);
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_TRUE(testing::messages().asked[0].text.startsWith(u"Создано карт: 2.")) << testing::messages().asked[0].text.toStdString();
    // Each of its table's grade, with the letter of the form's class, in the plan's subject.
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/6А/Физическая культура/Физическая культура_6А_1.docx")));
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/9А/Физическая культура/Физическая культура_9А_102.docx")));
}

// Headers nobody foresaw over too few lessons to tell by content: the teacher points at the
// columns by keyboard, the plan opens so, and opens so again without asking; Esc leaves the
// refusal as before.
TEST_F(PlanInWindow, AnUnrecognisedPlanIsReadByTheColumnsTheTeacherPointsAt)
{
    const QString unusual = folder.filePath(QStringLiteral("план 7Б.csv"));
    QFile file(unusual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Номер;Что изучаем;Когда\r\n1;Сложение;02.09.2026\r\n2;Вычитание;04.09.2026\r\n");
    file.close();
    chosenPlan = unusual;
    {
        TForm1 window(environment());
        window.show();
        QStringList offered;
        {
            // The handler runs inside trigger(), while the dialog is open. An ASSERT here leaves
            // only the lambda, so the count and the offered items are checked outside it.
            const testing::ModalWatch watch([&offered](QWidget* shown) {
                ASSERT_EQ(shown->objectName(), u"PlanColumnsDialog");
                auto* date = shown->findChild<QComboBox*>(QStringLiteral("PlanDateColumn"));
                for (int item = 0; item < date->count(); ++item)
                    offered.append(date->itemText(item));
                // The list is нет, then columns 1 to 3, so End lands on column 3. Number and topic
                // are not touched, yet lesson 2 comes out right below: the dialog had them
                // already.
                date->setFocus();
                QTest::keyClick(date, Qt::Key_End);  // the last column, "Когда"
                QTest::keyClick(date, Qt::Key_Return);
            });
            window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
            EXPECT_EQ(watch.count(), 1);
        }
        EXPECT_EQ(offered, (QStringList{u"нет"_qs, u"Столбец 1: Номер"_qs, u"Столбец 2: Что изучаем"_qs, u"Столбец 3: Когда"_qs}));
        EXPECT_TRUE(testing::messages().shown.empty());
        ASSERT_NE(lessonRow(window, u"2"_qs), nullptr);
        EXPECT_EQ(lessonRow(window, u"2"_qs)->text(1), u"04.09.2026");
        EXPECT_EQ(lessonRow(window, u"2"_qs)->text(2), u"Вычитание");
    }
    {
        TForm1 again(environment());
        const testing::ModalWatch watch;
        again.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
        EXPECT_EQ(watch.count(), 0) << "the choice is kept for the file";
        EXPECT_NE(lessonRow(again, u"1"_qs), nullptr);
    }
    {
        // Rewritten since with a header the reader knows: the kept columns are forgotten.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The topic now stands first and the number second. Columns kept from before, number first
        // and topic second, would look for a lesson number in «Сложение» and find none, so a
        // lesson listed as 1 shows that the header was read anew.
        file.write("Тема урока;№\r\nСложение;1\r\n");
        file.close();
        TForm1 rewritten(environment());
        const testing::ModalWatch watch;
        rewritten.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
        EXPECT_EQ(watch.count(), 0);
        ASSERT_NE(lessonRow(rewritten, u"1"_qs), nullptr);
        EXPECT_EQ(lessonRow(rewritten, u"1"_qs)->text(2), u"Сложение");
        EXPECT_FALSE(readSettings(environment().settingsFile).planColumns.contains(unusual));
    }

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Номер;Что изучаем\r\n1;Сложение\r\n");
    file.close();
    QFile::remove(folder.filePath(QStringLiteral("velunor.ini")));  // no plan to open again at the start
    TForm1 window(environment());
    {
        const testing::ModalWatch watch([](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
    }
    // The messages are not reset anywhere in this test, so a count of one also shows that the
    // earlier openings said nothing.
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_TRUE(testing::messages().shown.front().text.contains(u"не найдена таблица уроков КТП"));
}

TEST_F(PlanInWindow, MakesAMapForEachSelectedLesson)
{
    TForm1 window(environment());
    window.show();
    fillForm(window);
    openPlan(window);
    const QStringList before = fields(window);
    // The selection skips lesson 5, and its map must be absent afterwards: the run takes the
    // selected rows and not the range between the first and the last.
    selectLessons(window, {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"6"_qs});
    makeMaps(window);

    EXPECT_EQ(fields(window), before);
    EXPECT_TRUE(viewed.isEmpty()) << "no map is opened one by one";
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(testing::messages().asked[0].text, u"Создано карт: 5.\n\nОткрыть папку с картами?");
    EXPECT_TRUE(openedFolders.isEmpty());
    EXPECT_FALSE(QFile::exists(mapOf(5)));

    const std::tuple<int, QDate, QString> lessons[] = {
        {1, QDate(2026, 9, 2), u"Ряд натуральных чисел"_qs}, {2, QDate(2026, 9, 4), u"Сложение"_qs},
        {3, QDate(2026, 12, 18), u"Вычитание"_qs},            {4, QDate(2026, 12, 16), u"Умножение"_qs},
        {6, QDate(2027, 1, 21), u"Обыкновенные дроби"_qs},
    };
    // Placed after the checks in C++, so these still run where python-docx is not installed and
    // only the reading of the documents is skipped.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    QStringList arguments{QStringLiteral(VELUNOR_SOURCE_DIR "/tests/lesson_form/check_plan_maps.py")};
    // Each map adds four arguments, its path, number, date and topic, so five maps make 20 after
    // the script's name. Lesson 4 has no date in the plan and is expected with 16.12.2026, the day
    // the form gives it when chosen.
    for (const auto& [number, date, topic] : lessons)
        arguments << mapOf(number) << QString::number(number) << QLocale::system().toString(date, QLocale::ShortFormat) << topic;
    QProcess check;
    check.start(QStringLiteral(VELUNOR_SYSTEM_PYTHON), arguments);
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.readAllStandardOutput().trimmed(), "ok");
}

// Three rounds over the same lessons, each after a reset of the messages: cancel, keep, replace.
// Up to three questions come in a fixed order, whether to start from maps of the same topic, what
// to do with maps already there, and the closing summary, so the index into asked is the place in
// that order.
TEST_F(PlanInWindow, MapsThereAlreadyAreAskedAboutOnce)
{
    TForm1 window(environment());
    window.show();
    fillForm(window);
    openPlan(window);
    selectLessons(window, {u"1"_qs, u"2"_qs});
    makeMaps(window);
    const QDateTime firstSaved = QFileInfo(mapOf(1)).lastModified();
    selectLessons(window, {u"1"_qs, u"2"_qs, u"3"_qs});
    // The maps made are maps of their topics now: whether to start from them is asked first.
    settleMapIndex(window);
    const QString fromTopicMaps = QStringLiteral("Для 2 из 3 уроков найдены карты их тем. Начать эти уроки с найденных карт?");

    // Отмена: nothing made, nothing said after.
    testing::messages() = {};
    // Three-way answers are used up in order: No to starting from the found maps, then Cancel to
    // replacing. Two questions and no third show that Cancel ends the run without a summary.
    testing::messages().threeWayAnswers = {Answer::No, Answer::Cancel};
    makeMaps(window);
    ASSERT_EQ(testing::messages().asked.size(), 2u);
    EXPECT_EQ(testing::messages().asked[0].text, fromTopicMaps);
    EXPECT_EQ(testing::messages().asked[1].text, u"Заменить существующие карты (2)?");
    EXPECT_FALSE(QFile::exists(mapOf(3)));

    // Нет: the maps there are kept, the others made.
    testing::messages() = {};
    testing::messages().threeWayAnswers = {Answer::No, Answer::No};
    makeMaps(window);
    ASSERT_EQ(testing::messages().asked.size(), 3u);
    EXPECT_EQ(testing::messages().asked[2].text, u"Создано карт: 1. Оставлено прежних: 2.\n\nОткрыть папку с картами?");
    EXPECT_TRUE(QFile::exists(mapOf(3)));
    EXPECT_EQ(QFileInfo(mapOf(1)).lastModified(), firstSaved);

    // Да: replaced; a map that cannot be written is named with its cause, the others made.
    QFile::remove(mapOf(2));
    QDir().mkpath(mapOf(2));  // a folder where the map should go
    settleMapIndex(window);
    testing::messages() = {};
    testing::messages().threeWayAnswers = {Answer::No, Answer::Yes};
    // The closing question takes its answer from here and not from threeWayAnswers; this yes is
    // what opens the folder checked at the end.
    testing::messages().answer = true;
    makeMaps(window);
    ASSERT_EQ(testing::messages().asked.size(), 3u);
    EXPECT_EQ(testing::messages().asked[1].text, u"Заменить существующие карты (3)?");
    const QString summary = testing::messages().asked[2].text;
    EXPECT_TRUE(summary.startsWith(u"Создано карт: 2. Не удалось: 1 — Математика_5А_2.docx: ")) << summary.toStdString();
    EXPECT_EQ(testing::messages().asked[2].icon, QMessageBox::Warning);
    EXPECT_EQ(openedFolders, QStringList{root() + QStringLiteral("/5А/Математика")});
}

TEST_F(PlanInWindow, CancellingStopsAfterTheCurrentMapAndKeepsTheMapsMade)
{
    TForm1 window(environment());
    window.show();
    fillForm(window);
    openPlan(window);
    selectLessons(window, {u"1"_qs, u"2"_qs, u"3"_qs, u"5"_qs, u"6"_qs});
    QStringList counts;
    // makeMaps() returns only when the run is over, so a timer must be set up beforehand to act in
    // the middle of it. At interval 0 it fires whenever the event loop gets its turn.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("MapsProgress"));
        // The dialog is not there before the run, and the same label can be seen on many passes;
        // both are skipped, so counts holds each label once, in the order it appeared.
        if (!progress || counts.contains(progress->labelText()))
            return;
        counts.append(progress->labelText());
        if (progress->labelText() == u"Создано 2 из 5")
            progress->cancel();
    });
    watch.start(0);
    makeMaps(window);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last(), u"Создано 2 из 5");
    EXPECT_TRUE(QFile::exists(mapOf(1)));
    EXPECT_TRUE(QFile::exists(mapOf(2)));
    for (const int number : {3, 5, 6})
        EXPECT_FALSE(QFile::exists(mapOf(number))) << number;
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    // Of 5 lessons 2 are made, so 5 - 2 = 3 are reported as not made: lessons 3, 5 and 6.
    EXPECT_EQ(testing::messages().asked[0].text, u"Создано карт: 2. Прервано, не создано: 3.\n\nОткрыть папку с картами?");
}

}  // namespace
}  // namespace velunor
