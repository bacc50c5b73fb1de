/*
 * Checks the main window as a teacher meets it: names, texts and layout of the controls, the Tab
 * order, completion in drop-downs, the phrase lists, the menu, the dialogs and what happens when a
 * phrase file cannot be read. Each test builds its own temporary phrase folder and a form over it;
 * the folder is declared first, so it outlives the form. Controls are found by object name, and
 * many checks run over lessonFields(), so the table and the window are held against each other.
 * Tests that send keys first make the window active, as keyboard focus depends on it.
 */
#include "form_controls.h"
#include "lesson_fields.h"
#include "modal_watch.h"
#include "phrase_folder.h"
#include "test_application.h"
#include "tform1.h"
#include "velunor_version.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QDateTimeEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace velunor {
namespace {

using testing::PhraseFolder;

// The time the form takes for "now" unless a test passes another, so the results do not depend on
// the day of the run.
const QDateTime fixedNow(QDate(2026, 12, 15), QTime(9, 30));

FormEnvironment environment(const PhraseFolder& folder, QSize screen = {1366, 768}, QDateTime now = fixedNow)
{
    // The lambda keeps its own copy of the time, because the form may call it after this function
    // has returned and the parameter is gone.
    return {screen, [now] { return now; }, folder.path(), folder.path() + QStringLiteral("/maps")};
}

// Reads the raw bytes with no text mode, so line ends and encoding are compared exactly as they
// lie on disk. A file that cannot be opened gives an empty array.
QByteArray phraseFileBytes(const PhraseFolder& folder, QStringView name)
{
    QFile file(folder.file(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Finds a child at any depth, by name and type. A missing one is recorded as a failure, yet null
// is still returned, since ASSERT_NE works only in functions returning void; callers that must not
// go on with null assert it themselves.
template <class Control = QWidget>
Control* control(const QWidget& window, QStringView name)
{
    auto* found = window.findChild<Control*>(name.toString());
    EXPECT_NE(found, nullptr) << name.toString().toStdString();
    return found;
}

// Sends key presses that carry only the character and no key code, so Cyrillic text can be typed
// whatever the keyboard layout. The events go straight to the receiver, which must be the widget
// that handles the typing.
void typeText(QWidget* receiver, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(receiver, &press);
    }
}

// The focus may sit on an inner part of a control, so this climbs through the parents to the first
// one with a known name. "Button1" is listed apart because it does not end in "Button" as
// "addStageButton" does. Gives an empty string for null or when no parent matches.
QString fieldOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->objectName().startsWith(u"ComboBox") || widget->objectName().startsWith(u"Edit")
            || widget->objectName() == u"DateTimePicker1" || widget->objectName().endsWith(u"Button")
            || widget->objectName() == u"Button1" || widget->objectName() == u"stageTable")
            return widget->objectName();
    }
    return {};
}

// Waits until the window is active; before that QApplication::focusWidget() may be null, and the
// tests that press keys would have no receiver. A failed assertion leaves this helper only, and
// the calling test goes on.
void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(MainWindow, EveryFieldHasItsNameParentAndInitialText)
{
    const PhraseFolder folder;
    const TForm1 window(environment(folder));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velunor %1   Генератор технологических карт").arg(QStringView(velunorVersion)));
    for (const LessonField& field : lessonFields()) {
        QWidget* widget = control(window, field.name);
        // The next lines use the pointer, so the test stops here if a field is missing.
        ASSERT_NE(widget, nullptr);
        // An empty parentBox in the table means that the field belongs to no group box, as with
        // those in the header.
        if (field.parentBox.isEmpty())
            EXPECT_FALSE(qobject_cast<QGroupBox*>(widget->parentWidget())) << field.name.toString().toStdString();
        else
            EXPECT_EQ(widget->parentWidget()->objectName(), field.parentBox) << field.name.toString().toStdString();
        if (auto* comboBox = qobject_cast<QComboBox*>(widget)) {
            EXPECT_EQ(comboBox->currentText(), field.initialText);
            EXPECT_EQ(comboBox->currentIndex(), -1) << "loading a list must not pick an item";
            EXPECT_TRUE(comboBox->isEditable());
            EXPECT_EQ(comboBox->maxVisibleItems(), 8);
            EXPECT_EQ(comboBox->insertPolicy(), QComboBox::NoInsert);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(edit->text(), field.initialText);
        }
    }
    const std::pair<QStringView, QStringView> captions[] = {
        {u"Label1", u"Технологическая карта урока № "},
        {u"Label2", u"Дата:"},
        {u"Label3", u"Класс:"},
        {u"Label4", u"Предмет:"},
        {u"GroupBox1", u"  Целевой блок  "},
        {u"GroupBox2", u"  Формировать УУД  "},
        {u"GroupBox3", u"  Планируемые результаты  "},
        {u"GroupBox4", u"  Инструментальный блок  "},
        {u"GroupBox5", u"  Задачи урока  "},
        {u"GroupBox6", u"  Организационно-деятельностный блок  "},
        {u"Button1", u"Сохранить"},
    };
    // The kind of control decides where its caption is read. What is neither a label nor a group
    // box is taken for a push button, so a new entry of another kind needs its own branch.
    for (const auto& [name, caption] : captions) {
        QWidget* widget = control(window, name);
        if (auto* label = qobject_cast<QLabel*>(widget))
            EXPECT_EQ(label->text(), caption);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            EXPECT_EQ(box->title(), caption);
        else
            EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), caption);
    }
    // One box lies inside another, which is why the layout test below treats GroupBox5 apart from
    // the rest.
    EXPECT_EQ(control<QGroupBox>(window, u"GroupBox5")->parentWidget()->objectName(), u"GroupBox4");
    EXPECT_EQ(control<QComboBox>(window, u"ComboBox2")->count(), 2) << "the phrase list is loaded";
}

// The design's layout where the width given to the form holds the header row; on a narrower
// one the class and the subject start the header's second line, everything below moves down by
// it, and the Save button stays inside.
TEST(MainWindow, BlocksAreLaidOutForTheWidthGivenToTheForm)
{
    struct Width {
        int screen;
        int below;  // how far the blocks move down
    };
    // The header row ends at 925 + 217 = 1142. A screen of 1366 gives a form 1336 wide, which
    // holds it; one of 1024 gives 994, which does not, so there the blocks move down by 42.
    for (const auto [screenWidth, below] : {Width{1920, 0}, Width{1366, 0}, Width{1024, 42}}) {
        SCOPED_TRACE(screenWidth);
        const PhraseFolder folder;
        TForm1 window(environment(folder, {screenWidth, 1080}));
        EXPECT_EQ(window.width(), screenWidth - 30);
        EXPECT_EQ(window.height(), 729);
        // Centred on the screen: (1920 - 1890) / 2 = 15 from the left and, in whole numbers, (1080
        // - 729) / 2 = 175 from the top.
        EXPECT_EQ(window.pos(), QPoint(15, (1080 - 729) / 2));
        // GroupBox5 is left out, being inside GroupBox4 and therefore narrower; the next check
        // covers it.
        for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox6"})
            EXPECT_EQ(control(window, QString::fromLatin1(box))->width(), screenWidth - 60) << box;
        EXPECT_EQ(control(window, u"GroupBox5")->geometry(), QRect(26, 30, screenWidth - 120, 155));
        EXPECT_EQ(control(window, u"GroupBox6")->geometry(), QRect(6, 933 + below, screenWidth - 60, 275));
        for (const LessonField& field : lessonFields()) {
            if (field.parentBox.isEmpty())
                continue;
            // On a screen of 1366 a box is 1306 wide and a field in it 1276, 15 less on each side.
            // GroupBox5 is 1246 wide, so its fields are 1216.
            const int expected = field.parentBox == u"GroupBox5" ? screenWidth - 150 : screenWidth - 90;
            EXPECT_EQ(control(window, field.name)->width(), expected) << field.name.toString().toStdString();
            EXPECT_EQ(control(window, field.name)->height(), 34);
            EXPECT_EQ(control(window, field.name)->x(), 15);
        }
        EXPECT_EQ(control(window, u"ComboBox17")->y(), 195);
        EXPECT_EQ(control(window, u"ComboBox24")->y(), 225);
        // The button keeps its place at 1160 while that leaves 30 free on its right. On 1366 the
        // limit is 1177, so 1160 holds; on 1024 it is 835, and the button ends at 835 + 129 = 964
        // in a form of 994.
        EXPECT_EQ(control(window, u"Button1")->geometry(),
                  QRect(std::min(1160, screenWidth - 30 - 30 - 129), 1210 + below, 129, 34));
        EXPECT_EQ(control(window, u"Edit1")->geometry(), QRect(345, 8, 49, 34));
        EXPECT_EQ(control(window, u"DateTimePicker1")->geometry(), QRect(500, 8, 161, 34));
        // The offset that takes the wrapped controls to the second line: 675 to the left and 42
        // down. Edit2 goes from (765, 8) to (90, 50) and ComboBox1 from (925, 8) to (250, 50);
        // without wrapping it is (0, 0).
        const QPoint wrap = below ? QPoint(15 - 690, below) : QPoint();
        EXPECT_EQ(control(window, u"Edit2")->geometry(), QRect(QPoint(765, 8) + wrap, QSize(49, 34)));
        EXPECT_EQ(control(window, u"ComboBox1")->geometry(), QRect(QPoint(925, 8) + wrap, QSize(217, 34)));
        EXPECT_EQ(control(window, u"Label4")->pos(), QPoint(830, 10) + wrap);

        window.show();
        window.resize(screenWidth / 2, 400);
        // Lets the events that follow the resize be handled before the geometry is read.
        QApplication::processEvents();
        // The window itself is now half the screen wide, so only the 30 of the box's margins comes
        // off: 683 - 30 = 653 for 1366. Even half of 1920 is 960, less than the 1142 the header
        // needs, so it wraps in all three cases.
        EXPECT_EQ(control(window, u"GroupBox6")->width(), screenWidth / 2 - 30) << "laid out again for the new width";
        EXPECT_EQ(control(window, u"ComboBox1")->x(), 925 - 690 + 15) << "the header wraps";
    }
}

TEST(MainWindow, DateIsExactlyOneDayAfterNow)
{
    // The date moves by one calendar day and the time of day stays. The cases cross the end of a
    // year, and the end of February both in a leap year (2028, so the 29th exists) and in a common
    // one (2027, so March 1 follows).
    const std::pair<QDateTime, QDateTime> cases[] = {
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QDateTime(QDate(2027, 1, 1), QTime(23, 59))},
        {QDateTime(QDate(2028, 2, 28), QTime(8, 0)), QDateTime(QDate(2028, 2, 29), QTime(8, 0))},
        {QDateTime(QDate(2027, 2, 28), QTime(8, 0)), QDateTime(QDate(2027, 3, 1), QTime(8, 0))},
    };
    for (const auto& [now, shown] : cases) {
        const PhraseFolder folder;
        const TForm1 window(environment(folder, {1366, 768}, now));
        EXPECT_EQ(control<QDateTimeEdit>(window, u"DateTimePicker1")->dateTime(), shown);
    }
}

// Then through the block of the lesson's course (with no stage, the table is passed in one
// step), and back to the first field.
TEST(MainWindow, TabGoesThroughTheFieldsWithTheSaveButtonAfterTheSecondBlock)
{
    const PhraseFolder folder;
    TForm1 window(environment(folder));
    showActive(window);

    // The expected order is built from the table of fields, so a new field joins it by itself. The
    // button is put in after ComboBox7, and the controls of the course come last, followed by the
    // first field again.
    QStringList expected;
    for (const LessonField& field : lessonFields()) {
        expected.append(field.name.toString());
        if (field.name == u"ComboBox7")
            expected.append(QStringLiteral("Button1"));
    }
    for (const char* control : {"stageTable", "addStageButton", "removeStageButton", "stageUpButton", "stageDownButton",
                                "fillByTypeButton", "Edit1"})
        expected.append(QString::fromLatin1(control));

    // Starts from the field that has the focus when the window opens, which must be the first one.
    QStringList visited{fieldOf(QApplication::focusWidget())};
    // The number of steps is bound to the length of the expected list. If the focus got stuck or
    // went astray, the loop would still end, and the comparison would show where the orders part.
    while (visited.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(fieldOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(visited, expected);
}

TEST(MainWindow, DropDownsCompleteFromTheListAndNeverAddToIt)
{
    PhraseFolder folder;
    // Written in UTF-8, while the tests of the context menu use cp1251: the lists have to load
    // from either.
    folder.write(u"predm.txt", "Русский язык\nМатематика\nМузыка\n");
    TForm1 window(environment(folder));
    showActive(window);
    auto* subject = control<QComboBox>(window, u"ComboBox1");
    subject->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), subject) << "keys reach the drop-down, which hands them to its editor";

    // Three small letters are enough: the editor takes the item's own spelling, with its capital,
    // and selects the part not typed, so the next key replaces it.
    typeText(subject, QStringLiteral("мат"));
    EXPECT_EQ(subject->currentText(), u"Математика");
    EXPECT_EQ(subject->lineEdit()->selectedText(), u"ематика");

    // Backspace removes the selected rest and leaves "Мат". That text still begins an item, so
    // completing after a deletion would bring the rest back, and it could never be erased.
    QTest::keyClick(subject, Qt::Key_Backspace);
    EXPECT_EQ(subject->currentText(), u"Мат") << "deleting does not complete again";

    subject->lineEdit()->setText(QStringLiteral("Физика"));
    // Return on a text missing from the list would make an editable drop-down insert it under Qt's
    // default policy. The count must stay at the three phrases of the file.
    QTest::keyClick(subject, Qt::Key_Return);
    EXPECT_EQ(subject->count(), 3);
    EXPECT_EQ(subject->currentText(), u"Физика");

    typeText(subject, QStringLiteral("!"));
    EXPECT_EQ(subject->currentText(), u"Физика!") << "text that begins no item stays as typed";
}

TEST(MainWindow, FieldsKeepTextsOfAnyLength)
{
    // Well over the 32767 characters a QLineEdit accepts by default, so the test fails if a field
    // is left with that limit.
    const QString longText(100'000, u'щ');
    PhraseFolder folder;
    // Each "щ" takes two bytes in UTF-8, so the file is one line of about 200,000 bytes, which the
    // loading must not cut either.
    folder.write(u"dz.txt", longText.toUtf8() + "\n");
    TForm1 window(environment(folder));
    for (const char* name : {"Edit1", "Edit2"}) {
        control<QLineEdit>(window, QString::fromLatin1(name))->setText(longText);
        EXPECT_EQ(control<QLineEdit>(window, QString::fromLatin1(name))->text().size(), longText.size()) << name;
    }
    auto* homework = control<QComboBox>(window, u"ComboBox24");
    homework->setCurrentIndex(0);
    EXPECT_EQ(homework->currentText().size(), longText.size()) << "a picked phrase is not cut";
    homework->setEditText(longText + longText);
    EXPECT_EQ(homework->currentText().size(), 2 * longText.size()) << "nor a pasted text";
}

// The phrase entries of a drop-down's context menu, by the names of their actions.
QStringList phraseEntries(PhraseComboBox* comboBox)
{
    // The menu is built on each call and belongs to the caller, who deletes it. What it offers
    // therefore fits the text in the field at that moment.
    const std::unique_ptr<QMenu> menu(comboBox->createContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (!action->objectName().isEmpty())
            entries.append(action->text());
    }
    return entries;
}

// Triggers the entry without showing the menu. It is looked up by object name, so a changed
// caption does not matter; a missing entry fails the assertion and leaves this helper, not the
// test.
void choosePhraseEntry(PhraseComboBox* comboBox, const char* name)
{
    const std::unique_ptr<QMenu> menu(comboBox->createContextMenu());
    QAction* entry = menu->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(entry, nullptr) << name;
    entry->trigger();
}

// One field goes through adding, completing and removing, then another whose file does not exist,
// then the two cases where adding is held up. The file is compared after each change, as list and
// file must stay in step.
TEST(MainWindow, PhrasesAreAddedAndRemovedFromAFieldsContextMenu)
{
    using testing::cp1251;
    PhraseFolder folder;
    folder.write(u"dz.txt", cp1251("Упражнение 5\r\n"));
    folder.remove(u"umk.txt");
    TForm1 window(environment(folder));
    showActive(window);
    auto* homework = control<PhraseComboBox>(window, u"ComboBox24");
    const QString phrase = QStringLiteral("Параграф 12, вопросы 1–3");

    homework->setEditText(phrase);
    // Removal is offered only for a text that is in the list. This one is not there yet, so adding
    // is the sole entry.
    EXPECT_EQ(phraseEntries(homework), QStringList({"Добавить в заготовки"}));
    choosePhraseEntry(homework, "AddToPhrases");
    EXPECT_EQ(phraseFileBytes(folder, u"dz.txt"), cp1251("Упражнение 5\r\nПараграф 12, вопросы 1–3\r\n"));
    EXPECT_EQ(homework->count(), 2);
    // The field is emptied first, so the phrase can only come back through completion from the
    // list.
    homework->setEditText(QString());
    homework->setFocus();
    typeText(homework, QStringLiteral("пар"));
    EXPECT_EQ(homework->currentText(), phrase) << "completion sees the new phrase at once";

    // Completion has made the text equal to a list item, so removal is offered now. Adding stays
    // too, and the end of this test shows what it does with a phrase already there.
    EXPECT_EQ(phraseEntries(homework), QStringList({"Добавить в заготовки", "Удалить из заготовок"}));
    choosePhraseEntry(homework, "RemoveFromPhrases");
    EXPECT_EQ(phraseFileBytes(folder, u"dz.txt"), cp1251("Упражнение 5\r\n"));
    EXPECT_EQ(homework->count(), 1);
    EXPECT_EQ(homework->currentText(), phrase) << "the field keeps its text";

    auto* materials = control<PhraseComboBox>(window, u"ComboBox18");
    materials->setEditText(QStringLiteral("Учебник «Математика. 5 класс»"));
    choosePhraseEntry(materials, "AddToPhrases");
    EXPECT_EQ(phraseFileBytes(folder, u"umk.txt"), cp1251("Учебник «Математика. 5 класс»\r\n")) << "a missing file is made";
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_TRUE(testing::messages().asked.empty());

    // "≥" has no code in cp1251, the encoding of this file, so the phrase cannot be added to it as
    // it stands, and the teacher is asked.
    homework->setEditText(QStringLiteral("Оценка ≥ 4"));
    choosePhraseEntry(homework, "AddToPhrases");
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(testing::messages().asked.front().icon, QMessageBox::Question);
    EXPECT_EQ(phraseFileBytes(folder, u"dz.txt"), cp1251("Упражнение 5\r\n")) << "\"no\" adds nothing";

    homework->setEditText(QStringLiteral("Упражнение 5"));
    // The entry may be chosen for a phrase the list already has. The teacher gets a message, and
    // the file must not receive a second copy.
    choosePhraseEntry(homework, "AddToPhrases");
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_EQ(testing::messages().shown.front().text, u"Такая заготовка уже есть в списке.");
    EXPECT_EQ(phraseFileBytes(folder, u"dz.txt"), cp1251("Упражнение 5\r\n"));
}

TEST(MainWindow, TheWheelOverAFieldTheTeacherIsNotInLeavesItAlone)
{
    const PhraseFolder folder;
    TForm1 window(environment(folder));
    showActive(window);
    for (const char* name : {"ComboBox10", "DateTimePicker1"}) {
        QWidget* field = control(window, QString::fromLatin1(name));
        // One expression serves both kinds of control: a property the widget does not have comes
        // back as an invalid QVariant, whose string is empty.
        const QString before = field->property("currentText").toString() + field->property("dateTime").toString();
        // Qt gives an editable drop-down Qt::WheelFocus by default, which would let the wheel
        // itself bring the focus in. StrongFocus allows Tab and a click only.
        EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus) << name;

        // -120 is one notch towards the user. Handled by the drop-down, it would pick a phrase
        // over the text; handled by the date field, it would change the date.
        QWheelEvent wheel(QPointF(20, 10), field->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);

        EXPECT_EQ(field->property("currentText").toString() + field->property("dateTime").toString(), before) << name;
        EXPECT_FALSE(wheel.isAccepted()) << name << ": the wheel goes on to the form, which scrolls";
    }
}

TEST(MainWindow, MenuHasFileHelpAndAboutWithTheirKeysAndUnderlinedLetters)
{
    const PhraseFolder folder;
    TForm1 window(environment(folder));
    auto* file = control<QMenu>(window, u"N1");
    EXPECT_EQ(file->title(), u"&Файл") << "Alt+Ф opens it";
    QStringList bar;
    for (QAction* action : window.menuBar()->actions())
        bar.append(action->text());
    EXPECT_EQ(bar, QStringList({"&Файл", "&Справка", "&О программе"}));
    // Name, caption and shortcut are joined into one string, so the comparison also fixes the
    // order. An entry without a shortcut ends in a space, and a separator would show up as an
    // extra item.
    QStringList entries;
    for (QAction* action : file->actions())
        entries.append(action->objectName() + u'=' + action->text() + u' ' + action->shortcut().toString());
    EXPECT_EQ(entries, QStringList({"openMapAction=&Открыть карту… Ctrl+O", "openPlanAction=Открыть К&ТП… Ctrl+Shift+O",
                                    "planPanelAction=&Панель КТП ", "N4=&Сохранить Ctrl+S",
                                    "savePdfAction=Сохранить &в PDF Ctrl+Shift+S",
                                    "previewAction=Предварительный п&росмотр и печать… Ctrl+P",
                                    "saveTemplateAction=Сохранить как &шаблон… ",
                                    "reviewMapsAction=Проверить &карты… ",
                                    "openPhraseFolderAction=Открыть папку с &заготовками ",
                                    "settingsAction=&Настройки… ", "spellCheckAction=Проверять орфо&графию ",
                                    "N5=В&ыход Ctrl+Q"}));
    EXPECT_EQ(control<QAction>(window, u"N2")->shortcut(), QKeySequence(Qt::Key_F1));
    // Two entries with the same letter would make the key only move between them. Letters are
    // compared in lower case, as Alt and the menu take no notice of case.
    QSet<QChar> letters;
    for (QAction* action : file->actions()) {
        const QString text = action->text();
        // Exactly one "&" is needed for the lines below: with none, indexOf gives -1, and the
        // first letter would be taken for the underlined one.
        ASSERT_EQ(text.count(u'&'), 1) << text.toStdString();
        EXPECT_FALSE(letters.contains(text[text.indexOf(u'&') + 1].toLower())) << "each letter once: " << text.toStdString();
        letters.insert(text[text.indexOf(u'&') + 1].toLower());
    }
}

TEST(MainWindow, HelpAndAboutOpenOverTheWindowFromTheirMenuEntries)
{
    const PhraseFolder folder;
    TForm1 window(environment(folder));
    window.show();
    const std::pair<QStringView, QStringView> entries[] = {{u"N2", u"Справка"}, {u"N3", u"О программе"}};
    for (const auto& [entry, title] : entries) {
        // Reset for each entry, so the second cannot pass on the dialog of the first.
        QWidget* shown = nullptr;
        {
            // The watch has to exist before the entry is triggered, as the dialog appears during
            // that call. The callback only stores the pointer, which is read after the block, so
            // the dialog must still exist then.
            const testing::ModalWatch watch([&](QWidget* modal) { shown = modal; });
            control<QAction>(window, entry)->trigger();
        }
        ASSERT_NE(shown, nullptr) << entry.toString().toStdString();
        EXPECT_EQ(shown->parentWidget(), &window);
        EXPECT_EQ(shown->windowTitle(), title);
    }
}

TEST(MainWindow, FitsTheScreenAboveItsPanelAndOpensThePhraseFolder)
{
    const PhraseFolder folder;
    QStringList opened;
    FormEnvironment place = environment(folder, {1366, 768});
    // The panel takes the lowest 40 pixels of the screen. Centred on all 768, the window would
    // reach from 19 to 748, past 728, so it has to give way.
    place.availableArea = QRect(0, 0, 1366, 728);
    // Stands in for opening a file manager and notes the path instead. The list is declared before
    // the window and so outlives it, as the capture by reference requires.
    place.openFolder = [&opened](const QString& path) { opened.append(path); };
    TForm1 window(place);
    EXPECT_TRUE(place.availableArea.contains(window.frameGeometry())) << "a 729-pixel window above a 40-pixel panel";
    EXPECT_EQ(window.width(), 1336) << "as wide as designed";

    control<QAction>(window, u"openPhraseFolderAction")->trigger();
    EXPECT_EQ(opened, QStringList({folder.path()}));
}

TEST(MainWindow, ExitClosesTheWindowWithoutAQuestion)
{
    const PhraseFolder folder;
    TForm1 window(environment(folder));
    showActive(window);
    // Something typed and not saved, so the exit is tried in the state where a program might ask.
    control<QLineEdit>(window, u"Edit1")->setText(QStringLiteral("12"));
    control<QAction>(window, u"N5")->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(testing::messages().shown.empty());
}

// The form loads the phrase lists while it is constructed, so the message is already there before
// anything is shown. The rest of the test checks that the form can be used all the same.
TEST(MainWindow, AnUnreadablePhraseFileIsReportedBeforeTheWindowShowsAndTheWindowStillWorks)
{
    const PhraseFolder folder;
    folder.makeUnopenable(u"celur.txt");
    TForm1 window(environment(folder));

    ASSERT_EQ(testing::messages().shown.size(), 1u);
#ifdef _WIN32
    EXPECT_EQ(testing::messages().shown.front().text, u"File access denied.") << "a file held open by another program";
#else
    EXPECT_EQ(testing::messages().shown.front().text, u"I/O error 6.") << "a socket";
#endif
    EXPECT_EQ(testing::messages().shown.front().icon, QMessageBox::Critical);
    // Nothing has called show() yet, so the message did not come from a visible form.
    EXPECT_FALSE(window.isVisible());

    showActive(window);
    EXPECT_EQ(control<QComboBox>(window, u"ComboBox1")->count(), 2);
    EXPECT_EQ(control<QComboBox>(window, u"ComboBox2")->count(), 2);
    // The lists before the unreadable file are loaded, while this one and the last one stay empty.
    // One message is expected in all, not one for each empty list.
    EXPECT_EQ(control<QComboBox>(window, u"ComboBox3")->count(), 0);
    EXPECT_EQ(control<QComboBox>(window, u"ComboBox24")->count(), 0);
    EXPECT_EQ(fieldOf(QApplication::focusWidget()), u"Edit1");
    // Only the list is missing: the field still has its initial text and can be typed into.
    EXPECT_EQ(control<QComboBox>(window, u"ComboBox3")->currentText(), u"Цель урока");
}

}  // namespace
}  // namespace velunor
