#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace velunor::testing {

#ifdef _WIN32

// Holds the file open as another program (Word, an editor) may, sharing it with no one: while
// this lives nobody can open, replace or delete it. Permission bits stop no one on Windows;
// this is the way a file is out of a teacher's reach there.
class FileHeldOpen {
public:
    explicit FileHeldOpen(const QString& path);
    ~FileHeldOpen();
    FileHeldOpen(const FileHeldOpen&) = delete;
    FileHeldOpen& operator=(const FileHeldOpen&) = delete;
    bool held() const;

private:
    void* handle;
};

#else

// Runs body in a child process as the unprivileged user "nobody", where permission bits hold
// (they do not stop root, which the tests run as), and gives what body returned. Nothing when
// the tests do not run as root and so cannot change user.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& body);

#endif

}  // namespace velunor::testing

#ifndef _WIN32
// Ends the running test as skipped where it needs root and the tests run as another user. As
// root, which scripts/test and CI run as, a case that still cannot run fails instead: nothing
// may pass there without being checked.
#define VELUNOR_SKIP_WITHOUT_ROOT(what)                                                    \
    do {                                                                                   \
        if (::geteuid() == 0)                                                              \
            FAIL() << (what) << ": could not run, although the tests run as root";         \
        GTEST_SKIP() << (what) << ": needs root";                                          \
    } while (false)
#endif
