// "Файл → Открыть карту…" on one file, in a window that holds a typed lesson and in a process of
// its own, so that the time and the peak memory measured are the opening's:
//
//   open_map FILE
//
// prints one JSON object: "seconds" the opening took; "peak_mb" the process's peak resident
// memory, "before_mb" and "after_mb" its resident memory just before and after; "messages" the
// errors shown; "unchanged" whether every field still holds the typed lesson; "fields" each
// field's length and SHA-1 (of its UTF-8) as the window holds it afterwards.
#include "test_application.h"
#include "tform1.h"
#include "typed_lesson.h"
#include "word_application.h"

#include <QAction>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <sys/resource.h>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    const qint64 pages = statm.readAll().split(' ').value(1).toLongLong();
    return double(pages) * double(getpagesize()) / double(1 << 20);
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace velunor;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::RecordingMessageSink messages;
    VelunorApplication application(argc, argv, messages);
    if (application.arguments().size() != 2) {
        std::fputs("usage: open_map FILE\n", stderr);
        return 2;
    }
    const QString file = application.arguments()[1];
    TForm1 window({{1366, 768}, [] { return QDateTime::currentDateTime(); }, {}, {}, {}, {}, {},
                   [&](const QString&, const QString&, const QString&) { return file; }});
    window.show();
    testing::typeLesson(window, QStringLiteral("набрано"));
    const std::map<QString, QString> typed = testing::lessonValues(window);
    const ScopedServerRegistration word = registerWordApplication({});

    const double before = residentMegabytes();
    QElapsedTimer timer;
    timer.start();
    window.findChild<QAction*>(QStringLiteral("openMapAction"))->trigger();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double after = residentMegabytes();

    QJsonArray shown;
    for (const MessageBoxRequest& message : messages.shown)
        shown.append(message.text);
    QJsonObject fields;
    const std::map<QString, QString> values = testing::lessonValues(window);
    for (const auto& [name, value] : values) {
        const QByteArray hash = QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha1).toHex();
        fields[name] = QJsonObject{{"length", value.size()}, {"sha1", QString::fromLatin1(hash)}};
    }
    const QJsonObject report{{"seconds", seconds},       {"peak_mb", peakMegabytes()},
                             {"before_mb", before},      {"after_mb", after},
                             {"messages", shown},        {"unchanged", values == typed},
                             {"fields", fields}};
    std::puts(QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
}
