/*
 * Checks where saveLessonMap puts a map and what it tells the user when it cannot. Successful
 * saves are compared with the list of files found under the output root; refused ones with the
 * message that runGuarded shows in place of the exception, which the test application records. The
 * parameterised cases first prepare an obstacle, such as a file in the way, missing permissions or
 * a full disk, then save and check that the message names that cause. The last test leaves out the
 * Word registration at first and adds it later.
 */
#include "error_box.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "test_application.h"
#include "unprivileged.h"
#include "word_application.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <sys/mount.h>
#endif

namespace velunor {
namespace {

using testing::sampleLesson;

// A lesson's number, class and subject, and what saving it should give.
struct LessonCase {
    const char* number;
    const char* className;
    const char* subject;
    // Either the path of the saved map relative to the output root or the text of the message,
    // depending on the test that uses the case.
    const char* expected;

    Lesson lesson() const
    {
        return sampleLesson(QString::fromUtf8(number), QString::fromUtf8(className), QString::fromUtf8(subject));
    }
};

class OutputFolders : public ::testing::Test {
protected:
    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }

    // Every file below the output root, relative to it.
    QStringList filesOnDisk() const
    {
        QStringList files;
        QDirIterator found(root(), QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files.append(QDir(root()).relativeFilePath(found.next()));
        // The order in which a folder is walked is not fixed, and the tests compare with lists
        // written in order.
        files.sort();
        return files;
    }

    // Saves through the application's error boundary, as a click would.
    void save(const Lesson& form)
    {
        // An exception thrown by the save ends here and becomes a recorded message, so tests look
        // at testing::messages() to learn whether it succeeded.
        VelunorApplication::runGuarded([&] { saveLessonMap(form, root()); });
    }

    QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
};

TEST_F(OutputFolders, TheMapGoesToClassAndSubjectFoldersUnderItsComposedName)
{
    // The name is subject, class and number joined by underscores, and an empty part keeps its
    // underscore: without a class the name is "Математика__12". An empty class or subject adds no
    // folder, so a lesson with all three empty lands in the root as "__.docx". Spaces inside the
    // fields are kept, not trimmed.
    const LessonCase cases[] = {
        {"12", "5А", "Математика", "5А/Математика/Математика_5А_12.docx"},
        {"12", "", "Математика", "Математика/Математика__12.docx"},
        {"12", "5А", "", "5А/_5А_12.docx"},
        {"", "5А", "Математика", "5А/Математика/Математика_5А_.docx"},
        {"", "", "", "__.docx"},
#ifdef _WIN32  // which drops a folder name's trailing spaces
        {" 12 ", " 5А ", " Математика ", " 5А/ Математика/ Математика _ 5А _ 12 .docx"},
#else
        {" 12 ", " 5А ", " Математика ", " 5А / Математика / Математика _ 5А _ 12 .docx"},
#endif
        {"12.1", "10Б", "Русский язык", "10Б/Русский язык/Русский язык_10Б_12.1.docx"},
    };
    for (const LessonCase& test : cases) {
        // Leaves only the current case's map to be listed; otherwise the files of earlier cases
        // would be counted too.
        QDir(root()).removeRecursively();
        save(test.lesson());
        EXPECT_TRUE(testing::messages().shown.empty())
            << test.expected << ": " << (testing::messages().shown.empty() ? "" : testing::messages().shown.front().text.toStdString());
        EXPECT_EQ(filesOnDisk(), QStringList({QString::fromUtf8(test.expected)}));
    }
}

TEST_F(OutputFolders, SavingAgainReplacesTheMapInTheSameFolders)
{
    Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    save(form);
    const QString subjectFolder = root() + QStringLiteral("/5А/Математика");
    // A file of the user's beside the map: saving again must leave it alone while the map keeps
    // its single name.
    QFile note(subjectFolder + QStringLiteral("/заметка.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();

    form.texts[Meaning::Topic] = QStringLiteral("Другая тема");
    save(form);
    EXPECT_TRUE(testing::messages().shown.empty());
    // The sort goes by character code, where the capital "М" comes before the small "з", so the
    // map is listed first.
    EXPECT_EQ(filesOnDisk(), QStringList({"5А/Математика/Математика_5А_12.docx", "5А/Математика/заметка.txt"}));
}

TEST_F(OutputFolders, ANameThatWouldLeaveItsFolderIsRefusedAndNothingIsWritten)
{
    // A slash or backslash would split a name into folders, and "." or ".." would point to the
    // same or the parent folder, so these are refused on both platforms. Windows also forbids
    // other characters and the names of its devices, in any case and even with an extension, as in
    // "LPT1.txt". A character that cannot be shown, such as the tab, is named by its code, 9.
    const LessonCase cases[] = {
        {"12", "5/А", "Математика", "Поле «Класс» содержит недопустимый символ «/»."},
        {"12", "5А", "Мат\\ем", "Поле «Предмет» содержит недопустимый символ «\\»."},
        {"1/2", "5А", "Математика", "Поле «Номер урока» содержит недопустимый символ «/»."},
        {"12", "..", "Математика", "Поле «Класс» не может состоять только из символов «.»."},
        {"12", "5А", ".", "Поле «Предмет» не может состоять только из символов «.»."},
#ifdef Q_OS_WIN
        {"12", "5:А", "Математика", "Поле «Класс» содержит недопустимый символ «:»."},
        {"12", "5А", "Математика?", "Поле «Предмет» содержит недопустимый символ «?»."},
        {"12", "5А", "Мат\tем", "Поле «Предмет» содержит недопустимый символ с кодом 9."},
        {"12", "con", "Математика", "Поле «Класс» не может называться «con»: это имя устройства в Windows."},
        {"LPT1.txt", "5А", "Математика", "Поле «Номер урока» не может называться «LPT1.txt»: это имя устройства в Windows."},
#endif
    };
    for (const LessonCase& test : cases) {
        // Messages pile up across saves, and the next check expects exactly one.
        testing::messages().shown.clear();
        VelunorApplication::runGuarded([&] { saveLessonMap(test.lesson(), root()); });
        ASSERT_EQ(testing::messages().shown.size(), 1u) << test.expected;
        EXPECT_EQ(testing::messages().shown.front().text, QString::fromUtf8(test.expected));
        // Nothing in this test creates the root, so its absence shows that the fields are checked
        // before the first folder is made.
        EXPECT_FALSE(QFile::exists(root())) << "no folder is made";
    }
}

#ifndef _WIN32
// A small file system of its own at a folder, for the test's lifetime (needs root).
class ScopedTmpfs {
public:
    ScopedTmpfs(const QString& folder, unsigned long flags, const char* options)
        : path(QFile::encodeName(folder))
    {
        // The mount point has to exist before mount is called. A mount that fails, as it does
        // without the rights for it, is only noted in the flag, and the test decides what to do.
        QDir().mkpath(folder);
        mounted = ::mount("tmpfs", path.constData(), "tmpfs", flags, options) == 0;
    }
    ~ScopedTmpfs()
    {
        // Unmounts only what was mounted here. MNT_DETACH takes the disk off the tree even if
        // something on it is still open, so that the temporary folder below can be removed.
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool mounted = false;

private:
    QByteArray path;
};
#endif

void makeFile(const QString& path)
{
    // Makes the folders above the file, but not one at the path itself, since the file is to stand
    // where a save expects a folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("не папка");
}

// Who saves: the tests' user, "nobody", or no one where the case has no Windows form (its
// expected text then says why).
enum class Runner { Root, Nobody, NotOnWindows };

// A save that fails, and the message that must name its cause.
struct FailedSaveCase {
    const char* name;  // of the test
    QString subject;
    // Sets the obstacle up under the root and returns what keeps it in place, or null when files
    // and folders on disk are enough. It is empty for the NotOnWindows cases and must not be
    // called there.
    std::function<std::shared_ptr<void>(const QString& root)> prepare;  // holds what must last
    Runner runner;
    QString expected;  // "%1" stands for the output root
};

std::vector<FailedSaveCase> failedSaveCases()
{
    const QString subject = QStringLiteral("Математика");
    // 200 letters are fewer than 255, but each Cyrillic letter takes two bytes in UTF-8: 400
    // bytes, over the 255 that Linux file systems commonly allow in a name.
    const QString longSubject(200, u'М');
    const QString map = QStringLiteral("/5А/Математика/Математика_5А_12.docx");
    return {
#ifndef _WIN32
        {"NameTooLong", longSubject, [](const QString&) { return nullptr; }, Runner::Root,
         "Не удалось создать папку «%1/5А/" + longSubject + "»: имя слишком длинное для файловой системы."},
#endif
        {"AFileInPlaceOfTheClassFolder", subject,
         [](const QString& root) { makeFile(root + QStringLiteral("/5А")); return nullptr; }, Runner::Root,
         QStringLiteral("Не удалось создать папку «%1/5А»: на месте папки находится файл с тем же именем.")},
        {"AFileInPlaceOfTheOutputRoot", subject, [](const QString& root) { makeFile(root); return nullptr; },
         Runner::Root, QStringLiteral("Не удалось создать папку «%1»: на месте папки находится файл с тем же именем.")},
#ifdef _WIN32
        {"NameTooLong", longSubject, nullptr, Runner::NotOnWindows,
         QStringLiteral("Windows takes 255 characters in a name, where Wine refuses a name over the Linux disk's 255 "
                        "bytes as a folder that is not there")},
        {"NoPermissionForTheClassFolder", subject, nullptr, Runner::NotOnWindows,
         QStringLiteral("Windows keeps a folder's permissions in its access list, which Wine does not enforce")},
        {"NoPermissionForTheMap", subject, nullptr, Runner::NotOnWindows,
         QStringLiteral("Windows keeps a folder's permissions in its access list, which Wine does not enforce")},
        {"ReadOnlyDisk", subject, nullptr, Runner::NotOnWindows,
         QStringLiteral("a disk of its own cannot be mounted from inside Wine")},
        {"FullDisk", subject, nullptr, Runner::NotOnWindows,
         QStringLiteral("a disk of its own cannot be mounted from inside Wine")},
#else
        {"NoPermissionForTheClassFolder", subject,
         [](const QString& root) { QDir().mkpath(root); return nullptr; }, Runner::Nobody,
         QStringLiteral("Не удалось создать папку «%1/5А»: нет прав на запись.")},
        {"NoPermissionForTheMap", subject,
         [](const QString& root) { QDir().mkpath(root + QStringLiteral("/5А/Математика")); return nullptr; },
         Runner::Nobody, "Не удалось сохранить документ «%1" + map + "»: нет прав на запись."},
        {"ReadOnlyDisk", subject,
         [](const QString& root) { return std::make_shared<ScopedTmpfs>(root, MS_RDONLY, "size=64k"); },
         Runner::Root, QStringLiteral("Не удалось создать папку «%1/5А»: диск доступен только для чтения.")},
        {"FullDisk", subject,
         [](const QString& root) {
             auto disk = std::make_shared<ScopedTmpfs>(root, 0, "size=64k");
             QFile filler(root + QStringLiteral("/заполнитель"));
             // Without a buffer a write reports the lack of space at once; with one, the data
             // could be accepted first and fail only later.
             filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
             while (filler.write(QByteArray(4096, 'x')) > 0) {
             }
             // The caller has to hold the disk through the save, because letting go of it unmounts
             // it.
             return disk;
         },
         Runner::Root, "Не удалось сохранить документ «%1" + map + "»: на диске не осталось места."},
#endif
    };
}

// GoogleTest finds this function by the argument's type and uses it to print the parameter;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const FailedSaveCase& test, std::ostream* out)
{
    *out << test.name;
}

// OutputFolders is already a test fixture, so only the parameter interface is added to it.
class AFailedSave : public OutputFolders, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(AFailedSave, NamesItsTrueCauseAndLeavesNoMap)
{
    const FailedSaveCase& test = GetParam();
#ifdef _WIN32
    // Has to come before prepare, which is empty in these cases and would throw if called.
    if (test.runner == Runner::NotOnWindows)
        GTEST_SKIP() << test.expected.toStdString();
    const std::shared_ptr<void> held = test.prepare(root());
#else
    // QTemporaryDir gives access to its owner alone. Unless others may pass through it, "nobody"
    // would be stopped here and not at the folder the case is about.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0) << "the unprivileged cases pass through";
    // A local variable goes before the fixture's members do, so a mounted disk is taken off before
    // the temporary folder is deleted.
    const std::shared_ptr<void> held = test.prepare(root());
    // The cast from void is valid only because every holder in the list that is not null is a
    // ScopedTmpfs. A case that returns another type has to change this line too.
    if (auto tmpfs = std::static_pointer_cast<ScopedTmpfs>(held); held && !tmpfs->mounted)
        VELUNOR_SKIP_WITHOUT_ROOT("mounting a small disk of its own");
#endif
    // Runs one save and gives its message as UTF-8 bytes. A save that raises none gives "(no
    // message)", which matches no expected text and so fails the test.
    auto saveAndTell = [&] {
        testing::messages().shown.clear();
        VelunorApplication::runGuarded([&] {
            saveLessonMap(sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), test.subject), root());
        });
        return testing::messages().shown.empty() ? QByteArray("(no message)")
                                                 : testing::messages().shown.front().text.toUtf8();
    };
#ifdef _WIN32
    const std::optional<QByteArray> shown = saveAndTell();
#else
    // An empty result means that the save could not be run as another user, which skips the case
    // below; it does not mean that no message was shown.
    const std::optional<QByteArray> shown = test.runner == Runner::Nobody ? testing::runAsNobody(saveAndTell)
                                                                          : saveAndTell();
    if (!shown)
        VELUNOR_SKIP_WITHOUT_ROOT("running a case as another user");
#endif
    EXPECT_EQ(QString::fromUtf8(*shown), QDir::toNativeSeparators(test.expected.arg(root())));
    // Only maps are looked for, as the file that fills the small disk may rightly remain.
    QStringList maps = filesOnDisk().filter(QStringLiteral(".docx"));
    EXPECT_TRUE(maps.isEmpty()) << maps.join(u' ').toStdString();
    // A root that was a file must still be that file, at the 15 bytes makeFile wrote: seven
    // Cyrillic letters of two bytes each and a space. This would catch a save that replaced or
    // emptied it.
    EXPECT_TRUE(QFileInfo(root()).isDir() || QFile(root()).size() == qint64(strlen("не папка")));
}

// The list is built before the tests run, which is why the cases carry functions and not folders
// already prepared. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Causes, AFailedSave, ::testing::ValuesIn(failedSaveCases()),
                         [](const ::testing::TestParamInfo<FailedSaveCase>& info) { return info.param.name; });

TEST(WordStart, AServerThatCannotStartMakesNothingAndALaterSaveTriesAgain)
{
    const QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("карты"));
    const Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));

    // No Word application is registered yet. The exception is checked directly here, without
    // runGuarded, and the missing root shows that Word is started before any folder is made.
    EXPECT_THROW(saveLessonMap(form, root), ServerStartFailure);
    EXPECT_FALSE(QFile::exists(root));

    // Registered in the same process after the failure: the second save succeeds only if the
    // failed start was not remembered.
    const ScopedServerRegistration word = registerWordApplication({});
    EXPECT_NO_THROW(saveLessonMap(form, root));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/5А/Математика/Математика_5А_12.docx")));
}

}  // namespace
}  // namespace velunor
