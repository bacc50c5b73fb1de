#pragma once

#include "teacher_error.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velunor {

// An error raised by a server, or by the layer for a member the object lacks. What the engine
// raises for the teacher keeps its caption and kind across the seam.
class AutomationError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// No server is registered under the name, or the registered one did not start: the command that
// needed Word is cancelled, and the teacher told so.
class ServerStartFailure : public TeacherError {
public:
    ServerStartFailure();
};

class Dispatch;
class Variant;
struct NamedArgument;
using Arguments = std::vector<Variant>;
using NamedArguments = std::vector<NamedArgument>;

// A late-bound reference to a server object, shared by its holders and released when the
// last of them goes. Every call looks its member up by name, then makes it.
class AutomationObject {
public:
    AutomationObject() = default;
    explicit AutomationObject(std::shared_ptr<Dispatch> server);

    // A read: a property get, or a method called without arguments.
    Variant get(QStringView member) const;
    void set(QStringView member, const Variant& value) const;
    Variant call(QStringView member, const Arguments& arguments, const NamedArguments& named) const;
    // Declared apart from the full form: their defaults would need Variant complete here.
    Variant call(QStringView member) const;
    Variant call(QStringView member, const Arguments& arguments) const;

    // The server object itself, for a server that takes its own objects as arguments.
    const std::shared_ptr<Dispatch>& dispatch() const { return server; }

private:
    int memberId(QStringView member) const;

    std::shared_ptr<Dispatch> server;
};

// Empty, a Boolean, a 32-bit integer, a text or an automation object.
class Variant {
public:
    Variant() = default;
    Variant(bool value) : value(value) {}
    Variant(std::int32_t value) : value(value) {}
    Variant(QString value) : value(std::move(value)) {}
    Variant(const char16_t* value) : value(QString::fromUtf16(value)) {}
    Variant(AutomationObject value) : value(std::move(value)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
    template <class T>
    bool holds() const
    {
        return std::holds_alternative<T>(value);
    }

    // Each of these raises an automation error ("Type mismatch") for a value of another kind.
    bool toBool() const;
    std::int32_t toInt() const;
    QString toText() const;
    AutomationObject toObject() const;

private:
    template <class T>
    const T& as() const;

    std::variant<std::monostate, bool, std::int32_t, QString, AutomationObject> value;
};

struct NamedArgument {
    QString name;
    Variant value;
};

inline Variant AutomationObject::call(QStringView member) const
{
    return call(member, {}, {});
}

inline Variant AutomationObject::call(QStringView member, const Arguments& arguments) const
{
    return call(member, arguments, {});
}

enum class CallKind { Read, Write, Method };

// The server side of an automation object: names to identifiers, then calls by identifier.
class Dispatch {
public:
    virtual ~Dispatch() = default;
    virtual std::optional<int> idOfName(QStringView member) const = 0;
    virtual Variant invoke(int memberId, CallKind kind, const Arguments& arguments, const NamedArguments& named) = 0;
};

// Starts a server; a start that fails gives no object.
using ServerFactory = std::function<std::shared_ptr<Dispatch>()>;

// Keeps a server registered under its programmatic name for the holder's lifetime; the
// registration it replaced comes back afterwards.
class [[nodiscard]] ScopedServerRegistration {
public:
    ScopedServerRegistration(QString programmaticName, ServerFactory factory);
    ~ScopedServerRegistration();
    ScopedServerRegistration(const ScopedServerRegistration&) = delete;
    ScopedServerRegistration& operator=(const ScopedServerRegistration&) = delete;

private:
    QString programmaticName;
    ServerFactory replaced;
};

// The application object of the server registered under the name; throws ServerStartFailure.
AutomationObject startServer(QStringView programmaticName);

}  // namespace velunor
