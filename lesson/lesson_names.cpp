#include "lesson_names.h"

namespace velunor {

QString comparableName(const QString& name)
{
    QString text;
    text.reserve(name.size());
    for (const QChar ch : name.toLower()) {
        if (ch == u'ё')
            text.append(u'е');
        else if (!QStringView(u"«»„“”‟\"'‘’‚‹›").contains(ch))
            text.append(ch);
    }
    text = text.simplified();
    if (text.endsWith(u'.'))
        text = text.chopped(1).trimmed();
    return text;
}

}  // namespace velunor
