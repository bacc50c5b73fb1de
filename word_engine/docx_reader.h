#pragma once

#include "document_error.h"
#include "document_model.h"

#include <QString>

#include <memory>

namespace velunor::word {

// A file that cannot be read as a document; the message says why, in Russian, without the
// file's name.
class DocxReadError : public DocumentError {
public:
    using DocumentError::DocumentError;
};

// Reads what the engine's model holds of a .docx: paragraphs with their text, tabs and breaks,
// and tables with their rows, cells and merges. Everything else in the file (formatting,
// styles, bookmarks, proofing marks, pictures) is passed over, never an error; text a run
// holds in pieces reads as one. The main part is found through the package's relationships.
// A file larger than any map once inflated is given up at once (PartTooLarge, with its limits in
// package_archive.h), never held whole.
std::shared_ptr<Document> readDocx(const QString& path);

}  // namespace velunor::word
