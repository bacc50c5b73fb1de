/*
 * Supplies an editable phrase drop-down and a date field that the mouse wheel cannot change by
 * accident. In the drop-down, setPhrases and setLeadingPhrases store their part and showList
 * builds the model from both, putting the field's text back afterwards. A key press first records
 * whether it adds text, then the line edit reports the edit and completeTypedText may fill in the
 * rest. Opening the list saves the text, which the activated signal later compares with the phrase
 * chosen.
 */
#include "form_controls.h"

#include <QAbstractItemView>
#include <QColor>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QLineEdit>
#include <QLocale>
#include <QStringListModel>

#include <utility>
#include <QWheelEvent>

namespace velunor {

namespace {

// Turning the mouse wheel over a field the teacher is not in scrolls the form; it must not
// change the field, nor take the focus.
bool wheelScrollsTheForm(QWidget* field, QWheelEvent* event)
{
    if (field->hasFocus())
        return false;
    // An ignored wheel event goes on to the parent widget, which can scroll. Callers hand the
    // event to their base class only when this returns false.
    event->ignore();
    return true;
}

// The phrases of a drop-down, the line that heads the lesson's own (from the work programme) shown
// greyed and never chosen.
class PhraseListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    // The heading's row, or -1 for none. showList sets it before replacing the strings, so that
    // views refreshed by the model's reset already find the right row.
    int headingRow = -1;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Enabled but not selectable: without the override the heading could be picked like a
        // phrase.
        return index.row() == headingRow ? Qt::ItemIsEnabled : QStringListModel::flags(index);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.row() == headingRow && role == Qt::ForegroundRole)
            return QColor(Qt::gray);
        return QStringListModel::data(index, role);
    }
};

}  // namespace

void fitPhraseList(QAbstractItemView* list, const QWidget* owner)
{
    // The popup's own frame comes around the list.
    const int screenWidth = owner->screen()->availableGeometry().width()
                            - 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The scroll bar's width is counted even when no bar shows, so that it never covers the end of
    // the longest phrase.
    const int phrases = list->sizeHintForColumn(0) + 2 * list->frameWidth()
                        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    // With an owner of 200 and a screen of 1000, phrases of 350 give 350, and phrases of 1400 give
    // 1000 and wrap.
    const int width = std::clamp(phrases, owner->width(), std::max(owner->width(), screenWidth));
    list->setMinimumWidth(width);
    list->setTextElideMode(phrases > width ? Qt::ElideNone : Qt::ElideRight);
    if (auto* lines = qobject_cast<QListView*>(list))
        lines->setWordWrap(phrases > width);
}

PhraseComboBox::PhraseComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    setFocusPolicy(Qt::StrongFocus);
    // An editable combo box comes with a completer of its own, which would compete with
    // completeTypedText.
    setCompleter(nullptr);
    // A list of thousands of phrases: one shared string list, not an item object per phrase.
    setModel(new PhraseListModel(this));
    lineEdit()->setMaxLength(unlimitedTextLength);
    // Only a phrase taken from the open list counts, not the list's item that typing ends on.
    connect(this, &QComboBox::activated, this, [this] {
        // Emptied as it is read, so one opening of the list reports at most one choice. Choosing
        // the phrase the field already held reports nothing.
        const std::optional<QString> replaced = std::exchange(textBeforeList, std::nullopt);
        if (replaced && *replaced != currentText() && phraseChosen)
            phraseChosen(*replaced);
    });
    lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lineEdit(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = createContextMenu(lineEdit()->cursorPositionAt(at));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(lineEdit()->mapToGlobal(at));
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (lastKeyAddedText)
            completeTypedText(typed);
    });
}

void PhraseComboBox::setPhrases(const QStringList& phrases)
{
    ownPhrases = phrases;
    showList();
}

void PhraseComboBox::setLeadingPhrases(const QString& heading, const QStringList& phrases)
{
    leadingHeading = heading;
    leadingPhrases = phrases;
    showList();
}

void PhraseComboBox::showList()
{
    auto* list = static_cast<PhraseListModel*>(model());
    // With a heading H, leading phrases a and b and own phrase c the rows are H, a, b, c. A phrase
    // in both lists is shown twice.
    const QStringList phrases = leadingPhrases.isEmpty() ? ownPhrases : QStringList{leadingHeading} + leadingPhrases + ownPhrases;
    list->headingRow = leadingPhrases.isEmpty() ? -1 : 0;
    if (list->stringList() == phrases)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = currentText();
    const int caret = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    // Replacing the strings resets the model, and clearing the index empties the field, so the
    // text goes back only after both.
    list->setStringList(phrases);
    setCurrentIndex(-1);
    setEditText(text);
    // selectionStart is -1 when nothing is selected. setSelection places the caret too, so the
    // caret is set by itself only in the other case.
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
}

QStringList PhraseComboBox::phrases() const
{
    return ownPhrases;
}

void PhraseComboBox::showPopup()
{
    fitPhraseList(view(), this);
    // Saved before the list opens, since by the time activated arrives the field already holds the
    // chosen phrase.
    textBeforeList = currentText();
    QComboBox::showPopup();
}

void PhraseComboBox::setPhraseChosenHandler(std::function<void(const QString& replaced)> handler)
{
    phraseChosen = std::move(handler);
}

void PhraseComboBox::setPhraseBankActions(std::function<void()> add, std::function<void()> remove)
{
    addToPhrases = std::move(add);
    removeFromPhrases = std::move(remove);
}

void PhraseComboBox::setMenuHead(std::function<void(QMenu&, int)> head)
{
    menuHead = std::move(head);
}

QMenu* PhraseComboBox::createContextMenu(int position)
{
    QMenu* menu = lineEdit()->createStandardContextMenu();
    // The box now owns the menu. The flags are passed along because setParent without them would
    // turn the popup into an embedded child widget.
    menu->setParent(this, menu->windowFlags());
    if (menuHead && position >= 0)
        menuHead(*menu, position);
    if (!addToPhrases)
        return menu;
    menu->addSeparator();
    QAction* add = menu->addAction(QStringLiteral("Добавить в заготовки"), addToPhrases);
    add->setObjectName(QStringLiteral("AddToPhrases"));
    // Only own phrases can be removed; a leading phrase that is not among them gets no such entry.
    if (ownPhrases.contains(currentText())) {
        QAction* remove = menu->addAction(QStringLiteral("Удалить из заготовок"), removeFromPhrases);
        remove->setObjectName(QStringLiteral("RemoveFromPhrases"));
    }
    return menu;
}

void PhraseComboBox::keyPressEvent(QKeyEvent* event)
{
    // Deleting text must not bring the completion straight back.
    lastKeyAddedText = !event->text().isEmpty() && event->text().front().isPrint();
    QComboBox::keyPressEvent(event);
}

void PhraseComboBox::wheelEvent(QWheelEvent* event)
{
    if (!wheelScrollsTheForm(this, event))
        QComboBox::wheelEvent(event);
}

void PhraseComboBox::completeTypedText(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    if (typed.isEmpty() || edit->cursorPosition() != typed.size())
        return;
    const int headingRow = static_cast<const PhraseListModel*>(model())->headingRow;
    for (int row = 0; row < count(); ++row) {
        const QString item = itemText(row);
        if (row == headingRow)
            continue;
        if (item.startsWith(typed, Qt::CaseInsensitive)) {
            // setText does not emit textEdited, so the completion does not start another one.
            edit->setText(item);
            // The negative length selects backwards and leaves the caret after the typed part. For
            // "пр" and the item "Привет" this is setSelection(6, -4): "ивет" is selected with the
            // caret at 2, and the next letter replaces it.
            edit->setSelection(item.size(), typed.size() - item.size());
            return;
        }
    }
}

DatePicker::DatePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setFocusPolicy(Qt::StrongFocus);
    setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Skips QDateTimeEdit's version, which would move through the day, month and year before
    // letting the focus go.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    if (!wheelScrollsTheForm(this, event))
        QDateTimeEdit::wheelEvent(event);
}

}  // namespace velunor
