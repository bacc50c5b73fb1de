// The block of the lesson's course through the real window, by keyboard.
#include "lesson_course.h"
#include "lesson_fields.h"
#include "phrase_folder.h"
#include "shown_menu.h"
#include "test_application.h"
#include "tform1.h"
#include "keyboard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::cp1251;
using testing::PhraseFolder;

// A bracketed line opens a preset and the lines under it are its stages. Minutes follow a dash or
// a tab and may be missing, "|" parts the remaining columns, and "//" becomes a line break inside
// a cell. The first preset adds up to 2 + 40 + 3 = 45, exactly the lesson's length; the second
// gives only 5.
const char* presetsFile = "[Урок «открытия» нового знания]\r\n"
                          "Мотивация — 2\r\n"
                          "Открытие нового знания — 40\r\n"
                          "Рефлексия\t3 | Организует самооценку // задаёт домашнее задание | Оценивают свою работу | "
                          "Регулятивные: рефлексия\r\n"
                          "[Комбинированный урок]\r\n"
                          "Организационный момент — 5\r\n"
                          "Изучение нового материала\r\n";

// Each test gets its own folder and a shown, active window with an empty stage table. The helpers
// drive it through the focused widget, so the tests depend on where the focus is as much as on
// what is typed.
class LessonCourseBlock : public ::testing::Test {
protected:
    LessonCourseBlock()
    {
        folder.write(u"etapy.txt", cp1251(presetsFile));
        folder.write(u"etap.txt", cp1251("Организационный момент\r\nОрганизационный этап\r\nРефлексия\r\n"));
        // Built in the constructor's body and not in an initializer, because the window reads its
        // lists as it starts and both files must exist by then.
        window = std::make_unique<TForm1>(
            FormEnvironment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); }, folder.path(),
                            folder.path() + QStringLiteral("/maps")});
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The table belongs to the window. A test that replaces the window must look the table up
        // again.
        grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    }

    // Gives null when no child has both that name and that type, so the type asked for has to
    // match the real control.
    template <class Control = QWidget>
    Control* control(const char* name) const
    {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // A key, and what it posted for later: a line editor's Enter commits its cell so.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        testing::pressKey(window.get(), key, modifiers);
    }

    void type(const QString& text) const { testing::typeKeys(window.get(), text); }

    // Ctrl+A selects the old text, so the first character typed replaces it. The text is only
    // typed here; a test that wants it accepted presses Enter itself.
    void setLessonType(const QString& text) const
    {
        control<QComboBox>("ComboBox17")->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }

    // From the lesson type, by Tab through the rest of the form and the table to the fill button.
    void pressFill() const
    {
        // A message or menu closed earlier may have left no window active, and then setFocus()
        // alone would not bring keys here.
        QApplication::setActiveWindow(window.get());
        control<QComboBox>("ComboBox17")->setFocus();
        // The limit of 40 ends the walk if the tab order no longer reaches the button; the check
        // after it then reports where the focus stopped.
        for (int step = 0; step < 40 && focused()->objectName() != u"fillByTypeButton"; ++step)
            key(Qt::Key_Tab);
        // In a helper this leaves only the helper, so after a failure here the calling test goes
        // on.
        ASSERT_EQ(focused()->objectName(), u"fillByTypeButton");
        key(Qt::Key_Space);
    }

    // One string a row, the cells joined by "|". A cell without an item reads as empty, so a stage
    // of 2 minutes with nothing else is "Мотивация|2|||": five columns, four bars.
    QStringList cells() const
    {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList line;
            for (int column = 0; column < grid->columnCount(); ++column)
                line.append(grid->item(row, column) ? grid->item(row, column)->text() : QString());
            texts.append(line.join(u'|'));
        }
        return texts;
    }

    // The colour is read from the label's palette, where the warning shows: red at 0, 5, 123 and
    // 128 minutes, not red at 45.
    bool totalIsRed() const
    {
        return control<QLabel>("minutesTotalLabel")->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }

    // Declared before the window, so it is destroyed after it and the folder outlasts everything
    // that uses it.
    PhraseFolder folder;
    std::unique_ptr<TForm1> window;
    QTableWidget* grid = nullptr;
};

TEST_F(LessonCourseBlock, ThePresetOfTheLessonTypeFillsTheTableAndReplacesStagesOnlyWhenAllowed)
{
    // An empty course is already short of 45 minutes, so the total starts out red.
    EXPECT_EQ(control<QLabel>("minutesTotalLabel")->text(), u"Итого: 0 мин из 45");
    EXPECT_TRUE(totalIsRed());

    // Typed without the quotation marks, in lower case and with doubled spaces, it still has to
    // find the preset "Урок «открытия» нового знания".
    setLessonType(QStringLiteral("урок  открытия нового  знания"));
    key(Qt::Key_Return);
    EXPECT_TRUE(testing::messages().asked.empty()) << "the type typed and left fills an empty table at once";
    EXPECT_EQ(control<QLabel>("StatusText")->text(),
              u"Этапы заполнены по заготовке: Урок «открытия» нового знания, этапов — 3. Ctrl+Z — отменить.");
    // The last stage shows the file's "//" turned into a line break in the cell.
    const QStringList discovery = {
        QStringLiteral("Мотивация|2|||"), QStringLiteral("Открытие нового знания|40|||"),
        QStringLiteral("Рефлексия|3|Организует самооценку\nзадаёт домашнее задание|Оценивают свою работу|Регулятивные: рефлексия")};
    EXPECT_EQ(cells(), discovery);
    EXPECT_EQ(control<QLabel>("minutesTotalLabel")->text(), u"Итого: 45 мин из 45");
    EXPECT_FALSE(totalIsRed());

    setLessonType(QStringLiteral("КОМБИНИРОВАННЫЙ урок"));
    // Enter fills only an empty table. This type has a preset too, so the stages staying put is
    // not for want of one.
    key(Qt::Key_Return);
    EXPECT_EQ(cells(), discovery) << "another type chosen leaves the stages there";
    testing::messages().answer = false;
    pressFill();
    // Exactly one question in the whole test so far: neither filling the empty table nor choosing
    // another type asked anything.
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(testing::messages().asked.front().text, u"Заменить этапы урока?");
    EXPECT_EQ(cells(), discovery) << "the teacher said no";

    testing::messages().answer = true;
    pressFill();
    // The second stage has no minutes in its preset. Its cell stays empty and adds nothing, which
    // makes the total 5.
    EXPECT_EQ(cells(), (QStringList{QStringLiteral("Организационный момент|5|||"), QStringLiteral("Изучение нового материала||||")}));
    EXPECT_EQ(control<QLabel>("minutesTotalLabel")->text(), u"Итого: 5 мин из 45");
    EXPECT_TRUE(totalIsRed());
}

TEST_F(LessonCourseBlock, WithoutAPresetOfTheLessonTypeTheTeacherChoosesOneFromAMenu)
{
    // No preset has this name, so the fill button has nothing to match and offers the menu.
    setLessonType(QStringLiteral("Урок-практикум"));
    QStringList offered;
    QTimer watch;
    // Answers the menu of presets with the keys once it shows.
    auto answerMenu = [this, &offered, &watch](std::vector<Qt::Key> keys) {
        // The timer is used twice. Without this the first answer's handler would stay connected
        // and send its Escape to the second menu.
        watch.disconnect();
        // The keys are captured by value, because the handler runs after answerMenu() has returned
        // and its parameter is gone.
        QObject::connect(&watch, &QTimer::timeout, [this, &offered, &watch, keys] {
            auto* menu = control<QMenu>("PresetMenu");
            if (!menu || !menu->isVisible())
                return;
            // Stopped before the keys are sent: they may let events run, and another tick would
            // answer the same menu again.
            watch.stop();
            offered.clear();
            for (const QAction* action : menu->actions())
                offered.append(action->text());
            for (const Qt::Key key : keys)
                QTest::keyClick(menu, key);
        });
        watch.start(10);
    };
    // Set going before the button is pressed, since what was offered is checked as soon as
    // pressFill() returns.
    answerMenu({Qt::Key_Escape});
    pressFill();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Урок «открытия» нового знания"), QStringLiteral("Комбинированный урок")}));
    EXPECT_EQ(grid->rowCount(), 0) << "closed without a choice";

    // The menu opens with no entry current: the first Down takes the first preset, the second Down
    // the second.
    answerMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    pressFill();
    EXPECT_EQ(cells(), (QStringList{QStringLiteral("Организационный момент|5|||"), QStringLiteral("Изучение нового материала||||")}));
}

TEST_F(LessonCourseBlock, StagesAreAddedTypedMovedAndRemovedByKeyboard)
{
    grid->setFocus();
    key(Qt::Key_Insert, Qt::AltModifier);
    ASSERT_EQ(grid->rowCount(), 1);
    type(QStringLiteral("Организационный"));
    // Shift+Enter breaks the line inside the cell; plain Enter, two keys later, commits it.
    key(Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("Цель: готовность"));
    key(Qt::Key_Return);
    key(Qt::Key_Tab);
    // The letter is refused and so is the fourth digit: of "12x34" the cell keeps 1, 2 and 3.
    type(QStringLiteral("12x34"));
    key(Qt::Key_Return);
    EXPECT_EQ(cells(), QStringList{QStringLiteral("Организационный\nЦель: готовность|123|||")}) << "only up to three digits";
    EXPECT_EQ(control<QLabel>("minutesTotalLabel")->text(), u"Итого: 123 мин из 45");
    EXPECT_TRUE(totalIsRed());

    key(Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(grid->currentRow(), 1) << "added after the current stage";
    EXPECT_EQ(grid->currentColumn(), 0);
    type(QStringLiteral("Рефлексия"));
    key(Qt::Key_Tab);  // commits and goes on editing the next cell
    type(QStringLiteral("5"));
    // The editor is still open here, so the 5 must reach the table before the rows change places,
    // or it would be lost or land in the wrong stage. The total of 123 + 5 = 128 shows that it was
    // kept.
    key(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);  // commits, then moves
    EXPECT_EQ(cells(), (QStringList{QStringLiteral("Рефлексия|5|||"), QStringLiteral("Организационный\nЦель: готовность|123|||")}));
    EXPECT_EQ(grid->currentRow(), 0) << "the moved stage stays current";
    EXPECT_EQ(control<QLabel>("minutesTotalLabel")->text(), u"Итого: 128 мин из 45");

    key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);  // already the last: nothing
    EXPECT_EQ(cells(), (QStringList{QStringLiteral("Организационный\nЦель: готовность|123|||"), QStringLiteral("Рефлексия|5|||")}));

    // The current stage was the last one. Going up makes the long stage current, so that is the
    // one removed.
    key(Qt::Key_Up);
    key(Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(cells(), QStringList{QStringLiteral("Рефлексия|5|||")});
    key(Qt::Key_Delete, Qt::AltModifier);
    // Pressed once more than there are stages: on an empty table the key does nothing.
    key(Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(control<QLabel>("minutesTotalLabel")->text(), u"Итого: 0 мин из 45");

    for (const char* button : {"addStageButton", "removeStageButton", "stageUpButton", "stageDownButton"})
        EXPECT_TRUE(control<QPushButton>(button)->toolTip().contains(u"(Alt+")) << button << " names its key";
}

TEST_F(LessonCourseBlock, TabEntersTheTableWalksEveryCellAndLeavesItForTheButtons)
{
    grid->setFocus();
    key(Qt::Key_Insert, Qt::AltModifier);
    // The second stage becomes current when added, yet the walk below starts at 0,0: entering by
    // Tab goes to the first cell, not to the current one.
    key(Qt::Key_Insert, Qt::AltModifier);
    control<QComboBox>("ComboBox24")->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), grid);
    QStringList visited;
    // Two stages of five columns give ten stops. The loop ends by itself when Tab moves the focus
    // out of the table.
    while (focused() == grid) {
        visited.append(QStringLiteral("%1,%2").arg(grid->currentRow()).arg(grid->currentColumn()));
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("0,0"), QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("0,3"), QStringLiteral("0,4"), QStringLiteral("1,0"), QStringLiteral("1,1"),
                                    QStringLiteral("1,2"), QStringLiteral("1,3"), QStringLiteral("1,4")}));
    EXPECT_EQ(focused()->objectName(), u"addStageButton");

    // Coming back from the buttons lands on the last cell, 1,4, where the text typed next is
    // found.
    key(Qt::Key_Backtab);
    ASSERT_EQ(focused(), grid);
    type(QStringLiteral("УУД"));  // opens the last cell's editor
    ASSERT_NE(focused(), grid);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), u"addStageButton") << "Tab leaves the last cell's editor too";
    EXPECT_EQ(grid->item(1, 4)->text(), u"УУД");
    // Five presses from the first button: past the block's other buttons and round to the start of
    // the form.
    for (int button = 2; button <= 6; ++button)
        key(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), u"Edit1") << "after the block's buttons, back to the first field";
}

// The list of phrases a cell's editor shows; nothing while none is shown.
QAbstractItemView* offeredPhrases()
{
    // All widgets are searched because the list is a popup and need not be a child of the editor.
    // Callers ask again each time and do not keep the pointer, as the list may be gone after a
    // key.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == u"StagePhrases" && widget->isVisible())
            return qobject_cast<QAbstractItemView*>(widget);
    }
    return nullptr;
}

TEST_F(LessonCourseBlock, ACellOffersItsColumnsPhrasesAndAddsToThem)
{
    grid->setFocus();
    key(Qt::Key_Insert, Qt::AltModifier);
    // Lower case on purpose: "орг" has to find both phrases that begin with "Орг", and not the
    // third.
    type(QStringLiteral("орг"));
    ASSERT_TRUE(QTest::qWaitFor([] { return offeredPhrases(); }));
    EXPECT_EQ(offeredPhrases()->model()->rowCount(), 2) << "the phrases that begin with what was typed";
    // The first Down enters the list at its first phrase, the second goes on to "Организационный
    // этап".
    QTest::keyClick(offeredPhrases(), Qt::Key_Down);
    QTest::keyClick(offeredPhrases(), Qt::Key_Down);
    QTest::keyClick(offeredPhrases(), Qt::Key_Return);
    EXPECT_FALSE(offeredPhrases());
    // These keys went straight to the list and not through key(), so nothing has yet given the
    // activation back to the window. Without it the next key would have no focused widget to go
    // to.
    testing::settle(window.get());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->item(0, 0)->text(), u"Организационный этап");

    key(Qt::Key_F2);
    // The cell already holds text, and F4 still shows all three phrases, not only those that
    // match.
    key(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([] { return offeredPhrases(); }));
    EXPECT_EQ(offeredPhrases()->model()->rowCount(), 3) << "F4: the whole list";
    EXPECT_EQ(offeredPhrases()->currentIndex().row(), 0) << "its first phrase current";
    QTest::keyClick(offeredPhrases(), Qt::Key_Return);
    EXPECT_FALSE(offeredPhrases());
    testing::settle(window.get());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->item(0, 0)->text(), u"Организационный момент") << "Enter chooses the first phrase";

    key(Qt::Key_F2);
    key(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([] { return offeredPhrases(); }));
    // Escape closes only the list. The cell's editor stays open, and the steps below need it
    // focused.
    QTest::keyClick(offeredPhrases(), Qt::Key_Escape);
    testing::settle(window.get());

    QWidget* editor = focused();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Физкультминутка"));
    QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
    // Sent to the viewport, because a text editor built on a scroll area receives its context menu
    // event there. The cast relies on the cell's editor being such a widget.
    QApplication::sendEvent(static_cast<QAbstractScrollArea*>(editor)->viewport(), &menuAsked);
    QAction* add = nullptr;
    QMenu* menu = nullptr;
    // The menu is recognised by the action it holds, since other menus may exist at the same time.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<QMenu*>(widget);
            if (shown && shown->isVisible() && shown->findChild<QAction*>(QStringLiteral("AddToPhrases"))) {
                menu = shown;
                add = shown->findChild<QAction*>(QStringLiteral("AddToPhrases"));
            }
        }
        return add != nullptr;
    }));
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("RemoveFromPhrases"))) << "not in the list yet";
    add->trigger();
    menu->close();
    QFile file(folder.file(u"etap.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The new phrase is written to the file at once, on a line of its own at the end, in the
    // file's encoding and with its CRLF.
    EXPECT_EQ(testing::decodedFromCodePage1251(file.readAll()),
              QStringLiteral("Организационный момент\r\nОрганизационный этап\r\nРефлексия\r\nФизкультминутка\r\n"));
}

// A teacher's-activity file grouped by stage: a cell offers its stage's phrases first, and a
// phrase added from a cell goes under its stage's header.
TEST_F(LessonCourseBlock, ACellOfAStageOffersItsGroupFirstAndAddsUnderItsHeader)
{
    // "Общая" stands above the first header and so belongs to no stage.
    folder.write(u"deyat_uchit.txt", cp1251("Общая\r\n[Мотивация]\r\nПриветствует\r\n[Рефлексия]\r\nПодводит итоги\r\n"));
    // The lists are read as the window starts.
    window = std::make_unique<TForm1>(FormEnvironment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); },
                                                      folder.path(), folder.path() + QStringLiteral("/maps")});
    window->show();
    QApplication::setActiveWindow(window.get());
    // The old window took its table with it, so the pointer from the constructor is no longer
    // valid.
    grid = control<QTableWidget>("stageTable");
    // Set directly and not by keyboard: the test is about the phrases, and they depend only on the
    // stage's name being "Рефлексия".
    window->findChild<LessonCourse*>(QStringLiteral("LessonCourse"))
        ->setStages({{QStringLiteral("Рефлексия"), 3, {}, {}, {}}});

    grid->setFocus();
    grid->setCurrentCell(0, 2);
    key(Qt::Key_F2);
    key(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([] { return offeredPhrases(); }));
    QStringList offered;
    for (int row = 0; row < offeredPhrases()->model()->rowCount(); ++row)
        offered.append(offeredPhrases()->model()->index(row, 0).data().toString());
    // The stage's own group comes first, then the phrases without a group, then the other groups.
    // Nothing is hidden, only reordered.
    EXPECT_EQ(offered, (QStringList{"Подводит итоги", "Общая", "Приветствует"}));
    QTest::keyClick(offeredPhrases(), Qt::Key_Escape);
    testing::settle(window.get());

    QWidget* editor = focused();
    // The cell was empty and its editor is still open after Escape, so there is no old text to
    // select first.
    type(QStringLiteral("Организует самооценку"));
    QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(static_cast<QAbstractScrollArea*>(editor)->viewport(), &menuAsked);
    QAction* add = testing::shownMenuAction(QStringLiteral("AddToPhrases"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    static_cast<QMenu*>(add->parent())->close();
    QFile file(folder.file(u"deyat_uchit.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "Рефлексия" is the last group, so its end is also the end of the file; the lines of the
    // other group stay as they were.
    EXPECT_EQ(testing::decodedFromCodePage1251(file.readAll()),
              QStringLiteral("Общая\r\n[Мотивация]\r\nПриветствует\r\n[Рефлексия]\r\nПодводит итоги\r\n"
                             "Организует самооценку\r\n"));
}

}  // namespace
}  // namespace velunor
