// The start a teacher waits for: the main window created, its 24 phrase lists filled from the
// folder given, and first shown (offscreen). Prints the seconds from the program's start and
// the process's peak resident memory in MB.  start_up PHRASE_FOLDER
#include "error_box.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <sys/resource.h>

namespace {

class SilentMessages : public velunor::MessageSink {
public:
    void show(const velunor::MessageBoxRequest&) override {}
    bool ask(const velunor::MessageBoxRequest&) override { return false; }
    velunor::Answer askOrCancel(const velunor::MessageBoxRequest&) override { return velunor::Answer::Cancel; }
};

}  // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer timer;
    timer.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SilentMessages messages;
    velunor::VelunorApplication application(argc, argv, messages);
    velunor::FormEnvironment environment = velunor::desktopEnvironment();
    environment.phraseFolder = QCoreApplication::arguments().value(1);
    environment.draftFolder.clear();
    velunor::TForm1 form(environment);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.1f\n", seconds, double(usage.ru_maxrss) / 1024.0);
}
