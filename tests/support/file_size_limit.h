#pragma once

// Windows limits no file's size: there the tests fail a write by other means.
#ifndef _WIN32

#include <csignal>
#include <sys/resource.h>

namespace velunor::testing {

// Files may grow to at most the given size while this lives, as on a disk that fills up: a
// write past it fails (EFBIG) instead of ending the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    void (*previousHandler)(int);
    rlimit saved{};
};

}  // namespace velunor::testing

#endif
