/*
 * Puts a file out of the tests' reach: on Windows by holding it open unshared, elsewhere by
 * running code as a user whom permission bits stop. There a forked child sends its bytes back
 * through a pipe, and its exit status tells a full result from a failed run.
 */
#include "unprivileged.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace velunor::testing {

#ifdef _WIN32

FileHeldOpen::FileHeldOpen(const QString& path)
    : handle(CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

FileHeldOpen::~FileHeldOpen()
{
    if (held())
        CloseHandle(handle);
}

bool FileHeldOpen::held() const
{
    return handle != INVALID_HANDLE_VALUE;
}

#else

std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& body)
{
    constexpr uid_t nobody = 65534;
    int channel[2];
    if (::geteuid() != 0 || ::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group goes first: setgid needs the root rights that setuid gives up.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(1);
        const QByteArray result = body();
        const bool written = ::write(channel[1], result.constData(), result.size()) == result.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray result;
    char buffer[4096];
    // Read to the end before waiting: a child whose result overfills the pipe would otherwise
    // block and never exit.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, count);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArrayLiteral("(the unprivileged run failed)");
    return result;
}

#endif

}  // namespace velunor::testing
