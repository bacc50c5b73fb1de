// A document LibreOffice converts is kept while it stays as it is.
#include "docx_conversion.h"
#include "other_programs.h"
#include "school_form.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The search path without LibreOffice while this lives.
class WithoutLibreOffice {
public:
    // The whole PATH is replaced by an empty folder, so no other program is found through it
    // either. The old value is kept before the body runs, and put back by the destructor; objects
    // that change PATH must therefore end in the reverse order of their making.
    WithoutLibreOffice() : searchPath(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(noPrograms.path())); }
    ~WithoutLibreOffice() { qputenv("PATH", searchPath); }

private:
    const QTemporaryDir noPrograms;
    const QByteArray searchPath;
};

// A stand-in for LibreOffice on the search path while this lives: a script that is given the
// arguments soffice is, records each run's profile and does what the case says.
class StandInOffice {
public:
    explicit StandInOffice(const QByteArray& does) : searchPath(qgetenv("PATH"))
    {
        QFile script(programs.filePath(QStringLiteral("soffice")));
        script.open(QIODevice::WriteOnly);
        // Each run first adds its first argument, the profile, as a line to the runs file, so a
        // case can tell its first run from its second by counting lines. The loop leaves the last
        // argument, the document, in $last, and $out is that path with its ending changed:
        // document.doc gives document.docx.
        script.write("#!/bin/sh\nruns=\"" + QFile::encodeName(runsFile()) + "\"\necho \"$1\" >> \"$runs\"\n"
                     "for last; do :; done\nout=\"${last%.*}.docx\"\n" + does + "\n");
        // Closed before it is run: Linux refuses to execute a file that is still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // Put before the old path, so this soffice is found ahead of an installed one while the
        // script can still find programs such as wc.
        qputenv("PATH", QFile::encodeName(programs.path()) + ':' + searchPath);
    }
    ~StandInOffice() { qputenv("PATH", searchPath); }

    // The profile each run was given, in turn.
    QStringList profiles() const
    {
        QFile runs(runsFile());
        runs.open(QIODevice::ReadOnly);
        return QString::fromUtf8(runs.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString runsFile() const { return programs.filePath(QStringLiteral("runs")); }

    const QTemporaryDir programs;
    const QByteArray searchPath;
};

TEST(Conversion, LibreOfficeIsFoundWhereItIsInstalled)
{
    // A shell script stands in for LibreOffice here.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("a shell script in LibreOffice's place");
    {
        const WithoutLibreOffice nowhere;
        EXPECT_EQ(libreOfficeProgram(), QString());
    }
    const StandInOffice onThePath("");
    EXPECT_TRUE(libreOfficeProgram().endsWith(u"/soffice")) << libreOfficeProgram().toStdString();
}

// Where the teacher's Word is, it converts, and LibreOffice is not asked; where Word turns out not
// to be installed, LibreOffice is.
TEST(Conversion, WordConvertsBeforeLibreOffice)
{
    const QTemporaryDir folder;
    const QString plan = folder.filePath(QStringLiteral("план.doc"));
    QFile(plan).open(QIODevice::WriteOnly);
    // With no LibreOffice to be found, a conversion here can succeed only through the Word
    // function registered below.
    const WithoutLibreOffice nowhere;
    QStringList asked;
    {
        // Stands in for Word: notes the name and format it was asked for, makes an empty target
        // and returns true for converted. Returning false, as further down, means that Word is not
        // there, and the search goes on to LibreOffice.
        const ScopedWordConversion word([&asked](const QString& source, const QString& target, QStringView format) {
            asked.append(QFileInfo(source).fileName() + u' ' + format.toString());
            QFile(target).open(QIODevice::WriteOnly);
            return true;
        });
        const QTemporaryDir made;
        EXPECT_EQ(convertedToDocx(plan, made), made.filePath(QStringLiteral("document.docx")));
        EXPECT_EQ(asked, QStringList({QStringLiteral("document.doc docx")})) << "a copy, never the teacher's file";
    }
    const ScopedWordConversion noWord([](const QString&, const QString&, QStringView) { return false; });
    const QTemporaryDir made;
    // Caught by hand and not with EXPECT_THROW, because the cause carried by the error is what
    // matters.
    try {
        convertedToDocx(plan, made);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.cause(), ConversionError::Cause::NoOffice);
    }
}

#ifdef Q_OS_WIN
// LibreOffice's installer leaves soffice off the search path.
TEST(Conversion, OnWindowsLibreOfficeIsFoundInProgramFiles)
{
    const WithoutLibreOffice nowhere;
    const QTemporaryDir programFiles;
    const QString program = programFiles.filePath(QStringLiteral("LibreOffice/program/soffice.exe"));
    QDir().mkpath(QFileInfo(program).path());
    QFile(program).open(QIODevice::WriteOnly);
    const QByteArray installedPrograms = qgetenv("ProgramW6432");
    qputenv("ProgramW6432", programFiles.path().toUtf8());
    // A check that lets the test go on, so the variable is put back below even when it fails.
    EXPECT_EQ(libreOfficeProgram(), program);
    qputenv("ProgramW6432", installedPrograms);
}
#endif

// What LibreOffice said comes with the failure; a run that failed on its own is tried once more
// with a profile of its own, one that the document failed is not.
TEST(Conversion, AFailedRunSaysWhyAndOneThatMayPassIsTriedAgain)
{
    // A shell script stands in for LibreOffice here.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("a shell script in LibreOffice's place");
    struct Case {
        const char* what;
        QByteArray does;  // $out: the file to make
        const char* failure;  // nullptr: converted
        int runs;
    };
    // A run that ends with status 0 but leaves no file is tried again, unless the message says
    // that the document could not be loaded. Of what was said on stderr the failure quotes the
    // last line here, not the javaldx warning before it. A file left by a crashed run does not
    // count as converted: the crash each time ends in a failure although $out is there.
    const Case cases[] = {
        {"back at once without a file the first time",
         "[ \"$(wc -l < \"$runs\")\" -gt 1 ] && echo converted > \"$out\"; exit 0", nullptr, 2},
        {"the document cannot be read", "echo 'Error: source file could not be loaded' >&2; exit 0",
         "LibreOffice не смог преобразовать файл в .docx (код завершения 0: «Error: source file could not be loaded»)", 1},
        {"an exit status of its own", "echo 'Warning: failed to launch javaldx' >&2; echo 'user installation could not be completed' >&2; exit 81",
         "LibreOffice не смог преобразовать файл в .docx (код завершения 81: «user installation could not be completed»)", 2},
        {"a crash each time, leaving a file cut short", "echo cut > \"$out\"; kill -SEGV $$",
         "LibreOffice не смог преобразовать файл в .docx (завершился аварийно)", 2},
        {"a crash the first time", "[ \"$(wc -l < \"$runs\")\" -gt 1 ] && echo converted > \"$out\" && exit 0; echo cut > \"$out\"; kill -SEGV $$",
         nullptr, 2},
    };
    const QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("карта.doc"));
    QFile written(document);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write("a Word 97 document") > 0);
    written.close();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Made anew for each case, so the runs are counted from zero and PATH is put back in
        // between.
        const StandInOffice office(test.does);
        const QTemporaryDir work;
        try {
            const QString converted = convertedToDocx(document, work);
            EXPECT_EQ(test.failure, nullptr);
            QFile result(converted);
            EXPECT_TRUE(result.open(QIODevice::ReadOnly));
            // The content tells a finished file from the "cut" one that a crashed first run left
            // behind.
            EXPECT_EQ(result.readAll(), "converted\n");
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.cause(), ConversionError::Cause::NotConverted);
            // A case that should have converted is compared with an empty text, so the failure
            // shows what the conversion said.
            EXPECT_EQ(error.message(), QString::fromUtf8(test.failure ? test.failure : ""));
        }
        const QStringList profiles = office.profiles();
        EXPECT_EQ(profiles.size(), test.runs);
        // A set drops repeats, so the sizes agree only when no profile was used twice.
        EXPECT_EQ(QSet<QString>(profiles.begin(), profiles.end()).size(), profiles.size()) << "a profile of its own each time";
    }
}

TEST(KeptConversion, ADocumentIsConvertedOnceWhileItStaysAsItIs)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const QTemporaryDir folder;
    const QString docx = folder.filePath(QStringLiteral("форма.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(docx, testing::formBody("<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p>"),
                                         {{"_rels/.rels", testing::formPackageRelationships}}));
    const QString odt = folder.filePath(QStringLiteral("форма.odt"));
    {
        const QTemporaryDir made;
        // Copied out of the temporary folder, which is removed with the converted file at the end
        // of this block.
        ASSERT_TRUE(QFile::copy(convertedByOffice(docx, made, u"odt"), odt));
    }
    const QString kept = folder.filePath(QStringLiteral("преобразованные"));
    // The work folder is gone when this returns, so the result has to lie in the kept folder to be
    // of use to the caller.
    const auto keptOf = [&] {
        const QTemporaryDir work;
        const QString converted = keptDocxOf(odt, kept, work);
        EXPECT_TRUE(converted.startsWith(kept)) << converted.toStdString();
        return converted;
    };

    const QString first = keptOf();
    {
        // With LibreOffice out of reach a new conversion would fail, so a result here can only be
        // the kept one.
        const WithoutLibreOffice none;
        EXPECT_EQ(keptOf(), first) << "read again, not converted";
    }
    QFile changed(odt);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // Only the modification time changes, not a byte of the content, and that is enough to count
    // as changed. A full minute ahead differs from the old time even where a file system stores
    // times coarsely.
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    {
        const WithoutLibreOffice none;
        const QTemporaryDir work;
        // The failure is the proof: the kept file was not handed out for a document that has
        // changed since.
        EXPECT_THROW(keptDocxOf(odt, kept, work), ConversionError) << "changed: converted again";
    }
    const QString second = keptOf();
    EXPECT_NE(second, first);
    EXPECT_EQ(QDir(kept).entryList(QDir::Files), QStringList{QFileInfo(second).fileName()}) << "the earlier one gone";
}

}  // namespace
}  // namespace velunor
