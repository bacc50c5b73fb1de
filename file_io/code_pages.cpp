#include "code_pages.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace velunor {
namespace {

// The code point of the UTF-8 sequence that starts at byte (not an ASCII byte), byte moved
// past it; nothing for a sequence that is broken, overlong, a surrogate or beyond U+10FFFF.
inline std::optional<char32_t> nextCodePoint(const unsigned char*& byte, const unsigned char* end)
{
    int length = 0;
    char32_t codePoint = 0;
    if ((*byte & 0xE0) == 0xC0) {
        length = 2;
        codePoint = *byte & 0x1F;
    } else if ((*byte & 0xF0) == 0xE0) {
        length = 3;
        codePoint = *byte & 0x0F;
    } else if ((*byte & 0xF8) == 0xF0) {
        length = 4;
        codePoint = *byte & 0x07;
    } else {
        return std::nullopt;
    }
    if (end - byte < length)
        return std::nullopt;
    for (int index = 1; index < length; ++index) {
        if ((byte[index] & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (byte[index] & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    byte += length;
    return codePoint;
}

// Code page 1251: ASCII, these 64 characters for the bytes 0x80 to 0xBF, then А to я. Written
// out here, for Qt knows the code page only where it has ICU (not on Windows); 0x98, which the
// code page leaves unassigned, stands for itself as in Windows and ICU.
constexpr char16_t codePage1251Upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

const std::array<QChar, 256>& codePage1251()
{
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> characters;
        for (int byte = 0; byte < 256; ++byte)
            characters[byte] = byte < 0x80 ? QChar(byte) : byte < 0xC0 ? QChar(codePage1251Upper[byte - 0x80]) : QChar(0x0410 + byte - 0xC0);
        return characters;
    }();
    return table;
}

}  // namespace

bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = byte + bytes.size();
    bool beyondAscii = false;
    while (byte < end) {
        if (*byte < 0x80) {
            ++byte;
            continue;
        }
        beyondAscii = true;
        if (!nextCodePoint(byte, end))
            return false;
    }
    return beyondAscii;
}

bool decodeUtf8Line(QByteArrayView line, char16_t*& out)
{
    const auto* byte = reinterpret_cast<const unsigned char*>(line.data());
    const auto* const end = byte + line.size();
    while (byte < end) {
        if (*byte < 0x80) {
            if (*byte != '\r')
                *out++ = *byte;
            ++byte;
            continue;
        }
        // Two bytes, as every Cyrillic letter is, taken without the general steps.
        if (*byte >= 0xC2 && *byte < 0xE0 && end - byte >= 2 && (byte[1] & 0xC0) == 0x80) {
            *out++ = char16_t(((*byte & 0x1F) << 6) | (byte[1] & 0x3F));
            byte += 2;
            continue;
        }
        const std::optional<char32_t> codePoint = nextCodePoint(byte, end);
        if (!codePoint)
            return false;
        if (QChar::requiresSurrogates(*codePoint)) {
            *out++ = QChar::highSurrogate(*codePoint);
            *out++ = QChar::lowSurrogate(*codePoint);
        } else {
            *out++ = char16_t(*codePoint);
        }
    }
    return true;
}

void decodeCodePage1251(QByteArrayView bytes, char16_t*& out)
{
    const std::array<QChar, 256>& table = codePage1251();
    for (const char byte : bytes) {
        if (byte != '\r')
            *out++ = table[static_cast<unsigned char>(byte)].unicode();
    }
}

QString decodeCodePage1251(QByteArrayView bytes)
{
    QString text(bytes.size() - (bytes.endsWith('\r') ? 1 : 0), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    decodeCodePage1251(bytes, out);
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

std::optional<QByteArray> encodeCodePage1251(QStringView text)
{
    static const QHash<QChar, char> bytesOfCharacters = [] {
        QHash<QChar, char> bytes;
        const std::array<QChar, 256>& table = codePage1251();
        for (int byte = 0; byte < 256; ++byte)
            bytes.insert(table[byte], char(byte));
        return bytes;
    }();
    QByteArray encoded(text.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index) {
        const auto found = bytesOfCharacters.constFind(text[index]);
        if (found == bytesOfCharacters.constEnd())
            return std::nullopt;
        encoded[index] = *found;
    }
    return encoded;
}

}  // namespace velunor
