#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Ends the running test as skipped on Windows, where what it checks is read by Linux programs
// (python-docx, LibreOffice, poppler's tools) that a Windows test program under Wine neither
// finds on its path nor gives its files' names to.
#ifdef _WIN32
#define VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS(which) \
    GTEST_SKIP() << "read by " << (which) << ", which the Windows test programs under Wine cannot run"
#else
#define VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS(which) static_cast<void>(0)
#endif

namespace velunor::testing {

// What the system's Python (with python-docx) prints running the script with the arguments; the
// test fails when the script does.
inline QString pythonOutput(const QString& script, const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    EXPECT_TRUE(python.waitForFinished(60'000)) << "Python did not finish";
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
}

// The document as LibreOffice saves it again as .docx, in the folder under its own name (with
// LibreOffice's profile beside it there); the test fails when LibreOffice writes nothing.
inline QString savedByLibreOffice(const QString& document, const QString& folder)
{
    const QString edited = QDir(folder).filePath(QStringLiteral("saved by LibreOffice"));
    QDir().mkpath(edited);
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://") + QDir(folder).filePath(QStringLiteral("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
                  QStringLiteral("--outdir"), edited, document});
    EXPECT_TRUE(office.waitForFinished(180'000)) << "LibreOffice did not finish";
    const QString saved = edited + u'/' + QFileInfo(document).fileName();
    EXPECT_TRUE(QFile::exists(saved)) << office.readAllStandardError().toStdString();
    return saved;
}

}  // namespace velunor::testing
