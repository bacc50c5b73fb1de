#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace velunor {

// The two encodings phrase files and plans saved as text come in: UTF-8 (with or without its
// mark) and Windows code page 1251, in which the program's first phrase files were written and
// Excel on a Russian Windows saves CSV. Our own table: Qt without ICU, as on Windows, has no
// decoder for it.

inline constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");

// Whether bytes are valid UTF-8 with characters beyond ASCII (plain ASCII reads the same in
// either encoding), read in one pass that stops at the first broken sequence (a code page 1251
// file usually has one in its first word).
bool isUtf8BeyondAscii(QByteArrayView bytes);

// A line's characters as UTF-8, CRs left out, written from out on, which is moved past them;
// false at the first broken sequence. A line of n bytes gives at most n characters.
bool decodeUtf8Line(QByteArrayView line, char16_t*& out);

// The characters of code page 1251 bytes, CRs left out, written from out on, which is moved
// past them.
void decodeCodePage1251(QByteArrayView bytes, char16_t*& out);
QString decodeCodePage1251(QByteArrayView bytes);

// The bytes of a text in code page 1251, or nothing when the code page cannot hold it.
std::optional<QByteArray> encodeCodePage1251(QStringView text);

}  // namespace velunor
