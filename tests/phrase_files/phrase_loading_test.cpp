/*
 * Loads a folder of phrase files into a map by field name and checks which lists arrive and which
 * error ends the loading. loadPhraseLists passes the file names of phraseFields() to
 * loadPhraseFiles and turns each index it gets back into a field; load() collects the lists and
 * catches PhraseFileError. A missing file costs only its own list, while one that cannot be opened
 * ends the loading, so the number of lists tells how far it came. Tests alter the folder before
 * they load it.
 */
#include "phrase_folder.h"
#include "phrase_lists.h"
#include "test_printing.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velunor {
namespace {

using testing::PhraseFolder;

// The drop-downs' phrase files, in load order, each list handed over with its field.
void loadPhraseLists(const QString& folder, const std::function<void(const LessonField&, const QStringList&)>& fill)
{
    // Must keep the order of phraseFields(), since the index handed back below is used to look up
    // the field there.
    std::vector<QStringView> fileNames;
    for (const LessonField& field : phraseFields())
        fileNames.push_back(field.phraseFile);
    loadPhraseFiles(folder, fileNames,
                    [&fill](std::size_t index, const QStringList& items) { fill(phraseFields()[index], items); });
}

// The lists loadPhraseLists handed over, by field name.
struct LoadedLists {
    // Keyed by name, so this records which fields were filled but not in what order.
    std::map<QString, QStringList> lists;
    // Empty when loading ended without a PhraseFileError.
    QString error;
};

// The callback writes straight into loaded, so lists handed over before an error are kept and
// returned together with its message.
LoadedLists load(const PhraseFolder& folder)
{
    LoadedLists loaded;
    try {
        loadPhraseLists(folder.path(), [&](const LessonField& field, const QStringList& items) {
            loaded.lists[field.name.toString()] = items;
        });
    } catch (const PhraseFileError& error) {
        loaded.error = QString::fromUtf8(error.what());
    }
    return loaded;
}

TEST(PhraseLoading, EveryFileFillsItsOwnFieldInOrder)
{
    const PhraseFolder folder;
    const LoadedLists loaded = load(folder);
    EXPECT_TRUE(loaded.error.isEmpty());
    ASSERT_EQ(loaded.lists.size(), 24u);
    // Each file's first line is its own name, so a list that reached the wrong field would show
    // another file's name.
    for (const LessonField& field : phraseFields())
        EXPECT_EQ(loaded.lists.at(field.name.toString()), QStringList({field.phraseFile.toString(), "второй"}));
}

TEST(PhraseLoading, AMissingFileOrAFolderInItsPlaceIsSkippedSilently)
{
    const PhraseFolder folder;
    folder.remove(u"predm.txt");
    folder.replaceWithFolder(u"dz.txt");
    const LoadedLists loaded = load(folder);
    EXPECT_TRUE(loaded.error.isEmpty());
    // 24 files less the removed one and the one replaced by a folder.
    EXPECT_EQ(loaded.lists.size(), 22u);
    EXPECT_FALSE(loaded.lists.contains(QStringLiteral("ComboBox1")));
    EXPECT_FALSE(loaded.lists.contains(QStringLiteral("ComboBox24")));
    // The field next to the last one is still filled, so a gap does not cost its neighbour.
    EXPECT_TRUE(loaded.lists.contains(QStringLiteral("ComboBox23")));
}

TEST(PhraseLoading, FileNamesMatchWithoutRegardToCase)
{
    struct Case {
        std::vector<const char*> names;  // each file holds its own name
        const char* chosen;
    };
    // The exact lower-case name wins when it is there, even beside PREDM.TXT. Without it PREDM.TXT
    // is taken over Predm.txt, although the test writes Predm.txt first, so the choice does not
    // follow the order of creation.
    const Case cases[] = {
        {{"PREDM.TXT"}, "PREDM.TXT"},
        {{"Predm.txt"}, "Predm.txt"},
#ifndef _WIN32  // a Windows folder holds one file of a name, whatever its case
        {{"Predm.txt", "PREDM.TXT"}, "PREDM.TXT"},
        {{"PREDM.TXT", "predm.txt", "Predm.txt"}, "predm.txt"},
#endif
    };
    for (const Case& test : cases) {
        const PhraseFolder folder;
        // The folder comes with a predm.txt, which would win over the other spellings if it
        // stayed.
        folder.remove(u"predm.txt");
        for (const char* name : test.names)
            folder.write(QString::fromLatin1(name), name);
        const LoadedLists loaded = load(folder);
        EXPECT_TRUE(loaded.error.isEmpty()) << test.chosen;
        EXPECT_EQ(loaded.lists.at(QStringLiteral("ComboBox1")), QStringList({test.chosen}));
        // Still 24: several spellings of one name fill one field once and add no list.
        EXPECT_EQ(loaded.lists.size(), 24u) << test.chosen;
    }
}

TEST(PhraseLoading, AFolderThatCannotBeSearchedCountsAsMissingSilently)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder no one may list needs its access list changed, which Wine does not enforce";
#else
    const PhraseFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0), 0);
    // Root may search a folder even with mode 0, so the loading has to run as another user to meet
    // the refusal.
    const std::optional<QByteArray> outcome = testing::runAsNobody([&] {
        std::size_t filled = 0;
        try {
            loadPhraseLists(folder.path(), [&](const LessonField&, const QStringList&) { ++filled; });
        } catch (const PhraseFileError& error) {
            return QByteArray(error.what());
        }
        // Count and error share one return value, so comparing with "0 lists" checks both that
        // nothing was filled and that nothing was thrown.
        return QByteArray::number(filled) + " lists";
    });
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    if (!outcome)
        VELUNOR_SKIP_WITHOUT_ROOT("running a case as another user");
    EXPECT_EQ(*outcome, "0 lists");
#endif
}

TEST(PhraseLoading, OddFilesNeverHangTheStart)
{
    struct Case {
        const char* what;
        void (*replace)(const PhraseFolder&);
        const char* error;  // empty: none
        // celur.txt is third in load order. An error there leaves the 2 lists before it, while a
        // file that counts as missing leaves 23.
        std::size_t lists;
    };
    const Case cases[] = {
#ifndef _WIN32  // Wine makes no symbolic links on Windows' behalf
        {"a link to itself", [](const PhraseFolder& folder) {
             folder.remove(u"celur.txt");
             ::symlink("celur.txt", QFile::encodeName(folder.file(u"celur.txt")).constData());
         }, "I/O error 40", 2},
        {"a file gone since the folder was listed (a dangling link)", [](const PhraseFolder& folder) {
             folder.remove(u"celur.txt");
             ::symlink("удалён.txt", QFile::encodeName(folder.file(u"celur.txt")).constData());
         }, "", 23},
#endif
        {"a 100 MB file", [](const PhraseFolder& folder) {
             // 98 letters and CR LF make 100 bytes, and a million such lines make 100,000,000
             // bytes. No time is measured: a hang would show as a test that does not finish.
             const QByteArray line = QByteArray(98, 'x') + "\r\n";
             QFile file(folder.file(u"predm.txt"));
             file.open(QIODevice::WriteOnly);
             for (int written = 0; written < 1'000'000; ++written)
                 file.write(line);
         }, "", 24},
    };
    for (const Case& test : cases) {
        const PhraseFolder folder;
        test.replace(folder);
        const LoadedLists loaded = load(folder);
        EXPECT_EQ(loaded.error, QString::fromUtf8(test.error)) << test.what;
        EXPECT_EQ(loaded.lists.size(), test.lists) << test.what;
    }
}

TEST(PhraseLoading, AnotherWorkingDirectoryGivesEmptyListsAndNoMessage)
{
    const QTemporaryDir empty;
    std::size_t filled = 0;
    // The empty folder is passed by its path, so the process's own working directory stays as it
    // is. With all files missing, the callback is never called and nothing is thrown.
    EXPECT_NO_THROW(loadPhraseLists(empty.path(), [&](const LessonField&, const QStringList&) { ++filled; }));
    EXPECT_EQ(filled, 0u);
}

TEST(PhraseLoading, AFileThatCannotBeOpenedStopsLoadingThere)
{
    struct Case {
        const char* what;
        void (*replace)(const PhraseFolder&);
        const char* error;
    };
    const Case cases[] = {
#ifdef _WIN32  // where there is no FIFO, and a file is out of reach while another program holds it
        {"a file held open by another program", [](const PhraseFolder& folder) { folder.makeUnopenable(u"celur.txt"); },
         "File access denied"},
#else
        {"socket", [](const PhraseFolder& folder) { folder.makeUnopenable(u"celur.txt"); }, "I/O error 6"},
        {"FIFO, which must not hang the start",
         [](const PhraseFolder& folder) {
             // Opening a FIFO for reading normally waits until someone opens it for writing.
             // Nobody does here, so an open that waits would never return; an error is expected
             // instead.
             folder.remove(u"celur.txt");
             ::mkfifo(QFile::encodeName(folder.file(u"celur.txt")).constData(), 0644);
         },
         "I/O error 6"},
#endif
    };
    for (const Case& test : cases) {
        const PhraseFolder folder;
        test.replace(folder);
        const LoadedLists loaded = load(folder);
        EXPECT_EQ(loaded.error, QString::fromUtf8(test.error)) << test.what;
        // The two files before celur.txt are loaded and kept, and nothing after it is read.
        EXPECT_EQ(loaded.lists.size(), 2u) << test.what;
        EXPECT_TRUE(loaded.lists.contains(QStringLiteral("ComboBox1"))) << test.what;
        EXPECT_TRUE(loaded.lists.contains(QStringLiteral("ComboBox2"))) << test.what;
    }
}

}  // namespace
}  // namespace velunor
