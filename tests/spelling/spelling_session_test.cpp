/*
 * Drives a SpellingSession through the event loop, its dictionaries loaded from the standard
 * folders, and checks which words its checker then accepts. The fixture's tests share one word
 * list path, one session and a counter raised by the session's change callback. Each of them first
 * asserts that its words are still wrong, so a later pass comes from the step under test and not
 * from the dictionaries.
 */
#include "spelling_session.h"

#include "personal_words.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A session over a teacher's word list in a folder of the test, its dictionaries loaded.
class SpellingSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.loadDictionaries(SpellChecker::standardFolders(), [this](bool found) { loaded = found; });
        // The wait runs the event loop until the callback has answered; the next line then checks
        // that the answer was yes.
        ASSERT_TRUE(QTest::qWaitFor([this] { return loaded.has_value(); }));
        ASSERT_TRUE(*loaded);
        // Counting starts after the load, so whatever loading reported cannot spoil the exact
        // count of 2 below.
        changes = 0;
    }

    bool correct(const QString& word) { return session.checker()->isCorrect(word); }

    QTemporaryDir folder;
    // Built from the folder and passed to the session, so it must stay declared between the two.
    const QString wordList = folder.filePath(QStringLiteral("slovar.txt"));
    int changes = 0;
    SpellingSession session{wordList, [this] { ++changes; }};
    std::optional<bool> loaded;
};

TEST_F(SpellingSessionTest, AWordSkippedOrAddedCountsAtOnceAndOnlyAnAddedOneIsKept)
{
    const QString skipped = QStringLiteral("Зябриксово");
    const QString added = QStringLiteral("Ивашкино");
    ASSERT_FALSE(correct(skipped));
    ASSERT_FALSE(correct(added));

    session.skip(skipped);
    session.addToDictionary(added);

    EXPECT_TRUE(correct(skipped));
    EXPECT_TRUE(correct(added));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(readPersonalWords(wordList), QStringList{added});
}

TEST_F(SpellingSessionTest, ThePhrasesInUseCountAsCorrectOnceTheirWordsAreCut)
{
    const QString phraseWord = QStringLiteral("флогистикумы");
    ASSERT_FALSE(correct(phraseWord));

    session.setPhrases({QStringLiteral("Обучающиеся изучают флогистикумы")});

    ASSERT_TRUE(QTest::qWaitFor([this] { return changes > 0; }));
    EXPECT_TRUE(correct(phraseWord));
}

TEST_F(SpellingSessionTest, AWordAddedByAnotherProgramCountsOnceTheListChanges)
{
    const QString word = QStringLiteral("Краснопольское");
    ASSERT_FALSE(correct(word));

    addPersonalWord(wordList, word);

    ASSERT_TRUE(QTest::qWaitFor([&] { return correct(word); }));
    EXPECT_GT(changes, 0);
}

TEST(SpellingSession, WithoutTheRussianDictionaryThereIsNoCheckerAndTheWindowIsTold)
{
    std::optional<bool> found;
    SpellingSession session({}, [] {});
    session.loadDictionaries({QStringLiteral("/нет/такой/папки")}, [&](bool russian) { found = russian; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }));
    EXPECT_FALSE(*found);
    EXPECT_EQ(session.checker(), nullptr);
}

}  // namespace
}  // namespace velunor
