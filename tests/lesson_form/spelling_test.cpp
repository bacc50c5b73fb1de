// Spelling through the real window: the marks as drawn, the context menu's corrections, the
// teacher's own words, switching it off.
#include "field_spelling.h"
#include "form_controls.h"
#include "personal_words.h"
#include "phrase_folder.h"
#include "settings.h"
#include "test_application.h"
#include "tform1.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::PhraseFolder;

// Each test gets fresh temporary folders of its own, so the settings and the teacher's words carry
// over from one window to the next within a test, but not between tests.
class Spelling : public ::testing::Test {
protected:
    // A test may call this twice: a second window given the same files stands for a restart of the
    // program. With the default empty list the tests still expect a Russian dictionary to be
    // found, so the machine has to have one installed.
    std::unique_ptr<TForm1> start(QStringList dictionaryFolders = {})
    {
        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); },
                                    phrases.path(), phrases.path() + QStringLiteral("/maps")};
        environment.settingsFile = data.filePath(QStringLiteral("velunor.ini"));
        environment.personalWordsFile = personalWords();
        environment.dictionaryFolders = std::move(dictionaryFolders);
        auto window = std::make_unique<TForm1>(environment);
        window->show();
        QApplication::setActiveWindow(window.get());
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this function
        // has to return the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    QString personalWords() const { return data.filePath(QStringLiteral("slovar.txt")); }

    // Until the dictionaries the window reads once it is up are in, and the fields marked by them.
    static void waitForDictionary(const TForm1& window)
    {
        // A timeout here leaves only this helper: the failure is recorded and the calling test
        // goes on.
        const auto* spelling = window.findChild<FieldSpelling*>();
        ASSERT_TRUE(QTest::qWaitFor([spelling] { return spelling->hasDictionary(); }, 10'000));
        QCoreApplication::processEvents();
    }

    static PhraseComboBox* topic(const TForm1& window)
    {
        return window.findChild<PhraseComboBox*>(QStringLiteral("ComboBox2"));
    }

    // Red pixels under the characters [from, to) of the field as it is drawn: the wavy line.
    static bool markedBetween(QLineEdit* field, int from, int to)
    {
        // Drawn with the caret at the word's end and then at its start, so that a long field
        // has scrolled the word into sight.
        field->setCursorPosition(to);
        // The picture is thrown away, but the painting is needed: a QLineEdit works out its
        // horizontal scroll when it paints, not when the caret is set.
        field->grab();
        field->setCursorPosition(from);
        const QImage drawn = field->grab().toImage();
        const int left = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // Nothing is painted between the grab above and this measurement, so both edges are taken
        // at the scroll the picture was drawn with. The caret stays at the end of the range when
        // the function returns, so a test that goes on typing types there.
        field->setCursorPosition(to);
        const int right = std::min(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), drawn.width());
        // The range is cut to the visible part of the field. If nothing of the word is in sight
        // the loop does not run and the answer is false, the same as for an unmarked word.
        for (int x = std::max(left, 0); x < right; ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                // A smoothed edge of (255, 128, 128) has differences of 127 and counts as red; a
                // paler (255, 160, 160) has 95 and does not. Black and grey have no difference at
                // all.
                const QColor pixel = drawn.pixelColor(x, y);
                // Red, or the pink of its smoothed edges; never the black of the text.
                if (pixel.red() > 200 && pixel.red() - pixel.green() > 100 && pixel.red() - pixel.blue() > 100)
                    return true;
            }
        }
        return false;
    }

    // Types the text letter by letter, so the field goes through the same editing and undo steps
    // as under a teacher's hands, which QLineEdit::setText would bypass. The first letter replaces
    // the selected old text; with an empty text no key is sent and the old text stays.
    static void setText(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        for (const QChar ch : text) {
            // The letter travels as the event's text with no key code, since QTest::keyClick takes
            // a plain char and cannot carry a Cyrillic letter.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
        // The word at the caret is marked once the teacher leaves it.
        QTest::keyClick(field, Qt::Key_Home);
    }

    // The entries in menu order, by object name, so that tests check the order without the visible
    // texts. Suggestions share one name, which therefore may appear several times.
    static QStringList entries(QMenu* menu)
    {
        QStringList names;
        for (const QAction* action : menu->actions())
            names.append(action->isSeparator() ? QStringLiteral("—") : action->objectName());
        return names;
    }

    PhraseFolder phrases;
    // Holds the settings file and the word list, and is deleted with the fixture. A test can also
    // name a folder in it that is never created.
    QTemporaryDir data;
};

TEST_F(Spelling, AMisspeltWordIsUnderlinedAndTheFirstSuggestionReplacesItUndoably)
{
    auto window = start();
    QLineEdit* field = topic(*window)->lineEdit();
    const QString text = QStringLiteral("Сложение дробей с разнми знаменателями");
    setText(field, text);
    // The word starts at 18 and has six letters, so its mark is looked for in [18, 24).
    const int wrong = int(text.indexOf(u"разнми"));
    // The dictionary is read after the window is up, so the first mark has to be waited for. The
    // checks for missing marks come after it, as before that they would pass with nothing loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, wrong, wrong + 6); }, 10'000))
        << "marked once the dictionary is in";
    EXPECT_FALSE(markedBetween(field, 0, wrong - 1)) << "correct words are not marked";
    field->grab().save(QStringLiteral(VELUNOR_TEST_OUTPUT "/spelling_marks.png"));

    // The argument is a character position, here inside the wrong word. The menu belongs to the
    // caller, and its actions go with it, so it is deleted only after the last use of them.
    QMenu* menu = topic(*window)->createContextMenu(wrong + 2);
    EXPECT_EQ(entries(menu).mid(entries(menu).indexOf(QStringLiteral("AddToDictionary")) - 0, 3),
              (QStringList{QStringLiteral("AddToDictionary"), QStringLiteral("SkipWord"), QStringLiteral("—")}));
    // The suggestions stand at the top, before the dictionary entries, with the best one first.
    QAction* first = menu->actions().front();
    ASSERT_EQ(first->objectName(), u"SpellingSuggestion");
    EXPECT_EQ(first->text(), u"разными");
    EXPECT_LE(entries(menu).count(QStringLiteral("SpellingSuggestion")), 5);
    EXPECT_TRUE(entries(menu).contains(QStringLiteral("AddToPhrases"))) << "then the menu as before";
    first->trigger();
    delete menu;
    EXPECT_EQ(field->text(), u"Сложение дробей с разными знаменателями");
    // The corrected word is one letter longer, hence seven characters instead of six.
    EXPECT_FALSE(markedBetween(field, wrong, wrong + 7));
    // A single Ctrl+Z has to restore the whole text, so the replacement must be one undo step and
    // not a deletion followed by an insertion.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), text) << "Ctrl+Z brings the word back";

    QMenu* correct = topic(*window)->createContextMenu(2);
    EXPECT_FALSE(entries(correct).contains(QStringLiteral("AddToDictionary"))) << "nothing on a correct word";
    delete correct;
}

TEST_F(Spelling, AWordAddedToTheDictionaryStaysCorrectAfterARestartAndSkippingLastsTheRun)
{
    auto window = start();
    QLineEdit* field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("Квесты по теме «Дроби», геймификация"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, 0, 6); }, 10'000));
    QMenu* menu = topic(*window)->createContextMenu(2);
    menu->findChild<QAction*>(QStringLiteral("AddToDictionary"))->trigger();
    delete menu;
    // Checked with no wait: the mark has to go as soon as the entry is triggered.
    EXPECT_FALSE(markedBetween(field, 0, 6));
    // The file holds the word as it was typed, with its capital letter, and nothing else.
    EXPECT_EQ(readPersonalWords(personalWords()), QStringList{QStringLiteral("Квесты")});

    const int last = int(field->text().indexOf(u"геймификация"));
    // The word has to be marked first, or its missing mark after the skip would prove nothing.
    ASSERT_TRUE(markedBetween(field, last, last + 12));
    menu = topic(*window)->createContextMenu(last + 3);
    menu->findChild<QAction*>(QStringLiteral("SkipWord"))->trigger();
    delete menu;
    EXPECT_FALSE(markedBetween(field, last, last + 12));
    // The old window is destroyed before the new one is made. Assigning start() alone would build
    // the second window while the first was still alive, which is no restart.
    window.reset();

    window = start();
    field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("Квесты и геймификация, ашибка"));
    // The new mistake at [23, 29) shows that the dictionary is in and the marks are drawn; only
    // then does the missing mark on the first word mean that the word list was read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, 23, 29); }, 10'000));
    EXPECT_FALSE(markedBetween(field, 0, 6)) << "the teacher's word, after a restart";
    EXPECT_TRUE(markedBetween(field, 9, 21)) << "skipped for the last run only";
}

// A word list that cannot be written (a folder stands in its place): the teacher is warned, and
// the word counts as right for the rest of the run.
TEST_F(Spelling, AWordThatCannotBeKeptIsRightForTheRunAndTheTeacherIsWarned)
{
    ASSERT_TRUE(QDir().mkpath(personalWords()));
    auto window = start();
    QLineEdit* field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("Квесты по теме «Дроби»"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, 0, 6); }, 10'000));
    // Cleared just before the word is added, so the single message counted below can only come
    // from that.
    testing::messages() = {};
    QMenu* menu = topic(*window)->createContextMenu(2);
    menu->findChild<QAction*>(QStringLiteral("AddToDictionary"))->trigger();
    delete menu;
    EXPECT_FALSE(markedBetween(field, 0, 6));
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    const MessageBoxRequest& warning = testing::messages().shown.front();
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_EQ(warning.title, u"Орфография");
    EXPECT_EQ(warning.text, u"Слово «Квесты» не удалось сохранить в словарь: на месте файла находится папка. "
                            u"До конца работы программы оно считается верным.");
}

TEST_F(Spelling, SwitchedOffNothingIsMarkedAndTheChoiceIsKept)
{
    auto window = start();
    QLineEdit* field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("ашибка"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, 0, 6); }, 10'000));
    QAction* check = window->findChild<QAction*>(QStringLiteral("spellCheckAction"));
    // The entry has to be usable and ticked beforehand, so that the trigger switches the checking
    // off and not on.
    ASSERT_TRUE(check->isEnabled() && check->isChecked());
    check->trigger();
    EXPECT_FALSE(markedBetween(field, 0, 6));
    // Read while the window is still open: the choice is written at the click, not on closing.
    EXPECT_FALSE(readSettings(data.filePath(QStringLiteral("velunor.ini"))).spellCheck);
    window.reset();

    window = start();
    field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("ашибка"));
    // No mark will appear to wait for, so the dictionary itself is waited for; otherwise the last
    // check would pass merely because nothing had been loaded yet.
    waitForDictionary(*window);
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("spellCheckAction"))->isChecked());
    EXPECT_FALSE(markedBetween(field, 0, 6));
}

// A word is marked once the teacher has typed past it, not at every letter; in a very long
// field, the marks follow when the typing pauses.
TEST_F(Spelling, TheWordBeingTypedIsMarkedOnceLeftAndALongFieldWhenTheTypingPauses)
{
    auto window = start();
    QLineEdit* field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("ашибка"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, 0, 6); }, 10'000));
    field->end(false);
    // Typed here and not through setText, which would replace the text and then press Home, so
    // leaving the word. The new letters take positions 7 to 11, with the caret at 12.
    for (const QChar ch : QStringLiteral(" ашибк")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
    EXPECT_FALSE(markedBetween(field, 7, 12)) << "not while it is typed";
    // The check above left the caret at 12, the end of the text, so the space lands right after
    // the unfinished word.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(field, &space);
    EXPECT_TRUE(markedBetween(field, 7, 12)) << "marked once left";

    // 700 times nine characters put the wrong word at 6300, in a text of 6312. The filler is spelt
    // correctly, so red can come only from that word.
    const QString longText = QStringLiteral("учащиеся ").repeated(700) + QStringLiteral("ашибка конец");
    field->setText(longText);
    const int wrong = int(longText.indexOf(u"ашибка"));
    field->setCursorPosition(wrong);
    EXPECT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, wrong, wrong + 6); }, 2'000));
}

// Red pixels anywhere in the widget as drawn.
bool anyMark(QWidget* widget)
{
    // The colour test is that of markedBetween, over the whole picture, so it suits only widgets
    // that draw nothing else in red.
    const QImage drawn = widget->grab().toImage();
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.red() - pixel.green() > 100 && pixel.red() - pixel.blue() > 100)
                return true;
        }
    }
    return false;
}

TEST_F(Spelling, TheStageTableMarksItsCellsWhereItShowsThemAndInItsEditor)
{
    auto window = start();
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    grid->setFocus();
    // Alt+Insert adds a stage and opens an editor that takes the focus, which is why the letters
    // and the Return that commits them go to the focus widget and not to the grid.
    QTest::keyClick(grid, Qt::Key_Insert, Qt::AltModifier);
    for (const QChar ch : QStringLiteral("Организационный момент")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(grid->item(0, 0)->text(), u"Организационный момент");
    waitForDictionary(*window);
    // With correct words the table shows no red of its own, so any red found after the next change
    // is a spelling mark.
    EXPECT_FALSE(anyMark(grid->viewport())) << "correct words";

    grid->item(0, 0)->setText(QStringLiteral("Организацыонный момент"));
    // Moves the current cell off the word, so that the mark is looked for in an ordinary cell
    // drawn by the table.
    grid->setCurrentCell(0, 2);
    EXPECT_TRUE(QTest::qWaitFor([grid] { return anyMark(grid->viewport()); }, 10'000)) << "in the table's own drawing";
    grid->viewport()->grab().save(QStringLiteral(VELUNOR_TEST_OUTPUT "/spelling_stage_table.png"));

    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    auto* editor = grid->findChild<QPlainTextEdit*>(QStringLiteral("StageCellEditor"));
    ASSERT_NE(editor, nullptr);
    // The editor's own viewport is grabbed, so a mark drawn by the table cannot satisfy this
    // check.
    EXPECT_TRUE(QTest::qWaitFor([editor] { return anyMark(editor->viewport()); }, 2'000)) << "and while it is edited";
}

TEST_F(Spelling, WithoutTheRussianDictionaryTheEntryIsGreyAndSaysWhichPackageIsMissing)
{
    // The folder is named but never created, so the search for a dictionary there finds nothing.
    auto window = start({data.filePath(QStringLiteral("no dictionaries"))});
    QAction* check = window->findChild<QAction*>(QStringLiteral("spellCheckAction"));
    ASSERT_TRUE(QTest::qWaitFor([check] { return !check->isEnabled(); }, 10'000));
    EXPECT_TRUE(check->toolTip().contains(u"hunspell-ru")) << check->toolTip().toStdString();
    QLineEdit* field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("ашибка"));
    EXPECT_FALSE(markedBetween(field, 0, 6));
    EXPECT_EQ(field->text(), u"ашибка");
}

TEST_F(Spelling, WordsOfThePhraseFilesAndTheFieldsOwnTextsAreCorrect)
{
    // Written before the window starts, so that it is there when the phrases are read. The file
    // has the word in small letters and the field has it with a capital, so the match must not
    // depend on the first letter's case.
    phrases.write(u"temaur.txt", testing::cp1251("Метапредметные связи и квесты\r\n"));
    auto window = start();
    QLineEdit* field = topic(*window)->lineEdit();
    setText(field, QStringLiteral("Квесты ашибка"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markedBetween(field, 7, 13); }, 10'000));
    EXPECT_FALSE(markedBetween(field, 0, 6));
    QLineEdit* plannedResults = window->findChild<PhraseComboBox*>(QStringLiteral("ComboBox10"))->lineEdit();
    // The test types nothing here: this is the text the field starts with, fourteen letters long.
    EXPECT_EQ(plannedResults->text(), u"Метапредметные");
    EXPECT_FALSE(markedBetween(plannedResults, 0, 14));
}

}  // namespace
}  // namespace velunor
