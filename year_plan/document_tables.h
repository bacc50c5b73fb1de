#pragma once

#include "plan_table.h"

#include <QString>

#include <vector>

namespace velunor {

// The tables of a document as "Word.Application" opens it, each as sheet rows. Word numbers
// the cells of a row as they stand, a merged cell as one; their widths tell which columns a
// merged cell covers. Throws AutomationError for a file Word cannot open, ServerStartFailure
// when Word does not start.
std::vector<SheetRows> documentTables(const QString& path);

}  // namespace velunor
