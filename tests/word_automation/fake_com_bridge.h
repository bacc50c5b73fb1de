#pragma once

// COM for the Linux tests of the layer's side of the bridge: the bridge's own Object, served by
// objects of this process in place of IDispatch. Each call is written down as
// "Kind.Member(arguments)" or "Kind.Member = value"; COM makes a read and a method call alike,
// so a read shows as "Kind.Member()". Objects are named by kind as the recording servers name
// them; "End" reads 100, "Echo" gives back its first argument, "Fail" fails as Word does, and
// "Unknown" is no member (nor argument name) at all.

#include "com_bridge.h"

#include <string>
#include <vector>

namespace velunor::com::fake {

// The one server name that starts; one more is installed but fails to start, as a broken Word
// does; every other is not installed.
inline constexpr std::u16string_view serverName = u"Velunor.Fake";
inline constexpr std::u16string_view brokenServerName = u"Velunor.Broken";
inline constexpr std::int32_t brokenServerCode = std::int32_t(0x80080005);  // CO_E_SERVER_EXEC_FAILURE
// The description and code "Fail" gives.
inline constexpr char failureDescription[] = "Документ занят другим пользователем.";
inline constexpr std::int32_t failureCode = std::int32_t(0x800A1066);

// The calls made so far, and taken away.
std::vector<std::u16string> takeCalls();
// How many objects have a reference left.
int liveObjects();

}  // namespace velunor::com::fake
