#pragma once

#include <QString>

namespace velunor {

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
