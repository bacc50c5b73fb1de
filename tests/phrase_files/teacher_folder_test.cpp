/*
 * Checks that a teacher's phrase folder is filled from the samples when it is first made, is left
 * as the teacher changed it afterwards, and that a folder which cannot be made is either reported
 * or replaced by a fallback. The tests work in temporary directories, with the samples taken from
 * the source tree or made on the spot. A failure is brought about by putting a plain file where a
 * folder would have to go.
 */
#include "teacher_folder.h"
#include "teacher_error.h"
#include "test_printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

const QString samples = QStringLiteral(VELUNOR_SOURCE_DIR "/phrases");

// A file that cannot be opened reads as empty bytes, so a missing copy shows up in the comparison
// of names rather than here.
QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(TeacherFolder, TheFirstStartMakesItWithTheSamplesAndLaterStartsLeaveItAlone)
{
    const QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("Технологические карты"));
    const QString folder = teacherPhraseFolder(root, samples);
    EXPECT_EQ(folder, root + QStringLiteral("/Заготовки"));
    // The list comes sorted by name, as does the one of the new folder below, so the two can be
    // compared directly.
    const QStringList names = QDir(samples).entryList({QStringLiteral("*.txt")}, QDir::Files);
    // 24 + 4 + 1 = 29, so a sample added to or taken from the phrases folder needs this number
    // changed.
    ASSERT_EQ(names.size(), 29) << "the 24 lists, the four of the stage table and the stage presets";
    // No name filter is set here, so a stray file of another kind in the new folder would fail the
    // comparison.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), names);
    for (const QString& name : names)
        EXPECT_EQ(contents(folder + u'/' + name), contents(samples + u'/' + name)) << name.toStdString();
    // Hidden entries are listed as well, which brings out a temporary folder or file that the
    // filling left beside the result.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Заготовки"})) << "nothing left from filling it";

    // One sample is overwritten and another removed, then the folder is asked for again. Both
    // changes have to survive, so an existing folder is neither refreshed nor completed.
    QFile edited(folder + QStringLiteral("/predm.txt"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("Astronomy\r\n");
    // Closing writes out the buffered bytes before the file is read again below.
    edited.close();
    QFile::remove(folder + QStringLiteral("/dz.txt"));
    EXPECT_EQ(teacherPhraseFolder(root, samples), folder);
    EXPECT_EQ(contents(folder + QStringLiteral("/predm.txt")), "Astronomy\r\n");
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/dz.txt"))) << "a file the teacher removed stays removed";
}

TEST(TeacherFolder, TheSampleTemplatesComeInTheirFolder)
{
    const QTemporaryDir installed;
    // QFile makes no parent folders, so the subfolder has to exist before the file in it is
    // opened.
    QDir().mkpath(installed.filePath(QStringLiteral("Шаблоны")));
    // Each file holds its own relative name, so a copy that landed under another name would show
    // in its contents.
    for (const QString& name : {QStringLiteral("dz.txt"), QStringLiteral("Шаблоны/Урок рефлексии.docx")}) {
        QFile file(installed.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    const QTemporaryDir home;
    const QString folder = teacherPhraseFolder(home.filePath(QStringLiteral("карты")), installed.path());
    EXPECT_EQ(contents(folder + QStringLiteral("/Шаблоны/Урок рефлексии.docx")), QStringLiteral("Шаблоны/Урок рефлексии.docx").toUtf8());
    EXPECT_EQ(contents(folder + QStringLiteral("/dz.txt")), "dz.txt");
}

TEST(TeacherFolder, AFolderThatCannotBeMadeIsReported)
{
    const QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("Технологические карты"));
    // The file takes the name of the root, and no folder can be made beneath a file.
    QFile blocker(root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        teacherPhraseFolder(root, samples);
        // Reached when nothing was thrown; without it the test would pass in silence.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        // The message names the phrase folder inside the root, not the root that is in the way.
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Не удалось создать папку с заготовками «%1»")
                      .arg(QDir::toNativeSeparators(root + QStringLiteral("/Заготовки"))));
    }
}

// A root where nothing can be made: a file stands where its folder would be, as a drive without
// the teacher's rights refuses it.
void block(const QString& root)
{
    // Opening for writing creates the file, and it stays when the object closes it on return. A
    // failed assertion ends this helper, not the test that called it.
    QFile blocker(root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

TEST(TeacherFolder, WhereTheOutputRootRefusesTheFolderTheFallbackHoldsMapsAndPhrases)
{
    struct Case {
        const char* name;
        bool rootBlocked;
        bool fallbackBlocked;
    };
    // The fallback matters once the root has refused, so the cases cover no block, a block on the
    // root, and a block on both.
    const Case cases[] = {
        {"the root takes it", false, false},
        {"the fallback takes it", true, false},
        {"neither does", true, true},
    };
    for (const Case& tried : cases) {
        // Names the case in each failure of the loop body, including one raised inside block().
        SCOPED_TRACE(tried.name);
        const QTemporaryDir home;
        const QString root = home.filePath(QStringLiteral("c/Технологические карты"));
        const QString fallback = home.filePath(QStringLiteral("Документы/Технологические карты"));
        // The parents are made, the two roots are not: block() needs a folder to put its file in,
        // and teacherFolders has to make the root itself.
        QDir().mkpath(home.filePath(QStringLiteral("c")));
        QDir().mkpath(home.filePath(QStringLiteral("Документы")));
        if (tried.rootBlocked)
            block(root);
        if (tried.fallbackBlocked)
            block(fallback);
        try {
            const TeacherFolders folders = teacherFolders(root, fallback, samples);
            // Coming this far without an exception is right unless the fallback is blocked too.
            EXPECT_FALSE(tried.fallbackBlocked) << "no error";
            const QString chosen = tried.rootBlocked ? fallback : root;
            EXPECT_EQ(folders.outputRoot, chosen);
            EXPECT_EQ(folders.phraseFolder, chosen + QStringLiteral("/Заготовки"));
            EXPECT_TRUE(QFile::exists(folders.phraseFolder + QStringLiteral("/predm.txt")));
            // Empty text means the root was taken. Otherwise the message names the phrase folder
            // that failed and the fallback root that now holds both maps and phrases.
            EXPECT_EQ(folders.fellBack,
                      tried.rootBlocked ? QStringLiteral("Не удалось создать папку с заготовками «%1»: "
                                                         "заготовки и карты будут в «%2».")
                                              .arg(QDir::toNativeSeparators(root + QStringLiteral("/Заготовки")),
                                                   QDir::toNativeSeparators(fallback))
                                        : QString());
        } catch (const TeacherError& error) {
            // When both places refuse, the error names the phrase folder of the fallback, the last
            // one tried.
            EXPECT_TRUE(tried.fallbackBlocked) << error.what();
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("Не удалось создать папку с заготовками «%1»")
                          .arg(QDir::toNativeSeparators(fallback + QStringLiteral("/Заготовки"))));
        }
    }
}

}  // namespace
}  // namespace velunor
