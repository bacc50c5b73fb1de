/*
 * Brings names and classes typed in different ways to one form, for comparing and for taking
 * apart.
 */
#include "lesson_names.h"

#include <QRegularExpression>

namespace velunor {

QString comparableName(const QString& name)
{
    QString text = name.toLower();
    const auto dropped = [](QChar ch) {
        switch (ch.unicode()) {
        case u'«': case u'»': case u'„': case u'“': case u'”': case u'‟': case u'"': case u'\'':
        case u'‘': case u'’': case u'‚': case u'‹': case u'›':
            return true;
        default:
            return false;
        }
    };
    text.removeIf(dropped);
    text.replace(u'ё', u'е');
    // The quotation marks are gone by now, so spaces that stood just inside them are trimmed too:
    // "« Урок »" gives "урок".
    text = std::move(text).simplified();
    if (text.endsWith(u'.'))
        text = text.chopped(1).trimmed();
    return text;
}

ClassName classNameOf(const QString& text)
{
    // Grades run from 1 to 11, so "12А" does not match; "10-б" gives 10 and Б, and "7" an empty
    // letter.
    static const QRegularExpression name(QStringLiteral("^\\s*(1[01]|[1-9])\\s*[-«\"]?\\s*(\\p{L})?\\s*[»\"]?\\s*$"));
    const QRegularExpressionMatch match = name.match(text);
    if (!match.hasMatch())
        return {};
    return {match.captured(1), match.captured(2).toUpper()};
}

}  // namespace velunor
