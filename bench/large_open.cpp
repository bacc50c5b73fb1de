// Opening a saved map as the teacher waits for it, in a process of its own so that its peak
// memory is the opening's: the map read back, then its fields put into the window. Prints the
// seconds the reading took, the seconds of the whole opening and the process's peak resident
// memory in MB.  large_open FILE
#include "map_reader.h"
#include "tform1.h"
#include "word_application.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    using namespace velunor;
    QApplication application(argc, argv);
    const QString file = QApplication::arguments().value(1);
    const ScopedServerRegistration word = registerWordApplication({});
    TForm1 window({{1366, 768}, [] { return QDateTime::currentDateTime(); }, {}, {}, {}, {}, {},
                   [&](const QString&, const QString&, const QString&) { return file; }});
    window.show();

    QElapsedTimer timer;
    timer.start();
    openLessonMap(file);
    const double reading = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    const double opening = double(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.4f %.1f\n", reading, opening, double(usage.ru_maxrss) / 1024.0);
}
