#include "own_cache.h"
#include "test_application.h"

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
    const velunor::testing::OwnCacheFolder cache;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", VELUNOR_TEST_SCREEN);
    velunor::VelunorApplication application(argc, argv, velunor::testing::messages());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new velunor::testing::ClearMessages);
    return RUN_ALL_TESTS();
}
