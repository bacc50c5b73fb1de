#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace velunor::testing {

// Runs body in a child process as the unprivileged user "nobody", where permission bits hold
// (they do not stop root, which the tests run as), and gives what body returned. Nothing when
// the tests do not run as root and so cannot change user.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()>& body);

}  // namespace velunor::testing
