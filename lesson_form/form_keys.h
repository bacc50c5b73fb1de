#pragma once

#include <QStringList>
#include <QStringView>

#include <span>

namespace velunor {

// A key of the main window, as Help writes it (and QKeySequence reads it, for a menu entry's):
// the menu entry it triggers (empty where the form itself answers it) and what it does.
struct FormKey {
    QStringView action;
    QStringView keys;
    QStringView does;
};

std::span<const FormKey> formKeys();

// Help's lines on the keys, a heading and then one line a key.
QStringList formKeyLines();

}  // namespace velunor
