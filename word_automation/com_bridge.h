#pragma once

// Late-bound calls into COM automation servers (Microsoft Word among them) through IDispatch.
// Standard C++ and the Windows SDK only, so that it builds where no Qt for Windows exists; the
// Windows SDK stays out of this header.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct IDispatch;

namespace velunor::com {

// A failed call: the server's own description, or the common text of its HRESULT, in UTF-8.
class CallError : public std::runtime_error {
public:
    CallError(std::int32_t code, const std::string& description);
    // The HRESULT, or the error code the server gave with its description.
    std::int32_t code() const { return failure; }

private:
    std::int32_t failure;
};

// No server is registered under the programmatic name, or it did not start.
class StartFailure : public std::runtime_error {
public:
    StartFailure(std::u16string_view programmaticName, std::int32_t code, bool installed);
    std::int32_t code() const { return failure; }
    // The name is registered: the server is there but refused to start or failed starting.
    bool installed() const { return registered; }

private:
    std::int32_t failure;
    bool registered;
};

// Whether a server is registered under the programmatic name, without starting it.
bool isInstalled(std::u16string_view programmaticName);

// The common text of an HRESULT, ending with its code in hex: "… (0x80020006)".
std::string failureText(std::int32_t code);

class Object;
struct NamedValue;
// Empty, a Boolean, a 32-bit integer, a text (UTF-16, NUL characters kept) or an object.
using Value = std::variant<std::monostate, bool, std::int32_t, std::u16string, Object>;
using Values = std::vector<Value>;
using NamedValues = std::vector<NamedValue>;

// One counted reference to a server object; copies add references, destruction releases.
class Object {
public:
    Object() = default;
    // Takes over the reference the caller holds.
    explicit Object(IDispatch* reference) : reference(reference) {}
    Object(const Object& other);
    Object(Object&& other) noexcept;
    Object& operator=(Object other) noexcept;
    ~Object();

    // Initialises COM on this thread (apartment-threaded) the first time, then creates the
    // server registered under the name, in-process or as a local server; throws StartFailure.
    static Object start(std::u16string_view programmaticName);

    // The member's dispatch identifier; nothing when the object has no such member.
    std::optional<std::int32_t> memberId(std::u16string_view member) const;

    // A method call or a property read, positional arguments only.
    Value invoke(std::int32_t memberId, const Values& arguments) const;
    Value invoke(std::u16string_view member, const Values& arguments) const;
    // The same with named arguments; the member and the argument names are looked up together.
    Value invoke(std::u16string_view member, const Values& arguments, const NamedValues& named) const;
    void put(std::int32_t memberId, const Value& value) const;
    void put(std::u16string_view member, const Value& value) const;

    IDispatch* dispatch() const { return reference; }
    explicit operator bool() const { return reference != nullptr; }

private:
    IDispatch* reference = nullptr;
};

struct NamedValue {
    std::u16string name;
    Value value;
};

}  // namespace velunor::com
