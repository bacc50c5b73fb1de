// The start a teacher waits for: the main window created, its 24 phrase lists filled from the
// folder given, and first shown (offscreen). Prints the seconds from the program's start and
// the process's peak resident memory in MB.  start_up PHRASE_FOLDER
#include "silent_messages.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    QElapsedTimer timer;
    timer.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    velunor::SilentMessages messages;
    velunor::VelunorApplication application(argc, argv, messages);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Maps go to a folder of their own: the topics' index the window starts in the background
    // reads every map under it, and under /tmp it would read whatever other programs left there.
    const QTemporaryDir maps;
    velunor::TForm1 form({screen->size(), [] { return QDateTime::currentDateTime(); },
                          QCoreApplication::arguments().value(1), maps.path(), {}, screen->availableGeometry()});
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.1f\n", seconds, double(usage.ru_maxrss) / 1024.0);
}
