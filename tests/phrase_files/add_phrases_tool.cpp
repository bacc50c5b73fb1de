// Adds phrases to a phrase file as the program's "Добавить в заготовки" does, for the tests of
// programs that change one file at the same time.
//
//   add_phrases FILE PREFIX COUNT   adds "PREFIX 1" to "PREFIX COUNT", one change each
//   add_phrases FILE --hold         takes the file's lock, says "locked" and waits to be killed
#include "phrase_bank.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 2 && arguments[1] == u"--hold") {
        QLockFile lock(arguments[0] + QStringLiteral(".lock"));
        if (!lock.tryLock(10'000))
            return 1;
        std::puts("locked");
        std::fflush(stdout);
        QThread::sleep(600);
        return 0;
    }
    if (arguments.size() != 3) {
        std::fputs("usage: add_phrases FILE PREFIX COUNT | add_phrases FILE --hold\n", stderr);
        return 2;
    }
    for (int number = 1; number <= arguments[2].toInt(); ++number) {
        const QString phrase = arguments[1] + u' ' + QString::number(number);
        if (velunor::addPhraseToFile(arguments[0], phrase).outcome != velunor::PhraseAddition::Outcome::Added) {
            std::fprintf(stderr, "not added: %s\n", qPrintable(phrase));
            return 1;
        }
    }
    return 0;
}
