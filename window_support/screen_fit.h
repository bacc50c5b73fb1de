#pragma once

#include <QRect>
#include <QWidget>

namespace velunor {

// Keeps a window's design size and place where the available area of the screen is large
// enough for the window and its frame; otherwise moves it, and shrinks it where it must, into
// that area.
void fitToScreen(QWidget* window, const QRect& available);

}  // namespace velunor
