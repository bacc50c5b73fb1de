// The school's map form through the window: chosen in the settings, used by Save, named in the
// status line and Help, and a form gone since the start.
#include "lesson_course.h"
#include "sample_lesson.h"
#include "school_form.h"
#include "settings.h"
#include "shown_menu.h"
#include "system_code_page.h"
#include "test_application.h"
#include "tform1.h"
#include "word_application.h"
#include "word_members.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// Path of the source tree's phrase folder, joined at compile time. It is the default of
// phraseFolder below; the test that adds a phrase puts a temporary folder in its place, so the
// source tree is not written to.
const QString phrases = QStringLiteral(VELUNOR_SOURCE_DIR "/phrases");

// The form most tests use: one paragraph with two marks and a table row with two more. Этап is one
// of the window's five stage columns and Содержание is not, so this form has 2 fields, 1 stage row
// and 1 column of its own, the numbers the settings dialog is expected to show.
const QByteArray markedForm = testing::formBody(
    R"(<w:p><w:r><w:t xml:space="preserve">Урок {{Номер урока}}: {{Тема}}</w:t></w:r></w:p>)"
    "<w:tbl><w:tr>" + testing::formCell("{{Этап}}") + testing::formCell("{{Содержание}}") + "</w:tr></w:tbl><w:p/>");

// Each test gets a new temporary folder holding the settings file, the form and the saved maps. A
// test first prepares what the window reads as it opens (settings, shared folders, phraseFolder),
// then calls start(), then works through the window's named controls. File choosers and message
// boxes are answered by the test, so no one has to click.
class SchoolFormWindow : public ::testing::Test {
protected:
    // The settings file is only named here, not created, so a test that writes none starts with
    // the defaults. The form is checked with EXPECT because gtest's ASSERT macros return from the
    // function, which a constructor does not allow.
    SchoolFormWindow()
    {
        settingsFile = folder.filePath(QStringLiteral("velunor/velunor.ini"));
        form = folder.filePath(QStringLiteral("Форма карты.docx"));
        EXPECT_TRUE(testing::writeSchoolForm(form, markedForm));
        // The record of messages lives outside the fixture. Without this reset the counts that
        // tests compare with 1 would include messages of an earlier test.
        testing::messages() = {};
    }

    // Opens the window and types lesson 12, class 5А, subject Математика and topic Дроби.
    // mapFile() is built from the first three, so a change here must be made there too.
    std::unique_ptr<TForm1> start()
    {
        // The clock is fixed, so nothing depends on the day of the run. phraseFolder is read at
        // this moment: a test that wants another folder must set it before start().
        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); }, phraseFolder,
                                    folder.filePath(QStringLiteral("Карты"))};
        environment.settingsFile = settingsFile;
        // Stands in for the file dialog. chosenFile is read at each call, so a test can name
        // another file between two clicks; chooserFilter keeps the filter of the latest call. The
        // function refers to the fixture, which outlives the window each test holds as a local.
        environment.chooseFile = [this](const QString&, const QString&, const QString& filter) {
            chooserFilter = filter;
            return chosenFile;
        };
        auto window = std::make_unique<TForm1>(environment);
        window->show();
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("12"));
        window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5А"));
        window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("Математика"));
        window->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setEditText(QStringLiteral("Дроби"));
        return window;
    }

    // Where Save puts the lesson typed by start(): a folder for the class, one for the subject,
    // then subject, class and lesson number joined by underscores, which gives
    // 5А/Математика/Математика_5А_12.docx.
    QString mapFile() const { return folder.filePath(QStringLiteral("Карты/5А/Математика/Математика_5А_12.docx")); }

    // The label holds rich text, so it is turned into plain text first; otherwise tags and escaped
    // characters would get into the comparison with file paths.
    static QString statusText(const TForm1& window)
    {
        return QTextDocumentFragment::fromHtml(window.findChild<QLabel*>(QStringLiteral("StatusText"))->text()).toPlainText();
    }

    // The settings dialog, once it shows, answered by the function given.
    static void whenSettingsShow(const std::function<void(QDialog&)>& answer)
    {
        // Must be called before the settings action is triggered: that call returns only when the
        // dialog closes, so the answer has to be waiting in the event loop by then. The function
        // is copied into the timer because the caller's temporary is gone when it runs. It may
        // still use the test's locals by reference, and it has to close the dialog itself.
        QTimer::singleShot(0, [answer] {
            // The timer may fire before the dialog is up, so this polls while events go on. If no
            // dialog comes, the macro returns from the lambda and the dereference below is not
            // reached.
            QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            answer(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        });
    }

    // Declared first, so it is ready before the other members and destroyed after them; its files
    // go with it.
    QTemporaryDir folder;
    QString phraseFolder = phrases;
    QString settingsFile;
    QString form;
    QString chosenFile;
    QString chooserFilter;
    // Lives as long as the fixture, so it covers both the window's Save and the tests' own
    // startServer calls.
    const ScopedServerRegistration word = registerWordApplication({});
};

// Goes through the dialog twice in one window: first a file that is refused and then a good form,
// later back to the built-in form. Each visit is followed by a Save, whose status line tells which
// form was used.
TEST_F(SchoolFormWindow, AFormChosenInTheSettingsIsReadThenSaveUsesItAndTheNextStartKeepsIt)
{
    auto window = start();
    // Plain text under a .docx name, so the refusal has to come from the content and not from the
    // extension.
    const QString notAForm = folder.filePath(QStringLiteral("план.docx"));
    QFile text(notAForm);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("не документ");
    text.close();
    whenSettingsShow([&](QDialog& dialog) {
        auto* shown = dialog.findChild<QLabel*>(QStringLiteral("MapForm"));
        // No settings file exists yet, so the dialog starts with the built-in form.
        EXPECT_EQ(shown->text(), u"Встроенная");
        chosenFile = notAForm;
        dialog.findChild<QPushButton*>(QStringLiteral("ChooseMapForm"))->click();
        // ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(testing::messages().shown.size(), 1u);
        EXPECT_TRUE(testing::messages().shown.front().text.contains(u"файл не является документом Word"))
            << testing::messages().shown.front().text.toStdString();
        EXPECT_EQ(shown->text(), u"Встроенная") << "the form in use stays";
        // Qt separates the entries of a filter with two semicolons. The first entry joins all the
        // extensions, so the chooser opens showing every kind of form at once.
        EXPECT_EQ(chooserFilter, u"Форма карты (*.docx *.dotx *.doc *.rtf *.odt);;Документ Word (*.docx *.doc *.rtf);;"
                                 u"Шаблон Word (*.dotx);;Текст OpenDocument (*.odt)");
        chosenFile = form;
        dialog.findChild<QPushButton*>(QStringLiteral("ChooseMapForm"))->click();
        EXPECT_EQ(shown->text(), QDir::toNativeSeparators(form));
        // The two fields are Номер урока and Тема. The row with Этап is the one stage row, and
        // Содержание is its one column beyond the usual five.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("MapFormSummary"))->text(),
                  u"Форма: полей — 2, строка этапов — 1 (столбцов своих — 1)");
        dialog.accept();
    });
    window->findChild<QAction*>(QStringLiteral("settingsAction"))->trigger();
    // Read from disk while the window is still open: accepting the dialog has to write the choice,
    // as this file is what a next start reads.
    EXPECT_EQ(readSettings(settingsFile).mapForm, form);

    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_TRUE(QFile::exists(mapFile()));
    // The status line gives the map's full path but only the file name of the form.
    EXPECT_TRUE(statusText(*window).endsWith(
        QStringLiteral(" — %1 (форма «Форма карты.docx»)").arg(QDir::toNativeSeparators(mapFile()))))
        << statusText(*window).toStdString();
    const AutomationObject server = startServer(u"Word.Application");
    // The saved map is opened through the Word server and its first paragraph read; Item counts
    // from 1. The end mark is stripped, as it would spoil the comparison.
    const QString firstLine = readDocument(server, mapFile(), [](const AutomationObject& document) {
        return textWithoutEndMarks(part(part(document, u"Paragraphs").call(u"Item", {1}).toObject(), u"Range"));
    });
    // The form's line "Урок {{Номер урока}}: {{Тема}}" with 12 and Дроби put in; the text around
    // the marks stays.
    EXPECT_EQ(firstLine, u"Урок 12: Дроби");

    whenSettingsShow([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BuiltInMapForm"))->click();
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("MapForm"))->text(), u"Встроенная");
        dialog.accept();
    });
    window->findChild<QAction*>(QStringLiteral("settingsAction"))->trigger();
    // Going back is stored as the word Встроенная, not as an empty value. An empty value means no
    // choice was made, and then a form from a shared map folder applies, as in the last test here.
    EXPECT_EQ(readSettings(settingsFile).mapForm, u"Встроенная") << "chosen over any shared folder's form";
    // The second Save goes to the same path as the first. The status line now ends with the path
    // itself, without the name of a form.
    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_TRUE(statusText(*window).endsWith(QStringLiteral(" — ") + QDir::toNativeSeparators(mapFile())))
        << statusText(*window).toStdString();
}

// A form as the school sent it, without marks, is read by its labels when chosen and filled by
// Save; one with nothing to fill is refused when chosen.
TEST_F(SchoolFormWindow, AFormWithoutMarksIsReadByItsLabelsAndOneWithNothingToFillIsRefused)
{
    auto window = start();
    // Two kinds of place to fill: a label followed by underscores in one paragraph, and a label
    // cell with an empty cell beside it.
    const QString blank = folder.filePath(QStringLiteral("Бланк.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(blank, testing::formBody(
        R"(<w:p><w:r><w:t xml:space="preserve">Тип урока: ______</w:t></w:r></w:p>)"
        "<w:tbl><w:tr>" + testing::formCell("Тема урока") + "<w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>")));
    // A title alone has neither marks nor a known label with room beside it, so nothing could be
    // filled.
    const QString nothing = folder.filePath(QStringLiteral("Пустой бланк.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(nothing, testing::formBody(R"(<w:p><w:r><w:t>Технологическая карта</w:t></w:r></w:p>)")));
    whenSettingsShow([&](QDialog& dialog) {
        auto* shown = dialog.findChild<QLabel*>(QStringLiteral("MapForm"));
        chosenFile = nothing;
        dialog.findChild<QPushButton*>(QStringLiteral("ChooseMapForm"))->click();
        ASSERT_EQ(testing::messages().shown.size(), 1u);
        EXPECT_TRUE(testing::messages().shown.front().text.contains(u"Отметьте места полей метками"))
            << testing::messages().shown.front().text.toStdString();
        EXPECT_EQ(shown->text(), u"Встроенная") << "the form in use stays";
        chosenFile = blank;
        dialog.findChild<QPushButton*>(QStringLiteral("ChooseMapForm"))->click();
        EXPECT_EQ(shown->text(), QDir::toNativeSeparators(blank));
        // Тип урока and Тема урока make the two fields; there is no stage row. Номер урока has no
        // label in the blank and comes first among what found no place. Only the start is
        // compared, so more names may follow it.
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("MapFormSummary"))
                        ->text()
                        .startsWith(u"Форма: полей по подписям — 2, строка этапов — 0; не нашлось места: Номер урока"));
        dialog.accept();
    });
    window->findChild<QAction*>(QStringLiteral("settingsAction"))->trigger();
    // start() leaves the lesson type empty, so it is set here to give the "Тип урока" label
    // something to receive.
    window->findChild<QComboBox*>(QStringLiteral("ComboBox17"))->setEditText(QStringLiteral("Урок открытия нового знания"));
    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_TRUE(QFile::exists(mapFile())) << statusText(*window).toStdString();
    const AutomationObject server = startServer(u"Word.Application");
    const QStringList texts = readDocument(server, mapFile(), [](const AutomationObject& document) {
        QStringList texts;
        const AutomationObject paragraphs = part(document, u"Paragraphs");
        // Paragraphs inside table cells are counted as well, so the label cell and the cell beside
        // it follow the first line in this list.
        for (int number = 1; number <= paragraphs.get(u"Count").toInt(); ++number)
            texts.append(textWithoutEndMarks(part(paragraphs.call(u"Item", {number}).toObject(), u"Range")));
        return texts;
    });
    // The underscores give way to the lesson type, the label cell stays as it was, and the empty
    // cell beside it receives the topic.
    EXPECT_EQ(texts.mid(0, 3), (QStringList{QStringLiteral("Тип урока: Урок открытия нового знания"), QStringLiteral("Тема урока"),
                                            QStringLiteral("Дроби")}));
}

// A column the school's form adds to the stage row is a column of the window's stage table, kept
// through Save and an opened map; the built-in map has the five.
TEST_F(SchoolFormWindow, TheFormsOwnStageColumnIsAColumnOfTheCourse)
{
    // Written before start(), since the window takes its columns from the form as it opens.
    // Settings not named here keep their defaults.
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.mapForm = form}));
    auto window = start();
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    // Five usual columns and one from the form make 6, so the form's column has index 5. ASSERT,
    // because with fewer columns the header item read next would be null.
    ASSERT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), u"Содержание");
    auto* course = window->findChild<LessonCourse*>(QStringLiteral("LessonCourse"));
    LessonStage stage{QStringLiteral("Открытие нового"), 10, QStringLiteral("Объясняет"), {}, {}};
    // A text of a form's own column is kept under the column's title, not by position. The line
    // break checks that a cell of several lines survives the grid, Save and opening.
    stage.ownTexts[QStringLiteral("Содержание")] = QStringLiteral("Правило сложения\nпримеры");
    course->setStages({stage});
    EXPECT_EQ(grid->item(0, 5)->text(), u"Правило сложения\nпримеры");
    EXPECT_EQ(course->stages(), std::vector<LessonStage>{stage});

    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_TRUE(QFile::exists(mapFile()));
    // Emptied first, so the stages found after opening can only have come from the file.
    course->setStages({});
    chosenFile = mapFile();
    window->findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    // The form holds the stage's name and its own column only.
    const LessonStage inForm{stage.name, std::nullopt, {}, {}, {}, stage.ownTexts};
    // The 10 and Объясняет have no cell in this form, so they come back empty; the name and the
    // own text return whole.
    EXPECT_EQ(course->stages(), std::vector<LessonStage>{inForm}) << "the map in the form opens with its own column";

    whenSettingsShow([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("BuiltInMapForm"))->click();
        dialog.accept();
    });
    window->findChild<QAction*>(QStringLiteral("settingsAction"))->trigger();
    // The column goes as soon as the dialog is accepted, without a restart, and its text goes with
    // it: the stage that remains has a name and nothing in ownTexts.
    EXPECT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(course->stages(), (std::vector<LessonStage>{{stage.name, std::nullopt, {}, {}, {}}}))
        << "the five columns keep their texts";
}

// A school's column offers the phrases of the file of its name, as the lesson's columns do theirs.
TEST_F(SchoolFormWindow, TheFormsOwnColumnOffersThePhrasesOfItsFile)
{
    // A shared phrase folder with a single file named after the form's column. It is passed in
    // sharedFolders, which is separate from sharedMapFolders, where shared forms are looked for.
    QTemporaryDir shared;
    QFile phrases(shared.filePath(QStringLiteral("Содержание.txt")));
    ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
    phrases.write(QStringLiteral("Правило сложения\r\nРешение примеров\r\n").toUtf8());
    phrases.close();
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.sharedFolders = {shared.path()}, .mapForm = form}));
    auto window = start();
    // Keys go to the widget that has the focus, and Qt reports one only while a window of the
    // program is active.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // One empty stage gives the grid the row 0 used below.
    window->findChild<LessonCourse*>(QStringLiteral("LessonCourse"))->setStages({LessonStage{}});
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    grid->setFocus();
    grid->setCurrentCell(0, 5);
    QTest::keyClick(grid, Qt::Key_F2);
    // F2 has opened the cell's editor, which now has the focus, so F4 goes to the editor and not
    // to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QAbstractItemView* offered = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The list is looked for by name among all widgets, as the test does not rely on its
        // parent. It must also be visible, since a hidden one offers nothing.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == u"StagePhrases" && widget->isVisible())
                offered = qobject_cast<QAbstractItemView*>(widget);
        }
        return offered != nullptr;
    }));
    // Two lines give two rows: the line end after the last phrase adds no empty one, and the text
    // of the first row carries no carriage return.
    EXPECT_EQ(offered->model()->rowCount(), 2);
    EXPECT_EQ(offered->model()->index(0, 0).data().toString(), u"Правило сложения");
}

// A phrase of the form's own column goes into the teacher's file of the column's name, as a
// phrase of the five columns goes into theirs, and the column offers it from then on.
TEST_F(SchoolFormWindow, APhraseOfTheFormsOwnColumnIsAddedToTheFileOfItsName)
{
    const QTemporaryDir teachersPhrases;
    // Has to come before start(), which passes the path on. The folder is empty, so the file read
    // at the end can only have been made by the menu action.
    phraseFolder = teachersPhrases.path();
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.mapForm = form}));
    auto window = start();
    LessonStage stage;
    stage.ownTexts[QStringLiteral("Содержание")] = QStringLiteral("Правило сложения");
    window->findChild<LessonCourse*>(QStringLiteral("LessonCourse"))->setStages({stage});
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    // The rectangle is in the viewport's coordinates, so the event is sent to the viewport and not
    // to the table; the global position is worked out from the same point.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 5)).center();
    QContextMenuEvent asked(QContextMenuEvent::Mouse, cell, grid->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(grid->viewport(), &asked);
    QAction* add = testing::shownMenuAction(QStringLiteral("AddToPhrases"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    QFile file(QDir(teachersPhrases.path()).filePath(QStringLiteral("Содержание.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Either encoding is accepted: the test fixes the file's name and the phrase, not the code
    // page.
    EXPECT_TRUE(testing::decodedFromCodePage1251(saved).contains(u"Правило сложения")
                || QString::fromUtf8(saved).contains(u"Правило сложения"))
        << saved.toStdString();
    EXPECT_TRUE(testing::messages().shown.empty());
}

// A shared folder's form gives every teacher's maps its layout; when the folder is offline at
// Save, the teacher is asked, and refusing saves nothing and keeps what was typed.
TEST_F(SchoolFormWindow, ASharedFolderFormGoneSinceTheStartIsAskedAbout)
{
    // No form is named in the settings. The window finds this one by its fixed name in the shared
    // map folder, which is why the copy must bear that name.
    QTemporaryDir shared;
    const QString sharedForm = shared.filePath(sharedMapFormName.toString());
    ASSERT_TRUE(QFile::copy(form, sharedForm));
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.sharedMapFolders = {shared.path()}}));
    auto window = start();
    // Removed only after the window has started and taken the form up. Removed earlier, there
    // would be no form to miss at Save.
    ASSERT_TRUE(QFile::remove(sharedForm));

    // The answer given to the next question. Questions are recorded in asked, apart from the plain
    // messages in shown.
    testing::messages().answer = false;
    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(testing::messages().asked.front().text,
              QStringLiteral("Форма карты «%1» не найдена: она удалена, перенесена или её папка сейчас недоступна.\n\n"
                             "Сохранить карту во встроенной форме?")
                  .arg(QDir::toNativeSeparators(sharedForm)));
    // Refusing must leave no file behind, not even one in the built-in form, and the topic stays
    // in its field for another try.
    EXPECT_FALSE(QFile::exists(mapFile()));
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentText(), u"Дроби");

    // Save again with consent: the map is written to the usual path, and the status line names no
    // form after it.
    testing::messages().answer = true;
    window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_TRUE(QFile::exists(mapFile()));
    EXPECT_TRUE(statusText(*window).endsWith(QStringLiteral(" — ") + QDir::toNativeSeparators(mapFile())))
        << "the built-in map";
}

}  // namespace
}  // namespace velunor
