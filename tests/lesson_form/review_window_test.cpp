/*
 * Drives the review of a lesson in a real window: the count of findings in the status line, the
 * list that F8 opens, and the jump from a finding to its place in the form. The fixture types a
 * lesson that raises no findings, so a test spoils chosen fields and knows which sentences must
 * appear. Tests wait for the count or the sentence before they press a key that depends on it.
 */
#include "keyboard.h"
#include "lesson_course.h"
#include "test_application.h"
#include "typed_lesson.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::pressKey;

class ReviewInWindow : public ::testing::Test {
protected:
    ReviewInWindow()
        : window({{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); },
                  QStringLiteral(VELUNOR_SOURCE_DIR "/phrases"), folder.filePath(QStringLiteral("Карты"))})
    {
        window.show();
        // Keyboard focus belongs to the active window; the caret checks below read it through
        // QApplication::focusWidget().
        QApplication::setActiveWindow(&window);
        testing::typeLesson(window, QStringLiteral("Урок"));
        // An aim that names what the pupils do holds without the topic's words.
        static_cast<QComboBox*>(control("ComboBox3"))->setEditText(QStringLiteral("Научить объяснять правило"));
    }

    QString count() const { return window.findChild<QPushButton*>(QStringLiteral("reviewCount"))->text(); }
    bool countBecomes(const QString& text) const
    {
        // Runs the event loop until the text matches, and gives false once qWaitFor's default time
        // is over; callers then print the count they found.
        return QTest::qWaitFor([&] { return count() == text; });
    }
    QWidget* control(const char* name) const { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
    bool caretIn(const char* name) const
    {
        QWidget* focus = QApplication::focusWidget();
        // A cell's editor is a descendant of the table, so focus inside the named control counts
        // as well. isAncestorOf is false for the widget itself, hence the separate comparison.
        return focus && (focus == control(name) || control(name)->isAncestorOf(focus));
    }
    QListWidget* list() const { return window.findChild<QListWidget*>(QStringLiteral("reviewList")); }
    QTableWidget* grid() const { return window.findChild<QTableWidget*>(QStringLiteral("stageTable")); }

    // Declared ahead of window, whose initialiser asks it for a path, and so also removed after
    // the window is gone.
    QTemporaryDir folder;
    TForm1 window;
};

TEST_F(ReviewInWindow, TheCountInTheStatusLineFollowsTyping)
{
    EXPECT_TRUE(countBecomes(QStringLiteral("Карта готова"))) << count().toStdString();
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("reviewCount"))->isVisible());

    auto* topic = static_cast<QComboBox*>(control("ComboBox2"));
    topic->setFocus();
    // With the whole text selected, one Backspace empties the topic, which is the single finding
    // expected next.
    topic->lineEdit()->selectAll();
    pressKey(&window, Qt::Key_Backspace);
    EXPECT_TRUE(countBecomes(QStringLiteral("Замечаний: 1"))) << count().toStdString();

    testing::typeKeys(&window, QStringLiteral("Дроби"));
    EXPECT_TRUE(countBecomes(QStringLiteral("Карта готова"))) << count().toStdString();
}

TEST_F(ReviewInWindow, F8AndEnterPutTheCaretWhereAFindingIsMended)
{
    // Three gaps are made: no homework, only two stages, and no pupils' activity in the second.
    // The minutes, 5 + 40 = 45, add no finding of their own.
    static_cast<QComboBox*>(control("ComboBox24"))->setEditText(QString());
    window.findChild<LessonCourse*>(QStringLiteral("LessonCourse"))
        ->setStages({{QStringLiteral("Мотивация (самоопределение) к учебной деятельности"), 5,
                      QStringLiteral("Настраивает на работу"), QStringLiteral("Настраиваются на работу"),
                      QStringLiteral("Личностные: самоопределение")},
                     {QStringLiteral("Рефлексия"), 40, QStringLiteral("Подводит итог"), {}, QStringLiteral("Личностные")}});
    ASSERT_TRUE(countBecomes(QStringLiteral("Замечаний: 3"))) << count().toStdString();

    control("Edit1")->setFocus();
    pressKey(&window, Qt::Key_F8);
    EXPECT_TRUE(window.findChild<QDockWidget*>(QStringLiteral("reviewPanel"))->isVisible());
    ASSERT_TRUE(list()->hasFocus());
    // The order matters for the steps below: the field comes first, then the course as a whole,
    // then the single stage.
    const QStringList lines{list()->item(0)->text(), list()->item(1)->text(), list()->item(2)->text()};
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Не заполнено поле «Домашнее задание»."),
                                  QStringLiteral("В ходе урока только 2 этапа: обычно их не меньше трёх."),
                                  QStringLiteral("Этап 2 «Рефлексия»: нет деятельности обучающихся.")}));

    pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(caretIn("ComboBox24"));
    pressKey(&window, Qt::Key_F8);
    EXPECT_TRUE(caretIn("stageTable"));
    // A finding about the whole course names no cell, so the caret goes to the table's first one.
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(grid()->currentColumn(), 0);
    pressKey(&window, Qt::Key_F8);
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), 3) << "the pupils' activity of the stage";

    // A finding mended: F8 goes on to the one that took its line.
    control("ComboBox24")->setFocus();
    testing::typeKeys(&window, QStringLiteral("Задачи"));
    ASSERT_TRUE(countBecomes(QStringLiteral("Замечаний: 2")));
    list()->setFocus();
    // With the homework filled in, the list shrinks from three lines to two and the stage's
    // finding moves from row 2 to row 1.
    list()->setCurrentRow(1);
    pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(caretIn("stageTable"));
    EXPECT_EQ(grid()->currentColumn(), 3);
    // Row 1 is now the last line, so F8 wraps to row 0, the finding about the number of stages,
    // and the caret returns to column 0.
    pressKey(&window, Qt::Key_F8);
    EXPECT_EQ(grid()->currentColumn(), 0) << "round to the first";
}

// The course's total is held against the length the review holds the stages against.
TEST_F(ReviewInWindow, TheCoursesTotalIsAFirstGradesLengthOfTheMonth)
{
    auto* total = window.findChild<QLabel*>(QStringLiteral("minutesTotalLabel"));
    auto* date = static_cast<QDateTimeEdit*>(control("DateTimePicker1"));
    // The same October day gives 35 for 1А and 45 for 5А, so the grade counts; 1А goes from 35 in
    // October to 40 in January, so the date counts too.
    const struct {
        const char* className;
        QDate date;
        const char* line;
    } cases[] = {
        {"1А", QDate(2026, 10, 5), "Итого: 0 мин из 35"},
        {"1А", QDate(2027, 1, 11), "Итого: 0 мин из 40"},
        {"5А", QDate(2026, 10, 5), "Итого: 0 мин из 45"},
    };
    for (const auto& example : cases) {
        static_cast<QLineEdit*>(control("Edit2"))->setText(QString::fromUtf8(example.className));
        date->setDate(example.date);
        // Class and date are set one after the other, so the label may pass through a mixed state;
        // the wait is for the line that fits both.
        EXPECT_TRUE(QTest::qWaitFor([&] { return total->text() == QString::fromUtf8(example.line); }))
            << example.className << ' ' << total->text().toStdString();
    }
}

// Enter on a finding about a word selects the word where it stands, in a field or in a cell
// whose text holds it past its beginning.
TEST_F(ReviewInWindow, EnterOnAMisspeltWordSelectsIt)
{
    // The misspelt word starts at character 21 here and at character 7 in the cell below, so a
    // selection made from the start of the text would fail.
    static_cast<QComboBox*>(control("ComboBox24"))->setEditText(QStringLiteral("Прочитать параграф и ответеть на вопросы"));
    window.findChild<LessonCourse*>(QStringLiteral("LessonCourse"))
        ->setStages({{QStringLiteral("Рефлексия"), 45, QStringLiteral("Подводит итог"),
                      QStringLiteral("Каждый оцениват\nсвою работу"), QStringLiteral("Личностные")}});
    const struct {
        const char* sentence;
        const char* word;
    } cases[] = {
        {"Возможна ошибка в слове «ответеть» (поле «Домашнее задание»).", "ответеть"},
        {"Возможна ошибка в слове «оцениват» (этап 1, «Деятельность обучающихся»).", "оцениват"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.word);
        const QString sentence = QString::fromUtf8(test.sentence);
        // Waits for the exact sentence and not for a count, as other findings may stand in the
        // list beside it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list()->findItems(sentence, Qt::MatchExactly).isEmpty(); }))
            << "the dictionary loaded and the word found";
        list()->setFocus();
        list()->setCurrentItem(list()->findItems(sentence, Qt::MatchExactly).front());
        pressKey(&window, Qt::Key_Return);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // An editable combo box holds the focus itself while its line edit holds the selection, so
        // the check moves on to the line edit.
        if (auto* comboBox = qobject_cast<QComboBox*>(focus))
            focus = comboBox->lineEdit();
        // A form field is read as a line edit and a table cell as a plain text edit; any other
        // widget gives an empty string, and the comparison fails with its class name.
        const QString selected = qobject_cast<QLineEdit*>(focus) ? static_cast<QLineEdit*>(focus)->selectedText()
                                 : qobject_cast<QPlainTextEdit*>(focus)
                                     ? static_cast<QPlainTextEdit*>(focus)->textCursor().selectedText()
                                     : QString();
        EXPECT_EQ(selected, QString::fromUtf8(test.word)) << focus->metaObject()->className();
    }
}

}  // namespace
}  // namespace velunor
