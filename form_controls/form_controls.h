#pragma once

#include <QComboBox>
#include <QMenu>
#include <QDateTimeEdit>

#include <functional>

#include <limits>
#include <optional>

namespace velunor {

// Field texts have no length limit: a phrase or a pasted text of any length is kept whole
// (a line edit would stop at 32,767 characters).
inline constexpr int unlimitedTextLength = std::numeric_limits<int>::max();

// Makes a list of phrases about to be shown under owner as wide as its longest phrase, at least
// as wide as owner and at most as wide as owner's screen; a phrase wider than the screen wraps.
void fitPhraseList(QAbstractItemView* list, const QWidget* owner);

// An editable drop-down that completes typing inline from the first list item beginning
// with the typed text, whatever its case; the field then holds the item's own text with the
// completed tail selected. Typing and Enter never add to the list.
class PhraseComboBox : public QComboBox {
public:
    explicit PhraseComboBox(QWidget* parent = nullptr);

    // Replaces the list without touching the field's text, its caret or its selection.
    void setPhrases(const QStringList& phrases);
    // The phrases offered first, for this lesson, under a greyed line that says where they come
    // from; none: the list's own phrases only.
    void setLeadingPhrases(const QString& heading, const QStringList& phrases);
    // The list's own phrases, in its order.
    QStringList phrases() const;

    // What the context menu's phrase entries do: "Добавить в заготовки" always, and
    // "Удалить из заготовок" while the field shows a list item.
    void setPhraseBankActions(std::function<void()> addToPhrases, std::function<void()> removeFromPhrases);

    // Entries put at the top of the context menu for the character position right-clicked.
    void setMenuHead(std::function<void(QMenu& menu, int position)> head);

    // The field's context menu: the head's entries for the position (none for -1), the
    // editor's own entries, then the phrase entries.
    QMenu* createContextMenu(int position = -1);

    void showPopup() override;
    // Called when a phrase taken from the open list has replaced the field's text, with the text
    // it replaced.
    void setPhraseChosenHandler(std::function<void(const QString& replaced)> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void completeTypedText(const QString& typed);
    void showList();

    QStringList ownPhrases;
    QString leadingHeading;
    QStringList leadingPhrases;
    bool lastKeyAddedText = false;
    std::function<void()> addToPhrases;
    std::function<void()> removeFromPhrases;
    std::function<void(QMenu&, int)> menuHead;
    std::function<void(const QString&)> phraseChosen;
    std::optional<QString> textBeforeList;  // while the list is open
};

// A date field whose parts change with the arrow keys and typing, and which Tab leaves at once.
class DatePicker : public QDateTimeEdit {
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace velunor
