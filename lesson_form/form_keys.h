#pragma once

#include <QKeySequence>
#include <QStringList>
#include <QStringView>

#include <span>

namespace velunor {

// A key of the main window, as Help writes it and as it is bound: the menu entry or the button
// it triggers by the control's name (none where the form itself answers it), what it does as
// Help says, and the control's tooltip where it is not that.
struct FormKey {
    enum class Bound { Nowhere, MenuEntry, Button };
    Bound bound;
    QStringView control;
    QStringView keys;
    QStringView does;
    QStringView tip = {};
};

std::span<const FormKey> formKeys();

// The key that triggers the control.
const FormKey& formKeyOf(QStringView control);

// The key as a shortcut reads it.
QKeySequence keySequence(const FormKey& key);

// The tooltip of the key's control, naming the key: "Удалить текущий этап (Alt+Delete)".
QString keyTip(const FormKey& key);

// Help's lines on the keys, a heading and then one line a key.
QStringList formKeyLines();

}  // namespace velunor
