/*
 * Forks a child that gives up root, runs body and sends the result back through a pipe.
 */
#include "unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace velunor::testing {

std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& body)
{
    constexpr uid_t nobody = 65534;
    int channel[2];
    if (::geteuid() != 0 || ::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group goes first: after setuid the process may no longer change it.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(1);
        const QByteArray result = body();
        const bool written = ::write(channel[1], result.constData(), result.size()) == result.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    // Reading to the end comes before waitpid, since a result larger than the pipe holds would
    // block the child for ever.
    QByteArray result;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, count);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArrayLiteral("(the unprivileged run failed)");
    return result;
}

}  // namespace velunor::testing
