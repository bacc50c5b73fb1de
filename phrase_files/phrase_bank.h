#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velunor {

// What adding a phrase to a phrase file's bytes gives.
struct PhraseAddition {
    enum class Outcome {
        Added,
        NeedsUtf8,  // code page 1251 cannot hold it: ask before converting the file
    };
    Outcome outcome;
    QByteArray bytes;  // the file afterwards, when Added
};

// Appends the phrase as a new last line of the file's text, before any Ctrl-Z tail, in the
// file's encoding and line end (CR LF where the file has none yet); every other byte stays.
// With convertToUtf8, a code page 1251 file that cannot hold the phrase is rewritten as UTF-8
// with the byte-order mark, its lines and line ends kept.
// With a stage, in a file that groups its phrases under stage headers, the phrase goes after the
// last phrase under the stage's header, or under a new header of the stage at the end. A phrase
// that is empty, is not one line (a line end, or the Ctrl-Z that ends a file's text) or is in
// the list already (the same text exactly) is not added: the teacher is told why (thrown).
PhraseAddition addPhrase(QByteArrayView file, const QString& phrase, bool convertToUtf8 = false,
                         const QString& stage = {});

// Removes every line whose item is the phrase, with its line end; every other byte stays.
QByteArray removePhrase(QByteArrayView file, const QString& phrase);

// Replaces the file whole or not at all; a failure throws FileWriteError naming the file and
// the reason.
void writePhraseFile(const QString& path, const QByteArray& bytes);

// The phrase file at path changed as addPhrase and removePhrase change it, as one step among
// programs that share the file: under a lock beside it ("<name>.lock", taken over when the
// program that left it is gone), the file is read again, changed and replaced whole. A file
// that stays locked by another program, or cannot be read or written, throws naming the file.
PhraseAddition addPhraseToFile(const QString& path, const QString& phrase, bool convertToUtf8 = false,
                              const QString& stage = {});
// The file's bytes afterwards.
QByteArray removePhraseFromFile(const QString& path, const QString& phrase);

}  // namespace velunor
