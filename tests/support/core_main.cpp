#include "own_cache.h"
#include "test_program_end.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The tests of a library without widgets run in an application without a screen.
int main(int argc, char* argv[])
{
    int result = 0;
    {
        const velunor::testing::OwnCacheFolder cache;
        QCoreApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return velunor::testing::endOfTestProgram(result);
}
