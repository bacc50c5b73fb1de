#include "lesson_texts.h"

#include <QLocale>
#include <QRegularExpression>

namespace velunor {
namespace {

// What a name of a folder or a file cannot hold: the separators and NUL everywhere; on Windows
// also the characters and control characters its file names refuse, and the devices' names,
// which it keeps whatever follows a dot.
#ifdef Q_OS_WIN
constexpr QStringView refusedCharacters = u"/\\<>:\"|?*";
constexpr char16_t lastRefusedControl = 0x1F;
#else
constexpr QStringView refusedCharacters = u"/\\";
constexpr char16_t lastRefusedControl = 0;
#endif

void checkNamePart(const QString& text, QStringView fieldTitle)
{
#ifdef Q_OS_WIN
    static const QRegularExpression deviceName(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (deviceName.match(text.trimmed()).hasMatch())
        throw LessonNameError(
            QStringLiteral("Поле «%1» не может называться «%2»: это имя устройства в Windows").arg(fieldTitle, text));
#endif
    for (const QChar ch : text) {
        if (ch.unicode() <= lastRefusedControl)
            throw LessonNameError(
                QStringLiteral("Поле «%1» содержит недопустимый символ с кодом %2").arg(fieldTitle).arg(ch.unicode()));
        if (refusedCharacters.contains(ch))
            throw LessonNameError(QStringLiteral("Поле «%1» содержит недопустимый символ «%2»").arg(fieldTitle, ch));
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
