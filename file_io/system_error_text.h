#pragma once

#include <QString>

namespace velunor {

// What a system error number means for a teacher, in Russian, without the file it concerns
// ("на диске не осталось места"); an error outside the table gives its number.
QString systemErrorText(int errorNumber);

}  // namespace velunor
