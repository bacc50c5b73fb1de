/*
 * Strips the closing marks from a range's text: "a\rb\r" followed by character 7 gives "a\rb".
 */
#include "word_members.h"

namespace velunor {

QString textWithoutEndMarks(const AutomationObject& range)
{
    QString text = range.get(u"Text").toText();
    while (text.endsWith(QChar(7)) || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

}  // namespace velunor
