#pragma once

#include "document_model.h"

#include <QString>

class QPagedPaintDevice;

namespace velunor::word {

// Draws the document's pages onto a printer or a PDF writer, set to the document's page: the
// page size, orientation and margins, every paragraph with its fonts and alignment, and each
// table with its column widths, merged cells and borders. A page break falls between lines,
// never through one.
void printDocument(const Document& document, QPagedPaintDevice& device);

// Writes the document as PDF at path, whole or not at all; throws "Не удалось сохранить документ
// «…»: …" when it cannot.
void writePdf(const Document& document, const QString& path);

}  // namespace velunor::word
