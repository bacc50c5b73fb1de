#pragma once

#include <QPagedPaintDevice>

#include <functional>

class QWidget;

namespace velunor {

// The print preview of a document's pages: a dialog over the window ownerWindow gives at the
// moment (none: it stands alone), from which they can be printed; print draws them onto the
// printer it is given. It is what the engine shows for Word's print preview.
std::function<void(const std::function<void(QPagedPaintDevice&)>& print)>
printPreviewOver(std::function<QWidget*()> ownerWindow = {});

}  // namespace velunor
