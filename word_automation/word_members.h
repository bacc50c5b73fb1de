#pragma once

#include "automation.h"

namespace velunor {

// Values of Word's enumerations that the program uses.
inline constexpr int leftAligned = 0;  // wdAlignParagraphLeft
inline constexpr int centred = 1;      // wdAlignParagraphCenter
inline constexpr int singleLine = 1;   // wdLineStyleSingle
inline constexpr int wdParagraph = 4;  // WdUnits
inline constexpr int landscape = 1;    // wdOrientLandscape
inline constexpr int pdfExportFormat = 17;  // wdExportFormatPDF
inline constexpr int docxFileFormat = 16;   // wdFormatXMLDocument
inline constexpr int doNotSaveChanges = 0;  // wdDoNotSaveChanges

// The text of a paragraph or a cell without the marks that end it: the paragraph mark, and
// the end-of-cell mark that Word adds to a cell's text. Paragraph marks inside stay ("\r").
QString textWithoutEndMarks(const AutomationObject& range);

// The object a property of an object gives.
inline AutomationObject part(const AutomationObject& object, QStringView member)
{
    return object.get(member).toObject();
}

// The range made empty at its end, where what is inserted next goes.
inline void collapseToEnd(const AutomationObject& range)
{
    range.set(u"Start", range.get(u"End"));
}

// The range of a table's cell, addressed afresh.
inline AutomationObject cellRange(const AutomationObject& table, int row, int column)
{
    return part(table.call(u"Cell", {row, column}).toObject(), u"Range");
}

// The document at source saved as target in the format ("docx", "pdf") by a Word started for it,
// which is quit again: opened read-only, without asking how to convert it and without a place
// in the teacher's recent files. Paths in Windows' own form, as Word takes them.
void convertDocument(const AutomationObject& word, const QString& source, const QString& target, QStringView format);

// What read gives of the document at path, opened in the server and closed again however the
// reading ends, so that a file that is not what was looked for stays open nowhere.
template <class Read>
auto readDocument(const AutomationObject& word, const QString& path, Read read)
{
    const AutomationObject document =
        part(word, u"Documents").call(u"Open", {}, {{QStringLiteral("FileName"), path}}).toObject();
    try {
        auto result = read(document);
        document.call(u"Close");
        return result;
    } catch (...) {
        document.call(u"Close");
        throw;
    }
}

}  // namespace velunor
