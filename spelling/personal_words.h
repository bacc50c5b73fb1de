#pragma once

#include "teacher_error.h"

#include <QString>
#include <QStringList>

namespace velunor {

// The teacher's own words that spelling accepts: a plain UTF-8 file, one word a line, in the
// application's data folder.
inline constexpr QStringView personalWordsFile = u"slovar.txt";

// The words of the file; none where there is no file. A file that is not UTF-8 text is set
// aside ("<name>.damaged-<time>") and gives none.
QStringList readPersonalWords(const QString& path);

// Adds the word as a line of its own, as one step among programs that share the file: under a
// lock beside it the file is read again, and replaced whole with the word added. Where it
// cannot, the warning thrown says the word counts as right until the program ends, and why.
void addPersonalWord(const QString& path, const QString& word);

}  // namespace velunor
