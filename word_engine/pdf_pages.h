#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace Poppler {
class Document;
}

namespace velunor::word {

// The pages of a PDF that LibreOffice laid out, drawn onto a printer as pictures of themselves:
// the print preview and the printing of a map in a school's form show what its PDF copy shows
// (the school's logo, headers and footers, table styles), which the engine's own pages do not.
class PdfPages {
public:
    // Nothing when the bytes are no PDF that can be drawn.
    static std::optional<PdfPages> read(const QByteArray& pdf);

    // Each page on a page of the printer, set to the first page's size and orientation.
    void print(QPagedPaintDevice& device) const;

private:
    explicit PdfPages(std::shared_ptr<const Poppler::Document> document) : document(std::move(document)) {}

    std::shared_ptr<const Poppler::Document> document;
};

}  // namespace velunor::word
