#include "screen_fit.h"

#include <algorithm>

namespace velunor {

void fitToScreen(QWidget* window, const QRect& available)
{
    // pos() is the frame's corner; the frame's own size is known only once the window is
    // shown, so before that room is left for a usual title bar and border.
    constexpr QSize usualFrame(8, 34);
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : usualFrame;
    QRect fitted(window->pos(), (window->size() + frame).boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() + 1 - fitted.height()));
    window->move(fitted.topLeft());
    window->resize(fitted.size() - frame);
}

}  // namespace velunor
