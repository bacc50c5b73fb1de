#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

namespace velunor::testing {

// Runs body in a child process as the unprivileged user "nobody", where permission bits hold
// (they do not stop root, which the tests run as), and gives what body returned. Nothing when
// the tests do not run as root and so cannot change user.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& body);

}  // namespace velunor::testing

// Ends the running test as skipped where it needs root and the tests run as another user. As
// root, which scripts/test and CI run as, a case that still cannot run fails instead: nothing
// may pass there without being checked.
#define VELUNOR_SKIP_WITHOUT_ROOT(what)                                                    \
    do {                                                                                   \
        if (::geteuid() == 0)                                                              \
            FAIL() << (what) << ": could not run, although the tests run as root";         \
        GTEST_SKIP() << (what) << ": needs root";                                          \
    } while (false)
