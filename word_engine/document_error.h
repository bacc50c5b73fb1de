#pragma once

#include "teacher_error.h"

#include <QDir>
#include <QString>

#include <stdexcept>

namespace velunor::word {

// How every part of the engine reports a failure: it throws DocumentError, the message in
// Russian. The engine serves automation calls, and a call can fail towards its caller only by
// raising an automation error; parts that throw let the members turn the message into that
// error in one place, where a flag or an out-parameter would be checked and turned at every call.
class DocumentError : public TeacherError {
public:
    explicit DocumentError(const std::string& message) : TeacherError(QString::fromStdString(message)) {}
    explicit DocumentError(const QString& message) : TeacherError(message) {}
};

// A document that could not be written at path: "Не удалось сохранить документ «path»: cause".
inline constexpr QStringView documentNotSaved = u"Не удалось сохранить документ «%1»: %2";
[[noreturn]] inline void throwUnsaved(const QString& path, const QString& cause)
{
    throw DocumentError(documentNotSaved.toString().arg(QDir::toNativeSeparators(path), cause));
}

}  // namespace velunor::word
