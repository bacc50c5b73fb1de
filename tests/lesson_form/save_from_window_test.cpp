/*
 * Saves, reopens, previews and exports lesson maps through a real form window, and judges the
 * result by the files on disk, the status line and the message boxes recorded. The fixture answers
 * the file chooser and notes the folders the window asks to open. Filling the form with fixed
 * values makes a save end at one known path, savedMap(). A test that needs Word registers it first
 * and keeps the returned object to its end, since the registration lasts only as long as that
 * object.
 */
#include "hand_made_map.h"
#include "modal_watch.h"
#include "print_preview.h"
#include "schema_check.h"
#include "test_application.h"
#include "tform1.h"
#include "topic_maps.h"
#include "word_application.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <gtest/gtest.h>

namespace velunor {
namespace {

const QString phrases = QStringLiteral(VELUNOR_SOURCE_DIR "/phrases");

class SaveFromWindow : public ::testing::Test {
protected:
    // root() is called while the members are still being initialised; that works because it reads
    // only folder, which is declared before window.
    SaveFromWindow()
        : window({{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); }, phrases, root(),
                  [this](const QString& folder) { openedFolders.append(folder); }, {}, {},
                  [this](const QString&, const QString& startFolder, const QString&) {
                      // Notes where the chooser would have opened, then answers with whatever
                      // chosenMap holds at that moment; a test sets it before it triggers the open
                      // action.
                      chooserStartedIn = startFolder;
                      return chosenMap;
                  }})
    {
    }

    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }
    // Follows from fillLesson: class 5А, number 12, and Математика as the first subject in its
    // drop-down. A change to one of them must be made in both places.
    QString savedMap() const { return root() + QStringLiteral("/5А/Математика/Математика_5А_12.docx"); }

    // The teacher's lesson: number and class typed, every drop-down set to its first phrase.
    void fillLesson()
    {
        window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("12"));
        window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5А"));
        for (QComboBox* comboBox : window.findChildren<QComboBox*>())
            comboBox->setCurrentIndex(0);
    }

    void keepForOutsideReaders(const QString& name) const
    {
        const QString kept = QStringLiteral(VELUNOR_TEST_OUTPUT "/") + name;
        QDir().mkpath(QStringLiteral(VELUNOR_TEST_OUTPUT));
        // QFile::copy never overwrites, so a copy left by an earlier run would make it fail.
        QFile::remove(kept);
        // The copy lies outside the temporary folder, so it is still there after the fixture has
        // removed its own files.
        ASSERT_TRUE(QFile::copy(savedMap(), kept));
    }

    QTemporaryDir folder;
    QStringList openedFolders;
    QString chosenMap;
    QString chooserStartedIn;
    TForm1 window;
    QStringList viewed;
};

TEST_F(SaveFromWindow, ButtonAndMenuSaveTheLessonMapAndShowIt)
{
    const ScopedServerRegistration word = registerWordApplication([this](const QString& path) { viewed.append(path); });
    window.show();
    fillLesson();
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), u"Математика");

    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_TRUE(testing::messages().shown.empty());
    ASSERT_TRUE(QFile::exists(savedMap()));
    keepForOutsideReaders(QStringLiteral("map_button.docx"));

    // Without this the file from the button's save would satisfy the check after the menu's save.
    QFile::remove(savedMap());
    window.findChild<QAction*>(QStringLiteral("N4"))->trigger();
    EXPECT_TRUE(testing::messages().shown.empty());
    ASSERT_TRUE(QFile::exists(savedMap()));
    keepForOutsideReaders(QStringLiteral("map_menu.docx"));

    // The same path twice, one entry for each save: the button and the menu entry both show the
    // map, and neither shows it more than once.
    EXPECT_EQ(viewed, QStringList({savedMap(), savedMap()}));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), u"12") << "saving leaves the form";
}

// Opens "Файл" on the menu bar and clicks "Сохранить" in it, as the teacher does.
void saveThroughTheMenu(TForm1& window)
{
    auto* bar = window.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    auto* file = window.findChild<QMenu*>(QStringLiteral("N1"));
    // The menu bar draws its entries itself and has no child widget for them, so the click is
    // aimed at the middle of the entry's rectangle.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); })) << "the Файл menu did not open";
    auto* save = window.findChild<QAction*>(QStringLiteral("N4"));
    // The popup is a widget of its own, so the rectangle and the click are in the menu's
    // coordinates, not the bar's.
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(save).center());
}

void saveThroughTheButton(TForm1& window)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
}

// Without an event around them, as keyboard shortcuts and accessibility tools reach them: an
// error that left the handler would reach the caller here instead of the error box.
void clickTheButtonDirectly(TForm1& window)
{
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
}

void triggerTheMenuEntryDirectly(TForm1& window)
{
    // trigger() runs the handler inside this call, and the menu need not be open for it.
    window.findChild<QAction*>(QStringLiteral("N4"))->trigger();
}

TEST_F(SaveFromWindow, AFailedSaveShowsTheErrorBoxAndTheNextSaveWorks)
{
    const ScopedServerRegistration word = registerWordApplication({});
    window.show();
    fillLesson();
    // The four ways to save run in turn on the same window, so a pass also shows that the failure
    // before it left the form usable.
    for (void (*save)(TForm1&) :
         {saveThroughTheButton, saveThroughTheMenu, clickTheButtonDirectly, triggerTheMenuEntryDirectly}) {
        // The recorded boxes outlive a pass, and the checks below count them from zero.
        testing::messages().shown.clear();
        // The index of maps reads the folders of the map just saved; Windows keeps a removed
        // folder that something still has open until that lets go, and the file then takes its
        // name.
        const auto* maps = window.findChild<TopicMaps*>();
        ASSERT_TRUE(QTest::qWaitFor([maps] { return !maps->isUpdating(); }, 10'000));
        // Clears the class folder that the previous pass saved into; the root is then made again
        // so that the blocking file has a place to stand.
        QDir(root()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root()));
        // The map belongs in 5А/Математика under the root. A plain file named 5А takes the place
        // of the first of these folders, so it cannot be created.
        QFile blocker(root() + QStringLiteral("/5А"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocker.open(QIODevice::WriteOnly); }));
        blocker.close();

        EXPECT_NO_THROW(save(window)) << "the handler itself shows its error";
        ASSERT_EQ(testing::messages().shown.size(), 1u);
        EXPECT_EQ(testing::messages().shown.front().icon, QMessageBox::Critical);
        EXPECT_EQ(testing::messages().shown.front().text,
                  QDir::toNativeSeparators(
                      QStringLiteral("Не удалось создать папку «%1/5А»: на месте папки находится файл с тем же именем.")
                          .arg(root())));

        blocker.remove();
        // The obstacle is gone and nothing else has changed, so the same call must now succeed.
        // The count stays at 1, the box from the failed save.
        save(window);
        EXPECT_EQ(testing::messages().shown.size(), 1u) << "the second save shows nothing";
        EXPECT_TRUE(QFile::exists(savedMap()));
    }
}

TEST_F(SaveFromWindow, TheStatusLineTellsWhereTheMapWentAndOpensItsFolder)
{
    const ScopedServerRegistration word = registerWordApplication({});
    window.show();
    auto* line = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    auto* link = window.findChild<QLabel*>(QStringLiteral("StatusText"));
    EXPECT_TRUE(line->isVisible()) << "the line holds the count of findings at all times";
    EXPECT_EQ(link->text(), QString()) << "no note before a save";
    fillLesson();
    saveThroughTheButton(window);

    // The label holds rich text with a link in it, so it is turned into plain text before it is
    // compared.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(link->text()).toPlainText(), QStringLiteral("Карта сохранена: ") + QDir::toNativeSeparators(savedMap()));
    // Sends the signal a click on the link would send, with the link's target as its argument, so
    // the test need not find the link's place on the screen.
    Q_EMIT link->linkActivated(QStringLiteral("folder"));
    EXPECT_EQ(openedFolders, QStringList({QFileInfo(savedMap()).path()}));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("StatusTimer"));
    EXPECT_TRUE(timer->isActive() && timer->isSingleShot() && timer->interval() >= 3'000) << "it stays a few seconds";
    // Restarts the timer with no delay, so the note is cleared on the next turn of the event loop
    // and the test does not sit out the real interval.
    timer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([link] { return link->text().isEmpty(); })) << "then the note goes";
    EXPECT_TRUE(line->isVisible());
}

// Stands outside the fixture because mapMaker has to be set before the window is built, and the
// fixture builds its window without it.
TEST(SaveFromWindowOpening, TheStatusLineSaysWhatMakesTheMaps)
{
    QTemporaryDir folder;
    FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); }, phrases,
                                folder.path()};
    environment.mapMaker = QStringLiteral("Word не найден: карты делает Velunor");
    TForm1 window(environment);
    window.show();
    auto* note = window.findChild<QLabel*>(QStringLiteral("StatusText"));
    EXPECT_EQ(note->text(), environment.mapMaker);
    EXPECT_EQ(note->focusPolicy(), Qt::NoFocus) << "a note without links takes no place in the keys' round";
}

TEST_F(SaveFromWindow, AMapSavedWithFindingsSaysHowManyAndOpensTheirList)
{
    const ScopedServerRegistration word = registerWordApplication({});
    window.show();
    fillLesson();
    // The first phrases alone raise no findings, as the plain "Карта сохранена" in the status line
    // test shows; these two changes account for the 2 expected below.
    window.findChild<QComboBox*>(QStringLiteral("ComboBox24"))->setEditText(QString());
    window.findChild<QComboBox*>(QStringLiteral("ComboBox19"))->setEditText(QStringLiteral("Основные понятия"));
    saveThroughTheButton(window);

    EXPECT_TRUE(QFile::exists(savedMap())) << "Save never refuses";
    auto* link = window.findChild<QLabel*>(QStringLiteral("StatusText"));
    EXPECT_EQ(QTextDocumentFragment::fromHtml(link->text()).toPlainText(),
              QStringLiteral("Сохранено с замечаниями: 2 — ") + QDir::toNativeSeparators(savedMap()));
    auto* panel = window.findChild<QWidget*>(QStringLiteral("reviewPanel"));
    EXPECT_FALSE(panel->isVisible());
    // The same label carries links with different targets: "findings" opens the panel, while
    // "folder" would have added an entry to openedFolders.
    Q_EMIT link->linkActivated(QStringLiteral("findings"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(openedFolders.isEmpty());
}

// Every field's text but the date.
std::map<QString, QString> lessonTexts(const TForm1& window)
{
    // Keyed by the control's name, so two snapshots compare with == whatever order findChildren
    // returns, and a changed field shows up by name.
    std::map<QString, QString> texts;
    // Only names such as Edit1 match; the unnamed or qt_ editors inside other controls stay out.
    for (auto* edit : window.findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^Edit\\d+$"))))
        texts[edit->objectName()] = edit->text();
    for (auto* comboBox : window.findChildren<QComboBox*>())
        texts[comboBox->objectName()] = comboBox->currentText();
    return texts;
}

// A map a teacher made by hand opens into the form: its fields and stages, the status line's
// count, and what it could not place in "Не разобрано", whose text the teacher copies.
TEST_F(SaveFromWindow, AMapMadeByHandOpensWithWhatItCouldNotPlace)
{
    const ScopedServerRegistration word = registerWordApplication({});
    window.show();
    chosenMap = QStringLiteral(VELUNOR_REAL_MAPS "/tku10_label_table_7_columns.docx");
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_TRUE(window.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentText().startsWith(u"взаимодействие в тройках"));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), u"10");
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
              u"Открыто: полей — 9, этапов — 5, не разобрано — 1");
    auto* panel = window.findChild<QDockWidget*>(QStringLiteral("unplacedPanel"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("unplacedList"));
    EXPECT_TRUE(panel->isVisible());
    // The status line counts one unplaced text, but the list also has a row for each of the five
    // stage times: 5 + 1 = 6, with the text last, at row 5.
    ASSERT_EQ(list->count(), 6) << "five stage times as ranges, one text";
    list->setCurrentRow(5);
    Q_EMIT list->itemActivated(list->currentItem());
    // The expected text comes from reading the same file again without the window, so the
    // clipboard is held against the reader's own result.
    EXPECT_EQ(QApplication::clipboard()->text(), openHandMadeMap(chosenMap, MapWordings()).unplaced.at(0).text);

    fillLesson();
    saveThroughTheButton(window);
    // Opens the map just saved. The panel is still showing the rows of the hand-made map, so this
    // also checks that it goes away by itself.
    chosenMap = savedMap();
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    EXPECT_FALSE(panel->isVisible()) << "a map the program saved leaves nothing unplaced";

    const std::map<QString, QString> before = lessonTexts(window);
    chosenMap = QStringLiteral(VELUNOR_REAL_PLANS "/basketball5_ktp_simple.docx");
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    // The list has not been cleared since the test began, so a size of 1 also means that none of
    // the earlier steps showed a box.
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_TRUE(testing::messages().shown.front().text.contains(u"не является технологической картой"));
    EXPECT_EQ(lessonTexts(window), before) << "a year plan refused, the form keeps every value";
}

TEST_F(SaveFromWindow, OpeningASavedMapFillsTheFormButKeepsTheDate)
{
    const ScopedServerRegistration word = registerWordApplication({});
    window.show();
    fillLesson();
    saveThroughTheButton(window);
    const std::map<QString, QString> saved = lessonTexts(window);
    // Guards the comparisons below: if the lookup found no controls, two empty snapshots would be
    // equal and prove nothing.
    ASSERT_EQ(saved.size(), 26u);

    auto* date = window.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"));
    const QDate tomorrow = date->date();
    // The drop-downs and the class are overwritten, so these values can come back only from the
    // opened file.
    for (auto* comboBox : window.findChildren<QComboBox*>())
        comboBox->setEditText(QStringLiteral("другое"));
    window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("7В"));

    chosenMap = savedMap();
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    EXPECT_EQ(chooserStartedIn, root());
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_EQ(lessonTexts(window), saved);
    EXPECT_EQ(date->date(), tomorrow);
    saveThroughTheButton(window);
    EXPECT_TRUE(testing::messages().shown.empty());
    // Reopening must not spoil what is saved next: the file written from the reopened form is
    // checked against the document schema, and an empty string means no faults.
    EXPECT_EQ(testing::schemaFaults(savedMap()), QString()) << "the reopened map saved again";

    const std::map<QString, QString> before = lessonTexts(window);
    chosenMap = folder.filePath(QStringLiteral("письмо.docx"));
    QFile letter(chosenMap);
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    // The name ends in .docx but the content is plain text, so the refusal has to come from
    // reading the file and not from its extension.
    letter.write("не карта");
    letter.close();
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_EQ(testing::messages().shown.front().text,
              QStringLiteral("Не удалось открыть документ «%1»: файл не является документом Word (.docx)")
                  .arg(QDir::toNativeSeparators(chosenMap)));
    EXPECT_EQ(lessonTexts(window), before) << "the form keeps every value";
}

TEST_F(SaveFromWindow, ThePreviewShowsOverTheWindowAndWritesNothing)
{
    // The preview's parent is asked for through a function, which is called only when the preview
    // is needed.
    const ScopedServerRegistration word = registerWordApplication({}, printPreviewOver([this] { return &window; }));
    window.show();
    fillLesson();
    const std::map<QString, QString> before = lessonTexts(window);
    // The preview lives only while it is shown: what is seen of it is noted then.
    bool shownOverTheWindow = false;
    bool modal = false;
    int pages = 0;
    {
        // Called while the dialog is open, inside trigger(). A failed ASSERT here leaves only the
        // lambda; the flags then keep their false and zero values, and the checks after the block
        // fail as well.
        const testing::ModalWatch watch([&](QWidget* shown) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(shown);
            ASSERT_NE(preview, nullptr) << "a modal window other than the preview: "
                                        << shown->metaObject()->className();
            shownOverTheWindow = preview->parentWidget() == &window;
            modal = preview->isModal();
            pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        });
        // Returns only after the preview has closed, so the count read next is final.
        window.findChild<QAction*>(QStringLiteral("previewAction"))->trigger();
        EXPECT_EQ(watch.count(), 1) << "the preview shows once";
    }

    EXPECT_TRUE(shownOverTheWindow);
    EXPECT_TRUE(modal);
    EXPECT_GE(pages, 1);
    // The fixture never creates this folder itself, so its absence shows that the preview did not
    // go through a save.
    EXPECT_FALSE(QFile::exists(root())) << "no folder, no file";
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_EQ(lessonTexts(window), before);
}

TEST_F(SaveFromWindow, SaveInPdfPutsThePdfBesideTheMap)
{
    const ScopedServerRegistration word = registerWordApplication({});
    window.show();
    fillLesson();
    window.findChild<QAction*>(QStringLiteral("savePdfAction"))->trigger();
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_TRUE(QFile::exists(savedMap()));
    // chopped(5) takes off ".docx", which is five characters: Математика_5А_12.docx becomes
    // Математика_5А_12.pdf in the same folder.
    EXPECT_TRUE(QFile::exists(savedMap().chopped(5) + QStringLiteral(".pdf")));
}

TEST_F(SaveFromWindow, WithoutWordTheTeacherIsToldAndNothingIsWritten)
{
    // No registration is made in this test, so starting Word fails, and the save must stop before
    // it creates the folder checked at the end.
    window.show();
    fillLesson();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);

    ASSERT_EQ(testing::messages().shown.size(), 1u);
    const MessageBoxRequest& box = testing::messages().shown.front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, u"Внимание!");
    EXPECT_EQ(box.text, u"Не удалось запустить MS Word. Действие отменено.");
    EXPECT_FALSE(QFile::exists(root()));
}

}  // namespace
}  // namespace velunor
