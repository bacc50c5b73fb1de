/*
 * Answers lookups and calls from a table of handlers. A member's id is its index in the table, and
 * invoke uses it to pick the handler that suits the call kind. Members are only appended, so an id
 * once given stays valid.
 */
#include "member_dispatch.h"

namespace velunor {
namespace {

AutomationError memberNotFound(const QString& name)
{
    return AutomationError(QStringLiteral("Member '%1' cannot be used this way").arg(name));
}

}  // namespace

// Of members with the same name, the one added first is found.
std::optional<int> MemberDispatch::idOfName(QStringView member) const
{
    for (std::size_t id = 0; id < members.size(); ++id) {
        if (members[id].name.compare(member, Qt::CaseInsensitive) == 0)
            return int(id);
    }
    return std::nullopt;
}

Variant MemberDispatch::invoke(int memberId, CallKind kind, const Arguments& arguments, const NamedArguments& named)
{
    const Member& member = members.at(memberId);
    switch (kind) {
    case CallKind::Read:
        if (member.get)
            return member.get();
        if (member.call)
            return member.call({}, {});
        break;
    case CallKind::Write:
        if (member.set) {
            member.set(argument(arguments, 0));
            return {};
        }
        break;
    case CallKind::Method:
        if (member.call)
            return member.call(arguments, named);
        // A property called like a method gives its value, but only without arguments; otherwise
        // the call ends in the error below.
        if (member.get && arguments.empty() && named.empty())
            return member.get();
        break;
    }
    throw memberNotFound(member.name);
}

// Without a setter the property is read-only: invoke answers a write with an error.
void MemberDispatch::addProperty(QString name, Getter get, Setter set)
{
    members.push_back({std::move(name), std::move(get), std::move(set), {}});
}

void MemberDispatch::addMethod(QString name, Method method)
{
    members.push_back({std::move(name), {}, {}, std::move(method)});
}

const Variant& MemberDispatch::argument(const Arguments& arguments, std::size_t index)
{
    if (index >= arguments.size())
        throw AutomationError(QStringLiteral("Argument not optional"));
    return arguments[index];
}

// A matching name wins over the position. The result refers into the caller's lists and must not
// outlive them.
const Variant& MemberDispatch::argument(const Arguments& arguments, const NamedArguments& named, QStringView name,
                                        std::size_t index)
{
    for (const NamedArgument& candidate : named) {
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return candidate.value;
    }
    return argument(arguments, index);
}

}  // namespace velunor
