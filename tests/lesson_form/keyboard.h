#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace velunor::testing {

// What a key posted for later is done; a closed popup (phrases, a menu) leaves no window active
// on the test's screen, where a desktop gives the activation back to the window.
inline void settle(QWidget* window)
{
    QCoreApplication::processEvents();
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(window);
}

inline void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    settle(window);
}

// Typed character by character into whatever has the focus, as a keyboard would.
inline void typeKeys(QWidget* window, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        settle(window);
    }
}

}  // namespace velunor::testing
