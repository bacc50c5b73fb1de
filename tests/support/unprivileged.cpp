#include "unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace velunor::testing {

std::optional<int> runAsNobody(const std::function<int()>& body)
{
    constexpr uid_t nobody = 65534;
    if (::geteuid() != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace velunor::testing
