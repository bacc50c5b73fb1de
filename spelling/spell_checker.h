#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

class Hunspell;

namespace velunor {

// A word of a text: where it starts and how long it is.
struct WordSpan {
    qsizetype start;
    qsizetype length;

    qsizetype end() const { return start + length; }
    bool operator==(const WordSpan&) const = default;
};

// The words of text[from, to) and of the words that reach into it: runs of letters, joined by
// a hyphen or an apostrophe between letters. Never words: a piece of text between spaces that
// is an e-mail or web address, a word that touches a digit, a single letter.
std::vector<WordSpan> wordsOf(QStringView text, qsizetype from = 0, qsizetype to = -1);

// text[from, to) widened to the spaces around it: the part whose words wordsOf gives.
WordSpan piecesAround(QStringView text, qsizetype from, qsizetype to);

// The packages that give the dictionaries, for the teacher to install.
inline constexpr QStringView russianDictionaryPackage = u"hunspell-ru";

// Checks words against Hunspell's Russian dictionary with the words of school method it lacks
// ("метапредметные", "смыслообразование"), and words in Latin letters against the
// English one where it is installed (else they pass). Words in capitals only (abbreviations)
// pass; "ё" and "е" are both accepted where the dictionary has either. Known words (from the
// phrase files, the teacher's own list, the words skipped) pass whatever their case.
class SpellChecker {
public:
    ~SpellChecker();

    // The dictionaries of the first folder that has the Russian one; nothing where none has.
    static std::unique_ptr<SpellChecker> load(const QStringList& folders = standardFolders());
    static QStringList standardFolders();

    bool isCorrect(const QString& word);
    // Up to `most` corrections, the dictionary's best first.
    QStringList suggestions(const QString& word, int most = 5);
    // The misspelt words among wordsOf(text, from, to).
    std::vector<WordSpan> misspelt(QStringView text, qsizetype from = 0, qsizetype to = -1);

    // The words of the texts, as known words are kept (lower case). A large list takes a while:
    // it can be made in another thread.
    static QSet<QString> wordsOfTexts(const QStringList& texts);
    // The words that count as correct from now on, besides the dictionaries'.
    void setKnownWords(QSet<QString> words);

private:
    SpellChecker() = default;
    bool inDictionary(const QString& word) const;

    std::unique_ptr<Hunspell> russian;
    std::unique_ptr<Hunspell> english;
    QSet<QString> known;  // lower case
    QHash<QString, bool> checked;
};

// The misspelt words of a text just changed, and the one being typed.
struct TextMarks {
    std::vector<WordSpan> marks;
    // The misspelt word ending at the caret where the teacher types: it is not marked while it is
    // being typed, or every keystroke would mark and unmark it.
    std::optional<WordSpan> atCaret;
};

// The marks of text, once before with its marks: only the words around what changed are checked
// again. The text before and after the change is found by comparing the two, and the marks there
// are kept, moved with the text. typingAt: where the caret is while the teacher types in the
// text; nothing for a change of another kind (a new dictionary, a pasted lesson).
TextMarks marksAfterChange(SpellChecker& checker, const QString& before, const std::vector<WordSpan>& marks,
                           const QString& text, std::optional<qsizetype> typingAt);

}  // namespace velunor
