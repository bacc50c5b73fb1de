#include "lesson_names.h"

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
    text = std::move(text).simplified();
    if (text.endsWith(u'.'))
        text = text.chopped(1).trimmed();
    return text;
}

}  // namespace velunor
