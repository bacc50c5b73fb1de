#pragma once

#include "plan_table.h"

#include <QString>

namespace velunor {

// The cell texts of every sheet of a workbook, each under its name: shared and inline strings,
// numbers as written, date cells as "дд.мм.гггг". Throws PackageError for a file that is no
// workbook or is damaged, or too large.
std::vector<PlanSheet> readXlsxSheets(const QString& path);
std::vector<PlanSheet> readOdsSheets(const QString& path);

}  // namespace velunor
