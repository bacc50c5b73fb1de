#pragma once

#include "automation.h"

namespace velunor {

// Values of Word's enumerations that the map sets.
inline constexpr int leftAligned = 0;  // wdAlignParagraphLeft
inline constexpr int centred = 1;      // wdAlignParagraphCenter
inline constexpr int singleLine = 1;   // wdLineStyleSingle

// The object a property of an object gives.
inline AutomationObject part(const AutomationObject& object, QStringView member)
{
    return object.get(member).toObject();
}

// The range of a table's cell, addressed afresh.
inline AutomationObject cellRange(const AutomationObject& table, int row, int column)
{
    return part(table.call(u"Cell", {row, column}).toObject(), u"Range");
}

}  // namespace velunor
