/*
 * Takes the place of a Word automation server: a caller turns a member name into an id, invokes
 * that id, and for most members gets back another recorder writing to the same log. Calls along a
 * whole chain of objects thus land in one list, in the order they were made. A property that is
 * set is only logged, so a later read does not return it.
 */
#pragma once

#include "automation.h"
#include "recorded_object_kinds.h"

#include <QStringList>

#include <memory>

namespace velunor::testing {

// A server that accepts every member and writes each call into a shared log, one line a call:
// "Object.Member" for a read, "Object.Member = value" for a set, "Object.Member(arguments)" for
// a method. Objects are named by the kind of Word object the member gives (recorded_object_kinds.h).
class RecordingServer : public Dispatch {
public:
    explicit RecordingServer(std::shared_ptr<QStringList> log, QString name = QStringLiteral("Word"))
        : name(std::move(name)), log(std::move(log))
    {
    }

    // Gives ids out in order of first request: the first name gets 0, the next new one 1, and a
    // repeated name its old id.
    std::optional<int> idOfName(QStringView member) const override
    {
        const auto known = std::find(members.begin(), members.end(), member);
        if (known != members.end())
            return int(known - members.begin());
        members.push_back(member.toString());
        return int(members.size() - 1);
    }

    Variant invoke(int memberId, CallKind kind, const Arguments& arguments, const NamedArguments& named) override
    {
        // The id must come from idOfName of this same object; at() throws for one out of range.
        const QString& member = members.at(memberId);
        switch (kind) {
        case CallKind::Read:
            log->append(name + u'.' + member);
            return member == u"End" ? Variant(recordedRangeEnd) : child(member);
        case CallKind::Write:
            log->append(name + u'.' + member + QStringLiteral(" = ") + describe(arguments.front()));
            return {};
        case CallKind::Method:
            break;
        }
        QStringList described;
        for (const Variant& argument : arguments)
            described.append(describe(argument));
        for (const NamedArgument& argument : named)
            described.append(argument.name + QStringLiteral(":=") + describe(argument.value));
        log->append(name + u'.' + member + u'(' + described.join(QStringLiteral(", ")) + u')');
        return child(member);
    }

    const QString name;

private:
    Variant child(const QString& member) const
    {
        const auto utf16 = [](const QString& text) { return std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())); };
        const std::u16string_view kind = recordedObjectKind(utf16(name), utf16(member));
        // The child shares the log but starts with no members, so ids cannot be carried from one
        // object to another.
        return AutomationObject(std::make_shared<RecordingServer>(log, QString::fromUtf16(kind.data(), qsizetype(kind.size()))));
    }

    static QString describe(const Variant& value)
    {
        if (value.isEmpty())
            return QStringLiteral("Empty");
        if (value.holds<bool>())
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (value.holds<std::int32_t>())
            return QString::number(value.toInt());
        // A line break inside a text is spelled out, so that one call stays one line of the log.
        if (value.holds<QString>())
            return u'"' + value.toText().replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")) + u'"';
        // What is left must be an object served by a RecordingServer, since the cast does not
        // check.
        return std::static_pointer_cast<RecordingServer>(value.toObject().dispatch())->name;
    }

    std::shared_ptr<QStringList> log;
    // Mutable because the const idOfName adds names to it.
    mutable std::vector<QString> members;
};

}  // namespace velunor::testing
