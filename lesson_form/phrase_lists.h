#pragma once

#include "lesson_fields.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace velunor {

// A phrase file that exists but cannot be opened or read.
class PhraseFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message a failed open or read shows, by the system's error number.
QString ioErrorMessage(int errorNumber);

// The items of a phrase file: its bytes cut into lines, then decoded as UTF-8 (with a
// byte-order mark, or when the bytes are valid UTF-8 beyond ASCII) or as code page 1251.
QStringList phraseLines(QByteArrayView bytes);

using FillPhraseList = std::function<void(const LessonField& field, const QStringList& items)>;

// Reads the phrase file of every drop-down from folder, in load order, one file open at a
// time, and hands each list to fill in one piece. File names match without regard to case. A
// missing file, a folder in its place, or a folder that cannot be searched leaves its list alone. A file that cannot be opened or read throws PhraseFileError after
// the lines already read from it have been handed over; later files are not read.
void loadPhraseLists(const QString& folder, const FillPhraseList& fill);

}  // namespace velunor
