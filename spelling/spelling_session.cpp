/*
 * Keeps a spell checker supplied without holding up the caller: a worker thread loads dictionaries
 * and collects the words of the phrases, and its finished signal brings them back to this object's
 * thread. One worker runs at a time. The words of the phrases, the personal list and the skipped
 * words are merged in learnWords, which gives them to the checker and calls wordsChanged.
 */
#include "spelling_session.h"

#include "personal_words.h"

#include <QThread>

namespace velunor {

SpellingSession::SpellingSession(QString personalWords, std::function<void()> wordsChanged, QObject* parent)
    : QObject(parent), personalWordsPath(std::move(personalWords)), wordsChanged(std::move(wordsChanged)),
      personalWatch([this] {
          readPersonalWords();
          learnWords();
      })
{
}

// A window closed while the dictionaries are still being read waits for the reading, and takes
// the thread with it: its own end, queued for this object, is never delivered.
SpellingSession::~SpellingSession()
{
    if (worker) {
        worker->wait();
        delete worker;
    }
}

void SpellingSession::loadDictionaries(const QStringList& folders, std::function<void(bool found)> done)
{
    dictionaryFolders = folders;
    loaded = std::move(done);
    work();
}

void SpellingSession::work()
{
    if (worker)
        return;  // it starts again when done, if there is more to do
    const bool load = loaded != nullptr;
    struct Result {
        std::unique_ptr<SpellChecker> checker;
        QSet<QString> phraseWords;
    };
    auto result = std::make_shared<Result>();
    worker = QThread::create([result, load, folders = dictionaryFolders, texts = phrases] {
        if (load)
            result->checker = SpellChecker::load(folders);
        result->phraseWords = SpellChecker::wordsOfTexts(texts);
    });
    // Cleared once the phrases are copied: a setPhrases with new phrases during the run sets it
    // again, and the handler then starts another run.
    phraseWordsOutdated = false;
    connect(worker, &QThread::finished, this, [this, result, load] {
        worker->deleteLater();
        worker = nullptr;
        phraseWords = std::move(result->phraseWords);
        if (load) {
            spellChecker = std::move(result->checker);
            readPersonalWords();
            // loaded is emptied before the call, so the next run does not load again. The callback
            // runs before learnWords has given the checker its known words.
            std::exchange(loaded, nullptr)(spellChecker != nullptr);
        }
        learnWords();
        if (phraseWordsOutdated)
            work();
    });
    worker->start(QThread::LowPriority);
}

void SpellingSession::setPhrases(const QStringList& inUse)
{
    if (inUse == phrases)
        return;
    phrases = inUse;
    phraseWordsOutdated = true;
    if (spellChecker)
        work();
}

void SpellingSession::addToDictionary(const QString& word)
{
    // Learnt before the write, so the word counts even when addPersonalWord throws.
    personalWords.append(word);
    learnWords();
    if (personalWordsPath.isEmpty())
        return;
    addPersonalWord(personalWordsPath, word);
    personalWatch.changedHere(personalWordsPath);
}

void SpellingSession::skip(const QString& word)
{
    skipped.append(word);
    learnWords();
}

void SpellingSession::readPersonalWords()
{
    if (personalWordsPath.isEmpty())
        return;
    personalWords = velunor::readPersonalWords(personalWordsPath);
    personalWatch.watch({personalWordsPath});
}

void SpellingSession::learnWords()
{
    if (!spellChecker)
        return;
    spellChecker->setKnownWords(phraseWords + SpellChecker::wordsOfTexts(personalWords + skipped));
    wordsChanged();
}

}  // namespace velunor
