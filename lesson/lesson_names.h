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

}  // namespace velunor
