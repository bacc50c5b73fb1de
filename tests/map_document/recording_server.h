#pragma once

#include "automation.h"
#include "recorded_object_kinds.h"

#include <QStringList>

#include <memory>

namespace velunor::testing {

// A server that accepts every member and writes each call into a shared log, one line a call:
// "Object.Member" for a read, "Object.Member = value" for a set, "Object.Member(arguments)" for
// a method. Objects are named by the kind of Word object the member gives (recorded_object_kinds.h).
// Standing for a real server's object, it passes each call on and gives what that gives, the
// objects recorded in turn: the calls a Save makes whose course depends on the answers.
class RecordingServer : public Dispatch {
public:
    explicit RecordingServer(std::shared_ptr<QStringList> log, QString name = QStringLiteral("Word"),
                             AutomationObject real = {})
        : name(std::move(name)), log(std::move(log)), real(std::move(real))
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
        const QString& member = members.at(memberId);
        switch (kind) {
        case CallKind::Read:
            log->append(name + u'.' + member);
            if (real.dispatch())
                return recorded(member, real.get(member));
            return member == u"End" ? Variant(recordedRangeEnd) : child(member);
        case CallKind::Write:
            log->append(name + u'.' + member + QStringLiteral(" = ") + describe(arguments.front()));
            if (real.dispatch())
                real.set(member, realOf(arguments.front()));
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
        if (!real.dispatch())
            return child(member);
        Arguments realArguments;
        for (const Variant& argument : arguments)
            realArguments.push_back(realOf(argument));
        NamedArguments realNamed;
        for (const NamedArgument& argument : named)
            realNamed.push_back({argument.name, realOf(argument.value)});
        return recorded(member, real.call(member, realArguments, realNamed));
    }

    const QString name;

private:
    QString kindOf(const QString& member) const
    {
        const auto utf16 = [](const QString& text) { return std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())); };
        const std::u16string_view kind = recordedObjectKind(utf16(name), utf16(member));
        return QString::fromUtf16(kind.data(), qsizetype(kind.size()));
    }

    Variant child(const QString& member) const
    {
        return AutomationObject(std::make_shared<RecordingServer>(log, kindOf(member)));
    }

    // The real server's answer, an object standing for its object.
    Variant recorded(const QString& member, const Variant& answer) const
    {
        if (!answer.holds<AutomationObject>())
            return answer;
        return AutomationObject(std::make_shared<RecordingServer>(log, kindOf(member), answer.toObject()));
    }

    // What the real server takes for a value: its own object for one that stands for it.
    static Variant realOf(const Variant& value)
    {
        if (!value.holds<AutomationObject>())
            return value;
        return std::static_pointer_cast<RecordingServer>(value.toObject().dispatch())->real;
    }

    static QString describe(const Variant& value)
    {
        if (value.isEmpty())
            return QStringLiteral("Empty");
        if (value.holds<bool>())
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (value.holds<std::int32_t>())
            return QString::number(value.toInt());
        if (value.holds<QString>())
            return u'"' + value.toText().replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")) + u'"';
        return std::static_pointer_cast<RecordingServer>(value.toObject().dispatch())->name;
    }

    std::shared_ptr<QStringList> log;
    AutomationObject real;
    // Mutable because the const idOfName adds names to it.
    mutable std::vector<QString> members;
};

}  // namespace velunor::testing
