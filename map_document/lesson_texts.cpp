/*
 * Gathers the texts that head the map and also become its folder and file names, refusing any that
 * would alter a path. The save, preview and file name functions call it before they start the
 * server or touch a folder.
 */
#include "lesson_texts.h"

#include <QLocale>

namespace velunor {
namespace {

// An empty text passes. Dots are refused only when they are the whole text: "5.1" is accepted,
// ".." is not.
void checkNamePart(const QString& text, QStringView fieldTitle)
{
    for (const QChar ch : text) {
        if (ch == u'/' || ch == u'\\')
            throw LessonNameError(QStringLiteral("Поле «%1» содержит недопустимый символ «%2»").arg(fieldTitle, ch));
        if (ch == QChar(0))
            throw LessonNameError(QStringLiteral("Поле «%1» содержит недопустимый символ с кодом 0").arg(fieldTitle));
    }
    if (text == u"." || text == u"..")
        throw LessonNameError(QStringLiteral("Поле «%1» не может состоять только из символов «.»").arg(fieldTitle));
}

}  // namespace

LessonTexts readLessonTexts(const Lesson& lesson)
{
    LessonTexts texts;
    texts.lessonNumber = lesson.text(Meaning::LessonNumber);
    texts.className = lesson.text(Meaning::Class);
    texts.subject = lesson.text(Meaning::Subject);
    texts.dateText = QLocale::system().toString(lesson.date, QLocale::ShortFormat);
    checkNamePart(texts.lessonNumber, u"Номер урока");
    checkNamePart(texts.className, u"Класс");
    checkNamePart(texts.subject, u"Предмет");
    return texts;
}

}  // namespace velunor
