#include "lesson_texts.h"

#include <QLocale>

namespace velunor {
namespace {

void checkNamePart(const QString& text, QStringView fieldTitle)
{
    for (const QChar ch : text) {
        if (ch == u'/' || ch == u'\\')
            throw LessonNameError(
                QStringLiteral("Поле «%1» содержит недопустимый символ «%2»").arg(fieldTitle, ch).toStdString());
        if (ch == QChar(0))
            throw LessonNameError(
                QStringLiteral("Поле «%1» содержит недопустимый символ с кодом 0").arg(fieldTitle).toStdString());
    }
    if (text == u"." || text == u"..")
        throw LessonNameError(
            QStringLiteral("Поле «%1» не может состоять только из символов «.»").arg(fieldTitle).toStdString());
}

}  // namespace

LessonTexts readLessonTexts(const LessonFieldValues& fields)
{
    LessonTexts lesson;
    lesson.lessonNumber = fields.fieldText(u"Edit1");
    lesson.className = fields.fieldText(u"Edit2");
    lesson.subject = fields.fieldText(u"ComboBox1");
    lesson.dateText = QLocale::system().toString(fields.lessonDate(), QLocale::ShortFormat);
    checkNamePart(lesson.lessonNumber, u"Номер урока");
    checkNamePart(lesson.className, u"Класс");
    checkNamePart(lesson.subject, u"Предмет");
    return lesson;
}

}  // namespace velunor
