#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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
