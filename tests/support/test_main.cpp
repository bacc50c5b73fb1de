/*
 * Runs the tests inside one application whose message boxes land in a shared sink. A listener
 * resets the sink as a test starts, the answers included. The application is gone before the
 * program's end is called.
 */
#include "own_cache.h"
#include "test_application.h"
#include "test_program_end.h"

#include <gtest/gtest.h>

namespace velunor::testing {
namespace {

RecordingMessageSink sink;

class ClearMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { sink = {}; }
};

}  // namespace

RecordingMessageSink& messages()
{
    return sink;
}

}  // namespace velunor::testing

int main(int argc, char* argv[])
{
    int result = 0;
    {
        // Made before the application and so destroyed after it.
        const velunor::testing::OwnCacheFolder cache;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", VELUNOR_TEST_SCREEN);
        velunor::VelunorApplication application(argc, argv, velunor::testing::messages());
        ::testing::InitGoogleTest(&argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new velunor::testing::ClearMessages);
        result = RUN_ALL_TESTS();
    }
    return velunor::testing::endOfTestProgram(result);
}
