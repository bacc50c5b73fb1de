#pragma once

#include "plan_table.h"

#include <QString>

namespace velunor {

// The cell texts of a workbook's first sheet: shared and inline strings, numbers as written,
// date cells as "дд.мм.гггг". Throws PackageError for a file that is no workbook or is
// damaged, or too large.
SheetRows readXlsxSheet(const QString& path);
SheetRows readOdsSheet(const QString& path);

}  // namespace velunor
