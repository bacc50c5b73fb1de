/*
 * Runs validate_docx.py on one document and turns its exit code and output into a text of faults,
 * where empty means none were reported.
 */
#include "schema_check.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace velunor::testing {
namespace {

// validate_docx.py's exit code when the schemas are missing outside CI.
constexpr int skipped = 77;

}  // namespace

QString schemaFaults(const QString& docx)
{
    QProcess check;
    check.start(QStringLiteral(VELUNOR_SYSTEM_PYTHON), {QStringLiteral(VELUNOR_VALIDATE_DOCX), docx});
    if (!check.waitForFinished(120'000))
        return QStringLiteral("%1: validate_docx.py did not finish: %2").arg(docx, check.errorString());
    const QString faults = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError()).trimmed();
    if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == skipped) {
        // Records the skip without leaving the function, as GTEST_SKIP would return no value; the
        // calling test runs on.
        GTEST_MESSAGE_(faults.toStdString().c_str(), ::testing::TestPartResult::kSkip);
        return {};
    }
    // A non-zero code with output means faults were found; without output the script itself
    // failed.
    if (check.exitStatus() != QProcess::NormalExit || (check.exitCode() != 0 && faults.isEmpty()))
        return QStringLiteral("%1: validate_docx.py failed with %2").arg(docx).arg(check.exitCode());
    return faults;
}

}  // namespace velunor::testing
