// One save of the typical lesson with one field grown to the size given, in a process of its
// own so that its peak memory is the save's: prints the seconds the save took and the
// process's peak resident memory in MB.  large_save CHARACTERS FOLDER [FORM]
// With a school's form, the map is made in it.
#include "save_action.h"
#include "typical_lesson.h"
#include "word_application.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const velunor::Lesson lesson = velunor::largeLesson(QCoreApplication::arguments().value(1).toLongLong());
    const velunor::ScopedServerRegistration word = velunor::registerWordApplication({});
    QElapsedTimer timer;
    timer.start();
    const velunor::MapForm form{QCoreApplication::arguments().value(3), {}, 45, {}};
    velunor::saveLessonMap(lesson, QCoreApplication::arguments().value(2), velunor::PdfCopy::No, {},
                           velunor::MapDisplay::Shown, form);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.1f\n", seconds, double(usage.ru_maxrss) / 1024.0);
}
