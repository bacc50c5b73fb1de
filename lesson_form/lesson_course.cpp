/*
 * Shows the lesson's stages as an editable table, with buttons to add, remove and move them and a
 * total of their minutes. The table's cells are the only store of the stages: stages() builds them
 * from the cells and setStages() fills the cells anew. Edits and the buttons' changes end in
 * stagesChanged(), which fits the columns, counts the total and calls the change handler. Removing
 * or moving a stage also gives the step recorder the stages as they were. Methods that set many
 * cells block the table's signals and report once at the end.
 */
#include "lesson_course.h"

#include "form_keys.h"
#include "lesson_review.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace velunor {
namespace {

// The stage table is never lower than this, however few its rows, nor than a few lines.
constexpr int leastTableHeight = 280;
// The course's block around its table and buttons: its title and margins.
constexpr int blockChrome = 70;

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
    // Typed text is a change of the stages; only the minutes change the total.
    table->setTypedHandler([this](int column) {
        if (table->columns().isMinutes(column))
            showTotal();
        if (changed)
            changed();
    });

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
        // The key is looked up by the button's object name, so renaming a button means changing
        // the keys' table with it.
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

    // QTableWidget emits this for a cell set by the program as well as for one edited by the
    // teacher. That is why setStages, addStage and moveStage block signals: otherwise each cell
    // would count the total and call the change handler.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        table->resizeRowToContents(item->row());
        stagesChanged();
    });
    table->setFittedHandler([this] { fitHeight(); });
    table->setFixedHeight(leastTableHeight);
    showTotal();
}

void LessonCourse::setVisibleHeight(int pixels)
{
    // What is left for the table once the buttons, the total and the margins have their room. With
    // 600 pixels, buttons of 25 and a label of 15, around is 110 and the table may grow to 490;
    // with 300 pixels the least height of 280 wins.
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
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow. With a limit of 490, contents of 350 give 350, of 900 give 490 and of 100 give 280.
    const int wanted = std::clamp(table->contentHeight(), leastTableHeight, std::max(mostTableHeight, leastTableHeight));
    // setFixedHeight sets the minimum height as well, so that tells the height set last. Stopping
    // here spares a new layout and a call of the handler when nothing has changed.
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
    // The cell has to be opened for editing first: the selection is made in the editor's document,
    // not in the item. If no text editor opens, the cell merely stays current.
    table->editItem(table->item(row, column));
    auto* editor = qobject_cast<QPlainTextEdit*>(table->openEditor());
    if (!editor)
        return;
    QTextCursor cursor(editor->document());
    // The first position sets the anchor, the second moves the caret and keeps it. Start 4 and
    // length 3 select from 4 to 7, with the caret at 7.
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
            // A cell without an item counts as empty text.
            setStageText(stage, table->columns().at(column), item ? item->text() : QString());
        }
        stages.push_back(std::move(stage));
    }
    // Comes last, on the finished rows: the loop above knows only the items' texts.
    table->showTyped(stages);
    return stages;
}

void LessonCourse::setStages(const std::vector<LessonStage>& stages)
{
    // Closed while its row still exists, so that its text cannot land in one of the new rows.
    table->commitOpenEditor();
    {
        const QSignalBlocker quiet(table);
        // Going through zero rows drops the old items; the table owns them and deletes them. The
        // step recorder is not called here, so a caller that wants this undone must record it.
        table->setRowCount(0);
        table->setRowCount(int(stages.size()));
        for (int row = 0; row < int(stages.size()); ++row)
            showStage(row, stages[std::size_t(row)]);
    }
    stagesChanged();
}

// The row must already be in the table. Its height is fitted here because callers block the signal
// that would do it.
void LessonCourse::showStage(int row, const LessonStage& stage)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        auto* item = new QTableWidgetItem(stageText(stage, table->columns().at(column)));
        if (table->columns().isMinutes(column))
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
    // Read before the columns change, since stages() takes each cell's meaning from the columns of
    // the moment; setStages then fills the cells by the new ones.
    const std::vector<LessonStage> kept = stages();
    table->setOwnColumns(names);
    setStages(kept);
    table->fitColumns();
}

QStringList LessonCourse::schoolColumns() const
{
    QStringList names;
    for (const StageColumn& column : table->columns().list()) {
        if (column.schoolOwn)
            names.append(column.title.toString());
    }
    return names;
}

void LessonCourse::setPhrases(const StageColumn& column, const QStringList& phrases)
{
    // The column by its key: the table shows copies of the lesson's columns.
    const std::span<const StageColumn> shown = table->columns().list();
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const StageColumn& one) { return one.key == column.key; });
    // The place in the shown columns is also the table's column number: the third gives 2. Phrases
    // for a column not shown are dropped.
    if (found != shown.end())
        table->setPhrases(int(found - shown.begin()), phrases);
}

void LessonCourse::setPhraseBankActions(StagePhraseAction addToPhrases, StagePhraseAction removeFromPhrases)
{
    table->setPhraseBankActions(std::move(addToPhrases), std::move(removeFromPhrases));
}

void LessonCourse::setEditorHooks(std::function<void(QPlainTextEdit&)> opened,
                                  std::function<void(QMenu&, QPlainTextEdit&, int)> menuHead)
{
    table->setEditorHooks(std::move(opened), std::move(menuHead));
}

void LessonCourse::setCellMarks(std::function<QList<QTextLayout::FormatRange>(const QString&)> marks)
{
    table->setCellMarks(std::move(marks));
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
    // The change handler is left alone: FormReview::review sets the length on every pass, and a
    // new length is no change of the stages.
    lessonLength = minutes;
    showTotal();
}

void LessonCourse::addStage()
{
    table->commitOpenEditor();
    // Below the current row, or at the end when there is none: row 1 current gives 2, and a table
    // of four rows without a current one gives 4.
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
    // Committed before the stages are copied, so that the step's earlier state has the text just
    // typed.
    table->commitOpenEditor();
    const std::vector<LessonStage> before = stages();
    const int column = table->currentColumn();
    table->removeRow(row);
    // The row that moved up becomes current, or the new last one: after removing row 4 of five,
    // row 3. An emptied table has no cell to choose.
    if (table->rowCount() > 0)
        table->setCurrentCell(std::min(row, table->rowCount() - 1), column);
    table->setFocus();
    // Removing a row does not emit itemChanged, so the total and the change handler depend on this
    // call.
    stagesChanged();
    // Last, because FormUndo's recorder reads the form for the state after the change; called
    // earlier, it would record a step with no difference.
    if (stepRecorder)
        stepRecorder(LessonStep::Kind::StageRemoved, before);
}

void LessonCourse::moveStage(int rows)
{
    const int row = table->currentRow();
    const int to = row + rows;
    // The first row does not go up nor the last one down, and without a current row nothing moves.
    if (row < 0 || to < 0 || to >= table->rowCount())
        return;
    table->commitOpenEditor();
    const std::vector<LessonStage> before = stages();
    const int column = table->currentColumn();
    {
        const QSignalBlocker quiet(table);
        // The two rows trade their items. takeItem hands each item over before setItem fills its
        // place; setItem on a cell still holding one would delete it. This is a swap, so it equals
        // a move only for neighbouring rows, as the buttons ask with -1 and 1.
        for (int cell = 0; cell < table->columnCount(); ++cell) {
            QTableWidgetItem* moved = table->takeItem(row, cell);
            table->setItem(row, cell, table->takeItem(to, cell));
            table->setItem(to, cell, moved);
        }
        // Done by hand, as the blocked itemChanged would otherwise have fitted both heights.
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
    // Counted from the table each time, with no running sum to keep in step.
    const int minutes = stageMinutes(stages()).total;
    minutesTotalLabel->setText(QStringLiteral("Итого: %1 мин из %2").arg(minutes).arg(lessonLength));
    // Starting from the block's own palette takes the red away once the minutes agree: 40 against
    // 45 is red, 45 against 45 is plain. More minutes than the lesson has are red too.
    QPalette palette = this->palette();
    if (minutes != lessonLength)
        palette.setColor(QPalette::WindowText, Qt::red);
    minutesTotalLabel->setPalette(palette);
}

}  // namespace velunor
