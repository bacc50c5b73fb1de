/*
 * Adapts a COM object to Dispatch, so that the layer can use it like any other server. Arguments
 * pass through comValue on the way in and results through layerValue on the way out, while a
 * CallError is rethrown as an AutomationError. comServerOr wraps the start in a factory that turns
 * to a fallback when COM cannot provide the server.
 */
#include "com_dispatch.h"

namespace velunor {
namespace {

std::u16string_view utf16(QStringView text)
{
    // The view owns nothing, so the text behind it must outlive its use; callers that keep the
    // text copy it into a u16string.
    return std::u16string_view(text.utf16(), std::size_t(text.size()));
}

AutomationError layerError(const com::CallError& error)
{
    return AutomationError(QString::fromUtf8(error.what()));
}

com::Value comValue(const Variant& value)
{
    if (value.holds<bool>())
        return value.toBool();
    if (value.holds<std::int32_t>())
        return value.toInt();
    if (value.holds<QString>()) {
        const QString text = value.toText();
        return std::u16string(utf16(text));
    }
    if (value.holds<AutomationObject>()) {
        // Only an object that is itself a ComDispatch has a COM reference to pass on. An
        // AutomationObject without a server fails the cast as well.
        const auto server = std::dynamic_pointer_cast<ComDispatch>(value.toObject().dispatch());
        if (!server)
            throw AutomationError(QStringLiteral("Объект другого сервера автоматизации нельзя передать в COM"));
        return server->object();
    }
    return {};
}

// An object result gets a ComDispatch of its own, with no member names recorded yet.
Variant layerValue(const com::Value& value)
{
    return std::visit(
        [](const auto& held) -> Variant {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<Held, std::u16string>)
                return QString::fromUtf16(held.data(), qsizetype(held.size()));
            else if constexpr (std::is_same_v<Held, com::Object>)
                return AutomationObject(std::make_shared<ComDispatch>(held));
            else
                return held;
        },
        value);
}

}  // namespace

ComDispatch::ComDispatch(com::Object server) : server(std::move(server))
{
}

std::optional<int> ComDispatch::idOfName(QStringView member) const
{
    try {
        const std::optional<std::int32_t> id = server.memberId(utf16(member));
        // One identifier may be found under several spellings; try_emplace keeps the first, which
        // serves as well for a later lookup.
        if (id)
            memberNames.try_emplace(*id, utf16(member));
        return id;
    } catch (const com::CallError& error) {
        throw layerError(error);
    }
}

Variant ComDispatch::invoke(int memberId, CallKind kind, const Arguments& arguments, const NamedArguments& named)
{
    com::Values values;
    for (const Variant& argument : arguments)
        values.push_back(comValue(argument));
    com::NamedValues namedValues;
    for (const NamedArgument& argument : named)
        namedValues.push_back({std::u16string(utf16(argument.name)), comValue(argument.value)});
    try {
        if (kind == CallKind::Write) {
            // A write needs at least one argument, the new value; AutomationObject::set passes
            // exactly one.
            server.put(memberId, values.front());
            return {};
        }
        if (namedValues.empty())
            return layerValue(server.invoke(memberId, values));
        // Argument names can only be resolved together with their member's name, so the identifier
        // is turned back into it. This needs an earlier idOfName on this same object.
        return layerValue(server.invoke(memberNames.at(memberId), values, namedValues));
    } catch (const com::CallError& error) {
        throw layerError(error);
    }
}

ServerFactory comServerOr(std::u16string programmaticName, ServerFactory fallback, StartFailureNotice failedToStart)
{
    return [programmaticName = std::move(programmaticName), fallback = std::move(fallback),
            failedToStart = std::move(failedToStart)]() -> std::shared_ptr<Dispatch> {
        try {
            return std::make_shared<ComDispatch>(com::Object::start(programmaticName));
        } catch (const com::StartFailure& failure) {
            // A server that is not installed leads to the fallback without a notice; only an
            // installed one that failed is reported.
            if (failure.installed() && failedToStart)
                failedToStart(QString::fromStdString(com::failureText(failure.code())));
            // Without a fallback the null result makes startServer throw ServerStartFailure.
            return fallback ? fallback() : nullptr;
        }
    };
}

}  // namespace velunor
