#include "docx_conversion.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace velunor {

bool isOtherWordFormat(const QString& suffix)
{
    return suffix == u"doc" || suffix == u"rtf" || suffix == u"odt";
}

QString convertedToDocx(const QString& path, const QTemporaryDir& folder)
{
    return convertedByLibreOffice(path, folder, u"docx");
}

QString convertedByLibreOffice(const QString& path, const QTemporaryDir& folder, QStringView format)
{
    constexpr int conversionLimit = 60'000;  // ms
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        throw ConversionError(ConversionError::Cause::NoOffice, QStringLiteral("не установлен LibreOffice"));
    const QString copy = folder.filePath(QStringLiteral("document.") + QFileInfo(path).suffix().toLower());
    if (!folder.isValid() || !QFile::copy(path, copy))
        throw ConversionError(ConversionError::Cause::NotCopied,
                              QStringLiteral("не удалось скопировать файл во временную папку для преобразования"));
    QProcess conversion;
    conversion.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), format.toString(),
                              QStringLiteral("--outdir"), folder.path(), copy});
    const bool finished = conversion.waitForFinished(conversionLimit);
    const QString converted = folder.filePath(QStringLiteral("document.") + format.toString());
    if (!finished || conversion.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(converted)) {
        conversion.kill();
        conversion.waitForFinished();
        throw ConversionError(ConversionError::Cause::NotConverted,
                              QStringLiteral("LibreOffice не смог преобразовать файл в .%1").arg(format));
    }
    return converted;
}

}  // namespace velunor
