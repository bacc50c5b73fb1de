#include "atomic_file.h"
#include "test_printing.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace velunor {
namespace {

class AtomicFile : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("карта.docx")) const { return folder.filePath(name); }

    QByteArray contents(const QString& file) const
    {
        QFile read(file);
        read.open(QIODevice::ReadOnly);
        return read.readAll();
    }

    // Hidden entries are listed too, so a leftover whose name starts with a dot would also be
    // seen.
    QStringList entries() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    // Why the write failed, or empty when the file is in place.
    template <class Content>
    static QString causeOfWrite(const QString& path, const Content& content, MissingFolder missing = MissingFolder::Fails)
    {
        // Only FileWriteError is turned into text; another exception leaves the helper and fails
        // the test.
        try {
            writeFileAtomically(path, content, missing);
        } catch (const FileWriteError& error) {
            return error.cause();
        }
        return {};
    }

    QTemporaryDir folder;
};

TEST_F(AtomicFile, ReplacesTheFileWholeAndRemovesWhatAKilledWriteLeft)
{
    ASSERT_EQ(causeOfWrite(path(), "прежняя карта"), QString());
    // Only a temporary file's name, the map's and six letters or digits, is what a write left.
    for (const QString name : {"карта.docx.Ab3xYz", "карта.docx.lock", "карта.docx.Ab3xYz7", "карта.docx.Ab3-Yz"}) {
        QFile neighbour(path(name));
        ASSERT_TRUE(neighbour.open(QIODevice::WriteOnly));
        neighbour.write("half a map");
    }

    EXPECT_EQ(causeOfWrite(path(), "новая карта"), QString());
    EXPECT_EQ(contents(path()), "новая карта");
    EXPECT_EQ(entries(), QStringList({"карта.docx", "карта.docx.Ab3-Yz", "карта.docx.Ab3xYz7", "карта.docx.lock"}));
}

// A write that fails part way, as a full disk makes it fail: the cause is the system's error of
// that call, the earlier file stays whole and nothing is left beside it.
TEST_F(AtomicFile, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    ASSERT_EQ(causeOfWrite(path(), "прежняя карта"), QString());
    const auto failing = [](int errorNumber) {
        return [errorNumber](QIODevice& file) {
            file.write("начало новой");
            // Set last, since the write before it may change errno itself.
            errno = errorNumber;
            return false;
        };
    };
    const std::pair<int, QString> cases[] = {
        {ENOSPC, QStringLiteral("на диске не осталось места")},
        {EIO, QStringLiteral("ошибка чтения или записи на диске")},
        {EDOM, QStringLiteral("системная ошибка %1").arg(EDOM)},
    };
    // The earlier file is written once, before the loop, so each failure has to leave it intact
    // for the next.
    for (const auto& [errorNumber, cause] : cases) {
        EXPECT_EQ(causeOfWrite(path(), failing(errorNumber)), cause);
        EXPECT_EQ(contents(path()), "прежняя карта");
        EXPECT_EQ(entries(), QStringList({"карта.docx"}));
    }
}

TEST_F(AtomicFile, WhatStandsInTheWayIsNamedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("папка.json"))));
    EXPECT_EQ(causeOfWrite(path(QStringLiteral("папка.json")), "{}"), u"на месте файла находится папка");
    EXPECT_EQ(causeOfWrite(path(QStringLiteral("нет/черновик.json")), "{}"), u"папка не существует");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("нет"))));

    EXPECT_EQ(causeOfWrite(path(QStringLiteral("нет/черновик.json")), "{}", MissingFolder::IsCreated), QString());
    EXPECT_EQ(contents(path(QStringLiteral("нет/черновик.json"))), "{}");
}

#ifdef _WIN32
// The maps' index reading a map just saved, or a virus scanner, holds it for a moment: the next
// Save of the map waits for it to let go instead of failing.
TEST_F(AtomicFile, OnWindowsAFileHeldOpenForAMomentIsReplacedOnceItIsLetGo)
{
    ASSERT_EQ(causeOfWrite(path(), QByteArray("earlier")), QString());
    auto reader = std::make_unique<testing::FileHeldOpen>(path());
    ASSERT_TRUE(reader->held());
    std::thread letGo([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reader.reset();
    });
    EXPECT_EQ(causeOfWrite(path(), QByteArray("later")), QString());
    letGo.join();
    EXPECT_EQ(contents(path()), "later");
}
#endif

}  // namespace
}  // namespace velunor
