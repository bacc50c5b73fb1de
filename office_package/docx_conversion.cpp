/*
 * Gives a .docx for a document that has to be converted before it is read. readableDocx passes
 * other formats through and sends these to keptDocxOf, which looks for a kept conversion before it
 * makes one. The converting is done on a copy in the caller's temporary folder, by the set Word
 * conversion if it takes the file, else by LibreOffice, with a second run when the first failure
 * may pass. The caller must keep that folder until the result has been read, as the result may lie
 * in it.
 */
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

#include <algorithm>
#include <utility>

namespace velunor {
namespace {

// How one run of LibreOffice ended.
struct OfficeRun {
    bool started = false;
    bool finished = false;  // within its time
    bool crashed = false;
    int exitCode = 0;
    QString lastErrorLine;  // what it said last of an error, else last of all

    // The file a run that ended as it should has written; one a crash left may be cut short.
    bool made(const QString& file) const { return finished && !crashed && QFileInfo::exists(file); }

    // Neither the document's fault nor a hang: another run may do what this one did not.
    bool mayPass() const
    {
        // A timeout is not tried again, nor is an exit with code 0 whose last word is an error,
        // which speaks of the document. A failed start, a crash, another exit code or an exit
        // without an error line is.
        return !started || (finished && (crashed || exitCode != 0 || !lastErrorLine.startsWith(u"Error")));
    }

    QString account() const
    {
        const QString said = lastErrorLine.isEmpty() ? QString() : QStringLiteral(": «%1»").arg(lastErrorLine);
        if (!started)
            return QStringLiteral("не запустился") + said;
        // Asked before the crash, since a run killed for its time also counts as crashed.
        if (!finished)
            return QStringLiteral("не закончил за минуту");
        if (crashed)
            return QStringLiteral("завершился аварийно") + said;
        return QStringLiteral("код завершения %1").arg(exitCode) + said;
    }
};

// LibreOffice converting the copy into its folder, with everything it keeps of its own (its
// profile, its temporary files) in `own`, so that runs at once share nothing.
OfficeRun runOffice(const QString& office, const QString& copy, QStringView format, const QString& own)
{
    // The start and the conversion are each given this long; the text in account() names the same
    // minute and must change with it.
    constexpr int conversionLimit = 60'000;  // ms
    const QString temporary = own + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Platforms and libraries differ in which of these names they read, so all three are set.
    for (const QString& variable : {QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP")})
        environment.insert(variable, temporary);
    QProcess conversion;
    conversion.setProcessEnvironment(environment);
    // LibreOffice wants its profile folder as a URL, not a path. With a shared profile, a run
    // could be handed to an instance that is already open.
    conversion.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(own + QStringLiteral("/profile")).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), format.toString(),
                              QStringLiteral("--outdir"), QFileInfo(copy).path(), copy});
    OfficeRun run;
    run.started = conversion.waitForStarted(conversionLimit);
    if (!run.started) {
        run.lastErrorLine = conversion.errorString();
        return run;
    }
    run.finished = conversion.waitForFinished(conversionLimit);
    if (!run.finished) {
        conversion.kill();
        // The killed process is waited for, so that it has ended before its output and exit status
        // are read.
        conversion.waitForFinished();
    }
    run.crashed = conversion.exitStatus() == QProcess::CrashExit;
    run.exitCode = conversion.exitCode();
    const QStringList said = QString::fromLocal8Bit(conversion.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    // Searched from the end: of "Error: a", "Error: b", "done" the second is kept. Without an
    // error line the last line stands, and without output an empty string.
    const auto error = std::find_if(said.rbegin(), said.rend(), [](const QString& line) { return line.startsWith(u"Error"); });
    run.lastErrorLine = error != said.rend() ? error->trimmed() : said.isEmpty() ? QString() : said.back().trimmed();
    return run;
}

// One conversion for the whole program, empty until a ScopedWordConversion sets it. No lock guards
// it, so it must not be replaced while another thread converts.
OfficeConversion& wordConversion()
{
    static OfficeConversion conversion;
    return conversion;
}

}  // namespace

ScopedWordConversion::ScopedWordConversion(OfficeConversion conversion)
    : replaced(std::exchange(wordConversion(), std::move(conversion)))
{
}

// Puts back what was there before, so nested scopes have to end in the reverse order of their
// start.
ScopedWordConversion::~ScopedWordConversion()
{
    wordConversion() = std::move(replaced);
}

QString convertedToDocx(const QString& path, const QTemporaryDir& folder)
{
    return convertedByOffice(path, folder, u"docx");
}

QString keptDocxOf(const QString& path, const QString& keptFolder, const QTemporaryDir& folder)
{
    const QFileInfo file(path);
    const QString document = QString::fromLatin1(
        QCryptographicHash::hash(file.canonicalFilePath().toUtf8(), QCryptographicHash::Sha1).toHex());
    // Size and time of change are part of the name, so an edited document misses its old copy:
    // 2048 bytes changed at 1000 ms give "HASH-2048-1000.docx", and one byte more gives another
    // name.
    const QString kept = QDir(keptFolder).filePath(
        QStringLiteral("%1-%2-%3.docx").arg(document).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch()));
    if (QFileInfo::exists(kept))
        return kept;
    const QString converted = convertedToDocx(path, folder);
    QDir folderKept(keptFolder);
    // Copies of the document's earlier states go only now, after a conversion that has not thrown.
    for (const QString& earlier : folderKept.entryList({document + QStringLiteral("-*")}, QDir::Files))
        folderKept.remove(earlier);
    QFile made(converted);
    // Failing to keep the copy is no failure to convert: here and below the caller gets the file
    // in its temporary folder, and the next call converts again.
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
    if (!isConvertedFormat(QFileInfo(path).suffix().toLower()))
        return path;
    return keptDocxOf(path, QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("conversions")),
                      folder);
}

QString libreOfficeProgram()
{
    const QString onThePath = QStandardPaths::findExecutable(QStringLiteral("soffice"));
#ifdef Q_OS_WIN
    if (onThePath.isEmpty()) {
        QStringList programFolders;
        // A 32-bit program sees the 32-bit folder under ProgramFiles; ProgramW6432 leads it to the
        // 64-bit one, which is looked in first.
        for (const char* programFiles : {"ProgramW6432", "ProgramFiles", "ProgramFiles(x86)"}) {
            if (const QString root = qEnvironmentVariable(programFiles); !root.isEmpty())
                programFolders.append(root + QStringLiteral("/LibreOffice/program"));
        }
        return QStandardPaths::findExecutable(QStringLiteral("soffice"), programFolders);
    }
#endif
    return onThePath;
}

QString convertedByOffice(const QString& path, const QTemporaryDir& folder, QStringView format)
{
    const QString copy = folder.filePath(QStringLiteral("document.") + QFileInfo(path).suffix().toLower());
    // QFile::copy does not write over a file, so one folder serves a single conversion of a
    // suffix.
    if (!folder.isValid() || !QFile::copy(path, copy))
        throw ConversionError(ConversionError::Cause::NotCopied,
                              QStringLiteral("не удалось скопировать файл во временную папку для преобразования"));
    // LibreOffice names its result after its input, so both have to be called "document".
    const QString converted = folder.filePath(QStringLiteral("document.") + format.toString());
    // False means that this conversion did not take the file, and LibreOffice is tried; true
    // without a file is an error, with no second way.
    if (wordConversion() && wordConversion()(copy, converted, format)) {
        if (!QFileInfo::exists(converted))
            throw ConversionError(ConversionError::Cause::NotConverted,
                                  QStringLiteral("Microsoft Word не сохранил файл в .%1").arg(format));
        return converted;
    }
    const QString office = libreOfficeProgram();
    if (office.isEmpty())
        throw ConversionError(ConversionError::Cause::NoOffice, QStringLiteral("не установлен LibreOffice"));
    OfficeRun run = runOffice(office, copy, format, folder.filePath(QStringLiteral("run-1")));
    // A start that failed on its own (a crash, an exit without a word of why) may pass: once more,
    // with a profile of its own again.
    if (!run.made(converted) && run.mayPass()) {
        // What a crashed run left must go, or a second run that wrote nothing could pass it off as
        // its own result.
        QFile::remove(converted);
        run = runOffice(office, copy, format, folder.filePath(QStringLiteral("run-2")));
    }
    if (!run.made(converted))
        throw ConversionError(ConversionError::Cause::NotConverted,
                              QStringLiteral("LibreOffice не смог преобразовать файл в .%1 (%2)").arg(format, run.account()));
    return converted;
}

}  // namespace velunor
