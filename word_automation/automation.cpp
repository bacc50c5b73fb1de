/*
 * Maps programmatic names to factories and turns by-name member access into calls by identifier.
 * startServer runs the factory it finds and wraps the result in an AutomationObject, whose get,
 * set and call resolve the name through memberId before they invoke the server. The table of
 * factories is one for the whole process.
 */
#include "automation.h"

#include <map>

namespace velunor {
namespace {

std::map<QString, ServerFactory>& registeredServers()
{
    static std::map<QString, ServerFactory> servers;
    return servers;
}

}  // namespace

ServerStartFailure::ServerStartFailure()
    : TeacherError(QStringLiteral("Не удалось запустить MS Word. Действие отменено."), QStringLiteral("Внимание!"))
{
}

AutomationObject::AutomationObject(std::shared_ptr<Dispatch> server) : server(std::move(server))
{
}

int AutomationObject::memberId(QStringView member) const
{
    // An object without a server fails like an unknown name, with the error below.
    const std::optional<int> id = server ? server->idOfName(member) : std::nullopt;
    if (!id)
        throw AutomationError(QStringLiteral("Method '%1' not supported by automation object").arg(member));
    return *id;
}

Variant AutomationObject::get(QStringView member) const
{
    return server->invoke(memberId(member), CallKind::Read, {}, {});
}

void AutomationObject::set(QStringView member, const Variant& value) const
{
    server->invoke(memberId(member), CallKind::Write, {value}, {});
}

Variant AutomationObject::call(QStringView member, const Arguments& arguments, const NamedArguments& named) const
{
    return server->invoke(memberId(member), CallKind::Method, arguments, named);
}

template <class T>
const T& Variant::as() const
{
    // Kinds are not converted: the integer 1 fails toBool, and an empty Variant fails all four
    // conversions.
    if (const T* held = std::get_if<T>(&value))
        return *held;
    throw AutomationError(QStringLiteral("Type mismatch"));
}

bool Variant::toBool() const
{
    return as<bool>();
}

std::int32_t Variant::toInt() const
{
    return as<std::int32_t>();
}

QString Variant::toText() const
{
    return as<QString>();
}

AutomationObject Variant::toObject() const
{
    return as<AutomationObject>();
}

ScopedServerRegistration::ScopedServerRegistration(QString programmaticName, ServerFactory factory)
    : programmaticName(std::move(programmaticName))
{
    ServerFactory& slot = registeredServers()[this->programmaticName];
    // A new name gets an empty slot, so replaced stays empty and the destructor erases the entry.
    // Nested registrations of one name must end in reverse order to restore the right factory.
    replaced = std::exchange(slot, std::move(factory));
}

ScopedServerRegistration::~ScopedServerRegistration()
{
    if (replaced)
        registeredServers()[programmaticName] = std::move(replaced);
    else
        registeredServers().erase(programmaticName);
}

AutomationObject startServer(QStringView programmaticName)
{
    const auto& servers = registeredServers();
    const auto registered = servers.find(programmaticName.toString());
    // A factory that returns null ends in the same failure as an unregistered name.
    std::shared_ptr<Dispatch> application = registered == servers.end() ? nullptr : registered->second();
    if (!application)
        throw ServerStartFailure();
    return AutomationObject(std::move(application));
}

}  // namespace velunor
