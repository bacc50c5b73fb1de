#pragma once

#include "zipped.h"

#include <QByteArray>

namespace velunor::testing {

// A .docx whose body is the WordprocessingML given (paragraphs and tables), as a program
// writing the least Word reads would make it; with numbering, the lists' numbering part.
inline QByteArray docxOfBody(const QByteArray& body, const QByteArray& numbering = {})
{
    const QByteArray contentTypes = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>)";
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                                "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                                + body + "</w:body></w:document>";
    std::vector<std::pair<const char*, QByteArray>> parts{{"[Content_Types].xml", contentTypes}, {"word/document.xml", document}};
    if (!numbering.isEmpty())
        parts.emplace_back("word/numbering.xml", numbering);
    return zipped(parts);
}

// A paragraph of the text, in a list (numId) where one is given.
inline QByteArray paragraphXml(const QString& text, int numId = 0)
{
    const QByteArray list = numId > 0 ? "<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + QByteArray::number(numId)
                                            + "\"/></w:numPr></w:pPr>"
                                      : QByteArray();
    return "<w:p>" + list + "<w:r><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
}

}  // namespace velunor::testing
