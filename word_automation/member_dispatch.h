#pragma once

#include "automation.h"

#include <functional>

namespace velunor {

// A server object described by a table of named members, each a property (read, write or
// both) or a method. Names match without regard to case, as automation names do.
class MemberDispatch : public Dispatch {
public:
    MemberDispatch() = default;
    // Members are lambdas that capture the object they belong to: a copy would act on the
    // original, or on nothing once it is gone.
    MemberDispatch(const MemberDispatch&) = delete;
    MemberDispatch& operator=(const MemberDispatch&) = delete;

    using Getter = std::function<Variant()>;
    using Setter = std::function<void(const Variant&)>;
    using Method = std::function<Variant(const Arguments&, const NamedArguments&)>;

    std::optional<int> idOfName(QStringView member) const override;
    Variant invoke(int memberId, CallKind kind, const Arguments& arguments, const NamedArguments& named) override;

protected:
    void addProperty(QString name, Getter get, Setter set = {});
    void addMethod(QString name, Method method);

    // The positional argument at index, raising an automation error when it is missing.
    static const Variant& argument(const Arguments& arguments, std::size_t index);
    // The named argument, or else the positional one at index.
    static const Variant& argument(const Arguments& arguments, const NamedArguments& named,
                                   QStringView name, std::size_t index);

private:
    struct Member {
        QString name;
        Getter get;
        Setter set;
        Method call;
    };
    std::vector<Member> members;
};

}  // namespace velunor
