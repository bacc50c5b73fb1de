/*
 * Lets the user point out a plan's table and its columns by hand, with a preview of the rows. The
 * constructor builds the widgets, fills the table choice and shows the first table; later changes
 * of that choice go to showTable, which refills the preview and the three column choices together.
 * Column items carry a zero-based index as data, and columns() reads the answer from that data,
 * not from the labels.
 */
#include "plan_columns_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velunor {
namespace {

// The date choice "нет".
constexpr int noDate = -1;

QComboBox* namedChoice(const char* name, QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QString::fromLatin1(name));
    return choice;
}

// "Столбец 2: Наименование темы": a column by its place and the first text the table shows in it.
QString columnName(const PlanTablePreview& table, int column)
{
    // Rows may be shorter than the column asked for, so the size is checked before the cell is
    // read.
    const auto text = std::find_if(table.rows.begin(), table.rows.end(), [column](const QStringList& row) {
        return column < row.size() && !row[column].trimmed().isEmpty();
    });
    // simplified() folds line breaks and runs of spaces, so a multi-line cell still gives a
    // one-line label.
    const QString first = text == table.rows.end() ? QString() : (*text)[column].simplified().left(40);
    // The number is filled in before the text, so a "%1" inside a cell is not taken for a
    // placeholder.
    return first.isEmpty() ? QStringLiteral("Столбец %1").arg(column + 1)
                           : QStringLiteral("Столбец %1: %2").arg(column + 1).arg(first);
}

}  // namespace

PlanColumnsDialog::PlanColumnsDialog(const QString& planName, std::vector<PlanTablePreview> tables, QWidget* parent)
    : QDialog(parent), tables(std::move(tables))
{
    setObjectName(QStringLiteral("PlanColumnsDialog"));
    setWindowTitle(QStringLiteral("Где уроки в этой КТП?"));
    auto* intro = new QLabel(QStringLiteral("В «%1» таблица уроков не распознана. Укажите таблицу и столбцы с номером "
                                            "и темой урока; выбор запомнится для этого файла.")
                                 .arg(planName),
                             this);
    intro->setWordWrap(true);
    table = namedChoice("PlanTableChoice", this);
    // The parameter of the same name hides the member and has already been moved from, hence
    // this->tables.
    for (std::size_t index = 0; index < this->tables.size(); ++index) {
        const QString heading = this->tables[index].heading.simplified().left(60);
        table->addItem(heading.isEmpty() ? QStringLiteral("Таблица %1").arg(index + 1)
                                         : QStringLiteral("Таблица %1: %2").arg(index + 1).arg(heading));
    }
    rows = new QTableWidget(this);
    rows->setObjectName(QStringLiteral("PlanTableRows"));
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setFocusPolicy(Qt::NoFocus);
    rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    number = namedChoice("PlanNumberColumn", this);
    topic = namedChoice("PlanTopicColumn", this);
    date = namedChoice("PlanDateColumn", this);

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("&Таблица:"), table);
    choices->addRow(QStringLiteral("&Номер урока:"), number);
    choices->addRow(QStringLiteral("Т&ема урока:"), topic);
    choices->addRow(QStringLiteral("&Дата (необязательно):"), date);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Открыть"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(choices);
    layout->addWidget(rows, 1);
    layout->addWidget(buttons);
    // Connected after the choice is filled: the first addItem makes index 0 current, which would
    // call showTable before rows and the column choices exist. The first table is therefore shown
    // by hand.
    connect(table, &QComboBox::currentIndexChanged, this, [this](int index) { showTable(index); });
    showTable(0);
    resize(760, 460);
}

// Rebuilds the preview and column choices, so columns picked for the previous table are dropped.
void PlanColumnsDialog::showTable(int index)
{
    // Also covers an empty list of tables, where showTable(0) has nothing to show.
    if (index < 0 || index >= int(tables.size()))
        return;
    const PlanTablePreview& shown = tables[std::size_t(index)];
    int columns = 0;
    // The widest row sets the width: rows of 3 and 5 cells give 5 columns, and the short row's
    // last two stay empty.
    for (const QStringList& row : shown.rows)
        columns = std::max(columns, int(row.size()));
    rows->clear();
    rows->setRowCount(int(shown.rows.size()));
    rows->setColumnCount(columns);
    QStringList titles;
    for (int column = 0; column < columns; ++column)
        titles.append(QString::number(column + 1));
    rows->setHorizontalHeaderLabels(titles);
    for (int row = 0; row < int(shown.rows.size()); ++row) {
        const QStringList& cells = shown.rows[std::size_t(row)];
        for (int column = 0; column < int(cells.size()); ++column)
            rows->setItem(row, column, new QTableWidgetItem(cells[column].simplified()));
    }
    for (QComboBox* choice : {number, topic, date})
        choice->clear();
    // Added first to an empty choice, so it becomes the current one and the date stays unset
    // unless picked.
    date->addItem(QStringLiteral("нет"), noDate);
    for (int column = 0; column < columns; ++column) {
        for (QComboBox* choice : {number, topic, date})
            choice->addItem(columnName(shown, column), column);
    }
    // Preselects the second column: 4 columns give index 1, a single column gives 0, and none
    // gives -1, no choice.
    topic->setCurrentIndex(std::min(1, columns - 1));
}

PlanColumns PlanColumnsDialog::columns() const
{
    // Column indexes start at 0, so noDate cannot be mistaken for one.
    const int dateColumn = date->currentData().toInt();
    return {table->currentIndex(), number->currentData().toInt(), topic->currentData().toInt(),
            dateColumn == noDate ? std::nullopt : std::optional(dateColumn)};
}

}  // namespace velunor
