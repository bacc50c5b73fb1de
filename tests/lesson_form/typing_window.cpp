// The program's window in a process of its own, for the tests that kill it as a crash or a power
// cut would:
//
//   typing_window DRAFT_FOLDER TEXT [CELL_TEXT]
//
// types a lesson of TEXT into every field (and CELL_TEXT into a stage cell whose editor stays
// open), waits until the window's draft is on disk, prints "ready" and goes on running until it
// is killed.
#include "test_application.h"
#include "tform1.h"
#include "typed_lesson.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velunor::testing::RecordingMessageSink messages;
    velunor::VelunorApplication application(argc, argv, messages);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fputs("usage: typing_window DRAFT_FOLDER TEXT [CELL_TEXT]\n", stderr);
        return 2;
    }
    const QString folder = arguments[1];
    velunor::TForm1 window({{1366, 768}, [] { return QDateTime::currentDateTime(); }, folder, folder, {}, {}, folder});
    window.show();
    velunor::testing::typeLesson(window, arguments[2]);
    if (arguments.size() == 4)
        velunor::testing::typeIntoAnOpenCell(window, arguments[3]);
    window.findChild<QTimer*>(QStringLiteral("DraftTimer"))->start(0);
    const QStringList drafts{QStringLiteral("draft-%1-*.json").arg(QCoreApplication::applicationPid())};
    if (!QTest::qWaitFor([&] { return !QDir(folder).entryList(drafts, QDir::Files).isEmpty(); }, 10'000)) {
        std::fputs("no draft was written\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
