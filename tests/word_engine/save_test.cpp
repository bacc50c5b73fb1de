/*
 * Drives the word engine through its automation objects, the way a caller does: an application is
 * made, documents are added and filled, and SaveAs writes them into a temporary folder that goes
 * with the test. The checks then look at the result from outside, through the files on disk, the
 * paths handed to the viewing callback and the text of the error raised. The last test needs no
 * application and checks how errors thrown inside the engine turn into automation errors.
 */
#include "atomic_file.h"
#include "engine_objects.h"
#include "file_size_limit.h"
#include "other_programs.h"
#include "unprivileged.h"
#include "test_application.h"
#include "word_application.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace velunor {
namespace {

// A file that cannot be opened reads as empty bytes, so the tests assert a successful save before
// they take a file's contents for comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The order of the members matters: the application's callback appends to the list of viewed paths
// through the fixture, so the list is declared before the application and outlives it. The folder,
// declared first, is removed last.
class EngineSave : public ::testing::Test {
protected:
    // Each call adds another document to the same application, so a property set on the
    // application applies to the documents made after it.
    AutomationObject newDocument(const QString& text)
    {
        const AutomationObject document = word.get(u"Documents").toObject().call(u"Add").toObject();
        document.get(u"Content").toObject().call(u"InsertAfter", {text});
        return document;
    }

    // FileName goes in the second list, that of named arguments. An empty string means the save
    // succeeded; an exception other than AutomationError passes through and fails the test.
    QString saveError(const AutomationObject& document, const QString& name)
    {
        try {
            document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), name}});
        } catch (const AutomationError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    QTemporaryDir folder;
    QStringList viewed;
    AutomationObject word{createWordApplication([this](const QString& path) { viewed.append(path); })};
};

// As Word does: a new document names the application's user as its author and last editor,
// and keeps that name when the user name changes later.
TEST_F(EngineSave, ADocumentNamesTheApplicationsUserAsItsAuthor)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    word.set(u"UserName", QStringLiteral("Иванова Мария Петровна"));
    const AutomationObject document = newDocument(QStringLiteral("карта"));
    word.set(u"UserName", QStringLiteral("другой"));
    // The name is given without an extension, while the script below opens the file with .docx
    // added.
    document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), folder.filePath(QStringLiteral("карта"))}});

    QProcess python;
    // The file is read by python-docx rather than by the engine, so a mistake the engine made
    // alike in writing and reading would still show.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, docx; p = docx.Document(sys.argv[1]).core_properties; "
                                 "print(p.author, p.last_modified_by, sep='|')"),
                  folder.filePath(QStringLiteral("карта.docx"))});
    // False also when the interpreter did not start, so the test stops here instead of comparing
    // empty output.
    ASSERT_TRUE(python.waitForFinished(60'000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              QStringLiteral("Иванова Мария Петровна|Иванова Мария Петровна"))
        << python.readAllStandardError().toStdString();
}

TEST_F(EngineSave, DocxIsAlwaysAddedToTheName)
{
    // The part after the last dot of "12.1" is not taken for an extension, and leading and
    // trailing spaces stay in the name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("map"), QStringLiteral("map.docx")},
        {QStringLiteral("Математика_5А_12.1"), QStringLiteral("Математика_5А_12.1.docx")},
        {QStringLiteral(" _ _ "), QStringLiteral(" _ _ .docx")},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(saveError(newDocument(name), folder.filePath(name)), QString());
        EXPECT_TRUE(QFile::exists(folder.filePath(file))) << file.toStdString();
    }
    EXPECT_TRUE(viewed.isEmpty()) << "an invisible application shows nothing";
}

TEST_F(EngineSave, AVisibleApplicationShowsEverySavedDocument)
{
    word.set(u"Visible", true);
    const QString name = folder.filePath(QStringLiteral("map"));
    ASSERT_EQ(saveError(newDocument(QStringLiteral("первая")), name), QString());
    const QByteArray first = contents(name + QStringLiteral(".docx"));
    // Saved under the same name with a different text, so the bytes differ only if the second save
    // replaced the first.
    ASSERT_EQ(saveError(newDocument(QStringLiteral("вторая, другая")), name), QString());
    EXPECT_NE(contents(name + QStringLiteral(".docx")), first) << "the earlier file is replaced";
    // The callback gets the full path with the extension, once for each save, even when the path
    // repeats.
    EXPECT_EQ(viewed, QStringList({name + QStringLiteral(".docx"), name + QStringLiteral(".docx")}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"map.docx"})) << "no temporary file left";
}

TEST_F(EngineSave, AMissingFolderIsReportedWithTheFileName)
{
    word.set(u"Visible", true);
    // The folder in the middle of the path is never created.
    const QString name = folder.filePath(QStringLiteral("нет такой/map"));
    const QString error = saveError(newDocument(QStringLiteral("текст")), name);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(name + QStringLiteral(".docx")))) << error.toStdString();
    EXPECT_TRUE(error.contains(u"не существует")) << error.toStdString();
    // The application is visible here, so an empty list shows that a failed save opens nothing.
    EXPECT_TRUE(viewed.isEmpty());
}

// A write that fails part way, as on a full disk, must leave the earlier map whole.
TEST_F(EngineSave, AFailedWriteLeavesTheEarlierFileWhole)
{
    const QString name = folder.filePath(QStringLiteral("map"));
    ASSERT_EQ(saveError(newDocument(QStringLiteral("короткая")), name), QString());
    const QByteArray earlier = contents(name + QStringLiteral(".docx"));

    QString large;
    // Multiplying by 7919 modulo 100003 gives a different number at every step (1 gives 7919, 13
    // gives 102947 - 100003 = 2944), so the text has little repetition and stays far above 4096
    // bytes even when compressed. The largest product, 19999 * 7919, still fits an int.
    for (int number = 0; number < 20'000; ++number)
        large += QString::number(number * 7919 % 100'003) + u' ';
    // Built before the block below, so that only the save itself meets the obstacle.
    const AutomationObject document = newDocument(large);

    QString error;
    {
#ifdef _WIN32
        // Windows limits no file's size: the earlier map held open by another program fails the save instead.
        const testing::FileHeldOpen heldByAnotherProgram(name + QStringLiteral(".docx"));
#else
        const testing::ScopedFileSizeLimit fullDisk(4096);
#endif
        error = saveError(document, name);
    }

    // The message names the file the caller asked for, with its extension, and not some temporary
    // one.
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(name + QStringLiteral(".docx")))) << error.toStdString();
    EXPECT_EQ(contents(name + QStringLiteral(".docx")), earlier);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"map.docx"})) << "no temporary file left";
}

// What the engine tells the teacher reaches the caller as the error a member raises, with the
// caption and kind it was raised with; an automation error passes as it is.
TEST(EngineErrors, ATeachersErrorKeepsItsCaptionAndKindAcrossTheSeam)
{
    // The part is the engine code that throws; the other fields are what the caller must find in
    // the automation error.
    struct Case {
        std::function<void()> part;
        QString message;
        QString caption;
        TeacherError::Kind kind;
    };
    // FileWriteError is given no caption and no kind: its caption comes out empty and its kind is
    // Error. Its message joins the file name and the reason into one sentence.
    const Case cases[] = {
        {[] { throw TeacherError(QStringLiteral("Копия не сохранена"), QStringLiteral("Карта"), TeacherError::Kind::Warning); },
         QStringLiteral("Копия не сохранена"), QStringLiteral("Карта"), TeacherError::Kind::Warning},
        {[] { throw FileWriteError(fileNotSaved, QStringLiteral("/карты/1.docx"), QStringLiteral("диск полон")); },
         QDir::toNativeSeparators(QStringLiteral("Не удалось сохранить файл «/карты/1.docx»: диск полон")), QString(),
         TeacherError::Kind::Error},
        {[] { throw AutomationError(QStringLiteral("Type mismatch"), QStringLiteral("Word"), TeacherError::Kind::Notice); },
         QStringLiteral("Type mismatch"), QStringLiteral("Word"), TeacherError::Kind::Notice},
    };
    for (const Case& test : cases) {
        try {
            word::asAutomationError(test.part);
            // Reached only if the call returns normally; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "nothing thrown for " << test.message.toStdString();
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.message(), test.message);
            EXPECT_EQ(error.caption(), test.caption) << test.message.toStdString();
            EXPECT_EQ(error.kind(), test.kind) << test.message.toStdString();
        }
    }
}

}  // namespace
}  // namespace velunor
