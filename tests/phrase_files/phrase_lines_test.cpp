/*
 * Checks how phraseLines turns a file's bytes into list items: where a line ends, where the text
 * stops and which encoding is taken. Both tests pass bytes in directly and compare the whole list,
 * so an item lost, added or moved fails them.
 */
#include "phrase_folder.h"
#include "phrase_lists.h"
#include "test_printing.h"


#include <gtest/gtest.h>


namespace velunor {
namespace {

struct LinesCase {
    const char* what;
    QByteArray bytes;
    QStringList items;
};

using testing::cp1251;

TEST(PhraseLines, LineRulesAndDecoding)
{
    const QString longLine(10'000, u'ж');
    // Lines are split before they are decoded. In "a\xD0\n\x90b" the bytes D0 and 90 would form
    // one letter if joined, but the line end parts them, so each becomes its own U+FFFD and the
    // break survives. Only LF ends a line; a CR is dropped wherever it stands.
    const LinesCase cases[] = {
        {"CR LF", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"LF", "a\n\nb\n", {"a", "", "b"}},
        {"mixed", "a\r\n\nb\n", {"a", "", "b"}},
        {"lone CR is dropped", "a\rb\rc\r", {"abc"}},
        {"a lone CR still makes a line", "\r", {""}},
        {"Ctrl-Z first", "\x1a" "a\n", {}},
        {"Ctrl-Z at a line start", "a\n\x1a" "b\n", {"a"}},
        {"Ctrl-Z inside a line", "a\nb\x1a" "c\nd\n", {"a", "b"}},
        {"empty file", "", {}},
        {"no line end at the end", "a\nb", {"a", "b"}},
        {"one trailing line end", "a\n", {"a"}},
        {"two trailing line ends", "a\n\n", {"a", ""}},
        {"spaces and tabs kept", "  a  \n\tb\t\n", {"  a  ", "\tb\t"}},
        {"duplicates kept in order", "x\ny\nx\n", {"x", "y", "x"}},
        {"code page 1251", cp1251("Математика\r\nДомашнее задание\r\n"), {"Математика", "Домашнее задание"}},
        {"UTF-8", "Математика\nРусский язык\n", {"Математика", "Русский язык"}},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBFТема\r\n", {"Тема"}},
        {"ASCII", "Physics\n", {"Physics"}},
        {"1251 not taken for UTF-8", cp1251("Предметные: знать правило\n"), {"Предметные: знать правило"}},
        {"a long line", longLine.toUtf8() + "\n", {longLine}},
        {"a broken UTF-8 sequence stays in its own line", "\xEF\xBB\xBF" "a\xD0\n\x90" "b\n", {"a\uFFFD", "\uFFFDb"}},
        {"the mark's bytes at a later line's start stay", "\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b\n", {"a", QChar(0xFEFF) + QStringLiteral("b")}},
        {"a broken sequence across a CR LF", "\xEF\xBB\xBF" "\xD0\r\n\x90\r\n", {"\uFFFD", "\uFFFD"}},
    };
    for (const LinesCase& test : cases)
        EXPECT_EQ(phraseLines(test.bytes), test.items) << test.what;
}

TEST(PhraseLines, EveryCodePage1251ByteDecodesAsQtDecodesIt)
{
    QByteArray everyByte;
    // The counter is an int because a one-byte type could never reach 256 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        // LF, CR and Ctrl-Z shape the lines instead of decoding to a character, so they are left
        // out and the other 253 bytes form a single line.
        if (byte != '\n' && byte != '\r' && byte != 26)
            everyByte.append(char(byte));
    }
    everyByte.append('\xC0');  // not valid UTF-8 at the end, so the file is taken as 1251
    EXPECT_EQ(phraseLines(everyByte), QStringList({testing::decodedFromCodePage1251(everyByte)}));
}

}  // namespace
}  // namespace velunor
