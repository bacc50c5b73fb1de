#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace velunor {

// What the teacher must be told when a command cannot be done: what failed and why, naming the
// file where there is one. Thrown where the failure is found and shown by the program's one error
// boundary, under its caption where it has one (else the program's name). A warning says what
// did not happen while the command itself stands done; a notice, why nothing was done at all
// when that is no fault (a phrase already in its list).
class TeacherError : public std::runtime_error {
public:
    enum class Kind { Error, Warning, Notice };

    explicit TeacherError(const QString& message, QString caption = {}, Kind kind = Kind::Error)
        : std::runtime_error(message.toStdString()), heading(std::move(caption)), severity(kind)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    QString caption() const { return heading; }
    Kind kind() const { return severity; }

private:
    QString heading;
    Kind severity;
};

}  // namespace velunor
