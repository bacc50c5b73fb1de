#pragma once

// The test-only COM server that records calls: its names, and how a test in the same process
// reads what it recorded.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace velunor::testing {

inline constexpr std::u16string_view recordingServerName = u"Velunor.RecordingServer";
inline constexpr CLSID recordingServerClass = {0x6e1a3c52, 0x8f0b, 0x4c1d, {0x9a, 0x57, 0x2b, 0x4e, 0x7d, 0x90, 0xc3, 0xa1}};
inline constexpr wchar_t recordingServerModule[] = L"velunor_recording_server.dll";
// The code its Fail member gives with its late description (Word's 4198, "command failed").
inline constexpr HRESULT recordingServerFailure = HRESULT(0x800A1066);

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

// The calls recorded since the last time asked, a line each; the server must be loaded.
inline std::vector<std::wstring> takeRecordedCalls()
{
    using Take = BSTR (*)();
    const auto take = reinterpret_cast<Take>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(recordingServerModule), "TakeRecordedCalls")));
    const BSTR calls = take();
    const std::wstring text(calls, SysStringLen(calls));
    SysFreeString(calls);
    std::vector<std::wstring> lines;
    for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// How many of the server's objects are alive: 0 once every reference to them is released.
inline long liveRecordingObjects()
{
    using Count = long (*)();
    const auto count = reinterpret_cast<Count>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(recordingServerModule), "LiveObjects")));
    return count();
}

}  // namespace velunor::testing
