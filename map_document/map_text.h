#pragma once

#include "automation.h"

namespace velunor {

// The text of a paragraph or a cell without the marks that end it: the paragraph mark, and
// the end-of-cell mark that Word adds to a cell's text. Paragraph marks inside stay ("\r").
QString textWithoutEndMarks(const AutomationObject& range);

}  // namespace velunor
