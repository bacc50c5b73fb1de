#pragma once

#include "automation.h"
#include "com_bridge.h"

#include <map>
#include <string>

namespace velunor {

// A COM server's object behind the layer's Dispatch: its members are looked up and called
// through IDispatch, and values and errors become the layer's.
class ComDispatch : public Dispatch {
public:
    explicit ComDispatch(com::Object server);

    std::optional<int> idOfName(QStringView member) const override;
    Variant invoke(int memberId, CallKind kind, const Arguments& arguments, const NamedArguments& named) override;

    const com::Object& object() const { return server; }

private:
    com::Object server;
    // The names looked up so far: a call with named arguments looks its member up again
    // together with the argument names.
    mutable std::map<int, std::u16string> memberNames;
};

// Hears why an installed server did not start (the failure's text and code), before the fallback
// serves in its place.
using StartFailureNotice = std::function<void(const QString& failure)>;

// A factory for the layer's registry that starts the COM server registered under the name,
// and where none is installed or it does not start, the fallback (without one, the layer's
// server-start failure); each start asks again.
ServerFactory comServerOr(std::u16string programmaticName, ServerFactory fallback,
                          StartFailureNotice failedToStart = {});

}  // namespace velunor
