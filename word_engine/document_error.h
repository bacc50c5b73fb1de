#pragma once

#include <QDir>
#include <QString>

#include <stdexcept>

namespace velunor::word {

// How every part of the engine reports a failure: it throws DocumentError, the message in
// Russian. The engine serves automation calls, and a call can fail towards its caller only by
// raising an automation error; parts that throw let the members turn the message into that
// error in one place, where a flag or an out-parameter would be checked and turned at every call.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit DocumentError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A document that could not be written at path: "Не удалось сохранить документ «path»: cause".
[[noreturn]] inline void throwUnsaved(const QString& path, const QString& cause)
{
    throw DocumentError(QStringLiteral("Не удалось сохранить документ «%1»: %2").arg(QDir::toNativeSeparators(path), cause));
}

}  // namespace velunor::word
