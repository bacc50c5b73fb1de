/*
 * Fills a side list with the remarks and leftover texts of a map and copies a chosen one to the
 * clipboard. Each item carries two strings: the label on display, which may be prefixed or
 * shortened, and the full original under Qt::UserRole, which is what copyCurrent takes. A call to
 * show rebuilds the list from scratch and lets its count decide whether the panel is visible.
 */
#include "unplaced_panel.h"

#include "error_box.h"
#include "side_list.h"

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QListWidget>
#include <QMainWindow>
#include <QShortcut>

namespace velunor {

UnplacedPanel::UnplacedPanel(QMainWindow* window)
    : QObject(window)
{
    const SideList side = addSideList(window, QStringLiteral("Не разобрано"), u"unplacedPanel", u"unplacedList");
    panel = side.panel;
    list = side.list;
    list->setToolTip(QStringLiteral("Enter или двойной щелчок копирует текст, чтобы вставить его в поле"));
    connect(list, &QListWidget::itemActivated, this, guarded([this] { copyCurrent(); }));
    // Tied to the list's own focus, so Ctrl+C in the form's fields is left alone; in the list it
    // takes the place of the view's built-in copy, which would give the shortened label.
    connect(new QShortcut(QKeySequence::Copy, list, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, this,
            guarded([this] { copyCurrent(); }));
}

void UnplacedPanel::show(const HandMadeMap& map)
{
    list->clear();
    for (const QString& remark : map.remarks) {
        auto* item = new QListWidgetItem(QStringLiteral("Проверьте: ") + remark, list);
        item->setData(Qt::UserRole, remark);
    }
    // A speech script runs to pages: the list shows its beginning, the copy takes it whole.
    constexpr qsizetype linesShown = 6;
    for (const UnplacedText& text : map.unplaced) {
        const QStringList lines = text.text.split(u'\n');
        // A text of 7 lines shows 6 and an ellipsis on a line of its own; one of 6 is shown whole.
        const QString shown = lines.size() > linesShown ? lines.first(linesShown).join(u'\n') + QStringLiteral("\n…")
                                                         : text.text;
        // Both values go into one arg call, so a "%2" inside the place's name is not taken for a
        // placeholder.
        auto* item = new QListWidgetItem(QStringLiteral("%1:\n%2").arg(text.where, shown), list);
        item->setData(Qt::UserRole, text.text);
    }
    panel->setVisible(list->count() > 0);
}

void UnplacedPanel::copyCurrent()
{
    if (const QListWidgetItem* item = list->currentItem())
        QApplication::clipboard()->setText(item->data(Qt::UserRole).toString());
}

}  // namespace velunor
