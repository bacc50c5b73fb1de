#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace velunor::testing {

// The action of that name in the context menu that is shown, once one shows; nothing when none
// shows in time.
inline QAction* shownMenuAction(const QString& name)
{
    QAction* found = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
                found = menu->findChild<QAction*>(name);
        }
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

}  // namespace velunor::testing
