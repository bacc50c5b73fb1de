#pragma once

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velunor::testing {

// The test program's end with its result, once its application is gone. On Windows the process
// is ended at once, without the DLLs' detach: there (under Wine 8) MinGW's libstdc++-6.dll
// deadlocks in its detach in about half the runs of a window test program, which then never
// ends and holds ctest until the timeout.
inline int endOfTestProgram(int result)
{
#ifdef _WIN32
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(result));
#endif
    return result;
}

}  // namespace velunor::testing
