#pragma once

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velunor::testing {

// Starts the program once for each list of arguments, all at the same time, and waits for
// every one: success when each ended with 0 within the time.
inline ::testing::AssertionResult runAtOnce(const QString& program, const std::vector<QStringList>& argumentLists,
                                           int waitMilliseconds = 120'000)
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (const QStringList& arguments : argumentLists) {
        auto& process = running.emplace_back(std::make_unique<QProcess>());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, arguments);
    }
    for (const auto& process : running) {
        if (!process->waitForFinished(waitMilliseconds))
            return ::testing::AssertionFailure() << "a program did not end in time";
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
            return ::testing::AssertionFailure() << "a program failed: " << process->exitCode();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace velunor::testing
