/*
 * Checks that settings survive being written and read back, and what the teacher is told when they
 * cannot be written, are damaged, or cannot be read. Reading falls back to defaults in each of the
 * troubled cases, but a damaged file is moved aside while an unreadable one stays in place. The
 * remaining tests feed in lines edited by hand and check that one bad value does not spoil the
 * others. The fixture gives each test a temporary folder and the path of an ini file in it.
 */
#include "settings.h"
#include "test_printing.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velunor {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees the settings file or the files
// set aside by another.
class SettingsFile : public ::testing::Test {
protected:
    // The two folders above the file do not exist at first, so writeSettings has to make them
    // itself.
    QString path() const { return folder.filePath(QStringLiteral("config/velunor/velunor.ini")); }

    // Puts raw bytes in place without writeSettings, so a test can plant contents that the program
    // would not write. The file is closed on return, before it is read.
    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path()).path());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives bare names without the folder; the wildcard stands for an ending that differs from
    // file to file. A missing folder gives an empty list.
    QStringList setAside() const
    {
        return QDir(QFileInfo(path()).path()).entryList({QStringLiteral("velunor.ini.damaged-*")}, QDir::Files);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsFile, WhatIsWrittenIsReadBackAndNoFileGivesTheDefaults)
{
    EXPECT_EQ(readSettings(path()), Settings{});
    // The line above compares defaults with defaults and would hold for any length, so the number
    // itself is fixed here.
    EXPECT_EQ(Settings{}.lessonLength, 45);

    // Names and paths carry commas, semicolons, quotes and spaces, signs that can split or cut off
    // a value in an ini file if they are not escaped. Comparing whole Settings also covers the
    // fields that the later variants leave unchanged.
    const Settings chosen{QStringLiteral("Иванова Мария Петровна"), QStringLiteral("МБОУ «СОШ № 5», г. Тверь"), true, 40,
                          QStringLiteral("/srv/карты; учителя"),
                          {QStringLiteral("/mnt/школа/Заготовки МО"), QStringLiteral("/home/учитель/Яндекс.Диск/общие, 2026")},
                          {QStringLiteral("/mnt/школа/Карты МО; 2025")},
                          {QStringLiteral("/home/учитель/Документы/Карты, до 2026")},
                          false, QStringLiteral("/home/учитель/КТП; 5А, математика.xlsx")};
    ASSERT_NO_THROW(writeSettings(path(), chosen)) << "its folder is made";
    EXPECT_EQ(readSettings(path()), chosen);

    // A list of one item looks like a plain value in the file, so it is checked apart from longer
    // lists.
    Settings one = chosen;
    one.sharedFolders = {QStringLiteral("/mnt/одна")};
    ASSERT_NO_THROW(writeSettings(path(), one));
    EXPECT_EQ(readSettings(path()), one) << "a list of one folder";

    Settings pointed = chosen;
    // The paths serve to find the columns again, so they hold an equals sign, a semicolon and
    // backslashes. The missing fourth column has to come back as no value and not as a number.
    pointed.planColumns = {{QStringLiteral("/home/учитель/КТП; 7, физика=1.docx"), {2, 0, 3, std::nullopt}},
                           {QStringLiteral("C:\\Учитель\\план.csv"), {0, 1, 2, 4}}};
    ASSERT_NO_THROW(writeSettings(path(), pointed));
    EXPECT_EQ(readSettings(path()), pointed) << "the columns pointed at in two plans";
    {
        // Closed before the next write: Windows replaces no file that is open.
        QFile ini(path());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_TRUE(ini.readAll().contains("columns=2, 0, 3, -1")) << "kept as four numbers, -1 for no date";
    }

    Settings reviewed = chosen;
    reviewed.reviewKindsOff = {QStringLiteral("spelling"), QStringLiteral("few-stages")};
    ASSERT_NO_THROW(writeSettings(path(), reviewed));
    EXPECT_EQ(readSettings(path()), reviewed) << "the kinds of findings switched off";

    Settings lettered = chosen;
    lettered.planClassLetters = {{QStringLiteral("/home/учитель/КТП; 7, физика=1.docx"), QStringLiteral("Б")},
                                 {QStringLiteral("C:\\Учитель\\план.csv"), QStringLiteral("А")}};
    ASSERT_NO_THROW(writeSettings(path(), lettered));
    EXPECT_EQ(readSettings(path()), lettered) << "the class letters of two plans";

    Settings programme = chosen;
    programme.programme = QStringLiteral("/home/учитель/РП; география 9, 2026.docx");
    ASSERT_NO_THROW(writeSettings(path(), programme));
    EXPECT_EQ(readSettings(path()), programme) << "the work programme beside the plan";
    // None of the writes above produced a file that reading took for damaged.
    EXPECT_TRUE(setAside().isEmpty());
}

// A file where the settings' folder should be: they cannot be kept, and the teacher is warned
// that they hold for this run.
TEST_F(SettingsFile, SettingsThatCannotBeWrittenWarnNamingTheFileAndWhy)
{
    // A file named "config" stands where the first folder of the path belongs, so the folder for
    // the settings cannot be made.
    const QString config = folder.filePath(QStringLiteral("config"));
    QFile blocking(config);
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    try {
        writeSettings(path(), Settings{});
        ADD_FAILURE() << "no warning";
    } catch (const TeacherError& warning) {
        // A warning, not an error: the settings remain in force although they were not saved.
        EXPECT_EQ(warning.kind(), TeacherError::Kind::Warning);
        EXPECT_EQ(warning.caption(), u"Настройки");
        // The first place takes the ini file and the second its folder, so the text gives both
        // what was not saved and why.
        EXPECT_EQ(warning.message(), QStringLiteral("Настройки действуют, но сохранить их в файл «%1» не удалось: не "
                                                    "удалось создать папку «%2».")
                                         .arg(QDir::toNativeSeparators(path()),
                                              QDir::toNativeSeparators(QFileInfo(path()).path())));
    }
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAndIsSetAsideAndTheTeacherIsToldWhere)
{
    // The length 12 is given because the first byte is zero and would otherwise end the string at
    // once: four bytes, then a space and seven letters. The second case is well formed as an ini
    // file, but 0xCF opens a two-byte sequence and 0xF0 cannot continue it, so the encoding alone
    // is at fault.
    const std::pair<const char*, QByteArray> cases[] = {
        {"binary", QByteArray("\x00\x01\x02\xFF velunor", 12)},
        {"not UTF-8", QByteArray("[teacher]\nname=\xCF\xF0\xE8\xE2\xE5\xF2\n")},
    };
    for (const auto& [what, bytes] : cases) {
        write(bytes);
        QString trouble;
        EXPECT_EQ(readSettings(path(), &trouble), Settings{}) << what;
        // The damaged file has to be moved and not copied, so that the next start does not meet it
        // again.
        EXPECT_FALSE(QFile::exists(path())) << what;
        ASSERT_EQ(setAside().size(), 1) << what;
        const QString setAsideAs = QFileInfo(path()).dir().filePath(setAside().front());
        EXPECT_EQ(trouble, QStringLiteral("Файл настроек «%1» повреждён, поэтому взяты настройки по умолчанию. "
                                          "Файл отложен как «%2».")
                               .arg(QDir::toNativeSeparators(path()), QDir::toNativeSeparators(setAsideAs)))
            << what;
        // Removed so that the count of files set aside starts from none in the next case.
        QFile::remove(setAsideAs);
        // The variable still holds the first message, so this also shows that a call with nothing
        // to tell clears the text.
        readSettings(path(), &trouble);
        EXPECT_EQ(trouble, QString()) << what << ": told once, the next start finds no file";
    }
}

// A file the program may not read is no damaged one: it stays where it is, and the teacher
// learns why the defaults hold for this run.
TEST_F(SettingsFile, AFileThatCannotBeReadStaysAndTheTeacherIsToldWhy)
{
    write("[teacher]\nname=Петров\n");
    // Joins the outcome and the message in one byte array, such as "defaults|…", so that both come
    // back through runAsNobody as a single value and the two platforms share one check.
    const auto readAsTold = [this] {
        QString trouble;
        const Settings read = readSettings(path(), &trouble);
        return (read == Settings{} ? QByteArray("defaults|") : QByteArray("values|")) + trouble.toUtf8();
    };
#ifdef _WIN32
    std::optional<QByteArray> outcome;
    {
        // The file is held until the end of this block, so it is free again when the checks below
        // look at it.
        const testing::FileHeldOpen heldByAnotherProgram(path());
        ASSERT_TRUE(heldByAnotherProgram.held());
        outcome = readAsTold();
    }
#else
    // With no permission bits set, an ordinary user cannot open the file, but root still can,
    // which is why the reading is done as another user.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0), 0);
    // QTemporaryDir makes its folder for the owner alone. The folders on the way are opened up so
    // that the refusal comes from the file and not from a folder above it. In the braces "folder"
    // is still the fixture's member; in the loop body it is the path.
    for (const QString& folder : {folder.path(), QFileInfo(path()).path(), QFileInfo(path()).path() + QStringLiteral("/..")})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    const std::optional<QByteArray> outcome = testing::runAsNobody(readAsTold);
    // No value means that the reading could not be done as another user, so there is nothing to
    // judge.
    if (!outcome)
        VELUNOR_SKIP_WITHOUT_ROOT("reading the settings as another user");
#endif
    // One text for both platforms: a file held open and a file without permissions are each
    // reported as no right to read.
    EXPECT_EQ(QString::fromUtf8(*outcome),
              QStringLiteral("defaults|Файл настроек «%1» не удалось прочитать: нет прав на чтение. До следующего запуска "
                             "взяты настройки по умолчанию.")
                  .arg(QDir::toNativeSeparators(path())));
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(setAside().isEmpty());
}

// A FIFO in the settings file's place is read without waiting for a writer: the start never hangs.
TEST_F(SettingsFile, AFifoInTheFilesPlaceNeverHangsTheStart)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFO that can stand in a file's place";
#else
    QDir().mkpath(QFileInfo(path()).path());
    // A plain open of a FIFO for reading waits until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    QString trouble;
    EXPECT_EQ(readSettings(path(), &trouble), Settings{});
    // Just the beginning is compared, so the reason after it may be worded differently. The path
    // needs no native separators because this branch is not built on Windows.
    EXPECT_TRUE(trouble.startsWith(QStringLiteral("Файл настроек «%1» не удалось прочитать").arg(path())))
        << trouble.toStdString();
    EXPECT_TRUE(QFileInfo(path()).exists()) << "not set aside: it is not damaged";
#endif
}

TEST_F(SettingsFile, AValueOutOfItsRangeGivesItsDefaultAndKeepsTheOthers)
{
    // Lengths from 1 to 240 are taken as they are; 0 and 241 lie just outside, and a word is no
    // number, so these three give 45. The two limits differ from 45, so a default cannot pass for
    // a value that was read.
    const std::pair<const char*, int> lengths[] = {{"0", 45}, {"241", 45}, {"сорок", 45}, {"1", 1}, {"240", 240}};
    for (const auto& [length, read] : lengths) {
        write(QByteArray("[teacher]\nname=Петров\n[lesson]\nlength=") + length + "\n");
        const Settings settings = readSettings(path());
        EXPECT_EQ(settings.lessonLength, read) << length;
        // The name stands in the same file as the bad length and has to be read all the same.
        EXPECT_EQ(settings.teacherName, u"Петров") << length;
        EXPECT_TRUE(setAside().isEmpty()) << length;
    }
}

// A school's administrator writes the kinds of findings it does not want by hand.
TEST_F(SettingsFile, KindsOfFindingsWrittenByHandAreReadAsAList)
{
    // An empty value gives an empty list, not a list holding one empty name, and a single kind
    // without a comma is still a list.
    const std::pair<const char*, QStringList> lines[] = {
        {"off=spelling, few-stages", {QStringLiteral("spelling"), QStringLiteral("few-stages")}},
        {"off=plan", {QStringLiteral("plan")}},
        {"off=", {}},
    };
    for (const auto& [line, kinds] : lines) {
        write(QByteArray("[review]\n") + line + "\n");
        EXPECT_EQ(readSettings(path()).reviewKindsOff, kinds) << line;
    }
}

// Columns of a plan edited by hand into something no table has are not kept.
TEST_F(SettingsFile, PlanColumnsThatNameNoColumnAreNotRead)
{
    // Exactly four numbers are needed, so three or five are refused. With four, -1 is accepted in
    // the last place, the date, while the line with -1 second and 10 last is refused.
    const std::pair<const char*, bool> lines[] = {
        {"columns=0, 1, 2, -1", true}, {"columns=1, -1, 2, 10", false}, {"columns=0, 1, 2", false}, {"columns=0, 1, 2, 3, 4", false},
    };
    for (const auto& [line, kept] : lines) {
        // The file is written as an array with one entry: both keys carry the index 1, which ties
        // the columns to the path, and size gives the count.
        write(QByteArray("[planColumns]\n1\\file=/план.csv\n1\\") + line + "\nsize=1\n");
        EXPECT_EQ(readSettings(path()).planColumns.contains(QStringLiteral("/план.csv")), kept) << line;
    }
}

}  // namespace
}  // namespace velunor
