#pragma once

#include "plan_table.h"

#include <QString>

#include <vector>

namespace velunor {

// The tables of a document as "Word.Application" opens it, each as sheet rows under the text of
// the nearest paragraph above it. Word lists a
// merged cell once, in its first row; the cells' widths and column indexes tell which columns
// each covers. Throws AutomationError for a file Word cannot open, ServerStartFailure
// when Word does not start.
std::vector<PlanSheet> documentTables(const QString& path);

}  // namespace velunor
