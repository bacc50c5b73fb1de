/*
 * Stands in for COM with plain heap objects that hold a kind and a reference count, so that code
 * driving the bridge can be checked by the text of its calls. Object::start gives the first
 * object; a method call then passes through answer(), which records it before it fails, echoes or
 * hands back a new object of the kind recordedObjectKind() names. The member names, the recorded
 * calls and the live count are shared by the whole process without locking, so calls left by one
 * test stay until takeCalls() empties them.
 */
#include "fake_com_bridge.h"
#include "recorded_object_kinds.h"

#include <algorithm>
#include <utility>

struct IDispatch {
    std::u16string kind;
    int references = 1;
};

namespace velunor::com {
namespace {

constexpr std::int32_t unknownName = std::int32_t(0x80020006);
// A name's position plus one is its id, so names are only appended: sorting or removing them would
// change ids already handed out.
std::vector<std::u16string> memberNames;
std::vector<std::u16string> calls;
int live = 0;

IDispatch* newObject(std::u16string_view kind)
{
    ++live;
    return new IDispatch{std::u16string(kind)};
}

std::u16string describe(const Value& value)
{
    if (std::holds_alternative<bool>(value))
        return std::get<bool>(value) ? u"True" : u"False";
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        const std::string digits = std::to_string(*number);
        return std::u16string(digits.begin(), digits.end());
    }
    // Quotes keep the text "5" apart from the number 5 in a record, and escaped breaks keep a call
    // on one line.
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        std::u16string quoted = u"\"";
        for (const char16_t character : *text)
            quoted += character == u'\r' ? u"\\r" : character == u'\n' ? u"\\n" : std::u16string(1, character);
        return quoted + u'"';
    }
    if (const auto* object = std::get_if<Object>(&value))
        return object->dispatch()->kind;
    return u"Empty";
}

const std::u16string& nameOf(std::int32_t memberId)
{
    // Ids count from 1; for 0 or an id not handed out, at() throws std::out_of_range.
    return memberNames.at(std::size_t(memberId - 1));
}

Value answer(IDispatch* target, const std::u16string& member, const Values& arguments, const NamedValues& named)
{
    std::u16string call = target->kind + u'.' + member + u'(';
    // The first argument is told by its address, not its value, so two equal arguments still get a
    // comma between them.
    for (const Value& argument : arguments)
        call += (&argument == &arguments.front() ? u"" : u", ") + describe(argument);
    for (const NamedValue& argument : named)
        call += (arguments.empty() && &argument == &named.front() ? u"" : u", ") + argument.name + u":=" + describe(argument.value);
    // Recorded before the outcome is chosen, so a call to "Fail" is on record too.
    calls.push_back(call + u')');
    if (member == u"Fail")
        throw CallError(fake::failureCode, fake::failureDescription);
    if (member == u"Echo")
        return arguments.at(0);
    if (member == u"End")
        return velunor::testing::recordedRangeEnd;
    return Object(newObject(velunor::testing::recordedObjectKind(target->kind, member)));
}

}  // namespace

CallError::CallError(std::int32_t code, const std::string& description) : std::runtime_error(description), failure(code)
{
}

StartFailure::StartFailure(std::u16string_view programmaticName, std::int32_t code, bool installed)
    : std::runtime_error("Cannot start " + std::string(programmaticName.begin(), programmaticName.end())),
      failure(code),
      registered(installed)
{
}

std::string failureText(std::int32_t code)
{
    return "failure " + std::to_string(code);
}

Object::Object(const Object& other) : reference(other.reference)
{
    if (reference)
        ++reference->references;
}

// The source is left null, which its destructor passes over, so the count stays as it was.
Object::Object(Object&& other) noexcept : reference(std::exchange(other.reference, nullptr))
{
}

// The parameter is already a copy or a moved value; after the swap it holds the old reference and
// releases it on return, which also makes self-assignment harmless.
Object& Object::operator=(Object other) noexcept
{
    std::swap(reference, other.reference);
    return *this;
}

Object::~Object()
{
    if (reference && --reference->references == 0) {
        delete reference;
        --live;
    }
}

bool isInstalled(std::u16string_view programmaticName)
{
    return programmaticName == fake::serverName || programmaticName == fake::brokenServerName;
}

Object Object::start(std::u16string_view programmaticName)
{
    if (programmaticName == fake::brokenServerName)
        throw StartFailure(programmaticName, fake::brokenServerCode, true);
    if (programmaticName != fake::serverName)
        throw StartFailure(programmaticName, std::int32_t(0x800401F3), false);
    return Object(newObject(u"Word"));
}

// Gives a name its id on first sight: two new names get 1 and 2, and the first asked again gets 1.
std::optional<std::int32_t> Object::memberId(std::u16string_view member) const
{
    if (member == u"Unknown")
        return std::nullopt;
    const auto known = std::find(memberNames.begin(), memberNames.end(), member);
    if (known != memberNames.end())
        return std::int32_t(known - memberNames.begin() + 1);
    memberNames.emplace_back(member);
    return std::int32_t(memberNames.size());
}

Value Object::invoke(std::int32_t memberId, const Values& arguments) const
{
    return answer(reference, nameOf(memberId), arguments, {});
}

Value Object::invoke(std::u16string_view member, const Values& arguments) const
{
    return invoke(member, arguments, {});
}

Value Object::invoke(std::u16string_view member, const Values& arguments, const NamedValues& named) const
{
    const bool unknown = std::any_of(named.begin(), named.end(), [](const NamedValue& value) { return value.name == u"Unknown"; });
    // Thrown before answer(), so a call with an unknown name leaves no record.
    if (unknown || !memberId(member))
        throw CallError(unknownName, "Unknown name");
    return answer(reference, std::u16string(member), arguments, named);
}

void Object::put(std::int32_t memberId, const Value& value) const
{
    calls.push_back(reference->kind + u'.' + nameOf(memberId) + u" = " + describe(value));
}

void Object::put(std::u16string_view member, const Value& value) const
{
    put(*memberId(member), value);
}

namespace fake {

std::vector<std::u16string> takeCalls()
{
    return std::exchange(calls, {});
}

int liveObjects()
{
    return live;
}

}  // namespace fake
}  // namespace velunor::com
