#pragma once

#include "phrase_watch.h"
#include "spell_checker.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

namespace velunor {

// A window's spelling: the dictionaries read in the background, and the words that count as
// correct besides theirs: the phrases in use, the teacher's own list (read again when another
// program changes it) and the words skipped for this run.
class SpellingSession : public QObject {
public:
    // personalWords: the teacher's word list; empty: words added last for this run only.
    // wordsChanged: the words that count as correct have changed, and the texts are to be
    // checked again.
    SpellingSession(QString personalWords, std::function<void()> wordsChanged, QObject* parent = nullptr);
    ~SpellingSession() override;

    // Loads the dictionaries of the folders in another thread; loaded is called in this one when
    // done, with whether the Russian one was found.
    void loadDictionaries(const QStringList& folders, std::function<void(bool found)> loaded);
    // Nothing until the Russian dictionary is loaded.
    SpellChecker* checker() const { return spellChecker.get(); }

    // The phrases of the lists in use: their words count as correct.
    void setPhrases(const QStringList& phrases);
    // The word counts as correct from now on, in the teacher's list too; where the list cannot
    // be written, the warning thrown says the word counts until the program ends, and why.
    void addToDictionary(const QString& word);
    // The word counts as correct until the program ends.
    void skip(const QString& word);

private:
    // Reads the dictionaries (the first time) and cuts the phrases into words in another thread;
    // the result is taken in this one.
    void work();
    void learnWords();
    // The teacher's list as it is on disk, watched from now on.
    void readPersonalWords();

    QString personalWordsPath;
    std::function<void()> wordsChanged;
    std::unique_ptr<SpellChecker> spellChecker;
    QStringList dictionaryFolders;
    std::function<void(bool found)> loaded;
    QThread* worker = nullptr;
    QStringList phrases;
    QSet<QString> phraseWords;
    bool phraseWordsOutdated = false;
    QStringList personalWords;
    QStringList skipped;
    PhraseWatch personalWatch;
};

}  // namespace velunor
