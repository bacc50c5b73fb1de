/*
 * Makes a function that opens Qt's print preview and has the caller's drawing function paint the
 * pages whenever the dialog asks for them.
 */
#include "print_preview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velunor {

std::function<void(const std::function<void(QPagedPaintDevice&)>& print)>
printPreviewOver(std::function<QWidget*()> ownerWindow)
{
    return [ownerWindow = std::move(ownerWindow)](const std::function<void(QPagedPaintDevice&)>& print) {
        // The owner is asked for at each call, so it may change between previews.
        QPrintPreviewDialog preview(ownerWindow ? ownerWindow() : nullptr);
        preview.setObjectName(QStringLiteral("PrintPreview"));
        preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
        // Capturing print by reference works because exec blocks until the dialog closes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&print](QPrinter* printer) { print(*printer); });
        preview.exec();
    };
}

}  // namespace velunor
