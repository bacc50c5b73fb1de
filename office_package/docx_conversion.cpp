#include "docx_conversion.h"

#include "atomic_file.h"

#include <QCryptographicHash>
#include <QDir>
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

QString keptDocxOf(const QString& path, const QString& keptFolder, const QTemporaryDir& folder)
{
    const QFileInfo file(path);
    const QString document = QString::fromLatin1(
        QCryptographicHash::hash(file.canonicalFilePath().toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString kept = QDir(keptFolder).filePath(
        QStringLiteral("%1-%2-%3.docx").arg(document).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch()));
    if (QFileInfo::exists(kept))
        return kept;
    const QString converted = convertedToDocx(path, folder);
    QDir folderKept(keptFolder);
    for (const QString& earlier : folderKept.entryList({document + QStringLiteral("-*")}, QDir::Files))
        folderKept.remove(earlier);
    QFile made(converted);
    if (!made.open(QIODevice::ReadOnly))
        return converted;
    try {
        writeFileAtomically(kept, made.readAll(), MissingFolder::IsCreated);
    } catch (const FileWriteError&) {
        return converted;
    }
    return kept;
}

QString readableDocx(const QString& path, const QTemporaryDir& folder)
{
    if (!isOtherWordFormat(QFileInfo(path).suffix().toLower()))
        return path;
    return keptDocxOf(path, QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("conversions")),
                      folder);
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
