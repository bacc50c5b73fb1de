// Adds words to the teacher's word list as "Добавить в словарь" does.
//
//   add_personal_word FILE PREFIX COUNT   adds "PREFIXаа", "PREFIXаб", …, COUNT words
#include "personal_words.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 3) {
        std::fputs("usage: add_personal_word FILE PREFIX COUNT\n", stderr);
        return 2;
    }
    for (int number = 0; number < arguments[2].toInt(); ++number) {
        const QString word = arguments[1] + QChar(u'а' + number / 32) + QChar(u'а' + number % 32);
        try {
            velunor::addPersonalWord(arguments[0], word);
        } catch (const velunor::TeacherError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return 0;
}
