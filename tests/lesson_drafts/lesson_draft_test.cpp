/*
 * Tries lesson drafts on real files in a temporary folder: reading one, gathering those left
 * behind, and writing one. Damaged contents lead to a rename that the caller is told of, refused
 * access leaves the file untouched, and a failed write throws an error naming the path.
 */
#include "atomic_file.h"
#include "lesson_draft.h"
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

const QDateTime written(QDate(2026, 12, 15), QTime(9, 30));

class DraftFiles : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("draft-1-2-3.json")) const { return folder.filePath(name); }

    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QTemporaryDir folder;
};

// A draft that is no draft is set aside under a name the caller learns, and offered by none.
TEST_F(DraftFiles, ADamagedDraftIsSetAsideAndNamed)
{
    // The last row gives its length because its first byte is zero, which would otherwise end the
    // string and leave an empty file.
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut short", "{\"written\": \"2026-12-15T09:30:00\", \"lesson\": {\"lesson number\": 12"},
        {"no time", "{\"lesson\": {}}"},
        {"not JSON", QByteArray("\x00\x01", 2)},
    };
    for (const auto& [what, bytes] : cases) {
        write(path(), bytes);
        QString setAside;
        EXPECT_FALSE(readDraft(path(), &setAside)) << what;
        EXPECT_FALSE(QFile::exists(path())) << what;
        EXPECT_TRUE(QFileInfo(setAside).fileName().startsWith(u"draft-1-2-3.json.damaged-")) << what;
        EXPECT_TRUE(QFile::exists(setAside)) << what;
        // Removed so that the next row starts from a folder without an earlier damaged file.
        QFile::remove(setAside);
    }

    // The same damage met through the search of the whole folder, which reports the new path in a
    // list.
    write(path(QStringLiteral("draft-4-5-6.json")), "{");
    const LeftDrafts left = leftDrafts(folder.path(), written);
    EXPECT_TRUE(left.unsaved.empty());
    ASSERT_EQ(left.setAside.size(), 1);
    EXPECT_TRUE(QFileInfo(left.setAside.front()).fileName().startsWith(u"draft-4-5-6.json.damaged-"));
}

// A draft the program may not read is no damaged one: it stays where it is, neither offered nor
// set aside nor deleted.
TEST_F(DraftFiles, ADraftThatCannotBeReadStaysAsItIs)
{
    Lesson lesson;
    lesson.texts[Meaning::Topic] = QStringLiteral("Дроби");
    writeDraft(path(), {lesson, written, false});
    // Proves the draft good first, so that a count of zero below can come just from the refused
    // access.
    ASSERT_EQ(readDraft(path())->lesson, lesson);
    const auto offeredAndSetAside = [this] {
        const LeftDrafts left = leftDrafts(folder.path(), written);
        return QByteArray::number(left.unsaved.size()) + " offered, " + QByteArray::number(left.setAside.size()) + " set aside";
    };
#ifdef _WIN32
    std::optional<QByteArray> outcome;
    {
        // The inner block limits how long the file is held: it is let go before the check that it
        // still exists.
        const testing::FileHeldOpen heldByAnotherProgram(path());
        ASSERT_TRUE(heldByAnotherProgram.held());
        outcome = offeredAndSetAside();
    }
#else
    // Mode 0 bars reading the file, while 0777 on the folder lets another user rename or delete in
    // it. A wrong attempt to set the draft aside would therefore succeed and be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const std::optional<QByteArray> outcome = testing::runAsNobody(offeredAndSetAside);
    if (!outcome)
        VELUNOR_SKIP_WITHOUT_ROOT("reading the drafts as another user");
#endif
    EXPECT_EQ(*outcome, "0 offered, 0 set aside");
    EXPECT_TRUE(QFile::exists(path()));
}

TEST_F(DraftFiles, ADraftThatCannotBeWrittenThrowsNamingTheFile)
{
    // A plain file stands where the path needs a folder, so the write fails even for a user with
    // full rights.
    write(folder.filePath(QStringLiteral("файл")), "на месте папки");
    const QString blocked = folder.filePath(QStringLiteral("файл/draft.json"));
    try {
        writeDraft(blocked, {Lesson{}, written, false});
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(blocked))) << error.message().toStdString();
    }
}

}  // namespace
}  // namespace velunor
