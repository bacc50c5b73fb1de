#include "schema_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace velunor::testing {

#ifdef _WIN32

// Under Wine there is no Python to run the check: the document is kept, named by the test, in
// the folder that ctest's step after the Windows tests checks from the Linux side.
QString schemaFaults(const QString& docx)
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QDir kept(QStringLiteral(VELUNOR_DOCUMENTS_TO_VALIDATE));
    const QString name = QStringLiteral("%1.%2-%3").arg(QString::fromUtf8(test.test_suite_name()),
                                                         QString::fromUtf8(test.name()), QFileInfo(docx).fileName());
    QFile::remove(kept.filePath(name));
    if (!kept.mkpath(QStringLiteral(".")) || !QFile::copy(docx, kept.filePath(name)))
        return QStringLiteral("%1: could not be kept for the schema check in %2").arg(docx, kept.path());
    return {};
}

#else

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
        GTEST_MESSAGE_(faults.toStdString().c_str(), ::testing::TestPartResult::kSkip);
        return {};
    }
    if (check.exitStatus() != QProcess::NormalExit || (check.exitCode() != 0 && faults.isEmpty()))
        return QStringLiteral("%1: validate_docx.py failed with %2").arg(docx).arg(check.exitCode());
    return faults;
}

#endif

}  // namespace velunor::testing
