#include "form_controls.h"

#include <QAbstractItemView>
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
    event->ignore();
    return true;
}

}  // namespace

void fitPhraseList(QAbstractItemView* list, const QWidget* owner)
{
    // The popup's own frame comes around the list.
    const int screenWidth = owner->screen()->availableGeometry().width()
                            - 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int phrases = list->sizeHintForColumn(0) + 2 * list->frameWidth()
                        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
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
    setCompleter(nullptr);
    // A list of thousands of phrases: one shared string list, not an item object per phrase.
    setModel(new QStringListModel(this));
    lineEdit()->setMaxLength(unlimitedTextLength);
    // Only a phrase taken from the open list counts, not the list's item that typing ends on.
    connect(this, &QComboBox::activated, this, [this] {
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
    auto* list = static_cast<QStringListModel*>(model());
    if (list->stringList() == phrases)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = currentText();
    const int caret = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    list->setStringList(phrases);
    setCurrentIndex(-1);
    setEditText(text);
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
}

QStringList PhraseComboBox::phrases() const
{
    QStringList listed;
    for (int index = 0; index < count(); ++index)
        listed.append(itemText(index));
    return listed;
}

void PhraseComboBox::showPopup()
{
    fitPhraseList(view(), this);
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
    menu->setParent(this, menu->windowFlags());
    if (menuHead && position >= 0)
        menuHead(*menu, position);
    if (!addToPhrases)
        return menu;
    menu->addSeparator();
    QAction* add = menu->addAction(QStringLiteral("Добавить в заготовки"), addToPhrases);
    add->setObjectName(QStringLiteral("AddToPhrases"));
    if (findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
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
    for (int row = 0; row < count(); ++row) {
        const QString item = itemText(row);
        if (item.startsWith(typed, Qt::CaseInsensitive)) {
            edit->setText(item);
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
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    if (!wheelScrollsTheForm(this, event))
        QDateTimeEdit::wheelEvent(event);
}

}  // namespace velunor
