#pragma once

#include <QString>

namespace velunor::testing {

// What validate_docx.py finds wrong in a .docx against the ECMA-376 schemas, one fault per
// line ("FILE: PART: message"); empty for a document Word reads without repair. Where the
// schemas are missing (outside CI) the test is marked skipped, naming where they were looked for.
QString schemaFaults(const QString& docx);

}  // namespace velunor::testing
