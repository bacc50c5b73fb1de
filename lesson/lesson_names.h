#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velunor {

// ё written as е, in the letter's own case: the one spelling of a word written either way.
QChar yoAsYe(QChar ch);
// A letter as letters compare: lower case, ё as е.
QChar foldedLetter(QChar ch);

// What a comparison of texts passes over besides case and ё.
enum class PassedOver { Nothing, Spaces, AllButLettersAndDigits };

// The text as texts written in different ways compare: lower case, ё as е, and without what
// the comparison passes over.
QString folded(QStringView text, PassedOver passedOver = PassedOver::Nothing);

// The words of a text as written: its runs of letters and digits, the characters folded() keeps
// when it passes over all but those; anything else between them (spaces, signs, "_") parts them.
QStringList wordsIn(QStringView text);

// Whether a table's row so headed holds totals, not an entry: "Итого", "Всего часов", "Общее
// количество часов"; not "Итоговое повторение", which is a section or a stage of its own.
bool namesTotal(QStringView text);

// The form in which names a teacher writes in different ways compare (lesson types, stage
// names, topics): lower case, ё as е, without quotation marks of any kind, spaces neither
// repeated nor at either end, and without a full stop at the end.
QString comparableName(const QString& name);

inline bool sameName(const QString& one, const QString& other)
{
    return comparableName(one) == comparableName(other);
}

// A class as teachers write it ("5А", "10-б", "7 «В»"): its grade and its letter in capitals;
// empty parts where the text is not such a class.
struct ClassName {
    QString grade;
    QString letter;
};
ClassName classNameOf(const QString& text);

}  // namespace velunor
