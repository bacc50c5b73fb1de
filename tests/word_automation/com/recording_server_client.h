#pragma once

// The tests' side of the recording servers.

#include "com_bridge.h"
#include "recording_com_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor::testing {

// The tests that record run against both servers: the one in the test's own process, and the
// one COM starts in a process of its own and calls across, as it does Word.
class RecordingServerTest : public ::testing::TestWithParam<std::u16string_view> {
protected:
    // Started first and kept to the end, so that a local server stays the same process.
    const com::Object monitor = com::Object::start(GetParam());

    // The calls recorded since the last time asked, a line each.
    std::vector<std::wstring> takeRecordedCalls() const
    {
        const std::u16string text = std::get<std::u16string>(monitor.invoke(u"TakeRecordedCalls", {}));
        std::vector<std::wstring> lines;
        for (std::size_t start = 0, end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
            lines.emplace_back(text.begin() + std::ptrdiff_t(start), text.begin() + std::ptrdiff_t(end));
        return lines;
    }

    // The server's objects with a reference left, besides the monitor.
    int otherLiveObjects() const { return std::get<std::int32_t>(monitor.invoke(u"LiveObjects", {})) - 1; }
};

inline std::string recordingServerTestName(const ::testing::TestParamInfo<std::u16string_view>& server)
{
    return server.param == localRecordingServer ? "LocalServer" : "InProcess";
}

#define VELUNOR_WITH_RECORDING_SERVERS(suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(RecordingServers, suite,                                                                  \
                             ::testing::Values(velunor::testing::inProcessRecordingServer,                             \
                                               velunor::testing::localRecordingServer),                                \
                             velunor::testing::recordingServerTestName)

}  // namespace velunor::testing
