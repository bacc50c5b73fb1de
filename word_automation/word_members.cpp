/*
 * Reads the text of a Word range and converts a document through the Word it is handed.
 * convertDocument has saveDocumentAs open the source, write the target and close the document,
 * then quits that Word whether or not this worked, so a caller needs a new one for each
 * conversion.
 */
#include "word_members.h"

#include <QDir>

namespace velunor {

QString textWithoutEndMarks(const AutomationObject& range)
{
    QString text = range.get(u"Text").toText();
    // Text of "5", a paragraph mark and character 7 comes back as "5". Empty paragraphs at the end
    // go too, and a text of marks alone comes back empty.
    while (text.endsWith(QChar(7)) || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

namespace {

void saveDocumentAs(const AutomationObject& word, const QString& source, const QString& target, QStringView format)
{
    const AutomationObject document =
        part(word, u"Documents")
            .call(u"Open", {},
                  {{QStringLiteral("FileName"), QDir::toNativeSeparators(source)},
                   {QStringLiteral("ConfirmConversions"), false},
                   {QStringLiteral("ReadOnly"), true},
                   {QStringLiteral("AddToRecentFiles"), false},
                   {QStringLiteral("Visible"), false}})
            .toObject();
    const QString output = QDir::toNativeSeparators(target);
    // Anything but "pdf" takes the docx branch, whatever the target's extension.
    if (format == u"pdf")
        document.call(u"ExportAsFixedFormat", {},
                      {{QStringLiteral("OutputFileName"), output}, {QStringLiteral("ExportFormat"), pdfExportFormat}});
    else
        document.call(u"SaveAs2", {}, {{QStringLiteral("FileName"), output}, {QStringLiteral("FileFormat"), docxFileFormat}});
    document.call(u"Close", {}, {{QStringLiteral("SaveChanges"), doNotSaveChanges}});
}

}  // namespace

void convertDocument(const AutomationObject& word, const QString& source, const QString& target, QStringView format)
{
    // A Word left running unseen would hold the teacher's file and a licence.
    const auto quit = [&word] { word.call(u"Quit", {}, {{QStringLiteral("SaveChanges"), doNotSaveChanges}}); };
    try {
        saveDocumentAs(word, source, target, format);
    } catch (...) {
        quit();
        throw;
    }
    quit();
}

}  // namespace velunor
