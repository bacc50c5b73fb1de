/*
 * Shows a plan as a list in a dock and reports which lessons the user picks. showPlan stores the
 * plan in shown and builds the tree from its entries; lesson items keep their entry's index under
 * entryRole, while headings have none. Activation and selectedLessons() both go through that index
 * back to shown, so the tree and the stored plan must be replaced together, as showPlan does.
 */
#include "year_plan_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace velunor {
namespace {

enum Column { NumberColumn, DateColumn, TopicColumn };
// Set on the number column of lesson items only; whether it is valid is what tells a lesson from a
// heading.
constexpr int entryRole = Qt::UserRole;
// Pixels added to the measured text width, so that the text does not fill its column edge to edge.
constexpr int cellPadding = 16;
constexpr int tableHeadingRole = Qt::UserRole + 1;

// A table's heading is a long paragraph ("Тематическое планирование … в 7 классе") whose end
// tells the tables apart: cut in the middle where it does not fit, not at the end.
class PlanListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Cells without this role give an invalid value, which reads as false, so lessons and
        // section headings keep the view's own eliding.
        if (index.data(tableHeadingRole).toBool())
            option->textElideMode = Qt::ElideMiddle;
    }
};

}  // namespace

YearPlanPanel::YearPlanPanel(QWidget* parent) : QDockWidget(QStringLiteral("КТП"), parent)
{
    setObjectName(QStringLiteral("YearPlanPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    fileName = new QLabel(body);
    fileName->setObjectName(QStringLiteral("PlanFileName"));
    fileName->setWordWrap(true);
    lessons = new QTreeWidget(body);
    lessons->setObjectName(QStringLiteral("PlanLessons"));
    lessons->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Дата"), QStringLiteral("Тема")});
    // Starting state for a flat list; showPlan turns the fold marks on when the plan has table
    // headings.
    lessons->setRootIsDecorated(false);
    lessons->setUniformRowHeights(true);
    lessons->setItemDelegate(new PlanListDelegate(lessons));
    lessons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lessons->header()->setStretchLastSection(true);
    lessons->setToolTip(QStringLiteral("Двойной щелчок или Enter: номер, дата и тема урока — в форму.\n"
                                       "Несколько уроков выделяются с Ctrl или Shift."));
    makeMaps = new QPushButton(QStringLiteral("Создать карты…"), body);
    makeMaps->setObjectName(QStringLiteral("MakeMapsButton"));
    makeMaps->setToolTip(QStringLiteral("Создать по карте на каждый выбранный урок: содержание формы, номер, дата и тема урока из КТП"));
    layout->addWidget(fileName);
    layout->addWidget(lessons, 1);
    layout->addWidget(makeMaps);
    setWidget(body);
    // Giving focus to the panel puts it in the list, ready for the arrow keys and Enter.
    setFocusProxy(lessons);

    // Activating a heading emits nothing, as it has no index. The signal passes a reference into
    // shown, which holds only until the next showPlan.
    connect(lessons, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant index = item->data(NumberColumn, entryRole);
        if (index.isValid())
            Q_EMIT lessonChosen(shown.entries[std::size_t(index.toInt())]);
    });
    // The signal carries no lessons; selectedLessons() supplies them.
    connect(makeMaps, &QPushButton::clicked, this, &YearPlanPanel::makeMapsAsked);
}

// Replaces the plan and rebuilds the list from it. The old items' indexes mean nothing in the new
// plan, so they are cleared in the same call.
void YearPlanPanel::showPlan(YearPlan plan)
{
    shown = std::move(plan);
    fileName->setText(QFileInfo(shown.path).fileName());
    fileName->setToolTip(QDir::toNativeSeparators(shown.path));
    lessons->clear();
    // A plan of several lesson tables lists each table's entries under its heading, which folds.
    QList<QTreeWidgetItem*> items;
    // The heading that following entries go under; while it is null, entries go to the top level.
    // Table, Section, Lesson, Table, Lesson gives two top-level items, with two children and one.
    QTreeWidgetItem* table = nullptr;
    for (std::size_t index = 0; index < shown.entries.size(); ++index) {
        const PlanEntry& entry = shown.entries[index];
        auto* item = new QTreeWidgetItem;
        items.append(item);
        if (entry.kind == PlanEntry::Kind::Table) {
            item->setText(NumberColumn, entry.topic);
            item->setToolTip(NumberColumn, entry.topic);
            // Enabled but not selectable: the heading can be folded yet never joins the selection.
            item->setFlags(Qt::ItemIsEnabled);
            item->setData(NumberColumn, tableHeadingRole, true);
            lessons->addTopLevelItem(item);
            table = item;
            continue;
        }
        if (table)
            table->addChild(item);
        else
            lessons->addTopLevelItem(item);
        if (entry.kind == PlanEntry::Kind::Section) {
            item->setText(NumberColumn, entry.topic);
            item->setFlags(Qt::NoItemFlags);  // drawn greyed, never chosen
            continue;
        }
        item->setText(NumberColumn, entry.number);
        item->setText(DateColumn, entry.date ? entry.date->toString(QStringLiteral("dd.MM.yyyy")) : QString());
        item->setText(TopicColumn, entry.topic);
        item->setToolTip(TopicColumn, entry.topic);
        // The position in shown.entries, not the row in the tree: after a table and a section
        // heading, the first lesson carries 2.
        item->setData(NumberColumn, entryRole, int(index));
    }
    lessons->setRootIsDecorated(table != nullptr);
    lessons->expandAll();
    // Headings keep their text in the narrow number column and would be cut there unless they span
    // the row.
    for (QTreeWidgetItem* item : items) {
        if (!item->data(NumberColumn, entryRole).isValid())
            item->setFirstColumnSpanned(true);
    }
    // Sized for the lessons: a section's heading spans the row, whatever the columns' widths.
    const QFontMetrics metrics = lessons->fontMetrics();
    // Under a table's heading the numbers stand one indentation in.
    lessons->setColumnWidth(NumberColumn, metrics.horizontalAdvance(QStringLiteral("0000")) + cellPadding
                                              + (table ? lessons->indentation() : 0));
    // The sample has the same shape as the dd.MM.yyyy text put in this column.
    lessons->setColumnWidth(DateColumn, metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + cellPadding);
    // Headings come before lessons in many plans, so the first item with an index is looked for,
    // not simply the first item.
    const auto firstLesson = std::find_if(items.begin(), items.end(), [](QTreeWidgetItem* item) {
        return item->data(NumberColumn, entryRole).isValid();
    });
    // NoUpdate makes the lesson current without selecting it: the keyboard starts there, but
    // selectedLessons() stays empty until the user selects something. A plan without lessons skips
    // this.
    if (firstLesson != items.end())
        lessons->setCurrentItem(*firstLesson, NumberColumn, QItemSelectionModel::NoUpdate);
}

// Returns copies, so the result stays usable after another plan is shown.
std::vector<PlanEntry> YearPlanPanel::selectedLessons() const
{
    std::vector<PlanEntry> chosen;
    // The iterator walks the tree from top to bottom, parents before children, which is the order
    // showPlan added the entries in, whatever order they were clicked in.
    for (QTreeWidgetItemIterator item(lessons, QTreeWidgetItemIterator::Selected); *item; ++item) {
        if (const QVariant index = (*item)->data(NumberColumn, entryRole); index.isValid())
            chosen.push_back(shown.entries[std::size_t(index.toInt())]);
    }
    return chosen;
}

}  // namespace velunor
