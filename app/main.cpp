#include "error_box.h"
#include "personal_words.h"
#include "print_preview.h"
#include "review_command.h"
#include "save_action.h"
#include "settings.h"
#include "spell_checker.h"
#include "teacher_folder.h"
#include "tform1.h"
#include "word_application.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include "com_dispatch.h"
#include "docx_conversion.h"
#include "word_members.h"
#endif

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

namespace {

#ifdef Q_OS_WIN
QString mapMaker()
{
    return velunor::com::isInstalled(u"Word.Application") ? QStringLiteral("Карты делает Microsoft Word")
                                                         : QStringLiteral("Word не найден: карты делает Velunor");
}

// Said once a run: a broken Word fails every Save the same way, and the engine makes each map.
velunor::StartFailureNotice wordDidNotStart()
{
    return [told = std::make_shared<bool>(false)](const QString& failure) {
        if (std::exchange(*told, true))
            return;
        velunor::VelunorApplication::showMessage(
            {QMessageBox::Warning, QStringLiteral("Microsoft Word"),
             QStringLiteral("Microsoft Word установлен, но не запустился: %1.\nКарты делает Velunor, ничего не потеряно.")
                 .arg(failure)});
    };
}

// The teacher's .doc, .odt and .rtf, and a school form's map as PDF, converted by Word itself
// where it is installed; a Word of its own each time, never the engine, which converts through
// these very conversions.
velunor::OfficeConversion wordConversion()
{
    return [](const QString& source, const QString& target, QStringView format) {
        velunor::com::Object word;
        try {
            word = velunor::com::Object::start(u"Word.Application");
        } catch (const velunor::com::StartFailure&) {
            return false;  // not installed, or not starting: LibreOffice converts
        }
        try {
            velunor::convertDocument(velunor::AutomationObject(std::make_shared<velunor::ComDispatch>(word)), source,
                                     target, format);
        } catch (const velunor::AutomationError& error) {
            throw velunor::ConversionError(
                velunor::ConversionError::Cause::NotConverted,
                QStringLiteral("Microsoft Word не смог преобразовать файл: %1").arg(QString::fromUtf8(error.what())));
        }
        return true;
    };
}
#endif

// The primary screen, the clock, the working directory, the output root, the desktop's file
// manager and file dialogs, and the drafts in the user's application-data folder.
velunor::FormEnvironment desktopEnvironment(const QString& outputRoot)
{
    const QString applicationData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    velunor::FormEnvironment environment{QGuiApplication::primaryScreen()->size(),
            [] { return QDateTime::currentDateTime(); },
            QDir::currentPath(),
            outputRoot,
            [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); },
            QGuiApplication::primaryScreen()->availableGeometry(),
            applicationData,
            [](const QString& title, const QString& startFolder, const QString& filter) {
                return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
            },
            velunor::standardSettingsPath(),
            [](const QString& title, const QString& startFolder) {
                return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
            },
            applicationData + u'/' + velunor::personalWordsFile.toString()};
    environment.chooseFiles = [](const QString& title, const QString& startFolder, const QString& filter) {
        return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, startFolder, filter);
    };
    environment.chooseSaveFile = [](const QString& title, const QString& startName, const QString& filter) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, startName, filter);
    };
#ifdef Q_OS_WIN
    environment.mapMaker = mapMaker();
#endif
    return environment;
}

// "velunor --review PATH...": the maps reviewed without a window, for a school's scripts; the
// settings and the phrase folder are the program's as it starts here. The engine reads the maps,
// also where Word is installed: it shows nothing, and reads them as they were saved.
int reviewMaps(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const velunor::ScopedServerRegistration engine = velunor::registerWordApplication({});
#ifdef Q_OS_WIN
    // A window program writes to no console: the lines go to the one it was started from, in
    // UTF-8, unless they are sent to a file or another program.
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN && AttachConsole(ATTACH_PARENT_PROCESS)
        && std::freopen("CONOUT$", "w", stdout))
        SetConsoleOutputCP(CP_UTF8);
    const velunor::ScopedWordConversion wordConverts(wordConversion());
#endif
    const std::unique_ptr<velunor::SpellChecker> speller = velunor::SpellChecker::load();
    const velunor::MapReviewContext context = velunor::mapReviewContext(
        velunor::readSettings(velunor::standardSettingsPath()), QDir::currentPath(), speller.get());
    QTextStream out(stdout);
    return velunor::reviewOnCommandLine(*velunor::reviewCommandPaths(application.arguments()), context, out);
}

bool asksForReview(int argc, char* argv[])
{
    return std::any_of(argv + 1, argv + argc, [](const char* argument) { return std::string_view(argument) == "--review"; });
}

}  // namespace

int main(int argc, char* argv[])
{
    if (asksForReview(argc, argv))
        return reviewMaps(argc, argv);
    velunor::DesktopMessageSink messages;
    velunor::VelunorApplication application(argc, argv, messages);
    // The desktop menu starts the program in the home folder; it reads the teacher's own
    // phrase folder instead, as started there from a terminal.
    QString outputRoot = velunor::defaultOutputRoot();
    if (application.arguments().contains(QStringLiteral("--teacher-folder"))) {
        velunor::VelunorApplication::runGuarded([&outputRoot] {
            const QString samples = QCoreApplication::applicationDirPath() + QStringLiteral("/" VELUNOR_SAMPLES_FROM_PROGRAM);
            const velunor::TeacherFolders folders =
                velunor::teacherFolders(outputRoot, velunor::fallbackOutputRoot(), samples);
            if (!folders.fellBack.isEmpty())
                velunor::VelunorApplication::showMessage(
                    {QMessageBox::Warning, QStringLiteral("Заготовки"), folders.fellBack});
            QDir::setCurrent(folders.phraseFolder);
            outputRoot = folders.outputRoot;
        });
    }
    const velunor::DocumentViewer viewer = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The preview stands over the window whose command asked for it.
    const velunor::PrintPreview preview = velunor::printPreviewOver([] { return QApplication::activeWindow(); });
#ifdef Q_OS_WIN
    // Microsoft Word where it is installed; where it is not, the engine makes the map instead of
    // the Save stopping. Asked again at every Save.
    const velunor::ScopedServerRegistration word(
        QStringLiteral("Word.Application"),
        velunor::comServerOr(u"Word.Application", velunor::wordApplications(viewer, preview), wordDidNotStart()));
    const velunor::ScopedWordConversion wordConverts(wordConversion());
#else
    const velunor::ScopedServerRegistration word = velunor::registerWordApplication(viewer, preview);
#endif
    velunor::TForm1 form(desktopEnvironment(outputRoot));
    form.show();
    return application.exec();
}
