// Settings and a phrase bank shared by a school: the lists merged from the teacher's folder and
// the shared ones, the settings dialog through the real window, and files that change under the
// running program.
#include "other_programs.h"
#include "phrase_folder.h"
#include "phrase_lists.h"
#include "settings.h"
#include "test_application.h"
#include "tform1.h"
#include "word_application.h"

#include "form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::cp1251;
using testing::PhraseFolder;

// Checks the merge by itself, without a window: the teacher's phrases keep their order, then each
// shared folder adds, in the order given, those not yet in the list.
TEST(SharedPhrases, TheTeachersListComesFirstThenEachSharedFolderWithoutRepeats)
{
    // The optional tells a folder without the file from one whose file is empty.
    struct Case {
        const char* what;
        QStringList own;
        std::vector<std::optional<QByteArray>> shared;  // each folder's predm.txt; nothing: missing
        QStringList merged;
    };
    // In the second case Физика is dropped as the teacher has it, математика stays because letter
    // case counts, and the second folder's Химия is dropped as the first folder gave it. That
    // folder's file is UTF-8 without a mark and with bare line feeds, so decoding must not depend
    // on the mark or on CRLF.
    const Case cases[] = {
        {"no shared folder", {QStringLiteral("Математика")}, {}, {QStringLiteral("Математика")}},
        {"duplicates left out, as the text stands",
         {QStringLiteral("Математика"), QStringLiteral("Физика")},
         {cp1251("Физика\r\nматематика\r\nХимия\r\n"), QByteArray("Химия\nБиология\n")},
         {QStringLiteral("Математика"), QStringLiteral("Физика"), QStringLiteral("математика"), QStringLiteral("Химия"),
          QStringLiteral("Биология")}},
        {"encodings: 1251, UTF-8 with its mark",
         {},
         {cp1251("История\r\n"), QByteArray("\xEF\xBB\xBFИстория\r\nЁлочная игрушка\r\n")},
         {QStringLiteral("История"), QStringLiteral("Ёлочная игрушка")}},
        {"a shared file missing", {QStringLiteral("Математика")}, {std::nullopt, QByteArray("Музыка\n")},
         {QStringLiteral("Математика"), QStringLiteral("Музыка")}},
    };
    for (const Case& test : cases) {
        // The folders are held here until the lists are compared; the merge gets only their paths
        // and reads the files itself.
        std::vector<std::unique_ptr<PhraseFolder>> folders;
        QStringList shared;
        for (const std::optional<QByteArray>& bytes : test.shared) {
            const auto& folder = folders.emplace_back(std::make_unique<PhraseFolder>());
            // Taken away first, so the file is there only when the case gives bytes for it.
            folder->remove(u"predm.txt");
            if (bytes)
                folder->write(u"predm.txt", *bytes);
            shared.append(folder->path());
        }
        // EXPECT with the case's name, so one failing row does not hide the rest.
        EXPECT_EQ(withSharedPhrases(test.own, shared, u"predm.txt"), test.merged) << test.what;
    }

    // Two further ways a shared folder can fail: a file that cannot be opened and a folder that
    // does not exist. The teacher's list must come back unchanged from both.
    PhraseFolder unreadable;
    unreadable.makeUnopenable(u"predm.txt");
    EXPECT_EQ(withSharedPhrases({QStringLiteral("Математика")}, {unreadable.path(), QStringLiteral("/нет/такой/папки")},
                                u"predm.txt"),
              QStringList{QStringLiteral("Математика")})
        << "an unreadable file and an offline folder add nothing, silently";
}

// The teacher's bank and a shared one overlap in one subject: Математика and Физика here, Физика
// and Химия there. Merged they give three, a number several tests rely on. A test writes the
// settings it needs before start(), since the window reads them as it opens.
class SharedBank : public ::testing::Test {
protected:
    SharedBank()
    {
        own.write(u"predm.txt", cp1251("Математика\r\nФизика\r\n"));
        shared.write(u"predm.txt", cp1251("Физика\r\nХимия\r\n"));
        settingsFile = settingsFolder.filePath(QStringLiteral("velunor/velunor.ini"));
    }

    // Can be called more than once in a test: both windows use the same settings file, so the
    // second shows what the first one stored. The clock is fixed at 15 December 2026.
    std::unique_ptr<TForm1> start()
    {
        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); },
                                    own.path(), own.path() + QStringLiteral("/maps")};
        environment.settingsFile = settingsFile;
        // Stands in for the folder dialog. chosenFolder is read at each call, so a test may change
        // it between two presses of a button.
        environment.chooseFolder = [this](const QString&, const QString&) { return chosenFolder; };
        auto window = std::make_unique<TForm1>(environment);
        window->show();
        // The tests type with real key events and move the focus, which needs an active window.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // The texts in the order offered, so a comparison covers the order as well as the content.
    static QStringList items(const QComboBox* comboBox)
    {
        QStringList texts;
        for (int row = 0; row < comboBox->count(); ++row)
            texts.append(comboBox->itemText(row));
        return texts;
    }

    // Chooses a phrase entry of the field's context menu.
    static void choosePhraseEntry(QComboBox* comboBox, const char* entry)
    {
        // The menu is created but not shown, so nothing blocks and the entry is triggered
        // directly. The cast holds only for the window's phrase fields; the menu belongs to the
        // caller, which deletes it.
        QMenu* menu = static_cast<PhraseComboBox*>(comboBox)->createContextMenu();
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
        delete menu;
    }

    PhraseFolder own;
    PhraseFolder shared;
    // Kept apart from both phrase folders, so the settings file and maps saved under it do not mix
    // with phrase files.
    QTemporaryDir settingsFolder;
    QString settingsFile;
    QString chosenFolder;
};

// The dialog answered by keyboard once it shows.
void answerSettings(const std::function<void(QDialog&)>& answer)
{
    // Queued before the settings action is triggered, as that call returns only after the dialog
    // closes. The function is copied, since the caller's temporary no longer exists when the timer
    // fires, and it must end by closing the dialog.
    QTimer::singleShot(0, [answer] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        answer(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
    });
}

// Replaces the field's text by typing, character by character (Cyrillic too).
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    // Selects the old text, so the first character typed replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // A field that passes its focus on takes keys in the other widget, so the events are sent
    // there.
    QWidget* receiver = field->focusProxy() ? field->focusProxy() : field;
    for (const QChar ch : text) {
        // The character travels as the event's text with no key code, since QTest::keyClick with a
        // char cannot carry Cyrillic. Text fields insert on the press, so no release is needed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(receiver, &press);
    }
}

// Sets nearly every setting in one visit to the dialog, then follows the effects: the phrase list,
// the total of minutes, the folder and heading of the next map, the stored file and a second
// window.
TEST_F(SharedBank, SettingsSetByKeyboardTakeEffectAtOnceAndOnTheNextStart)
{
    // The saved map is read back with Python below, so without it the test is skipped before
    // anything is opened.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python");
    const ScopedServerRegistration word = registerWordApplication({});
    auto window = start();
    auto* subjects = window->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // The state before the change: only the teacher's two subjects, as no shared folder is set
    // yet.
    EXPECT_EQ(items(subjects), (QStringList{QStringLiteral("Математика"), QStringLiteral("Физика")}));

    const QString maps = settingsFolder.filePath(QStringLiteral("Карты школы"));
    chosenFolder = shared.path();
    answerSettings([&](QDialog& dialog) {
        typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("TeacherName")), QStringLiteral("Иванова М. П."));
        typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("Organisation")), QStringLiteral("МБОУ СОШ № 5"));
        auto* inMap = dialog.findChild<QCheckBox*>(QStringLiteral("TeacherInMap"));
        // Space ticks the focused box. The map's heading further down must then begin with the
        // teacher's name.
        inMap->setFocus();
        QTest::keyClick(inMap, Qt::Key_Space);
        typeInto(dialog.findChild<QSpinBox*>(QStringLiteral("LessonLength")), QStringLiteral("40"));
        // This folder does not exist yet. The dialog says it will be created and accepts it; Save
        // makes it later.
        typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("MapFolder")), maps);
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("MapFolderState"))->text().contains(u"будет создана"));
        // Two presses add two folders: the first takes shared.path(), set before the dialog
        // opened, the second the missing path set between them.
        auto* add = dialog.findChild<QWidget*>(QStringLiteral("AddSharedFolders"));
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Space);
        chosenFolder = QStringLiteral("/нет/сетевой/папки");
        QTest::keyClick(add, Qt::Key_Space);
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("SharedFolders"));
        EXPECT_EQ(list->count(), 2);
        // An available folder is drawn in the list's ordinary text colour. The missing one is grey
        // with a note after its path, which is not stored with it, as the settings read back below
        // show.
        EXPECT_EQ(list->item(0)->foreground().color(), list->palette().color(QPalette::Text)) << "available";
        EXPECT_TRUE(list->item(1)->text().endsWith(u" — не найдена или недоступна сейчас")) << "offline, shown, not refused";
        EXPECT_EQ(list->item(1)->foreground().color(), QColor(Qt::gray));
        chosenFolder = QStringLiteral("/mnt/Карты МО");
        // The folders of shared maps have a list and a button of their own; the path added here
        // must end up in sharedMapFolders and not among the phrase folders.
        auto* addMaps = dialog.findChild<QWidget*>(QStringLiteral("AddSharedMapFolders"));
        addMaps->setFocus();
        QTest::keyClick(addMaps, Qt::Key_Space);
        // Return sent to the dialog itself presses its default button, which accepts and closes
        // it.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    window->findChild<QAction*>(QStringLiteral("settingsAction"))->trigger();

    // Химия comes from the shared file and goes last. Физика, present in both, is listed once.
    EXPECT_EQ(items(subjects), (QStringList{QStringLiteral("Математика"), QStringLiteral("Физика"), QStringLiteral("Химия")}))
        << "the shared folder's phrases follow at once";
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("minutesTotalLabel"))->text(), u"Итого: 0 мин из 40");
    window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("3"));
    window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("7Б"));
    subjects->setEditText(QStringLiteral("Химия"));
    window->findChild<QAction*>(QStringLiteral("N4"))->trigger();
    EXPECT_TRUE(testing::messages().shown.empty());
    // Built from the fields just filled: the new map folder, class 7Б, subject Химия, then
    // subject, class and number 3 joined by underscores.
    const QString map = maps + QStringLiteral("/7Б/Химия/Химия_7Б_3.docx");
    ASSERT_TRUE(QFile::exists(map)) << "the next Save goes to the new folder";
    QProcess python;
    // Opens the map independently of the program and prints its first three paragraphs with a bar
    // between them.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import docx, sys\nprint('|'.join(p.text for p in docx.Document(sys.argv[1]).paragraphs[:3]))"),
                  map});
    ASSERT_TRUE(python.waitForFinished(60'000));
    const QString heading = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    // The map is dated 16 December, the day after the fixed clock's 15th. The date is formatted
    // with the system's locale, so the test holds on machines with other formats.
    EXPECT_EQ(heading, QStringLiteral("Учитель: Иванова М. П.|МБОУ СОШ № 5|Дата: ")
                           + QLocale::system().toString(QDate(2026, 12, 16), QLocale::ShortFormat));
    // The first window is closed before the file is read and the second window opened, so nothing
    // can come from its memory.
    window.reset();

    const Settings kept = readSettings(settingsFile);
    EXPECT_EQ(kept.teacherName, u"Иванова М. П.");
    EXPECT_EQ(kept.lessonLength, 40);
    // The offline folder is stored too, in the order added, so it can be used again once it is
    // back.
    EXPECT_EQ(kept.sharedFolders, (QStringList{shared.path(), QStringLiteral("/нет/сетевой/папки")}));
    EXPECT_EQ(kept.sharedMapFolders, QStringList{QStringLiteral("/mnt/Карты МО")});
    window = start();
    // The same three subjects as before: the offline folder adds none and takes none away.
    EXPECT_EQ(items(window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))).size(), 3)
        << "the next start reads the shared folder, the offline one silently";
    EXPECT_TRUE(testing::messages().shown.empty());
}

TEST_F(SharedBank, CancelChangesNothingAndADamagedSettingsFileStartsWithTheDefaults)
{
    // The fixture only names the file. Opening a file for writing does not create its folder, so
    // the folder is made first.
    QDir().mkpath(QFileInfo(settingsFile).path());
    QFile damaged(settingsFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    damaged.write(QByteArray("\x00\xFF\xFE", 3));
    damaged.close();
    auto window = start();
    // Starting moves the damaged file aside under a new name and leaves none in its place. The one
    // entry found below is that file, and the message must give its full path.
    EXPECT_FALSE(QFile::exists(settingsFile));
    const QStringList setAside = QDir(QFileInfo(settingsFile).path()).entryList({QStringLiteral("velunor.ini.damaged-*")});
    ASSERT_EQ(setAside.size(), 1);
    ASSERT_EQ(testing::messages().shown.size(), 1u) << "the teacher is told once, with a warning, not an error";
    EXPECT_EQ(testing::messages().shown.front().icon, QMessageBox::Warning);
    EXPECT_TRUE(testing::messages().shown.front().text.endsWith(
        QStringLiteral("Файл отложен как «%1».")
            .arg(QDir::toNativeSeparators(QFileInfo(settingsFile).dir().filePath(setAside.front())))))
        << testing::messages().shown.front().text.toStdString();

    answerSettings([](QDialog& dialog) {
        // Compares the height the dialog asks for with the screen's free area, so a list added
        // later that makes it too tall fails here.
        EXPECT_LE(dialog.sizeHint().height(), dialog.screen()->availableGeometry().height())
            << "the three folder lists and the buttons fit a laptop's screen";
        typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("TeacherName")), QStringLiteral("Кто-то"));
        // Escape has to drop the 90 typed here. The total checked below still reads 45, the
        // default, since the damaged file gave no value.
        typeInto(dialog.findChild<QSpinBox*>(QStringLiteral("LessonLength")), QStringLiteral("90"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    window->findChild<QAction*>(QStringLiteral("settingsAction"))->trigger();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("minutesTotalLabel"))->text(), u"Итого: 0 мин из 45");
    EXPECT_FALSE(QFile::exists(settingsFile)) << "nothing written";
}

TEST_F(SharedBank, APhraseOfASharedFolderIsRemovedOnlyThereAndAddingWritesTheTeachersFile)
{
    // The shared folder is in the settings before the window opens, so the list starts with three
    // subjects.
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.sharedFolders = {shared.path()}}));
    auto window = start();
    auto* subjects = window->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // The entry acts on the text in the field. Химия is in the shared file only, so the teacher
    // gets a message with that folder's path and both files stay as they are.
    subjects->setEditText(QStringLiteral("Химия"));
    choosePhraseEntry(subjects, "RemoveFromPhrases");
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_EQ(testing::messages().shown.front().text,
              QStringLiteral("Эта заготовка из общей папки «%1»; удалить её можно только там.")
                  .arg(QDir::toNativeSeparators(shared.path())));
    EXPECT_EQ(items(subjects).size(), 3) << "nothing changed";

    subjects->setEditText(QStringLiteral("Физика"));
    choosePhraseEntry(subjects, "RemoveFromPhrases");
    // The list looks just as before: Физика now comes from the shared file, right after
    // Математика. The removal itself is shown by the bytes of the teacher's file below.
    EXPECT_EQ(items(subjects), (QStringList{QStringLiteral("Математика"), QStringLiteral("Физика"), QStringLiteral("Химия")}))
        << "gone from the teacher's file, still offered by the shared one";

    subjects->setEditText(QStringLiteral("Астрономия"));
    choosePhraseEntry(subjects, "AddToPhrases");
    QFile ownFile(own.file(u"predm.txt"));
    ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
    // Compared byte for byte: Физика is gone, the new phrase stands last, and the file keeps its
    // code page and CRLF line ends.
    EXPECT_EQ(ownFile.readAll(), cp1251("Математика\r\nАстрономия\r\n"));
    QFile sharedFile(shared.file(u"predm.txt"));
    ASSERT_TRUE(sharedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(sharedFile.readAll(), cp1251("Физика\r\nХимия\r\n")) << "a shared file is never written";
}

// Another program rewrites phrase files, the teacher's and a shared one: the lists show the new
// phrases without a restart; the text being typed and its caret stay as they were.
TEST_F(SharedBank, AFileChangedByAnotherProgramIsOfferedAtOnceWithoutTouchingTheField)
{
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.sharedFolders = {shared.path()}}));
    auto window = start();
    auto* topics = window->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    topics->setFocus();
    topics->setEditText(QStringLiteral("Дроби и проценты"));
    // The caret is put after Дроби, in the middle of the text; setting the text again would move
    // it, so its place shows whether the field was touched.
    topics->lineEdit()->setCursorPosition(5);
    auto* subjects = window->findChild<QComboBox*>(QStringLiteral("ComboBox1"));

    // Replaced whole as editors save, and appended to, in the files' own code page.
    const QTemporaryDir scratch;
    // The new content is prepared outside the watched folders; the phrase files themselves are
    // changed only by the other process started below.
    QFile topic(scratch.filePath(QStringLiteral("topic"))), subject(scratch.filePath(QStringLiteral("subject")));
    ASSERT_TRUE(topic.open(QIODevice::WriteOnly) && subject.open(QIODevice::WriteOnly));
    topic.write(cp1251("Новая тема\r\n"));
    subject.write(cp1251("Астрономия\r\n"));
    topic.close();
    subject.close();
    QProcess writer;
#ifdef _WIN32
    // Quoted by hand, as a path may contain spaces and the command line goes to cmd as it stands.
    const auto quoted = [](const QString& path) { return u'"' + QDir::toNativeSeparators(path) + u'"'; };
    writer.setProgram(QStringLiteral("cmd.exe"));
    // Native arguments, because cmd does not follow the quoting rules Qt applies to a list of
    // arguments. The first file is copied beside the topic list and moved over it; the second is
    // appended to the shared subjects. All five paths are filled in by one arg call, so a percent
    // sign in one of them is not taken for a place marker.
    writer.setNativeArguments(QStringLiteral("/c copy /y %1 %3 >nul && move /y %3 %4 >nul & type %2 >> %5")
                                  .arg(quoted(topic.fileName()), quoted(subject.fileName()),
                                       quoted(own.file(u"temaur.txt.tmp")), quoted(own.file(u"temaur.txt")),
                                       quoted(shared.file(u"predm.txt"))));
    writer.start();
#else
    // The word sh after the script becomes $0, so the paths start at $1. Moving the copy over $3
    // replaces the topic file whole; $4 is only appended to.
    writer.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("cp \"$1\" \"$3.tmp\" && mv \"$3.tmp\" \"$3\"; cat \"$2\" >> \"$4\""),
                  QStringLiteral("sh"), topic.fileName(), subject.fileName(), own.file(u"temaur.txt"),
                  shared.file(u"predm.txt")});
#endif
    ASSERT_TRUE(writer.waitForFinished(10'000));
    // The wait keeps the event loop running, which file notices need. The topic file was replaced,
    // so the new phrase comes first; value(0) gives an empty text rather than failing while the
    // list is empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return items(topics).value(0) == QStringLiteral("Новая тема"); }, 10'000));
    // Appended after Физика and Химия, so its presence is checked, not its place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return items(subjects).contains(QStringLiteral("Астрономия")); }, 10'000));
    EXPECT_EQ(topics->currentText(), u"Дроби и проценты");
    EXPECT_EQ(topics->lineEdit()->cursorPosition(), 5);

}

// A network folder that sends no notice: its change is seen when the teacher comes back to the
// window.
TEST_F(SharedBank, AChangeWithoutANoticeIsSeenWhenTheWindowIsActivated)
{
    ASSERT_NO_THROW(writeSettings(settingsFile, Settings{.sharedFolders = {shared.path()}}));
    auto window = start();
    auto* subjects = window->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // Silences the window's watcher, so a change on disk brings no signal, as on a share that
    // reports none.
    window->findChild<QFileSystemWatcher*>()->blockSignals(true);
    QTest::qWait(20);  // a modification time of its own
    shared.write(u"predm.txt", cp1251("Геометрия\r\n"));
    // Half a second with events running: time enough for an update to show if some other way of
    // noticing existed. The check after it proves that the activation below is what brings the new
    // phrase.
    QTest::qWait(500);
    EXPECT_FALSE(items(subjects).contains(QStringLiteral("Геометрия"))) << "no notice came";
    // The window is already active, and activating it again would change nothing; it has to lose
    // activation first to gain it once more.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return items(subjects).contains(QStringLiteral("Геометрия")); }, 2'000));
}

}  // namespace
}  // namespace velunor
