/*
 * Checks the teacher's own word list: reading a missing one, adding words without repeats, setting
 * aside a list in another encoding, and two programs adding to one file at the same time. That
 * last case starts a separate tool twice on the same path, since the clash is between processes.
 */
#include "personal_words.h"
#include "programs_at_once.h"
#include "test_printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

TEST(PersonalWords, MissingIsEmptyAndAddedWordsComeBackInUtf8)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("velunor/slovar.txt"));
    EXPECT_EQ(readPersonalWords(path), QStringList());
    EXPECT_NO_THROW(addPersonalWord(path, QStringLiteral("метапредметный"))) << "the folder is made";
    EXPECT_NO_THROW(addPersonalWord(path, QStringLiteral("Ёжиков")));
    EXPECT_NO_THROW(addPersonalWord(path, QStringLiteral("метапредметный"))) << "once only";
    // The words keep the order of adding and their capitals.
    EXPECT_EQ(readPersonalWords(path), (QStringList{QStringLiteral("метапредметный"), QStringLiteral("Ёжиков")}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so a word ends in a bare line feed on Windows too.
    EXPECT_EQ(file.readAll(), QStringLiteral("метапредметный\nЁжиков\n").toUtf8());
}

TEST(PersonalWords, AListThatIsNotUtf8IsSetAsideAndStartsEmpty)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("slovar.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 0xEC opens a three-byte sequence in UTF-8, and 0xE5 cannot continue it.
    file.write("\xEC\xE5\xF2\xE0\r\n");  // code page 1251
    file.close();
    EXPECT_EQ(readPersonalWords(path), QStringList());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("slovar.txt.damaged-*")}).size(), 1);
}

TEST(PersonalWords, TwoProgramsAddingAtOnceLoseNoWord)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("slovar.txt"));
    // The tool ends its words with two letters counted in base 32, so the last of 100, number 99,
    // gets 3 and 3: "гг". All 200 words differ, and a smaller count means a lost one.
    ASSERT_TRUE(testing::runAtOnce(QStringLiteral(VELUNOR_PERSONAL_WORDS_TOOL),
                                   {{path, QStringLiteral("первый"), QStringLiteral("100")},
                                    {path, QStringLiteral("второй"), QStringLiteral("100")}}));
    const QStringList words = readPersonalWords(path);
    EXPECT_EQ(words.size(), 200);
    EXPECT_EQ(words.filter(QStringLiteral("первый")).size(), 100);
    EXPECT_EQ(words.filter(QStringLiteral("второй")).size(), 100);
}

}  // namespace
}  // namespace velunor
