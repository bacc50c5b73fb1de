#pragma once

#include "zipped.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

namespace velunor::testing {

inline const QByteArray wordprocessingNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A form's main part with the content given as its body, as Word begins it.
inline QByteArray formBody(const QByteArray& content)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\r\n<w:document xmlns:w=\"" + wordprocessingNamespace
           + "\" xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" + content
           + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
}

inline const QByteArray formContentTypes =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";

// The package's relationship to its main part, which LibreOffice needs to open a form.
inline const QByteArray formPackageRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    "</Relationships>";

// A school's form at path: the main part, then the other parts given.
inline bool writeSchoolForm(const QString& path, const QByteArray& document,
                            std::vector<std::pair<const char*, QByteArray>> more = {},
                            const QByteArray& types = formContentTypes)
{
    more.insert(more.begin(), {{"[Content_Types].xml", types}, {"word/document.xml", document}});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(zipped(more)) > 0;
}

// A table cell holding a paragraph of text.
inline QByteArray formCell(const QByteArray& text)
{
    return "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p></w:tc>";
}

// The classic layout marked as a methodist marks it: a heading with the lesson's number and date,
// the teacher and school, an unknown mark; a label/value table; a stage table with a row of
// column numbers above the stage row, a column of the school's own, and a total row below.
inline const QByteArray classicSchoolForm =
    R"(<w:p><w:r><w:t xml:space="preserve">Технологическая карта урока № {{Номер урока}}, {{Дата}}</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t xml:space="preserve">{{Учитель}}, {{Организация}}; урок {{Длительность}}; {{Тема урка}}</w:t></w:r></w:p>)"
    "<w:tbl><w:tr>" + formCell("Тема") + formCell("{{Тема}}") + "</w:tr>"
    "<w:tr>" + formCell("Цель") + formCell("{{Цель урока}} ({{Класс}})") + "</w:tr>"
    "<w:tr>" + formCell("Домашнее задание") + formCell("{{Домашнее задание}}") + "</w:tr></w:tbl>"
    "<w:p/><w:tbl>"
    "<w:tr>" + formCell("Этап") + formCell("Мин") + formCell("Учитель") + formCell("Виды контроля") + "</w:tr>"
    "<w:tr>" + formCell("1") + formCell("2") + formCell("3") + formCell("4") + "</w:tr>"
    "<w:tr>" + formCell("{{Этап}}") + formCell("{{Минуты}} мин") + formCell("{{Деятельность учителя}}") + formCell("{{Виды контроля}}") + "</w:tr>"
    "<w:tr>" + formCell("Итого") + formCell("{{Длительность}}") + formCell("") + formCell("") + "</w:tr></w:tbl><w:p/>";

}  // namespace velunor::testing
