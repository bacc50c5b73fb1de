#pragma once

#include "spell_checker.h"
#include "spelling_session.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSyntaxHighlighter;

namespace velunor {

// Spelling in the window's fields: misspelt words underlined with a red wavy line as the teacher
// types, only the words a change touched checked again; on a marked word, the context menu
// offers corrections, "Добавить в словарь" (the teacher's own word list, read again when another
// program changes it) and "Пропустить" (for this run). The texts themselves are never changed
// but by the teacher's choice.
class FieldSpelling : public QObject {
    Q_OBJECT

public:
    // personalWords: the teacher's word list; empty: words added last for this run only.
    FieldSpelling(QString personalWords, QObject* parent = nullptr);
    ~FieldSpelling() override;

    // Loads the dictionaries of the folders in the background; loaded is called in this thread
    // when done, with whether the Russian one was found, and the fields are marked then.
    void loadDictionaries(const QStringList& folders, std::function<void(bool found)> loaded);
    // Loads the dictionaries of the folders (none: the system's); without the Russian one, the
    // switch of spelling is disabled and its tip says which package brings it.
    void loadDictionaries(const QStringList& folders, QAction* spellCheckSwitch);
    bool hasDictionary() const { return words.checker() != nullptr; }
    // The checker that marks the fields, with the teacher's words; nothing while spelling is off
    // or no dictionary is loaded.
    SpellChecker* checkerInUse() const { return enabled ? words.checker() : nullptr; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

    void attach(QLineEdit* field);
    void attach(QPlainTextEdit* field);
    // A view drawn with marksOf(text): drawn again whenever the marks may have changed.
    void attach(std::function<void()> redraw);
    // The marks of a text as formats, for views that draw texts themselves.
    QList<QTextLayout::FormatRange> marksOf(const QString& text);
    // The phrases of the lists in use: their words count as correct.
    void setPhrases(const QStringList& phrases);

    // The spelling entries put at the top of a field's context menu, for the word at position.
    void addMenuEntries(QMenu& menu, QLineEdit* field, int position);
    void addMenuEntries(QMenu& menu, QPlainTextEdit* field, int position);

    // The marked words of a one-line field, as they are shown.
    std::vector<WordSpan> marksOf(const QLineEdit* field) const;

private:
    struct LineMarks {
        QString text;
        std::vector<WordSpan> marks;
        // The misspelt word the teacher is typing at the caret: marked once the caret leaves it.
        std::optional<WordSpan> atCaret;
    };

    // typing: the change is the teacher's typing, not a new dictionary, word list or switch.
    void markChange(QLineEdit* field, bool typing = true);
    void showMarks(QLineEdit* field);
    void caretMoved(QLineEdit* field);
    void markAll();
    // The menu's entries for a marked word of text; replace puts a correction in its place.
    void addWordEntries(QMenu& menu, const QString& text, const WordSpan& word,
                        const std::function<void(const QString&)>& replace);

    SpellingSession words;
    bool enabled = true;
    std::map<QLineEdit*, LineMarks> lines;
    // Long fields whose marks are shown once the teacher pauses.
    std::set<QLineEdit*> marksToShow;
    QTimer pause;
    std::vector<QPointer<QSyntaxHighlighter>> highlighters;
    std::vector<std::function<void()>> redraws;
};

}  // namespace velunor
