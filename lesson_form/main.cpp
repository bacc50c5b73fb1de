#include "error_box.h"
#include "save_action.h"
#include "teacher_folder.h"
#include "tform1.h"
#include "word_application.h"

#ifdef Q_OS_WIN
#include "com_dispatch.h"
#endif

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

int main(int argc, char* argv[])
{
    velunor::DesktopMessageSink messages;
    velunor::VelunorApplication application(argc, argv, messages);
    // The desktop menu starts the program in the home folder; it reads the teacher's own
    // phrase folder instead, as started there from a terminal.
    if (application.arguments().contains(QStringLiteral("--teacher-folder"))) {
        velunor::VelunorApplication::runGuarded([] {
            const QString samples = QCoreApplication::applicationDirPath() + QStringLiteral("/" VELUNOR_SAMPLES_FROM_PROGRAM);
            QDir::setCurrent(velunor::teacherPhraseFolder(velunor::defaultOutputRoot(), samples));
        });
    }
    const velunor::DocumentViewer viewer = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The preview stands over the window whose command asked for it.
    const velunor::OwnerWindow ownerWindow = [] { return QApplication::activeWindow(); };
#ifdef Q_OS_WIN
    // Microsoft Word where it is installed; where it is not, the engine makes the map instead of
    // the Save stopping. Asked again at every Save.
    const velunor::ScopedServerRegistration word(
        QStringLiteral("Word.Application"),
        velunor::comServerOr(u"Word.Application",
                             [viewer, ownerWindow] { return velunor::createWordApplication(viewer, ownerWindow); }));
#else
    const velunor::ScopedServerRegistration word = velunor::registerWordApplication(viewer, ownerWindow);
#endif
    velunor::TForm1 form(velunor::desktopEnvironment());
    form.show();
    return application.exec();
}
