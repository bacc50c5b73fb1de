#pragma once

// The test-only COM servers that record calls: their names, and how they write a call down.

#include <windows.h>

#include <string>
#include <string_view>

namespace velunor::testing {

inline constexpr std::u16string_view inProcessRecordingServer = u"Velunor.RecordingServer";
inline constexpr CLSID inProcessRecordingServerClass = {
    0x6e1a3c52, 0x8f0b, 0x4c1d, {0x9a, 0x57, 0x2b, 0x4e, 0x7d, 0x90, 0xc3, 0xa1}};
inline constexpr std::u16string_view localRecordingServer = u"Velunor.RecordingServer.Local";
inline constexpr CLSID localRecordingServerClass = {
    0x6e1a3c53, 0x8f0b, 0x4c1d, {0x9a, 0x57, 0x2b, 0x4e, 0x7d, 0x90, 0xc3, 0xa1}};
// The code its Fail member gives with its late description (Word's 4198, "command failed").
inline constexpr HRESULT recordingServerFailure = HRESULT(0x800A1066);

// The tests' texts are UTF-16 like Windows' own; only the character type differs.
inline std::wstring wide(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

// A text as the server records it: in quotes, with "\\", "\r", "\n" and "\0" for a backslash,
// CR, LF and NUL, so that a recorded call stays on one line.
inline std::wstring recordedText(std::wstring_view text)
{
    std::wstring result = L"\"";
    for (const wchar_t character : text) {
        switch (character) {
        case L'\\': result += L"\\\\"; break;
        case L'\r': result += L"\\r"; break;
        case L'\n': result += L"\\n"; break;
        case L'\0': result += L"\\0"; break;
        default: result += character;
        }
    }
    return result + L'"';
}

}  // namespace velunor::testing
