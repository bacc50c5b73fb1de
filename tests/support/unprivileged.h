#pragma once

#include <functional>
#include <optional>

namespace velunor::testing {

// Runs body in a child process as the unprivileged user "nobody", where permission bits hold
// (they do not stop root, which the tests run as). Gives body's exit code, or nothing when
// the tests do not run as root and so cannot change user.
std::optional<int> runAsNobody(const std::function<int()>& body);

}  // namespace velunor::testing
