#pragma once

#include <QString>
#include <QStringView>

class QDockWidget;
class QListWidget;
class QMainWindow;

namespace velunor {

// A list of texts beside the form, each wrapped whole, in a panel the teacher closes; under the
// plan's panel when it is open, so that both stay readable. Hidden until shown.
struct SideList {
    QDockWidget* panel;
    QListWidget* list;
};

SideList addSideList(QMainWindow* window, const QString& title, QStringView panelName, QStringView listName);

}  // namespace velunor
