#pragma once

#include "automation.h"

#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace velunor {

namespace word {
struct Document;
}

// Shows a saved document to the user, as Word keeps it open in its visible window.
using DocumentViewer = std::function<void(const QString& path)>;

// Draws a document's pages onto the device it is given, a printer among them.
using PrintPages = std::function<void(QPagedPaintDevice& device)>;
// Shows pages in a preview to print them from, as Word's print preview does; given by the program,
// so that the engine opens no window of its own. None: a preview shows nothing.
using PrintPreview = std::function<void(const PrintPages& pages)>;

// The embedded document engine's application object. It answers the members of Word's object
// model that the lesson map uses, keeps its documents in memory and saves them as .docx.
//
// Where Word's behaviour is not documented, the engine follows these rules:
// - text inserted into a range takes the character formatting of the character before it,
//   or of the paragraph mark of an empty paragraph;
// - Tables.Add replaces the anchor's paragraph with the table, the document keeps a
//   paragraph after the table, and the new cells take the formatting of the replaced paragraph;
// - setting Cell(r,c).Range.Text replaces the cell's content;
// - character formatting set on a collapsed range changes no text;
// - paragraph formatting applies to every paragraph a range touches, a collapsed range included;
// - Font.Reset and ParagraphFormat.Reset go back to the Normal style: Times New Roman 12 pt, left;
// - Merge of two cells in a row makes one cell spanning both, their texts as paragraphs;
// - SaveAs always adds ".docx" to the name it is given, and replaces a file atomically.
// - Range.Cells lists the cells of the tables that stand in the range, row by row, a merged
//   cell once: in the row where a merge down starts, and leaving no gap in the rows below;
//   Cell.Width is the sum of the grid columns the cell spans, in whole points.
std::shared_ptr<Dispatch> createWordApplication(DocumentViewer viewer, PrintPreview preview = {});
// Makes an application object each time it is called, as a server's factory; the school's forms
// they read are kept for all of them.
ServerFactory wordApplications(DocumentViewer viewer, PrintPreview preview = {});

// The engine's own model behind one of its document objects, for inspection.
std::shared_ptr<const word::Document> engineDocument(const AutomationObject& document);

// Registers the engine as "Word.Application" for the holder's lifetime.
ScopedServerRegistration registerWordApplication(DocumentViewer viewer, PrintPreview preview = {});

}  // namespace velunor
