/*
 * Checks that a lesson typed into the main window survives a crash, a kill or an unsaved close
 * through draft files. A test starts a window on a temporary folder, types, lets the draft's timer
 * write, destroys the window and starts another on the same folder; the constructor of the new one
 * finds the drafts and asks about them. Message boxes are replaced by testing::messages(), whose
 * answer must be set before start() and whose lists of asked and shown boxes are read after it.
 * Two tests use a separate process, which can really be killed.
 */
#include "field_spelling.h"
#include "lesson_draft.h"
#include "lesson_fields.h"
#include "phrase_folder.h"
#include "test_application.h"
#include "tform1.h"
#include "topic_maps.h"
#include "typed_lesson.h"
#include "word_application.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace velunor {
namespace {

using testing::lessonValues;
using testing::PhraseFolder;
using testing::typeLesson;

// The clock of each window made by start(), so the time a draft records, and the question quotes,
// is known in advance.
const QDateTime startTime(QDate(2026, 12, 15), QTime(9, 30));

class Drafts : public ::testing::Test {
protected:
    // Windows held by a test's own pointers are gone by now; what is left are those the program
    // opened itself. They are deleted here, before the members below are destroyed, so that the
    // folders outlive the windows.
    ~Drafts() override
    {
        // The windows that drafts came back in, beside the one that asked.
        qDeleteAll(openWindows());
    }

    // The main windows open, but for the one given.
    static QList<TForm1*> openWindows(const TForm1* except = nullptr)
    {
        QList<TForm1*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<TForm1*>(widget); window && window != except)
                windows.append(window);
        }
        return windows;
    }

    // Stands for one start of the program. Calls within a test share the folder of drafts, so a
    // second call finds what the first window left there.
    std::unique_ptr<TForm1> start()
    {
        FormEnvironment environment{{1366, 768}, [] { return startTime; }, phrases.path(),
                                    phrases.path() + QStringLiteral("/maps")};
        environment.draftFolder = draftFolder();
        return std::make_unique<TForm1>(environment);
    }

    QString draftFolder() const { return appData.filePath(QStringLiteral("velunor")); }

    QStringList drafts() const
    {
        // The pattern leaves out names that end in .json.lock or go on after .json.damaged, and
        // entryList does not enter subfolders, so drafts moved to old are not counted either.
        return QDir(draftFolder()).entryList({QStringLiteral("draft*.json")}, QDir::Files);
    }

    // Writes the window's draft now instead of a second after the last change.
    static void keepDraftNow(TForm1& window) { window.findChild<QTimer*>(QStringLiteral("DraftTimer"))->start(0); }

    QString question(const QDateTime& written) const
    {
        // The date is formatted with the system's locale, as the window's own text must be, so the
        // comparison does not depend on the machine's language settings.
        return QStringLiteral("Карта, которую вы заполняли %1, не была сохранена. Восстановить её?")
            .arg(QLocale::system().toString(written, QLocale::ShortFormat));
    }

    QTemporaryDir appData;
    PhraseFolder phrases;
};

// Filling the lists as the window starts is no change of the teacher's: a window left as it
// started keeps no draft, and the next start asks nothing.
TEST_F(Drafts, AWindowLeftAsItStartedKeepsNoDraft)
{
    const auto window = start();
    window->show();
    // What the window reads once it is up (the dictionaries, the index of maps) is no change
    // either: had anything changed, the draft's timer would be running when that reading is done.
    const auto* spelling = window->findChild<FieldSpelling*>();
    const auto* maps = window->findChild<TopicMaps*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spelling->hasDictionary() && !maps->isUpdating(); }, 10'000));
    // One more turn of the event loop delivers what was queued as the reading ended, so that a
    // change caused by it would have started the timer before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->findChild<QTimer*>(QStringLiteral("DraftTimer"))->isActive());
    EXPECT_EQ(drafts(), QStringList());
}

TEST_F(Drafts, WhatWasTypedBeforeTheProgramWasKilledComesBack)
{
    auto window = start();
    typeLesson(*window, QStringLiteral("значение"));
    // Taken from the window and not from the typed text, since the comparison after the restart
    // covers each field, including those that hold a value of another form.
    const std::map<QString, QString> typed = lessonValues(*window);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !drafts().isEmpty(); }, 5'000)) << "kept a second after typing";
    window.reset();  // ended without closing, as by SIGKILL or a power cut

    // Set before start(), because the question is asked while the window is being constructed.
    testing::messages().answer = true;
    window = start();
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(testing::messages().asked.front().text, question(startTime));
    EXPECT_EQ(lessonValues(*window), typed) << "all 27 values";
    EXPECT_EQ(drafts().size(), 1) << "the draft is the new window's own now";
}

TEST_F(Drafts, NoDiscardsTheDraftAndTheStartIsAsAlways)
{
    auto window = start();
    // Read before typing, while no draft exists: this is the state that a discarded draft must
    // lead back to.
    const std::map<QString, QString> initial = lessonValues(*window);
    typeLesson(*window, QStringLiteral("значение"));
    keepDraftNow(*window);
    // Setting the timer to 0 only makes it due. The draft is written when the event loop runs,
    // which qWaitFor does while it waits.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !drafts().isEmpty(); })) << "no draft was written";
    window.reset();

    testing::messages().answer = false;
    window = start();
    EXPECT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(lessonValues(*window), initial);
    window.reset();
    window = start();
    // The messages are not cleared between the starts, so a count still at 1 means that the third
    // window asked nothing: No had removed the draft for good.
    EXPECT_EQ(testing::messages().asked.size(), 1u) << "asked once only";
}

TEST_F(Drafts, AfterASaveAndANormalCloseNothingIsAskedAndNothingIsLeft)
{
    const ScopedServerRegistration word = registerWordApplication({});
    auto window = start();
    window->show();
    typeLesson(*window, QStringLiteral("значение"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    // No box was shown, so the save went through without a complaint; otherwise the empty folder
    // expected below would prove little.
    ASSERT_TRUE(testing::messages().shown.empty());
    window->close();
    window.reset();
    EXPECT_EQ(drafts(), QStringList());

    window = start();
    EXPECT_TRUE(testing::messages().asked.empty());
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QString());
}

TEST_F(Drafts, TheDraftOfAnEarlierVersionComesBackAndADamagedOneIsSetAside)
{
    // Needed because QFile creates a file but not the folders above it.
    QDir().mkpath(draftFolder());
    QFile earlier(draftFolder() + QStringLiteral("/draft.json"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // An older form of the file: its fields go by control names and its name has no numbers after
    // "draft".
    earlier.write(R"({"written": "2026-12-14T18:05:00.000", "saved": false,
                      "fields": {"Edit1": "7", "Edit2": "6Б", "ComboBox2": "Дроби"}})");
    earlier.close();
    testing::messages().answer = true;
    auto window = start();
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    // The question quotes the time written in the file, 14 December 18:05, and not the window's
    // clock, which stands at 15 December 9:30.
    EXPECT_EQ(testing::messages().asked.front().text, question(QDateTime(QDate(2026, 12, 14), QTime(18, 5))));
    EXPECT_EQ(lessonValues(*window)[QStringLiteral("ComboBox2")], u"Дроби");
    // The restored lesson moves on to a draft of the new window's own, and the old file must go,
    // or the next start would offer it again.
    EXPECT_FALSE(QFile::exists(earlier.fileName()));
    window.reset();

    QFile damaged(earlier.fileName());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cut off in the middle of an object, so it does not parse as JSON at all.
    damaged.write("{\"fields\": {\"Edit1\": 12");
    damaged.close();
    // Clears the boxes counted so far and the answer with them, so the next counts start from
    // zero.
    testing::messages() = {};
    window = start();
    // Found by a pattern because the end of the name differs from run to run.
    const QStringList setAside = QDir(draftFolder()).entryList({QStringLiteral("draft.json.damaged-*")});
    ASSERT_EQ(setAside.size(), 1);
    EXPECT_FALSE(QFile::exists(damaged.fileName()));
    ASSERT_EQ(testing::messages().shown.size(), 1u) << "the teacher learns that a map was lost";
    EXPECT_EQ(testing::messages().shown.front().text,
              QStringLiteral("Несохранённую карту восстановить нельзя: её черновик повреждён. Он отложен как «%1».")
                  .arg(QDir::toNativeSeparators(QDir(draftFolder()).filePath(setAside.front()))));
    window.reset();

    testing::messages() = {};
    window = start();
    EXPECT_TRUE(testing::messages().shown.empty()) << "told once";
}

// Drafts are a safety net: where none can be written, the teacher is told once, and the window
// works on.
TEST_F(Drafts, ADraftThatCannotBeWrittenIsToldOnce)
{
    QFile blocking(appData.filePath(QStringLiteral("velunor")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));  // a file where the drafts' folder should be
    blocking.close();
    auto window = start();
    typeLesson(*window, QStringLiteral("значение"));
    keepDraftNow(*window);
    ASSERT_TRUE(QTest::qWaitFor([] { return !testing::messages().shown.empty(); }, 5'000));
    const MessageBoxRequest told = testing::messages().shown.front();
    EXPECT_EQ(told.title, u"Несохранённая карта");
    // Only the beginning is compared: the rest of the draft's name and the reason given by the
    // system vary.
    EXPECT_TRUE(told.text.startsWith(QDir::toNativeSeparators(
        QStringLiteral("Черновик карты не сохраняется (Не удалось сохранить файл «%1/draft-").arg(draftFolder()))))
        << told.text.toStdString();

    // A new change is what makes the window try to write again.
    window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("8"));
    keepDraftNow(*window);
    const auto* timer = window->findChild<QTimer*>(QStringLiteral("DraftTimer"));
    // An idle timer means that the second attempt is over. Checking the count earlier would pass
    // even if a second box were about to appear.
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 5'000)) << "the draft tried again";
    EXPECT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), u"8");
}

// A draft as the version before kept it, by the names of the form's controls (the file is one
// that version wrote): every field comes back, and the window keeps it on by meaning.
TEST_F(Drafts, ADraftKeptByControlNamesComesBackWholeAndIsKeptOnByMeaning)
{
    QDir().mkpath(draftFolder());
    const QString path = draftFolder() + QStringLiteral("/draft-1-1-1.json");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELUNOR_SOURCE_DIR "/tests/lesson_form/draft_by_control_name.json"), path));
    testing::messages().answer = true;
    auto window = start();
    ASSERT_EQ(testing::messages().asked.size(), 1u);

    std::map<QString, QString> expected;
    // The prefix "ComboBox" has eight letters, so mid(8) leaves the number: ComboBox7 is expected
    // to hold «текст поля 7». Fields with other names or special values are overwritten below.
    for (const LessonField& field : lessonFields())
        expected[field.name.toString()] = QStringLiteral("текст поля %1").arg(field.name.mid(8));
    expected[QStringLiteral("Edit1")] = QStringLiteral("7");
    expected[QStringLiteral("DateTimePicker1")] = QStringLiteral("2026-12-17");
    expected[QStringLiteral("Edit2")] = QStringLiteral("6Б");
    expected[QStringLiteral("ComboBox1")] = QStringLiteral("Математика");
    expected[QStringLiteral("ComboBox2")] = QStringLiteral("Дроби: сложение и вычитание");
    expected[QStringLiteral("ComboBox6")] = QStringLiteral("первая строка\r\nвторая строка");
    EXPECT_EQ(lessonValues(*window), expected);

    const QStringList kept = drafts();
    ASSERT_EQ(kept.size(), 1);
    // The file is read twice, first through readDraft for its values and then as bytes, since only
    // the bytes show which keys the window wrote.
    const std::optional<LessonDraft> draft = readDraft(draftFolder() + u'/' + kept.front());
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->lesson.date, QDate(2026, 12, 17));
    EXPECT_EQ(draft->lesson.text(Meaning::Topic), u"Дроби: сложение и вычитание");
    QFile file(draftFolder() + u'/' + kept.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    EXPECT_TRUE(json.contains("\"lesson topic\": \"Дроби: сложение и вычитание\"")) << json.toStdString();
    EXPECT_FALSE(json.contains("ComboBox")) << json.toStdString();
}

TEST_F(Drafts, TheDraftOfAWindowStillOpenIsNeitherOfferedNorDeleted)
{
    // With No as the answer, a draft wrongly offered would also be discarded, so the mistake would
    // show both in the list of questions and in the files.
    testing::messages().answer = false;
    auto first = start();
    typeLesson(*first, QStringLiteral("первая"));
    keepDraftNow(*first);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !drafts().isEmpty(); })) << "no draft was written";
    const QStringList kept = drafts();

    auto second = start();
    EXPECT_TRUE(testing::messages().asked.empty());
    EXPECT_EQ(drafts(), kept);
    typeLesson(*second, QStringLiteral("вторая"));
    keepDraftNow(*second);
    ASSERT_TRUE(QTest::qWaitFor([this] { return drafts().size() == 2; })) << "each window keeps a draft of its own";
    second->close();  // unsaved: its draft stays for the next start
    second.reset();
    EXPECT_EQ(drafts().size(), 2);
}

TEST_F(Drafts, ADraftOlderThanThirtyDaysIsMovedAsideAndALockWithoutADraftIsRemoved)
{
    // One day past the limit: 14 November against a clock at 15 December.
    const QDateTime old = startTime.addDays(-31);
    const QString path = draftFolder() + QStringLiteral("/draft-1-1-1.json");
    // No folder is made here; the lock file below can only be opened because writeDraft has
    // created it.
    writeDraft(path, {Lesson{{}, {{Meaning::LessonNumber, QStringLiteral("3")}}, {}}, old, false});
    // As QLockFile writes it, for a process that is gone: it names the host by COMPUTERNAME on
    // Windows.
#ifdef _WIN32
    const QByteArray host = qgetenv("COMPUTERNAME");
#else
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
#endif
    QFile lock(draftFolder() + QStringLiteral("/draft-2-2-2.json.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lines are the process number, the program's name and the host. QLockFile checks whether
    // the process is alive only if the host is this machine, hence the care over the name above;
    // the number is close to the top of the 32-bit range, where a running process is very
    // unlikely.
    lock.write("2147483600\nvelunor\n" + host + "\n");
    lock.close();

    auto window = start();
    EXPECT_TRUE(testing::messages().asked.empty());
    EXPECT_EQ(drafts(), QStringList());
    EXPECT_TRUE(QFile::exists(draftFolder() + QStringLiteral("/old/draft-1-1-1.json")));
    EXPECT_FALSE(lock.exists());
}

TEST_F(Drafts, TwoProgramsKilledTogetherBothComeBackEachWhole)
{
    // Started one after the other, so that the second one's draft is the newer.
    const QString texts[] = {QStringLiteral("первая программа"), QStringLiteral("вторая программа")};
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const QString& text : texts) {
        // The reference is used only within this turn of the loop, since the next emplace_back may
        // move the vector's elements.
        auto& program = programs.emplace_back(std::make_unique<QProcess>());
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program->start(QStringLiteral(VELUNOR_TYPING_WINDOW), {draftFolder(), text});
        // The program prints "ready" once it can be killed, so no guess at a delay is needed. Its
        // errors go to the test's own output.
        ASSERT_TRUE(program->waitForReadyRead(30'000)) << "the typing window did not get ready";
        ASSERT_EQ(program->readAllStandardOutput().trimmed(), "ready");
    }
    for (const auto& program : programs) {
        program->kill();  // SIGKILL
        ASSERT_TRUE(program->waitForFinished(10'000));
    }

    testing::messages().answer = true;
    auto window = start();
    // The one answer serves both questions, so both drafts are accepted.
    EXPECT_EQ(testing::messages().asked.size(), 2u);
    const QList<TForm1*> others = openWindows(window.get());
    ASSERT_EQ(others.size(), 1) << "the second draft comes back in a window of its own";
    // The test never calls show(), so the program must show the extra window itself, or the
    // teacher would not see the second lesson.
    EXPECT_TRUE(others.front()->isVisible());
    // Newest first: the second program's lesson in the window that asked.
    EXPECT_EQ(lessonValues(*window), testing::textLesson(texts[1]));
    EXPECT_EQ(lessonValues(*others.front()), testing::textLesson(texts[0]));
    EXPECT_EQ(drafts().size(), 2) << "each restored lesson is its window's own draft";
}

TEST_F(Drafts, WordsInACellBeingEditedAreKeptAsTypedAndComeBackAfterAKill)
{
    const QString cell = QStringLiteral("Учитель открывает урок");
    {
        auto window = start();
        testing::typeIntoAnOpenCell(*window, cell);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !drafts().isEmpty(); }, 5'000)) << "kept a second after typing";
        const std::optional<LessonDraft> draft = readDraft(draftFolder() + u'/' + drafts().front());
        ASSERT_TRUE(draft && draft->lesson.stages.size() == 1);
        EXPECT_EQ(draft->lesson.stages.front().teacherActivity, cell);
        // The draft is read again after the close, because closing could replace the file written
        // earlier with one that lacks the open cell's text.
        window->close();  // closed unsaved while the cell is still open
        const std::optional<LessonDraft> kept = readDraft(draftFolder() + u'/' + drafts().front());
        ASSERT_TRUE(kept && kept->lesson.stages.size() == 1);
        EXPECT_EQ(kept->lesson.stages.front().teacherActivity, cell);
    }
    // Clears away the first window's draft, so that the killed program's is the only one the last
    // start can ask about.
    QDir(draftFolder()).removeRecursively();

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VELUNOR_TYPING_WINDOW), {draftFolder(), QStringLiteral("урок"), cell});
    ASSERT_TRUE(program.waitForReadyRead(30'000)) << "the typing window did not get ready";
    ASSERT_EQ(program.readAllStandardOutput().trimmed(), "ready");
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10'000));

    testing::messages().answer = true;
    auto window = start();
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(lessonValues(*window), testing::textLesson(QStringLiteral("урок")));
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
    ASSERT_EQ(grid->rowCount(), 1);
    // Column 2 holds the teacher's activity, after the stage and its minutes. The text was never
    // committed to the table before the kill, so it can only come from the draft.
    EXPECT_EQ(grid->item(0, 2)->text(), cell);
}

// The lesson's course is kept with the fields, and comes back in the window; a draft whose
// stages are not what a draft writes is set aside like any damaged draft.
TEST_F(Drafts, TheStagesOfTheLessonComeBackWithIt)
{
    QDir().mkpath(draftFolder());
    const QString path = draftFolder() + QStringLiteral("/draft-1-1-1.json");
    Lesson lesson{QDate(2026, 12, 16), {{Meaning::Topic, QStringLiteral("Дроби")}}, {}};
    // Three different shapes: a stage with minutes and a line break in its text, one without
    // minutes but with a school column, and an empty one. The empty one must survive too, which is
    // why three rows are expected below.
    lesson.stages = {{QStringLiteral("Организационный этап"), 2, QStringLiteral("Приветствует\nпроверяет"), {}, {}},
                     {QStringLiteral("Рефлексия"), std::nullopt, {}, {}, QStringLiteral("Регулятивные: самооценка"),
                      {{QStringLiteral("Формы работы"), QStringLiteral("Индивидуальная")}}},
                     {}};
    writeDraft(path, {lesson, startTime, false});
    const std::optional<LessonDraft> read = readDraft(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lesson.stages, lesson.stages);

    testing::messages().answer = true;
    auto window = start();
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(window->findChild<QTableWidget*>(QStringLiteral("stageTable"))->rowCount(), 3);
    EXPECT_EQ(window->findChild<QTableWidget*>(QStringLiteral("stageTable"))->item(0, 2)->text(),
              u"Приветствует\nпроверяет");
    window.reset();

    // Each is valid JSON of the wrong shape: a number in place of a stage, minutes as text, a
    // stage's name as a number, school columns as an array, and a column's value as a number.
    const char* damaged[] = {R"([1])", R"([{"minutes": "два"}])", R"([{"stage": 5}])",
                             R"([{"school's columns": ["Формы работы"]}])", R"([{"school's columns": {"Формы работы": 3}}])"};
    for (std::size_t index = 0; index < std::size(damaged); ++index) {
        const char* stages = damaged[index];
        // A file of its own each (named by number: the texts hold what Windows refuses in a name):
        // those set aside in one second would take the same name.
        const QString path = draftFolder() + QStringLiteral("/draft-damaged-%1.json").arg(index);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(R"({"written": "2026-12-14T18:05:00.000", "saved": false, "lesson": {}, "stages": )") + stages
                   + "}");
        file.close();
        // No window is started here: readDraft itself moves the file away when it refuses it.
        EXPECT_FALSE(readDraft(path)) << stages;
        EXPECT_FALSE(QFile::exists(path)) << stages;
    }
}

}  // namespace
}  // namespace velunor
