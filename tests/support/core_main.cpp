#include "own_cache.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The tests of a library without widgets run in an application without a screen.
int main(int argc, char* argv[])
{
    const velunor::testing::OwnCacheFolder cache;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
