#include "pdf_pages.h"

namespace velunor::word {

// Without Poppler no PDF is drawn: the preview and printing show the engine's own pages.
std::optional<PdfPages> PdfPages::read(const QByteArray&)
{
    return std::nullopt;
}

void PdfPages::print(QPagedPaintDevice&) const {}

}  // namespace velunor::word
