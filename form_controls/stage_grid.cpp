/*
 * Shows a lesson's stages as a table edited in place, with columns and rows sized to their text.
 * StageGrid handles columns, sizes and focus; its delegate paints and measures the cells and makes
 * their editors, and the text editor offers phrases while the teacher types. Handlers and phrase
 * lists given to the grid are kept in the delegate and copied into a text editor as it opens, so a
 * later change reaches only the next one. Typed text enters the table only on commit:
 * commitOpenEditor has to precede changes to the table, while showTyped reads the text without
 * committing it.
 */
#include "stage_grid.h"

#include "form_controls.h"
#include "stage_presets.h"

#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace velunor {
namespace {

// The least height of an open text editor, in lines; updateEditorGeometry applies it.
constexpr int editorLines = 4;

// A cell's text as the lesson holds it: a line break is "\n" whichever way it was typed.
QString lessonText(QString text)
{
    // A text cursor's selectedText puts U+2029 between lines. Left in, a selected phrase of
    // several lines would not match its "\n" form in the phrase list.
    return text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
}

// What a cell's open editor holds as typed, committed or not.
QString typedText(const QWidget* editor)
{
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(editor))
        return lessonText(text->toPlainText());
    // createEditor makes only these two kinds of editor, so the cast is not checked. A third kind
    // needs its own branch here.
    return qobject_cast<const QLineEdit*>(editor)->text();
}

// The phrase entries of a cell's context menu, for the phrase at hand in the cell's stage:
// "Добавить в заготовки" always, "Удалить из заготовок" while the phrase is in the column's list.
void addPhraseEntries(QMenu& menu, const StageColumn& column, const QString& phrase, const QString& stage,
                      const QStringList& phrases, const StagePhraseAction& add, const StagePhraseAction& remove)
{
    // Only add is tested: both actions arrive together through setPhraseBankActions. A column
    // without a phrase file gets neither the separator nor the entries.
    if (!add || phraseFileOf(column).isEmpty())
        return;
    menu.addSeparator();
    // popup returns before an entry is chosen, so the phrase, stage and action are captured by
    // copy. The column is captured by reference and has to outlive the menu.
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

// The editor of a text cell: several lines, the column's phrases offered for the line at the
// caret as the teacher types (from its start, whatever the case) and whole on F4 or Alt+Down.
class StageCellEditor : public QPlainTextEdit {
public:
    StageCellEditor(const StageColumn& column, const QStringList& phrases, QWidget* parent)
        : QPlainTextEdit(parent), column(column), phrases(phrases), completer(new QCompleter(phrases, this))
    {
        setObjectName(QStringLiteral("StageCellEditor"));
        // Tab moves on to the next cell instead of putting a tab character into the text.
        setTabChangesFocus(true);
        setFrameShape(QFrame::NoFrame);
        // QPlainTextEdit has no completer support of its own, so the parts are joined by hand:
        // offerPhrases sets the prefix and places the popup, and replaceCurrentLine puts in the
        // choice.
        completer->setWidget(this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setMaxVisibleItems(8);
        completer->popup()->setObjectName(QStringLiteral("StagePhrases"));
        completer->popup()->setFont(font());
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& phrase) { replaceCurrentLine(phrase); });
    }

    // These fields are filled by createEditor right after construction. finished and menuHead may
    // stay empty and are then skipped; stage goes with the phrase to the menu's actions.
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
            // A new block, not the U+2028 that Shift+Enter would put in by default:
            // lineBeforeCaret and replaceCurrentLine take a block for a line, and would otherwise
            // treat both lines as one.
            textCursor().insertBlock();
            return;
        }
        // While phrases are offered, the completer passes the keys here first: those that
        // choose or dismiss a phrase are its own.
        if (completer->popup()->isVisible()
            && (enter || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
            // An ignored key goes back to the completer, which then acts on it. If it were
            // accepted here, Enter could not choose the current phrase.
            event->ignore();
            return;
        }
        if (enter) {
            // Qt's delegates leave Enter to multi-line editors, so the commit and close have to be
            // asked for through this callback.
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
        // The base class goes first, so that lineBeforeCaret already includes the new character.
        // Keys that add no text, such as Backspace and the arrows, close the list; Shift alone
        // does not, since it may only begin a capital letter.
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
        // The head gets the position under the mouse, while the phrase entries below work on the
        // selection or the caret's line, which a right click elsewhere need not match.
        if (menuHead)
            menuHead(*menu, *this, cursorForPosition(event->pos()).position());
        addPhraseEntries(*menu, column, phraseAtHand(), stage, phrases, addToPhrases, removeFromPhrases);
        menu->popup(event->globalPos());
    }

private:
    QString lineBeforeCaret() const
    {
        const QTextCursor cursor = textCursor();
        // With the caret after "Разм" in "Разминка" the prefix is "Разм"; what follows the caret
        // plays no part in the match.
        return cursor.block().text().left(cursor.positionInBlock());
    }

    // The selection, or the line at the caret.
    QString phraseAtHand() const
    {
        // A selection may span lines and is turned into lesson text; a single block holds no
        // paragraph separator, so it is taken as it is.
        const QTextCursor cursor = textCursor();
        return cursor.hasSelection() ? lessonText(cursor.selectedText()) : cursor.block().text();
    }

    void offerPhrases(const QString& prefix)
    {
        completer->setCompletionPrefix(prefix);
        // With nothing to offer, a list still open from the previous letter has to be closed.
        if (completer->completionCount() == 0 || (prefix.isEmpty() && phrases.isEmpty())) {
            completer->popup()->hide();
            return;
        }
        fitPhraseList(completer->popup(), this);
        // The completer takes the popup's width from this rectangle. fitPhraseList leaves the
        // width it worked out as the minimum width, so that is handed on, while the caret gives
        // the place.
        QRect under = cursorRect();
        under.setWidth(completer->popup()->minimumWidth());
        completer->complete(under);
    }

    void replaceCurrentLine(const QString& phrase)
    {
        QTextCursor cursor = textCursor();
        // The whole line is selected and replaced, including any text after the caret; the cell's
        // other lines stay.
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(phrase);
        setTextCursor(cursor);
    }

    const StageColumn& column;
    QStringList phrases;
    QCompleter* completer;
};

}  // namespace

// Makes the editors of the cells and remembers the one that is open, so that the block's
// buttons can commit it before they change the table and the lesson is read with what it holds.
class StageCellDelegate : public QStyledItemDelegate {
public:
    StageCellDelegate(const CourseColumns& columns, QObject* parent)
        : QStyledItemDelegate(parent), phrases(std::size_t(columns.count())), columns(columns)
    {
    }

    // One list for each column, indexed by column number. setOwnColumns resizes it when the
    // columns change, and setPhrases fills it.
    std::vector<QStringList> phrases;
    StagePhraseAction addToPhrases;
    StagePhraseAction removeFromPhrases;
    // Called without a check, so its handler has to be set before a cell is edited. The three
    // hooks below may stay empty.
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
        // With its text cleared, the style draws only the background, selection and focus.
        // Otherwise the text would appear twice, once in the style's own layout.
        cell.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        const QRect area = textArea(cell);
        QTextLayout layout;
        layOutText(layout, text, cell.font, area.width());
        // The view uses the same painter for other cells, so the clip and pen must not outlast
        // this one. The clip keeps text from running over its neighbours.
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
        // An empty cell still gets one line. With a text height of 48 and a descent of 4 the row
        // needs 48 + 2 * 4 + 4 = 60.
        return {option.rect.width(), std::max(height, cell.fontMetrics.lineSpacing()) + 2 * cellMargin + cell.fontMetrics.descent()};
    }

    QWidget* editorOpen() const { return openEditor; }

    void commitOpenEditor()
    {
        if (!openEditor)
            return;
        // Kept in a local because closing the editor leads to destroyEditor, which clears
        // openEditor. The commit comes first, as it reads the text from the editor that the close
        // discards.
        QWidget* editor = openEditor;
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    // The stages with the open editor's text in its cell, as the teacher sees them.
    void showTyped(std::vector<LessonStage>& stages) const
    {
        // The index turns invalid when its row is removed, and the typed text then belongs to no
        // stage.
        if (!openEditor || !openCell.isValid())
            return;
        // The table row is used as the position in stages, so stages must hold an entry for each
        // row, in the table's order.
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
            // Up to three digits or nothing: an emptied field is valid, and the largest number is
            // 999.
            minutes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,3})")), minutes));
            // textEdited reports only the user's changes, so the value first put into the field
            // does not count as typing.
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
        // Runs once the fields above are set but before setEditorData, so the hook finds the
        // editor still without the cell's text.
        if (editorOpened)
            editorOpened(*editor);
        // createEditor is const by Qt's interface, while emitting the signals needs a non-const
        // delegate.
        auto* self = const_cast<StageCellDelegate*>(this);
        editor->finished = [self, editor] {
            Q_EMIT self->commitData(editor);
            Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        };
        // textChanged fires for changes made by code too, which is why setEditorData blocks the
        // editor's signals while it fills in the text.
        connect(editor, &QPlainTextEdit::textChanged, this, [this, column] { typed(column); });
        return remember(editor);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Another editor may have opened before this one is destroyed; the pointer to that one
        // must stay.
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
        // The caret goes to the end, so that typing adds to the text and does not go in before it.
        text->moveCursor(QTextCursor::End);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // typedText serves here and in showTyped, so a lesson read during editing holds the same
        // text as after the commit.
        model->setData(index, typedText(editor), Qt::EditRole);
    }

    // A text cell's editor has room for a few lines even where the row is low.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect area = option.rect;
        // With a line spacing of 16, a row of 30 gets an editor of 64, which covers part of the
        // rows below, while a row of 100 keeps its 100.
        if (!columns.isMinutes(index.column()))
            area.setHeight(std::max(area.height(), editor->fontMetrics().lineSpacing() * editorLines));
        editor->setGeometry(area);
    }

private:
    static constexpr int cellMargin = 4;

    // Shared by paint and sizeHint: both must wrap to the same width, or rows would be too low or
    // too high for their text. With a style margin of 2, each side loses 3.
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
        // The marks are found in the text before its line breaks are replaced. The replacement is
        // one character for one, so their positions still hold in the layout.
        const QList<QTextLayout::FormatRange> marks =
            cellMarks && withMarks == Marks::With ? cellMarks(text) : QList<QTextLayout::FormatRange>();
        // QTextLayout starts a new line at U+2028 but not at "\n".
        layout.setText(text.replace(u'\n', QChar::LineSeparator));
        layout.setFont(font);
        QTextOption wrapping(Qt::AlignLeft | Qt::AlignTop);
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrapping);
        layout.setFormats(marks);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the height is read, since it decides what the line
            // holds. The lower bound of 1 covers a column narrower than its margins.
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

    // A reference to the grid's own columns, so a change made by setOwnColumns is seen here at
    // once.
    const CourseColumns& columns;
    // Mutable because Qt's createEditor and destroyEditor are const, yet have to record which
    // editor is open.
    mutable QWidget* openEditor = nullptr;
    // Persistent, so it follows its cell when rows are inserted or removed above it during
    // editing.
    mutable QPersistentModelIndex openCell;
};

// The delegate's constructor counts the columns, so courseColumns has to be initialised before
// delegate.
StageGrid::StageGrid(QWidget* parent) : QTableWidget(0, 0, parent), delegate(new StageCellDelegate(courseColumns, this))
{
    setObjectName(QStringLiteral("stageTable"));
    setItemDelegate(delegate);
    showColumns();
    // Fixed sections cannot be dragged by the user: fitColumns decides the widths.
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
    // A row can be taller than the viewport; scrolling by whole rows would make its lower part
    // hard to reach.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
}

void StageGrid::showColumns()
{
    setColumnCount(courseColumns.count());
    QStringList titles;
    for (const StageColumn& column : courseColumns.list())
        titles.append(column.title.toString());
    setHorizontalHeaderLabels(titles);
}

void StageGrid::setOwnColumns(const QStringList& names)
{
    // The open editor belongs to a column of the old set, so its text has to reach the table
    // before the columns change under it.
    delegate->commitOpenEditor();
    courseColumns.setOwn(names);
    // Added columns start without phrases until setPhrases is called for them.
    delegate->phrases.resize(std::size_t(courseColumns.count()));
    showColumns();
}

bool StageGrid::atLastCell() const
{
    // An empty table counts as both its first and last cell, so Tab passes straight through it.
    return rowCount() == 0 || (currentRow() == rowCount() - 1 && currentColumn() == columnCount() - 1);
}

bool StageGrid::atFirstCell() const
{
    // Without a current cell the row and column are -1, which counts as the first cell.
    return rowCount() == 0 || (currentRow() <= 0 && currentColumn() <= 0);
}

void StageGrid::fitColumns(Fit fit)
{
    const std::span<const StageColumn> columns = courseColumns.list();
    const QFontMetrics cellFont(font());
    const QFontMetrics titleFont(horizontalHeader()->font());
    const int padding = 2 * cellFont.averageCharWidth();
    std::vector<ColumnNeed> needs(columns.size());
    for (std::size_t column = 0; column < columns.size(); ++column) {
        ColumnNeed& need = needs[column];
        // The widest word of the title sets the least width, so that a title breaks only between
        // words.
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
        // The average length of the filled cells, but not less than a tenth of mapWidth. Two
        // filled cells with 300 characters and a mapWidth of 400 give max(150, 40) = 150; a column
        // with no text gives 40, and the inner max avoids dividing by zero.
        need.weight = std::max(double(characters) / std::max(filled, 1), columns[column].mapWidth / 10.0);
    }
    const std::vector<int> widths = shareWidth(std::move(needs), viewport()->width());
    // A change of a few pixels is not worth laying every row out again: a long course takes
    // a while to.
    const bool slight = fit == Fit::ToContent && std::equal(widths.begin(), widths.end(), shownWidths.begin(), shownWidths.end(),
                                                            [](int width, int shown) { return std::abs(width - shown) <= std::max(shown / 10, 8); });
    // A width of 200 may drift by 20 and one of 50 by 8 before it counts. shownWidths keeps the
    // widths last applied, so small changes add up until they do. A changed number of columns is
    // never slight, as the ranges then differ in length.
    if (!slight) {
        // The widths come first because both titles and rows wrap to them, and their heights would
        // otherwise fit the old columns.
        for (std::size_t column = 0; column < widths.size(); ++column)
            setColumnWidth(int(column), widths[column]);
        shownWidths = widths;
        fitTitles();
        resizeRowsToContents();
    }
    // Called even when the widths were left alone, since the caller may still need to react to
    // changed rows.
    if (fitted)
        fitted();
}

void StageGrid::fitTitles()
{
    QHeaderView* titles = horizontalHeader();
    const QFontMetrics metrics(titles->font());
    int lines = 1;
    for (int column = 0; column < columnCount(); ++column) {
        const int width = columnWidth(column) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        // The height of 1000 is only room to wrap in. Each column has a header item because
        // showColumns labels them all.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1000), Qt::TextWordWrap,
                                                   horizontalHeaderItem(column)->text());
        // Rounded up to whole lines: with a spacing of 16, a height of 32 gives 47 / 16 = 2 and
        // one of 33 gives 48 / 16 = 3.
        lines = std::max(lines, (wrapped.height() + metrics.lineSpacing() - 1) / std::max(metrics.lineSpacing(), 1));
    }
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
    titles->setFixedHeight(lines * metrics.lineSpacing() + 2 * margin + metrics.descent());
    // Places the header and viewport anew for the changed header height.
    updateGeometries();
}

int StageGrid::contentHeight() const
{
    // Adds up the row heights as they stand, so after a change of text the sum is right only once
    // the rows have been fitted again.
    int rows = 0;
    for (int row = 0; row < rowCount(); ++row)
        rows += rowHeight(row);
    return horizontalHeader()->height() + rows + 2 * frameWidth();
}

void StageGrid::setFittedHandler(std::function<void()> handler)
{
    fitted = std::move(handler);
}

void StageGrid::setPhrases(int column, const QStringList& phrases)
{
    // The column must be within the current set; it is not checked. A text editor already open
    // keeps the phrases it was made with.
    delegate->phrases[std::size_t(column)] = phrases;
}

void StageGrid::setPhraseBankActions(StagePhraseAction addToPhrases, StagePhraseAction removeFromPhrases)
{
    delegate->addToPhrases = std::move(addToPhrases);
    delegate->removeFromPhrases = std::move(removeFromPhrases);
}

void StageGrid::setEditorHooks(std::function<void(QPlainTextEdit&)> opened,
                               std::function<void(QMenu&, QPlainTextEdit&, int)> menuHead)
{
    delegate->editorOpened = std::move(opened);
    delegate->editorMenuHead = std::move(menuHead);
}

void StageGrid::setCellMarks(std::function<QList<QTextLayout::FormatRange>(const QString&)> marks)
{
    delegate->cellMarks = std::move(marks);
}

void StageGrid::setTypedHandler(std::function<void(int column)> typed)
{
    delegate->typed = std::move(typed);
}

void StageGrid::commitOpenEditor()
{
    delegate->commitOpenEditor();
}

void StageGrid::showTyped(std::vector<LessonStage>& stages) const
{
    delegate->showTyped(stages);
}

QWidget* StageGrid::openEditor() const
{
    return delegate->editorOpen();
}

bool StageGrid::focusNextPrevChild(bool next)
{
    // The table's own Tab handling goes round from the last cell to the first, so the focus would
    // never leave. At either end QWidget's version passes it to the next field instead.
    if (next ? atLastCell() : atFirstCell())
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

void StageGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Worked out before the base class closes the editor, since with these hints it moves the
    // current cell.
    const bool leaves = (hint == QAbstractItemDelegate::EditNextItem && atLastCell())
                        || (hint == QAbstractItemDelegate::EditPreviousItem && atFirstCell());
    // Without a hint the base class only closes the editor; with the original one it would go
    // round to the other end and edit there.
    QTableWidget::closeEditor(editor, leaves ? QAbstractItemDelegate::NoHint : hint);
    if (leaves)
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void StageGrid::focusInEvent(QFocusEvent* event)
{
    // Tab enters at the first cell and Shift+Tab at the last, so either key passes through the
    // whole table. Focus gained otherwise keeps the current cell if there is one.
    if (rowCount() > 0 && event->reason() == Qt::TabFocusReason)
        setCurrentCell(0, 0);
    else if (rowCount() > 0 && event->reason() == Qt::BacktabFocusReason)
        setCurrentCell(rowCount() - 1, columnCount() - 1);
    else if (!currentIndex().isValid() && rowCount() > 0)
        setCurrentCell(0, 0);
    QTableWidget::focusInEvent(event);
}

void StageGrid::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that fitColumns shares out the new viewport width.
    QTableWidget::resizeEvent(event);
    fitColumns();
}

void StageGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // indexAt expects viewport coordinates, which differ from the table's own by the headers and
    // frame.
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!index.isValid() || courseColumns.isMinutes(index.column()))
        return;
    const StageColumn& column = courseColumns.at(index.column());
    const QString text = index.data(Qt::EditRole).toString();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The text of the cell under the mouse is the phrase, whole, and it is looked up in the
    // column's full list, where an open editor uses the list arranged for its stage.
    addPhraseEntries(*menu, column, text, stageOfCell(index), delegate->phrases[std::size_t(index.column())],
                     delegate->addToPhrases, delegate->removeFromPhrases);
    // An empty menu is never shown, so it would never close and delete itself.
    if (menu->isEmpty())
        delete menu;
    else
        menu->popup(event->globalPos());
}

}  // namespace velunor
