#include "plan_names.h"

#include "lesson_names.h"

#include <QRegularExpression>

namespace velunor {
namespace {

// A word cut to what its cases share: "математика" and "математике" to "математи".
QString stem(const QString& word)
{
    if (word.size() >= 6)
        return word.chopped(2);
    if (word.size() >= 4)
        return word.chopped(1);
    return word;
}

}  // namespace

QString gradeIn(QStringView text)
{
    // A grade before "класс" or "кл.", with an ending or a letter between, never the start or end
    // of a range; else a class in a name, a grade and its letter ("5А", "10-Б").
    static const QRegularExpression named(
        QStringLiteral("(?<![\\d\\-–—])(?<![\\-–—]\\s)(1[01]|[1-9])(?![\\d\\-–—]*\\d)(?!\\s*[\\-–—]\\s*\\d)\\s*(?:-?\\s*(?:й|ый|ой|ий|го|ых|х|м)\\s+)?"
                       "(?:[«\"]?[а-я][»\"]?\\s+)?(?:класс|кл\\.)"));
    static const QRegularExpression lettered(QStringLiteral("(?<![\\d\\p{L}])(1[01]|[1-9])-?[а-я](?![\\p{L}\\d])"));
    const QString lower = folded(text);
    if (const QRegularExpressionMatch match = named.match(lower); match.hasMatch())
        return match.captured(1);
    if (const QRegularExpressionMatch match = lettered.match(lower); match.hasMatch())
        return match.captured(1);
    return {};
}

QString subjectIn(QStringView text, const QStringList& subjects)
{
    const QStringList words = wordsIn(folded(text));
    QString found;
    qsizetype longest = 0;
    for (const QString& subject : subjects) {
        QStringList stems;
        qsizetype length = 0;
        for (const QString& word : wordsIn(folded(subject))) {
            stems.append(stem(word));
            length += stems.back().size();
        }
        if (stems.isEmpty() || length <= longest)
            continue;
        for (qsizetype at = 0; at + stems.size() <= words.size(); ++at) {
            bool fits = true;
            for (qsizetype index = 0; index < stems.size() && fits; ++index)
                fits = words[at + index].startsWith(stems[index]);
            if (fits) {
                found = subject;
                longest = length;
                break;
            }
        }
    }
    return found;
}

QString subjectOfPlan(const QStringList& titles, const QStringList& subjects)
{
    for (const QString& title : titles) {
        if (QString subject = subjectIn(title, subjects); !subject.isEmpty())
            return subject;
    }
    return {};
}

}  // namespace velunor
