#pragma once

#include <QStringList>
#include <QStringView>

namespace velunor {

// The stems of the text's words, each once, in the order they first stand: letters folded as
// names compare (lower case, ё as е), words of fewer than three letters (prepositions,
// conjunctions) left out. "Сложение дробей" and "сложение дроби" give the same stems.
QStringList wordStems(QStringView text);

// How many of the stems of one text stand among those of another.
int sharedStems(const QStringList& stems, const QStringList& others);

}  // namespace velunor
