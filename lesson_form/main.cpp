#include "error_box.h"
#include "save_action.h"
#include "teacher_folder.h"
#include "tform1.h"
#include "word_application.h"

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
    const velunor::ScopedServerRegistration word = velunor::registerWordApplication(
        [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    velunor::TForm1 form(velunor::desktopEnvironment());
    form.show();
    return application.exec();
}
