/*
 * Drives the lesson form by keys and clicks and checks that Ctrl+Z and Ctrl+Y take back and
 * restore large steps whole. The fixture reads the form into a snapshot that compares with ==; a
 * test takes one before a step and one after it, and undoAndRedo walks between the two. As the
 * redo leaves the form in the later state, steps in one test follow on from each other. Typing
 * inside a field is checked apart, because the field's own undo answers before the window's.
 */
#include "keyboard.h"
#include "lesson_course.h"
#include "plan_window.h"
#include "test_application.h"
#include "typed_lesson.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QTableWidget>
#include <QTextDocumentFragment>

namespace velunor {
namespace {

using testing::pressKey;

// The lesson as the window shows it: every field by its control's name, and the course.
struct ShownLesson {
    std::map<QString, QString> fields;
    std::vector<LessonStage> stages;

    // Being defaulted, it covers both members, so a change the step should not have made in some
    // unrelated field fails the comparison too.
    bool operator==(const ShownLesson&) const = default;
};

class UndoInWindow : public testing::PlanInWindow {
protected:
    UndoInWindow()
    {
        window.show();
        // Focus and key presses depend on the active window, so it is activated here before a test
        // sets focus on a child.
        QApplication::setActiveWindow(&window);
    }

    ShownLesson shown() const
    {
        return {testing::lessonValues(window), window.findChild<LessonCourse*>(QStringLiteral("LessonCourse"))->stages()};
    }
    QString status() const
    {
        // The label's text is parsed as HTML and flattened, so markup in it does not disturb the
        // comparison with a plain sentence.
        return QTextDocumentFragment::fromHtml(window.findChild<QLabel*>(QStringLiteral("StatusText"))->text()).toPlainText();
    }
    QTableWidget* grid() const { return window.findChild<QTableWidget*>(QStringLiteral("stageTable")); }

    // Ctrl+Z gives before back, and Ctrl+Y after, each whole.
    void undoAndRedo(const ShownLesson& before, const ShownLesson& after, const char* step)
    {
        pressKey(&window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(shown(), before) << step;
        EXPECT_EQ(status(), QStringLiteral("Отменено: %1. Ctrl+Y — вернуть.").arg(QString::fromUtf8(step)));
        pressKey(&window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(shown(), after) << step;
        EXPECT_EQ(status(), QStringLiteral("Возвращено: %1. Ctrl+Z — отменить.").arg(QString::fromUtf8(step)));
    }

    TForm1 window{environment()};
};

TEST_F(UndoInWindow, EachStepThatReplacesMuchIsTakenBackAndAgainWhole)
{
    openPlan(window);
    window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5А"));
    // The class is set before this snapshot, so «5А» belongs to the state that Ctrl+Z must bring
    // back.
    const ShownLesson started = shown();
    QTest::keyClick(lessonList(window), Qt::Key_Return);
    const ShownLesson chosen = shown();
    // Had Enter changed nothing, the undo check would compare a state with itself.
    ASSERT_NE(chosen, started);
    undoAndRedo(started, chosen, "урок из КТП");

    window.findChild<QComboBox*>(QStringLiteral("ComboBox17"))->setEditText(QStringLiteral("Урок «открытия» нового знания"));
    // Taken after the type is written: undoing the fill must leave the type's text in its field.
    const ShownLesson typed = shown();
    window.findChild<QPushButton*>(QStringLiteral("fillByTypeButton"))->click();
    const ShownLesson filled = shown();
    ASSERT_GE(filled.stages.size(), 3u);
    undoAndRedo(typed, filled, "заполнение по типу урока");

    grid()->setCurrentCell(1, 0);
    grid()->setFocus();
    // The key acts on the grid's current row, here the second stage, so the course must come out
    // one stage shorter.
    pressKey(&window, Qt::Key_Delete, Qt::AltModifier);
    const ShownLesson removed = shown();
    ASSERT_EQ(removed.stages.size(), filled.stages.size() - 1);
    undoAndRedo(filled, removed, "удаление этапа");

    grid()->setCurrentCell(0, 0);
    grid()->setFocus();
    pressKey(&window, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    const ShownLesson moved = shown();
    // Row 0 moved down one place, so the former first stage now stands at index 1.
    ASSERT_EQ(moved.stages[1], removed.stages[0]);
    undoAndRedo(removed, moved, "перемещение этапа");
}

TEST_F(UndoInWindow, TypingInAFieldIsTakenBackByTheFieldFirst)
{
    openPlan(window);
    QTest::keyClick(lessonList(window), Qt::Key_Return);
    const ShownLesson chosen = shown();
    auto* aim = window.findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    aim->setFocus();
    // With the old text selected, the typed word replaces it instead of being added to it.
    aim->lineEdit()->selectAll();
    testing::typeKeys(&window, QStringLiteral("Научить"));
    ASSERT_EQ(aim->currentText(), u"Научить");

    pressKey(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), chosen) << "the field's own undo";
    pressKey(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QString()) << "then the lesson chosen";
}

// A phrase chosen from a drop-down's list replaces the field's text, which the field itself keeps
// no undo of: Ctrl+Z gives the text typed before back.
TEST_F(UndoInWindow, APhraseChosenFromAListIsTakenBack)
{
    auto* aim = window.findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    aim->setFocus();
    aim->lineEdit()->selectAll();
    testing::typeKeys(&window, QStringLiteral("Науч"));
    const ShownLesson typed = shown();
    aim->showPopup();
    aim->view()->setCurrentIndex(aim->model()->index(1, 0));
    QTest::keyClick(aim->view(), Qt::Key_Return);
    const ShownLesson chosen = shown();
    EXPECT_EQ(aim->currentText(), aim->itemText(1));
    // The closed list leaves its own window active on the test's screen; a desktop gives the
    // activation back to the window.
    QApplication::processEvents();
    QApplication::setActiveWindow(&window);
    aim->setFocus();
    ASSERT_NE(chosen, typed);
    undoAndRedo(typed, chosen, "заготовка в поле «Цель урока»");
}

// The first lesson type of the list has a preset: chosen into a form with no stages, it fills them.
TEST_F(UndoInWindow, ALessonTypeChosenFromTheListFillsAnEmptyCourseAtOnce)
{
    const ShownLesson before = shown();
    auto* lessonType = window.findChild<QComboBox*>(QStringLiteral("ComboBox17"));
    lessonType->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it itself.
    Q_EMIT lessonType->activated(0);
    const ShownLesson filled = shown();
    EXPECT_FALSE(filled.stages.empty());
    EXPECT_TRUE(status().endsWith(u"Ctrl+Z — отменить.")) << status().toStdString();
    EXPECT_TRUE(testing::messages().asked.empty());

    // Chosen again, with stages there: nothing changes.
    Q_EMIT lessonType->activated(0);
    EXPECT_EQ(shown(), filled);

    pressKey(&window, Qt::Key_Z, Qt::ControlModifier);
    // The state expected after undo is the filled one without its stages; the type chosen is what
    // still sets it apart from the form at the start.
    ShownLesson typeOnly = filled;
    typeOnly.stages.clear();
    EXPECT_EQ(shown(), typeOnly) << "the fill is taken back, the type chosen stays";
    EXPECT_NE(shown(), before);
}

}  // namespace
}  // namespace velunor
