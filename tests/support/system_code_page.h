#pragma once

#include <QByteArray>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace velunor::testing {

// Code page 1251 as the system converts it, to check the program's own table against: Qt's
// (through ICU) on Linux, Windows' own where Qt is built without ICU.
#ifdef _WIN32
inline constexpr UINT codePage1251 = 1251;

inline QByteArray encodedInCodePage1251(const QString& text)
{
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    QByteArray bytes(WideCharToMultiByte(codePage1251, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr),
                     Qt::Uninitialized);
    WideCharToMultiByte(codePage1251, 0, wide, int(text.size()), bytes.data(), int(bytes.size()), nullptr, nullptr);
    return bytes;
}

inline QString decodedFromCodePage1251(const QByteArray& bytes)
{
    QString text(MultiByteToWideChar(codePage1251, 0, bytes.constData(), int(bytes.size()), nullptr, 0), Qt::Uninitialized);
    MultiByteToWideChar(codePage1251, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()),
                        int(text.size()));
    return text;
}
#else
inline QByteArray encodedInCodePage1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}

inline QString decodedFromCodePage1251(const QByteArray& bytes)
{
    return QStringDecoder("windows-1251").decode(bytes);
}
#endif

}  // namespace velunor::testing
