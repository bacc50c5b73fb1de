#include "side_list.h"

#include <QDockWidget>
#include <QListWidget>
#include <QMainWindow>

namespace velunor {

SideList addSideList(QMainWindow* window, const QString& title, QStringView panelName, QStringView listName)
{
    auto* panel = new QDockWidget(title, window);
    auto* list = new QListWidget(panel);
    panel->setObjectName(panelName.toString());
    panel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    panel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    list->setObjectName(listName.toString());
    list->setWordWrap(true);
    // Items told apart by their colours: a list with spacing measures a wrapped item a line
    // short of what it draws.
    list->setAlternatingRowColors(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    panel->setWidget(list);
    window->addDockWidget(Qt::RightDockWidgetArea, panel, Qt::Vertical);
    panel->hide();
    return {panel, list};
}

}  // namespace velunor
