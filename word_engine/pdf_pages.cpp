#include "pdf_pages.h"

#include <QPainter>
#include <QPagedPaintDevice>

#include <poppler-qt6.h>

#include <algorithm>

namespace velunor::word {
namespace {

// A page's picture is drawn at the printer's resolution, but never finer than this: a preview
// on the screen needs far less, and a page at a printer's 1200 dpi would take half a gigabyte.
constexpr int finestDpi = 300;

}  // namespace

std::optional<PdfPages> PdfPages::read(const QByteArray& pdf)
{
    std::shared_ptr<Poppler::Document> document(Poppler::Document::loadFromData(pdf).release());
    if (!document || document->isLocked() || document->numPages() == 0)
        return std::nullopt;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return PdfPages(std::move(document));
}

void PdfPages::print(QPagedPaintDevice& device) const
{
    const std::unique_ptr<Poppler::Page> first(document->page(0));
    if (!first)
        return;
    // A page layout turns its page size for landscape: the size is given upright.
    const QSizeF size = first->pageSizeF();
    const QSizeF upright(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    // The whole sheet, its margins in the pictures of the pages.
    QPageLayout layout(QPageSize(upright, QPageSize::Point),
                       size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    QPainter painter(&device);
    const int dpi = std::min(device.logicalDpiX(), finestDpi);
    for (int number = 0; number < document->numPages(); ++number) {
        const std::unique_ptr<Poppler::Page> page(document->page(number));
        if (!page)
            continue;
        if (number > 0)
            device.newPage();
        const QImage picture = page->renderToImage(dpi, dpi);
        // A page of another size than the first keeps its proportions.
        painter.drawImage(QRect(QPoint(), picture.size().scaled(painter.window().size(), Qt::KeepAspectRatio)), picture);
    }
}

}  // namespace velunor::word
