#include "error_box.h"
#include "tform1.h"
#include "word_application.h"

#include <QDesktopServices>
#include <QUrl>

int main(int argc, char* argv[])
{
    velunor::DesktopMessageSink messages;
    velunor::VelunorApplication application(argc, argv, messages);
    const velunor::ScopedServerRegistration word = velunor::registerWordApplication(
        [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    velunor::TForm1 form(velunor::desktopEnvironment());
    form.show();
    return application.exec();
}
