#include "lesson_course.h"

#include "course_columns.h"
#include "lesson_review.h"
#include "stage_presets.h"

#include "form_controls.h"
#include "form_keys.h"

#include <QApplication>
#include <QCompleter>
#include <QPainter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShortcut>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velunor {
namespace {

constexpr int editorLines = 4;
// The stage table is never lower than this, however few its rows, nor than a few lines.
constexpr int leastTableHeight = 280;
// The course's block around its table and buttons: its title and margins.
constexpr int blockChrome = 70;

// A cell's text as the lesson holds it: a line break is "\n" whichever way it was typed.
QString lessonText(QString text)
{
    return text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
}

// What a cell's open editor holds as typed, committed or not.
QString typedText(const QWidget* editor)
{
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(editor))
        return lessonText(text->toPlainText());
    return qobject_cast<const QLineEdit*>(editor)->text();
}

// The phrase entries of a cell's context menu, for the phrase at hand in the cell's stage:
// "Добавить в заготовки" always, "Удалить из заготовок" while the phrase is in the column's list.
void addPhraseEntries(QMenu& menu, const StageColumn& column, const QString& phrase, const QString& stage,
                      const QStringList& phrases, const StagePhraseAction& add, const StagePhraseAction& remove)
{
    if (!add || phraseFileOf(column).isEmpty())
        return;
    menu.addSeparator();
    menu.addAction(QStringLiteral("Добавить в заготовки"), [&column, phrase, stage, add] { add(column, phrase, stage); })
        ->setObjectName(QStringLiteral("AddToPhrases"));
    if (phrases.contains(phrase))
        menu.addAction(QStringLiteral("Удалить из заготовок"),
                       [&column, phrase, stage, remove] { remove(column, phrase, stage); })
            ->setObjectName(QStringLiteral("RemoveFromPhrases"));
}

// The stage a cell of the table is in: the text of its row's first cell.
QString stageOfCell(const QModelIndex& index)
{
    return index.siblingAtColumn(0).data(Qt::EditRole).toString();
}

}  // namespace

// The editor of a text cell: several lines, the column's phrases offered for the line at the
// caret as the teacher types (from its start, whatever the case) and whole on F4 or Alt+Down.
class StageCellEditor : public QPlainTextEdit {
public:
    StageCellEditor(const StageColumn& column, const QStringList& phrases, QWidget* parent)
        : QPlainTextEdit(parent), column(column), phrases(phrases), completer(new QCompleter(phrases, this))
    {
        setObjectName(QStringLiteral("StageCellEditor"));
        setTabChangesFocus(true);
        setFrameShape(QFrame::NoFrame);
        completer->setWidget(this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setMaxVisibleItems(8);
        completer->popup()->setObjectName(QStringLiteral("StagePhrases"));
        completer->popup()->setFont(font());
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& phrase) { replaceCurrentLine(phrase); });
    }

    std::function<void()> finished;
    QString stage;
    StagePhraseAction addToPhrases;
    StagePhraseAction removeFromPhrases;
    std::function<void(QMenu&, QPlainTextEdit&, int)> menuHead;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & Qt::ShiftModifier)) {
            completer->popup()->hide();
            textCursor().insertBlock();
            return;
        }
        // While phrases are offered, the completer passes the keys here first: those that
        // choose or dismiss a phrase are its own.
        if (completer->popup()->isVisible()
            && (enter || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
            event->ignore();
            return;
        }
        if (enter) {
            if (finished)
                finished();
            return;
        }
        if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
            // The whole list with its first phrase current, so that Enter alone chooses it.
            offerPhrases(QString());
            if (completer->popup()->isVisible())
                completer->popup()->setCurrentIndex(completer->completionModel()->index(0, 0));
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        const bool addedText = !event->text().isEmpty() && event->text().front().isPrint();
        if (addedText)
            offerPhrases(lineBeforeCaret());
        else if (event->key() != Qt::Key_Shift)
            completer->popup()->hide();
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (menuHead)
            menuHead(*menu, *this, cursorForPosition(event->pos()).position());
        addPhraseEntries(*menu, column, phraseAtHand(), stage, phrases, addToPhrases, removeFromPhrases);
        menu->popup(event->globalPos());
    }

private:
    QString lineBeforeCaret() const
    {
        const QTextCursor cursor = textCursor();
        return cursor.block().text().left(cursor.positionInBlock());
    }

    // The selection, or the line at the caret.
    QString phraseAtHand() const
    {
        const QTextCursor cursor = textCursor();
        return cursor.hasSelection() ? lessonText(cursor.selectedText()) : cursor.block().text();
    }

    void offerPhrases(const QString& prefix)
    {
        completer->setCompletionPrefix(prefix);
        if (completer->completionCount() == 0 || (prefix.isEmpty() && phrases.isEmpty())) {
            completer->popup()->hide();
            return;
        }
        fitPhraseList(completer->popup(), this);
        QRect under = cursorRect();
        under.setWidth(completer->popup()->minimumWidth());
        completer->complete(under);
    }

    void replaceCurrentLine(const QString& phrase)
    {
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(phrase);
        setTextCursor(cursor);
    }

    const StageColumn& column;
    QStringList phrases;
    QCompleter* completer;
};

// Makes the editors of the cells and remembers the one that is open, so that the block's
// buttons can commit it before they change the table and the lesson is read with what it holds.
class StageCellDelegate : public QStyledItemDelegate {
public:
    StageCellDelegate(const CourseColumns& columns, QObject* parent)
        : QStyledItemDelegate(parent), phrases(std::size_t(columns.count())), columns(columns)
    {
    }

    std::vector<QStringList> phrases;
    StagePhraseAction addToPhrases;
    StagePhraseAction removeFromPhrases;
    std::function<void(int column)> typed;
    std::function<void(QPlainTextEdit&)> editorOpened;
    std::function<void(QMenu&, QPlainTextEdit&, int)> editorMenuHead;
    std::function<QList<QTextLayout::FormatRange>(const QString&)> cellMarks;

    // A cell drawn as the style draws one, its text then laid out with its marks, wrapped at words
    // and, where a word is wider than the column, inside it: the whole text shows, from the row's
    // top, so that a stage's name stands beside the start of a long activity.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (columns.isMinutes(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        const QRect area = textArea(cell);
        QTextLayout layout;
        layOutText(layout, text, cell.font, area.width());
        painter->save();
        painter->setClipRect(area);
        painter->setPen(cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        layout.draw(painter, area.topLeft());
        painter->restore();
    }

    // As high as the text laid out as paint lays it out, in the column's width.
    // The marks change no line: they are left out here.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (columns.isMinutes(index.column()))
            return QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QRect area = textArea(cell);
        QTextLayout layout;
        const int height =
            int(std::ceil(layOutText(layout, index.data(Qt::DisplayRole).toString(), cell.font, area.width(), Marks::Without)));
        return {option.rect.width(), std::max(height, cell.fontMetrics.lineSpacing()) + 2 * cellMargin + cell.fontMetrics.descent()};
    }

    QWidget* editorOpen() const { return openEditor; }

    void commitOpenEditor()
    {
        if (!openEditor)
            return;
        QWidget* editor = openEditor;
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    // The stages with the open editor's text in its cell, as the teacher sees them.
    void showTyped(std::vector<LessonStage>& stages) const
    {
        if (!openEditor || !openCell.isValid())
            return;
        setStageText(stages[std::size_t(openCell.row())], columns.at(openCell.column()), typedText(openEditor));
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        openCell = index;
        const int column = index.column();
        if (columns.isMinutes(column)) {
            auto* minutes = new QLineEdit(parent);
            minutes->setObjectName(QStringLiteral("StageMinutesEditor"));
            minutes->setAlignment(Qt::AlignCenter);
            minutes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,3})")), minutes));
            connect(minutes, &QLineEdit::textEdited, this, [this, column] { typed(column); });
            return remember(minutes);
        }
        // A grouped phrase file offers the stage's own phrases first.
        const QString stage = stageOfCell(index);
        auto* editor =
            new StageCellEditor(columns.at(column), phrasesForStage(phrases[std::size_t(column)], stage), parent);
        editor->stage = stage;
        editor->addToPhrases = addToPhrases;
        editor->removeFromPhrases = removeFromPhrases;
        editor->menuHead = editorMenuHead;
        if (editorOpened)
            editorOpened(*editor);
        auto* self = const_cast<StageCellDelegate*>(this);
        editor->finished = [self, editor] {
            Q_EMIT self->commitData(editor);
            Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        };
        connect(editor, &QPlainTextEdit::textChanged, this, [this, column] { typed(column); });
        return remember(editor);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (editor == openEditor)
            openEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell's own text coming into its editor is no typing.
        const QSignalBlocker quiet(editor);
        auto* text = qobject_cast<QPlainTextEdit*>(editor);
        if (!text) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        text->setPlainText(index.data(Qt::EditRole).toString());
        text->moveCursor(QTextCursor::End);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, typedText(editor), Qt::EditRole);
    }

    // A text cell's editor has room for a few lines even where the row is low.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect area = option.rect;
        if (!columns.isMinutes(index.column()))
            area.setHeight(std::max(area.height(), editor->fontMetrics().lineSpacing() * editorLines));
        editor->setGeometry(area);
    }

private:
    static constexpr int cellMargin = 4;

    QRect textArea(const QStyleOptionViewItem& cell) const
    {
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).adjusted(margin, 0, -margin, 0);
    }

    // The text laid out in lines of the width, with its marks; its height.
    enum class Marks { With, Without };

    qreal layOutText(QTextLayout& layout, QString text, const QFont& font, int width, Marks withMarks = Marks::With) const
    {
        const QList<QTextLayout::FormatRange> marks =
            cellMarks && withMarks == Marks::With ? cellMarks(text) : QList<QTextLayout::FormatRange>();
        layout.setText(text.replace(u'\n', QChar::LineSeparator));
        layout.setFont(font);
        QTextOption wrapping(Qt::AlignLeft | Qt::AlignTop);
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrapping);
        layout.setFormats(marks);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }

    QWidget* remember(QWidget* editor) const
    {
        openEditor = editor;
        return editor;
    }

    const CourseColumns& columns;
    mutable QWidget* openEditor = nullptr;
    mutable QPersistentModelIndex openCell;
};

// The table of stages. Tab walks its cells and leaves it after the last one (or before the
// first, with Shift+Tab), also from an open editor.
class StageGrid : public QTableWidget {
public:
    explicit StageGrid(QWidget* parent) : QTableWidget(0, 0, parent)
    {
        setObjectName(QStringLiteral("stageTable"));
        showColumns();
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
        horizontalHeader()->setTextElideMode(Qt::ElideNone);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setWordWrap(true);
        setTextElideMode(Qt::ElideNone);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabKeyNavigation(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed);
    }

    // The columns as their list holds them, each under its title.
    void showColumns()
    {
        setColumnCount(columns.count());
        QStringList titles;
        for (const StageColumn& column : columns.list())
            titles.append(column.title.toString());
        setHorizontalHeaderLabels(titles);
    }

    CourseColumns columns;

    bool atLastCell() const
    {
        return rowCount() == 0
               || (currentRow() == rowCount() - 1 && currentColumn() == columnCount() - 1);
    }

    bool atFirstCell() const { return rowCount() == 0 || (currentRow() <= 0 && currentColumn() <= 0); }

    // The columns share the width by what they hold: each at least as wide as its longest word
    // (title or cell) up to its share of the table (a fifth at least), the rest by the length of its texts, an empty
    // column by its width in the map; the minutes only as wide as their title's words. The
    // titles wrap, and every row is as high as its texts.
    // Why the columns are fitted: the table's width changed, or only what it holds.
    enum class Fit { ToWidth, ToContent };

    void fitColumns(Fit fit = Fit::ToWidth)
    {
        const std::span<const StageColumn> columns = this->columns.list();
        const QFontMetrics cellFont(font());
        const QFontMetrics titleFont(horizontalHeader()->font());
        const int padding = 2 * cellFont.averageCharWidth();
        std::vector<ColumnNeed> needs(columns.size());
        for (std::size_t column = 0; column < columns.size(); ++column) {
            ColumnNeed& need = needs[column];
            for (const QString& word : columns[column].title.toString().split(u' '))
                need.least = std::max(need.least, titleFont.horizontalAdvance(word) + padding);
            need.minutes = columns[column].isMinutes();
            if (need.minutes)
                continue;
            qsizetype characters = 0;
            int filled = 0;
            for (int row = 0; row < rowCount(); ++row) {
                const QString text = item(row, int(column)) ? item(row, int(column))->text() : QString();
                characters += text.size();
                filled += text.isEmpty() ? 0 : 1;
                need.least = std::max(need.least, cellFont.horizontalAdvance(longestWord(text).toString()) + padding);
            }
            need.weight = std::max(double(characters) / std::max(filled, 1), columns[column].mapWidth / 10.0);
        }
        const std::vector<int> widths = shareWidth(std::move(needs), viewport()->width());
        // A change of a few pixels is not worth laying every row out again: a long course takes
        // a while to.
        const bool slight = fit == Fit::ToContent && std::equal(widths.begin(), widths.end(), shownWidths.begin(), shownWidths.end(),
                                                                [](int width, int shown) { return std::abs(width - shown) <= std::max(shown / 10, 8); });
        if (!slight) {
            for (std::size_t column = 0; column < widths.size(); ++column)
                setColumnWidth(int(column), widths[column]);
            shownWidths = widths;
            fitTitles();
            resizeRowsToContents();
        }
        if (fitted)
            fitted();
    }

    // The header as high as its longest wrapped title.
    void fitTitles()
    {
        QHeaderView* titles = horizontalHeader();
        const QFontMetrics metrics(titles->font());
        int lines = 1;
        for (int column = 0; column < columnCount(); ++column) {
            const int width = columnWidth(column) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1000), Qt::TextWordWrap,
                                                       horizontalHeaderItem(column)->text());
            lines = std::max(lines, (wrapped.height() + metrics.lineSpacing() - 1) / std::max(metrics.lineSpacing(), 1));
        }
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        titles->setFixedHeight(lines * metrics.lineSpacing() + 2 * margin + metrics.descent());
        updateGeometries();
    }

    // Everything the table shows, its header and every row.
    int contentHeight() const
    {
        int rows = 0;
        for (int row = 0; row < rowCount(); ++row)
            rows += rowHeight(row);
        return horizontalHeader()->height() + rows + 2 * frameWidth();
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (next ? atLastCell() : atFirstCell())
            return QWidget::focusNextPrevChild(next);
        return QTableWidget::focusNextPrevChild(next);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool leaves = (hint == QAbstractItemDelegate::EditNextItem && atLastCell())
                            || (hint == QAbstractItemDelegate::EditPreviousItem && atFirstCell());
        QTableWidget::closeEditor(editor, leaves ? QAbstractItemDelegate::NoHint : hint);
        if (leaves)
            QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

    // Tab enters the table at its first cell, Shift+Tab at its last.
    void focusInEvent(QFocusEvent* event) override
    {
        if (rowCount() > 0 && event->reason() == Qt::TabFocusReason)
            setCurrentCell(0, 0);
        else if (rowCount() > 0 && event->reason() == Qt::BacktabFocusReason)
            setCurrentCell(rowCount() - 1, columnCount() - 1);
        else if (!currentIndex().isValid() && rowCount() > 0)
            setCurrentCell(0, 0);
        QTableWidget::focusInEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        fitColumns();
    }

    void contextMenuEvent(QContextMenuEvent* event) override;

    friend class LessonCourse;
    StageCellDelegate* delegate = nullptr;
    std::function<void()> fitted;  // after the columns and rows were fitted to the table's width
    std::vector<int> shownWidths;  // of the columns, as last set
};

void StageGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!index.isValid() || columns.isMinutes(index.column()))
        return;
    const StageColumn& column = columns.at(index.column());
    const QString text = index.data(Qt::EditRole).toString();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addPhraseEntries(*menu, column, text, stageOfCell(index), delegate->phrases[std::size_t(index.column())],
                     delegate->addToPhrases, delegate->removeFromPhrases);
    if (menu->isEmpty())
        delete menu;
    else
        menu->popup(event->globalPos());
}

namespace {

QPushButton* blockButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

LessonCourse::LessonCourse(QWidget* parent) : QWidget(parent)
{
    table = new StageGrid(this);
    delegate = new StageCellDelegate(table->columns, table);
    table->delegate = delegate;
    table->setItemDelegate(delegate);
    // Typed text is a change of the stages; only the minutes change the total.
    delegate->typed = [this](int column) {
        if (table->columns.isMinutes(column))
            showTotal();
        if (changed)
            changed();
    };

    addStageButton = blockButton(QStringLiteral("Добавить этап"), QStringLiteral("addStageButton"), this);
    removeStageButton = blockButton(QStringLiteral("Удалить этап"), QStringLiteral("removeStageButton"), this);
    stageUpButton = blockButton(QStringLiteral("Выше"), QStringLiteral("stageUpButton"), this);
    stageDownButton = blockButton(QStringLiteral("Ниже"), QStringLiteral("stageDownButton"), this);
    fillByTypeButton = blockButton(QStringLiteral("Заполнить по типу урока"), QStringLiteral("fillByTypeButton"), this);
    fillByTypeButton->setToolTip(QStringLiteral("Заполнить этапы и минуты по типу урока из файла «etapy.txt»"));
    minutesTotalLabel = new QLabel(this);
    minutesTotalLabel->setObjectName(QStringLiteral("minutesTotalLabel"));

    const std::pair<QPushButton*, std::function<void()>> actions[] = {
        {addStageButton, [this] { addStage(); }},
        {removeStageButton, [this] { removeStage(); }},
        {stageUpButton, [this] { moveStage(-1); }},
        {stageDownButton, [this] { moveStage(1); }},
    };
    for (const auto& [button, action] : actions) {
        const FormKey& key = formKeyOf(button->objectName());
        button->setToolTip(keyTip(key));
        connect(button, &QPushButton::clicked, this, action);
        // Anywhere in the block, an open cell editor included.
        auto* shortcut = new QShortcut(keySequence(key), this, action);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addStageButton, removeStageButton, stageUpButton, stageDownButton, fillByTypeButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table, 1);
    layout->addLayout(buttons);
    layout->addWidget(minutesTotalLabel);

    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        table->resizeRowToContents(item->row());
        stagesChanged();
    });
    table->fitted = [this] { fitHeight(); };
    table->setFixedHeight(leastTableHeight);
    showTotal();
}

void LessonCourse::setVisibleHeight(int pixels)
{
    const int around = fillByTypeButton->sizeHint().height() + minutesTotalLabel->sizeHint().height() + blockChrome;
    mostTableHeight = std::max(leastTableHeight, pixels - around);
    fitHeight();
}

void LessonCourse::setHeightChangeHandler(std::function<void()> handler)
{
    heightChanged = std::move(handler);
}

// The table as high as its rows, between a few rows' height and what the window shows, so that
// the form scrolls rather than the table.
void LessonCourse::fitHeight()
{
    const int wanted = std::clamp(table->contentHeight(), leastTableHeight, std::max(mostTableHeight, leastTableHeight));
    if (wanted == table->minimumHeight())
        return;
    table->setFixedHeight(wanted);
    // The block's height is asked for at once, not when the layouts next run.
    layout()->invalidate();
    updateGeometry();
    if (heightChanged)
        heightChanged();
}

LessonCourse::~LessonCourse() = default;

QTableWidget* LessonCourse::grid() const
{
    return table;
}

void LessonCourse::selectInCell(int row, int column, qsizetype start, qsizetype length)
{
    table->setCurrentCell(row, column);
    table->setFocus(Qt::OtherFocusReason);
    table->editItem(table->item(row, column));
    auto* editor = qobject_cast<QPlainTextEdit*>(delegate->editorOpen());
    if (!editor)
        return;
    QTextCursor cursor(editor->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> LessonCourse::tabOrder() const
{
    return {table, addStageButton, removeStageButton, stageUpButton, stageDownButton, fillByTypeButton};
}

std::vector<LessonStage> LessonCourse::stages() const
{
    std::vector<LessonStage> stages;
    for (int row = 0; row < table->rowCount(); ++row) {
        LessonStage stage;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            setStageText(stage, table->columns.at(column), item ? item->text() : QString());
        }
        stages.push_back(std::move(stage));
    }
    delegate->showTyped(stages);
    return stages;
}

void LessonCourse::setStages(const std::vector<LessonStage>& stages)
{
    delegate->commitOpenEditor();
    {
        const QSignalBlocker quiet(table);
        table->setRowCount(0);
        table->setRowCount(int(stages.size()));
        for (int row = 0; row < int(stages.size()); ++row)
            showStage(row, stages[std::size_t(row)]);
    }
    stagesChanged();
}

void LessonCourse::showStage(int row, const LessonStage& stage)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        auto* item = new QTableWidgetItem(stageText(stage, table->columns.at(column)));
        if (table->columns.isMinutes(column))
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        table->setItem(row, column, item);
    }
    table->resizeRowToContents(row);
}

void LessonCourse::setSchoolColumns(const QStringList& names)
{
    // Settings changed elsewhere leave the table, and what is typed in it, as it is.
    if (names == schoolColumns())
        return;
    const std::vector<LessonStage> kept = stages();
    delegate->commitOpenEditor();
    table->columns.setOwn(names);
    delegate->phrases.resize(std::size_t(table->columns.count()));
    table->showColumns();
    setStages(kept);
    table->fitColumns();
}

QStringList LessonCourse::schoolColumns() const
{
    QStringList names;
    for (const StageColumn& column : table->columns.list()) {
        if (column.schoolOwn)
            names.append(column.title.toString());
    }
    return names;
}

void LessonCourse::setPhrases(const StageColumn& column, const QStringList& phrases)
{
    // The column by its key: the table shows copies of the lesson's columns.
    const std::span<const StageColumn> shown = table->columns.list();
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const StageColumn& one) { return one.key == column.key; });
    if (found != shown.end())
        delegate->phrases[std::size_t(found - shown.begin())] = phrases;
}

void LessonCourse::setPhraseBankActions(StagePhraseAction addToPhrases, StagePhraseAction removeFromPhrases)
{
    delegate->addToPhrases = std::move(addToPhrases);
    delegate->removeFromPhrases = std::move(removeFromPhrases);
}

void LessonCourse::setEditorHooks(std::function<void(QPlainTextEdit&)> opened,
                                  std::function<void(QMenu&, QPlainTextEdit&, int)> menuHead)
{
    delegate->editorOpened = std::move(opened);
    delegate->editorMenuHead = std::move(menuHead);
}

void LessonCourse::setCellMarks(std::function<QList<QTextLayout::FormatRange>(const QString&)> marks)
{
    delegate->cellMarks = std::move(marks);
}

void LessonCourse::repaintCells()
{
    table->viewport()->update();
}

void LessonCourse::setChangeHandler(std::function<void()> handler)
{
    changed = std::move(handler);
}

void LessonCourse::setStepRecorder(std::function<void(LessonStep::Kind, const std::vector<LessonStage>&)> recorder)
{
    stepRecorder = std::move(recorder);
}

void LessonCourse::setLessonLength(int minutes)
{
    lessonLength = minutes;
    showTotal();
}

void LessonCourse::addStage()
{
    delegate->commitOpenEditor();
    const int at = table->currentRow() < 0 ? table->rowCount() : table->currentRow() + 1;
    {
        const QSignalBlocker quiet(table);
        table->insertRow(at);
        showStage(at, LessonStage{});
    }
    table->setCurrentCell(at, 0);
    table->setFocus();
    stagesChanged();
}

void LessonCourse::removeStage()
{
    const int row = table->currentRow();
    if (row < 0)
        return;
    delegate->commitOpenEditor();
    const std::vector<LessonStage> before = stages();
    const int column = table->currentColumn();
    table->removeRow(row);
    if (table->rowCount() > 0)
        table->setCurrentCell(std::min(row, table->rowCount() - 1), column);
    table->setFocus();
    stagesChanged();
    if (stepRecorder)
        stepRecorder(LessonStep::Kind::StageRemoved, before);
}

void LessonCourse::moveStage(int rows)
{
    const int row = table->currentRow();
    const int to = row + rows;
    if (row < 0 || to < 0 || to >= table->rowCount())
        return;
    delegate->commitOpenEditor();
    const std::vector<LessonStage> before = stages();
    const int column = table->currentColumn();
    {
        const QSignalBlocker quiet(table);
        for (int cell = 0; cell < table->columnCount(); ++cell) {
            QTableWidgetItem* moved = table->takeItem(row, cell);
            table->setItem(row, cell, table->takeItem(to, cell));
            table->setItem(to, cell, moved);
        }
        table->resizeRowToContents(row);
        table->resizeRowToContents(to);
    }
    table->setCurrentCell(to, column);
    table->setFocus();
    stagesChanged();
    if (stepRecorder)
        stepRecorder(LessonStep::Kind::StageMoved, before);
}

void LessonCourse::stagesChanged()
{
    table->fitColumns(StageGrid::Fit::ToContent);
    showTotal();
    if (changed)
        changed();
}

void LessonCourse::showTotal()
{
    const int minutes = stageMinutes(stages()).total;
    minutesTotalLabel->setText(QStringLiteral("Итого: %1 мин из %2").arg(minutes).arg(lessonLength));
    QPalette palette = this->palette();
    if (minutes != lessonLength)
        palette.setColor(QPalette::WindowText, Qt::red);
    minutesTotalLabel->setPalette(palette);
}

}  // namespace velunor
