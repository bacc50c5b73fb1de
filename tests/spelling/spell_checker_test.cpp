/*
 * Checks which words the spell checker accepts, how text is cut into words, what is marked and
 * suggested, and how marks are kept up to date after an edit. The fixture's tests share one
 * checker loaded from the installed dictionaries, and each starts with no extra known words. Words
 * are handled as spans, a start and a length within the text, so the tests cut them out again to
 * compare them.
 */
#include "spell_checker.h"
#include "test_printing.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

class Spelling : public ::testing::Test {
protected:
    // load() returns an owning pointer, which is released here into the static one;
    // TearDownTestSuite deletes it after the last test. Where the dictionary is missing the
    // pointer is null, and deleting null does nothing.
    static void SetUpTestSuite() { checker = SpellChecker::load().release(); }
    static void TearDownTestSuite() { delete checker; }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null
        // checker.
        ASSERT_NE(checker, nullptr) << "the Russian dictionary (hunspell-ru) is installed by scripts/setup";
        // Known words stay in the shared checker, so those of an earlier test are cleared;
        // otherwise the outcome would depend on the order of the tests.
        checker->setKnownWords({});
    }

    static SpellChecker* checker;
};

SpellChecker* Spelling::checker = nullptr;

TEST_F(Spelling, WordsAreJudgedAsATeacherExpects)
{
    // Known words are taken from running text. They hold whatever the case, as "квадратура-круга"
    // shows, but a slip such as "метопредметные" is still found.
    checker->setKnownWords(
        SpellChecker::wordsOfTexts({QStringLiteral("метапредметные результаты, УУД"), QStringLiteral("Квадратура-круга")}));
    const std::pair<const char*, bool> words[] = {
        {"урок", true},
        {"Урок", true},            // capitalised at a sentence's start
        {"обучающихся", true},
        {"урк", false},
        {"обучаюшихся", false},
        {"ёлка", true},
        {"елка", true},            // ё written as е
        {"ещё", true},
        {"еще", true},
        {"по-русски", true},
        {"из-за", true},
        {"по-руски", false},
        {"lesson", true},          // English where its dictionary is installed
        {"leson", false},
        {"ФГОС", true},            // abbreviations in capitals
        {"МБОУ", true},
        {"метапредметные", true},  // from the phrase files
        {"Метапредметные", true},
        {"квадратура-круга", true},
        {"метопредметные", false},
    };
    for (const auto& [word, correct] : words)
        EXPECT_EQ(checker->isCorrect(QString::fromUtf8(word)), correct) << word;
}

// The words of school method are known with the dictionary, in their forms, with no phrase file
// or word list of the teacher's; a slip in one of them is still found.
TEST_F(Spelling, TheSchoolsWordsAreKnownInTheirForms)
{
    const std::pair<const char*, bool> words[] = {
        {"метапредметные", true},
        {"Метапредметных", true},
        {"смыслообразование", true},
        {"смыслообразования", true},
        {"оценивание", true},
        {"оцениванием", true},
        {"взаимооценкой", true},
        {"физкультминутки", true},
        {"знаково-символические", true},
        {"жи-ши", true},
        {"смыслобразование", false},
        {"метапредметнные", false},
        {"оценивнание", false},
    };
    for (const auto& [word, correct] : words)
        EXPECT_EQ(checker->isCorrect(QString::fromUtf8(word)), correct) << word;
}

TEST_F(Spelling, NumbersAddressesAndSingleLettersAreNeverWords)
{
    // Skipped are single letters, anything joined to a digit such as "5А" or "3б", and the mail
    // and web addresses as a whole, so that none of their pieces is marked.
    const QString text = QStringLiteral("в 5А классе 12 учеников, стр. 45, задача №3б, "
                                         "почта uchitel@school.ru, сайт https://resh.edu.ru/urok и www.ypok.ru; я");
    QStringList words;
    for (const WordSpan& word : wordsOf(text))
        words.append(text.sliced(word.start, word.length));
    EXPECT_EQ(words, (QStringList{QStringLiteral("классе"), QStringLiteral("учеников"), QStringLiteral("стр"),
                                  QStringLiteral("задача"), QStringLiteral("почта"), QStringLiteral("сайт")}));
}

TEST_F(Spelling, OnlyTheMisspeltWordsOfAPartAreMarked)
{
    const QString text = QStringLiteral("Учащиеся выполняют заданя в тетрдях, обсуждают");
    // Without a range the whole text is checked, and the marks come in the order of the text.
    std::vector<WordSpan> marked = checker->misspelt(text);
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(text.sliced(marked[0].start, marked[0].length), u"заданя");
    EXPECT_EQ(text.sliced(marked[1].start, marked[1].length), u"тетрдях");
    // "тетрдях" covers positions 28 to 34, so the part starts in the middle of it. The mark still
    // spans the whole word, and "заданя", which ends at 24, is left out.
    marked = checker->misspelt(text, 30, 31);
    ASSERT_EQ(marked.size(), 1u) << "the word that reaches into the part, whole";
    EXPECT_EQ(text.sliced(marked[0].start, marked[0].length), u"тетрдях");
}

TEST_F(Spelling, SuggestionsPutTheLikelyWordFirst)
{
    const QStringList suggested = checker->suggestions(QStringLiteral("заданя"));
    ASSERT_FALSE(suggested.isEmpty());
    // At most five are offered, and the right word has to be among them.
    EXPECT_LE(suggested.size(), 5);
    EXPECT_TRUE(suggested.contains(QStringLiteral("задания"))) << suggested.join(u',').toStdString();
}

// After any edit, the marks kept and those checked again are the marks of the whole text, but for
// the misspelt word being typed at the caret.
TEST_F(Spelling, AChangeIsMarkedAsTheWholeTextWouldBe)
{
    struct Case {
        const char* before;
        const char* after;
        qsizetype typingAt;  // -1: no typing
        const char* atCaret;
    };
    // The fifth and sixth cases have the same text: "ошибк" covers 19 to 23, so a caret at 24
    // stands right behind it and holds its mark back, while without typing it is marked like the
    // rest. The others change a word, put text before a mark so that it has to move, or empty the
    // text.
    const Case cases[] = {
        {"урк начало и канец", "урк начало, и канец", -1, ""},
        {"урк начало и канец", "урк нчало и канец", -1, ""},
        {"урк начало и канец", "урок начало и канец", -1, ""},
        {"урк начало и канец", "новое урк начало и канец", -1, ""},
        {"урк начало и канец", "урк начало и канец ошибк", 24, "ошибк"},
        {"урк начало и канец", "урк начало и канец ошибк", -1, ""},
        {"урк начало и канец", "", -1, ""},
        {"", "канец", 5, "канец"},
    };
    for (const Case& test : cases) {
        const QString before = QString::fromUtf8(test.before);
        const QString after = QString::fromUtf8(test.after);
        const std::optional<qsizetype> typingAt = test.typingAt < 0 ? std::nullopt : std::optional(test.typingAt);
        const TextMarks marks = marksAfterChange(*checker, before, checker->misspelt(before), after, typingAt);
        // The reference is a full check of the new text. A word reported at the caret is taken out
        // of it first, because marksAfterChange keeps that word apart from the marks.
        std::vector<WordSpan> whole = checker->misspelt(after);
        if (marks.atCaret)
            std::erase(whole, *marks.atCaret);
        EXPECT_EQ(marks.marks, whole) << test.before << " → " << test.after;
        EXPECT_EQ(marks.atCaret ? after.mid(marks.atCaret->start, marks.atCaret->length) : QString(),
                  QString::fromUtf8(test.atCaret))
            << test.after;
    }
}

// A plain TEST, since the fixture demands an installed dictionary and this case is about having
// none.
TEST(SpellingDictionaries, WithoutTheRussianDictionaryThereIsNoChecker)
{
    // The folder given does not exist, and the result is a null pointer, not an exception or a
    // checker that accepts everything.
    EXPECT_EQ(SpellChecker::load({QStringLiteral("/нет/такой/папки")}), nullptr);
}

}  // namespace
}  // namespace velunor
