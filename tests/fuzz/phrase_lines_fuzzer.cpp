// Any bytes as a phrase file: the items keep the line rules and give back the file's text.
#include "fuzz_check.h"
#include "phrase_lists.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>

namespace {

constexpr char ctrlZ = 26;

using velunor::testing::check;

// The whole text up to the first Ctrl-Z, less its carriage returns and a final line end,
// decoded in one piece. The encoding is decided on the file's bytes as they stand; a lone CR
// at the very end still makes an empty last line.
QString decodedText(QByteArray bytes)
{
    if (const qsizetype end = bytes.indexOf(ctrlZ); end >= 0)
        bytes.truncate(end);
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    if (byteOrderMark)
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    [[maybe_unused]] const QString validity = utf8.decode(bytes);
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char byte) { return byte & 0x80; });
    const bool isUtf8 = byteOrderMark || (beyondAscii && !utf8.hasError());

    if (bytes.endsWith('\n'))
        bytes.chop(1);
    bytes.removeIf([](char byte) { return byte == '\r'; });
    return isUtf8 ? utf8.decode(bytes) : QStringDecoder("windows-1251").decode(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList items = velunor::phraseLines(bytes);
    for (const QString& item : items)
        check(!item.contains(u'\n') && !item.contains(u'\r'), "an item holds a line end");

    check(items.join(u'\n') == decodedText(bytes), "the items joined are not the text up to Ctrl-Z");
    return 0;
}
