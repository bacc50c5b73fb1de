/*
 * Keeps the spelling marks of attached fields in step with their texts, the dictionaries and the
 * switch. One-line fields have a LineMarks record that markChange updates and showMarks draws;
 * many-line fields leave this to a highlighter on their document; other views ask marksOf and are
 * told when to redraw. Whatever affects all fields at once goes through markAll, which the
 * spelling session also calls back. A misspelt word under the caret is held back in atCaret until
 * caretMoved releases it. The menu functions find the word at a position and share addWordEntries.
 */
#include "field_spelling.h"

#include "error_box.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include <algorithm>
#include <chrono>

namespace velunor {
namespace {

QTextCharFormat misspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

// Marks the misspelt words of each paragraph of a many-line field; Qt gives it the paragraphs
// a change touched.
class ParagraphSpelling : public QSyntaxHighlighter {
public:
    ParagraphSpelling(QTextDocument* document, std::function<SpellChecker*()> checker)
        : QSyntaxHighlighter(document), checker(std::move(checker))
    {
    }

protected:
    void highlightBlock(const QString& text) override
    {
        // The checker is asked for anew for each paragraph, so after spelling is switched off a
        // rehighlight sets no formats and the old underlines go.
        if (SpellChecker* words = checker()) {
            for (const WordSpan& word : words->misspelt(text))
                setFormat(int(word.start), int(word.length), misspeltFormat());
        }
    }

private:
    std::function<SpellChecker*()> checker;
};

// A text of exactly 5'000 characters is still marked at once; one of 5'001 waits for the pause.
constexpr qsizetype longText = 5'000;
constexpr std::chrono::milliseconds typingPause{300};

// Both ends count, so a click or caret right behind the last letter still finds the word. The
// pointer leads into marks, which must outlive it.
const WordSpan* wordAt(const std::vector<WordSpan>& marks, qsizetype position)
{
    const auto found = std::find_if(marks.begin(), marks.end(), [position](const WordSpan& word) {
        return word.start <= position && position <= word.end();
    });
    return found != marks.end() ? &*found : nullptr;
}

}  // namespace

FieldSpelling::FieldSpelling(QString personalWords, QObject* parent)
    : QObject(parent), words(std::move(personalWords), [this] { markAll(); })
{
    setObjectName(QStringLiteral("FieldSpelling"));
    pause.setSingleShot(true);
    pause.setInterval(typingPause);
    connect(&pause, &QTimer::timeout, this, [this] {
        // Loops over a copy, because showMarks erases the field from marksToShow and would
        // invalidate the iterator of the set itself.
        for (QLineEdit* field : std::set(marksToShow))
            showMarks(field);
    });
}

FieldSpelling::~FieldSpelling() = default;

void FieldSpelling::loadDictionaries(const QStringList& folders, std::function<void(bool found)> loaded)
{
    words.loadDictionaries(folders, std::move(loaded));
}

void FieldSpelling::loadDictionaries(const QStringList& folders, QAction* spellCheckSwitch)
{
    // The callback runs when the loading ends, so the switch must still exist then.
    loadDictionaries(folders.isEmpty() ? SpellChecker::standardFolders() : folders, [spellCheckSwitch](bool found) {
        if (found)
            return;
        spellCheckSwitch->setEnabled(false);
        spellCheckSwitch->setToolTip(QStringLiteral("Проверка орфографии недоступна: не установлен словарь русского "
                                                    "языка (пакет %1).")
                                         .arg(russianDictionaryPackage));
    });
}

void FieldSpelling::setEnabled(bool on)
{
    // The flag has to change before markAll, which reads it through markChange and the
    // highlighters' checkerInUse.
    enabled = on;
    markAll();
}

void FieldSpelling::attach(QLineEdit* field)
{
    lines[field] = {};
    connect(field, &QLineEdit::textChanged, this, [this, field] { markChange(field); });
    connect(field, &QLineEdit::cursorPositionChanged, this, [this, field] { caretMoved(field); });
    connect(field, &QLineEdit::editingFinished, this, [this, field] { caretMoved(field); });
    // By the time destroyed is sent the line edit part is gone, so the pointer serves only as a
    // key here. Without this, markAll would later reach a dead field.
    connect(field, &QObject::destroyed, this, [this, field] {
        lines.erase(field);
        marksToShow.erase(field);
    });
    markChange(field);
}

void FieldSpelling::attach(QPlainTextEdit* field)
{
    // The document owns the highlighter and deletes it with itself; the QPointer then turns null
    // and markAll drops the entry.
    highlighters.emplace_back(new ParagraphSpelling(field->document(), [this] {
        return checkerInUse();
    }));
}

void FieldSpelling::attach(std::function<void()> redraw)
{
    // The callback is kept as long as this object, so whatever it captures must live as long.
    redraws.push_back(std::move(redraw));
}

QList<QTextLayout::FormatRange> FieldSpelling::marksOf(const QString& text)
{
    // No marks are stored for such a text: each call checks it in full.
    QList<QTextLayout::FormatRange> formats;
    if (!enabled || !words.checker())
        return formats;
    for (const WordSpan& word : words.checker()->misspelt(text))
        formats.append({int(word.start), int(word.length), misspeltFormat()});
    return formats;
}

void FieldSpelling::setPhrases(const QStringList& inUse)
{
    words.setPhrases(inUse);
}

std::vector<WordSpan> FieldSpelling::marksOf(const QLineEdit* field) const
{
    // The cast only serves the lookup, as the map's keys are pointers to non-const fields.
    const auto found = lines.find(const_cast<QLineEdit*>(field));
    return found != lines.end() ? found->second.marks : std::vector<WordSpan>{};
}

// Only the words around what changed are checked again.
void FieldSpelling::markChange(QLineEdit* field, bool typing)
{
    LineMarks& line = lines[field];
    const QString text = field->text();
    if (!enabled || !words.checker()) {
        // Marks to take away only where there may be some: showing none lays the text out again.
        const bool marked = !line.marks.empty() || !typing;
        line = {text, {}, std::nullopt};
        if (marked)
            showMarks(field);
        return;
    }
    // Without focus, or when everything is marked anew, no caret position is passed and so no word
    // is held back as being typed.
    const std::optional<qsizetype> typingAt =
        typing && field->hasFocus() ? std::optional(qsizetype(field->cursorPosition())) : std::nullopt;
    // Needs the old text and marks beside the new text, so the record may be overwritten only
    // afterwards.
    TextMarks marks = marksAfterChange(*words.checker(), line.text, line.marks, text, typingAt);
    line = {text, std::move(marks.marks), marks.atCaret};
    // A field's text is laid out anew to show marks; in a long one that would double the cost of
    // every keystroke, so its marks follow when the typing pauses.
    if (text.size() <= longText) {
        showMarks(field);
    } else {
        // Starting the running timer again restarts its 300 ms, so the marks wait for the last
        // change and not the first.
        marksToShow.insert(field);
        pause.start();
    }
}

void FieldSpelling::caretMoved(QLineEdit* field)
{
    const auto found = lines.find(field);
    if (found == lines.end() || !found->second.atCaret)
        return;
    LineMarks& line = found->second;
    const qsizetype caret = field->cursorPosition();
    // With a held word from 4 to 9, a caret at 9 keeps waiting and one at 10 releases it. A field
    // that lost focus releases it wherever the caret stands.
    if (field->hasFocus() && line.atCaret->start <= caret && caret <= line.atCaret->end())
        return;
    // The word moves from atCaret into the marks, at the place that keeps them sorted by start: 6
    // goes between 0 and 12.
    const WordSpan left = *std::exchange(line.atCaret, std::nullopt);
    line.marks.insert(std::upper_bound(line.marks.begin(), line.marks.end(), left,
                                       [](const WordSpan& one, const WordSpan& other) { return one.start < other.start; }),
                      left);
    showMarks(field);
}

// The marks go into the field's text layout as an input method's formats would, which a line
// edit draws under its text without changing it; their positions count from the caret.
void FieldSpelling::showMarks(QLineEdit* field)
{
    // These marks are up to date, so a pending pause need not show them again.
    marksToShow.erase(field);
    const int caret = field->cursorPosition();
    QList<QInputMethodEvent::Attribute> formats;
    // With the caret at 10, a word starting at 4 gets position -6.
    for (const WordSpan& word : lines[field].marks)
        formats.append({QInputMethodEvent::TextFormat, int(word.start) - caret, int(word.length), misspeltFormat()});
    // The event is sent with an empty list as well, since that is what takes earlier underlines
    // away.
    QInputMethodEvent marks(QString(), formats);
    QCoreApplication::sendEvent(field, &marks);
}

void FieldSpelling::markAll()
{
    for (auto& [field, line] : lines) {
        // With the record emptied, the whole text counts as changed and is checked again. It no
        // longer tells whether underlines are on screen, so false makes markChange show the result
        // in any case.
        line = {};
        markChange(field, false);
    }
    for (const QPointer<QSyntaxHighlighter>& highlighter : highlighters) {
        if (highlighter)
            highlighter->rehighlight();
    }
    std::erase_if(highlighters, [](const QPointer<QSyntaxHighlighter>& highlighter) { return highlighter.isNull(); });
    for (const std::function<void()>& redraw : redraws)
        redraw();
}

void FieldSpelling::addMenuEntries(QMenu& menu, QLineEdit* field, int position)
{
    // Uses the stored marks, so a word still held back at the caret gets no entries.
    const std::vector<WordSpan> marks = marksOf(field);
    if (const WordSpan* word = wordAt(marks, position)) {
        // Copied, because the menu's handler may run after marks is gone.
        const WordSpan at = *word;
        addWordEntries(menu, field->text(), at, [field, at](const QString& correction) {
            field->setSelection(int(at.start), int(at.length));
            field->insert(correction);  // one step of the field's undo
        });
    }
}

void FieldSpelling::addMenuEntries(QMenu& menu, QPlainTextEdit* field, int position)
{
    if (!enabled || !words.checker())
        return;
    const QTextBlock block = field->document()->findBlock(position);
    // The highlighter keeps no word list to look up, so the paragraph is checked again.
    const std::vector<WordSpan> marks = words.checker()->misspelt(block.text());
    // Marks count from the paragraph's start. In a block at 120, position 127 becomes 7, and a
    // word starting at 5 there lies at 125 in the document.
    if (const WordSpan* word = wordAt(marks, position - block.position())) {
        const int start = block.position() + int(word->start);
        const int length = int(word->length);
        addWordEntries(menu, block.text(), *word, [field, start, length](const QString& correction) {
            QTextCursor cursor(field->document());
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            cursor.insertText(correction);
        });
    }
}

void FieldSpelling::addWordEntries(QMenu& menu, const QString& text, const WordSpan& word,
                                   const std::function<void(const QString&)>& replace)
{
    const QString misspelt = text.sliced(word.start, word.length);
    // Entries go in before the menu's former first action, in the order they are added. In an
    // empty menu this is null, and insertAction then appends.
    QAction* first = menu.actions().value(0);
    auto add = [&](const QString& title, const char* name, std::function<void()> chosen) {
        auto* action = new QAction(title, &menu);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, std::move(chosen));
        menu.insertAction(first, action);
        return action;
    };
    // Needs a loaded checker; both callers come here only with a marked word.
    const QStringList corrections = words.checker()->suggestions(misspelt);
    for (const QString& correction : corrections) {
        QAction* action = add(correction, "SpellingSuggestion", [replace, correction] { replace(correction); });
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    // The disabled entry shows that the word was looked up without result.
    if (corrections.isEmpty())
        add(QStringLiteral("(нет вариантов)"), "NoSuggestion", [] {})->setEnabled(false);
    add(QStringLiteral("Добавить в словарь"), "AddToDictionary", guarded([this, misspelt] { words.addToDictionary(misspelt); }));
    add(QStringLiteral("Пропустить"), "SkipWord", [this, misspelt] { words.skip(misspelt); });
    menu.insertSeparator(first);
}

}  // namespace velunor
