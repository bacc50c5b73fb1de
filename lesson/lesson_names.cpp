/*
 * Brings texts written in different ways to one form, so that they can be compared or split into
 * parts. The folding of a single letter is the base: whole texts, the test for totals and the
 * comparable names are built on it.
 */
#include "lesson_names.h"

#include <QRegularExpression>

namespace velunor {

QChar yoAsYe(QChar ch)
{
    return ch == u'ё' ? u'е' : ch == u'Ё' ? u'Е' : ch;
}

QChar foldedLetter(QChar ch)
{
    return yoAsYe(ch.toLower());
}

QString folded(QStringView text, PassedOver passedOver)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if ((passedOver == PassedOver::Spaces && ch.isSpace())
            || (passedOver == PassedOver::AllButLettersAndDigits && !ch.isLetterOrNumber()))
            continue;
        result += foldedLetter(ch);
    }
    return result;
}

QStringList wordsIn(QStringView text)
{
    static const QRegularExpression betweenWords(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return text.toString().split(betweenWords, Qt::SkipEmptyParts);
}

bool namesTotal(QStringView text)
{
    // The first word is compared whole, so "Итоговое" is no total; a text without words gives an
    // empty one here.
    const QString first = wordsIn(folded(text)).value(0);
    return first == u"итого" || first == u"всего" || folded(text).trimmed().startsWith(u"общее количество");
}

QString comparableName(const QString& name)
{
    QString text = folded(name);
    const auto dropped = [](QChar ch) {
        switch (ch.unicode()) {
        case u'«': case u'»': case u'„': case u'“': case u'”': case u'‟': case u'"': case u'\'':
        case u'‘': case u'’': case u'‚': case u'‹': case u'›':
            return true;
        default:
            return false;
        }
    };
    // Quotation marks go first and spaces next, so that the full stop of "«Дроби.» " is the last
    // character when it is looked for.
    text.removeIf(dropped);
    text = std::move(text).simplified();
    if (text.endsWith(u'.'))
        text = text.chopped(1).trimmed();
    return text;
}

ClassName classNameOf(const QString& text)
{
    // Grades 1 to 11 only: "10-б" gives "10" and "Б", "7" gives an empty letter, "12" and "5АБ" do
    // not match.
    static const QRegularExpression name(QStringLiteral("^\\s*(1[01]|[1-9])\\s*[-«\"]?\\s*(\\p{L})?\\s*[»\"]?\\s*$"));
    const QRegularExpressionMatch match = name.match(text);
    if (!match.hasMatch())
        return {};
    return {match.captured(1), match.captured(2).toUpper()};
}

}  // namespace velunor
