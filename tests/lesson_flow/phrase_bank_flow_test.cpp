/*
 * Checks adding and removing phrases against real files in a teacher's folder and a shared one.
 * Each test starts from the same two files, calls addToPhrases or removeFromPhrases with scripted
 * answers, then compares the returned list, the messages kept and, where the encoding matters, the
 * bytes on disk. The returned list holds the teacher's own phrases first and the shared ones after
 * them.
 */
#include "phrase_bank_flow.h"

#include "phrase_folder.h"
#include "phrase_lists.h"
#include "scripted_questions.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::cp1251;
using testing::PhraseFolder;
using testing::ScriptedQuestions;

constexpr QStringView file = u"Цели.txt";

// The teacher's folder and a shared one, each with the file of the test.
class PhraseBankFlow : public ::testing::Test {
protected:
    PhraseBankFlow()
    {
        own.write(file, "Цель\r\nвторой\r\n");
        shared.write(file, "Общая цель\r\n");
    }

    const PhraseFolder own;
    const PhraseFolder shared;
    ScriptedQuestions questions;
};

TEST_F(PhraseBankFlow, AnAddedPhraseIsTheFilesLastLineBeforeTheSharedOnes)
{
    const std::optional<PhraseFileChange> added =
        addToPhrases(own.path(), {shared.path()}, file, QStringLiteral("Новая цель"), {}, questions);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->path, own.file(file));
    EXPECT_EQ(added->phrases, (QStringList{QStringLiteral("Цель"), QStringLiteral("второй"), QStringLiteral("Новая цель"),
                                           QStringLiteral("Общая цель")}));
    EXPECT_TRUE(questions.messages.empty());
}

// A file kept in Windows-1251 without the phrase's letters is converted only when the teacher agrees.
TEST_F(PhraseBankFlow, AFileInItsCodePageBecomesUtf8OnlyWhenTheTeacherAgrees)
{
    const struct {
        const char* what;
        Reply reply;
        bool added;
    } cases[] = {{"agreed", Reply::Yes, true}, {"refused", Reply::No, false}};
    for (const auto& example : cases) {
        // Written anew for each case, since agreeing turns the file into UTF-8 and the next case
        // needs Windows-1251 again. That code page has no ✓, so the phrase cannot be added without
        // converting.
        own.write(file, cp1251("Цель\r\n"));
        questions.messages.clear();
        questions.replies = {example.reply};
        const std::optional<PhraseFileChange> added =
            addToPhrases(own.path(), {}, file, QStringLiteral("Цель ✓"), {}, questions);
        EXPECT_EQ(added.has_value(), example.added) << example.what;
        EXPECT_EQ(questions.messages.size(), 1u) << example.what;
        // These three bytes are ✓ in UTF-8: the check is on the file itself, not only on the
        // returned value.
        EXPECT_EQ(readPhraseFile(own.file(file)).value().contains("\xE2\x9C\x93"), example.added) << example.what;
    }
}

TEST_F(PhraseBankFlow, APhraseOnlyASharedFolderHoldsStaysAndTheTeacherIsToldWhere)
{
    EXPECT_FALSE(removeFromPhrases(own.path(), {shared.path()}, file, QStringLiteral("Общая цель"), questions));
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.messages.front().kind, TeacherMessage::Kind::Information);

    const std::optional<PhraseFileChange> removed =
        removeFromPhrases(own.path(), {shared.path()}, file, QStringLiteral("второй"), questions);
    ASSERT_TRUE(removed);
    // «Общая цель» is still listed, so the refused removal above left the shared file as it was.
    EXPECT_EQ(removed->phrases, (QStringList{QStringLiteral("Цель"), QStringLiteral("Общая цель")}));
}

}  // namespace
}  // namespace velunor
