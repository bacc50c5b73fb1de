/*
 * Rewrites the core properties part of an existing .docx through libzip: the XML is made in
 * memory, put into the archive and written to disk when the archive closes.
 */
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include "zipped.h"

#include <zip.h>

namespace velunor::testing {

// Gives a saved .docx the properties Word writes when it saves: who saved it, and when. True
// when the file took them.
inline bool setSavedProperties(const QString& path, const QDateTime& saved, const QString& author)
{
    // The time is turned to UTC first, so its ISO text ends in "Z". The author fills both creator
    // and last modifier, escaped for XML.
    const QByteArray core =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
                       R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
                       R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:creator>%2</dc:creator>)"
                       R"(<cp:lastModifiedBy>%2</cp:lastModifiedBy><dcterms:modified xsi:type="dcterms:W3CDTF">%1</dcterms:modified>)"
                       R"(</cp:coreProperties>)")
            .arg(saved.toUTC().toString(Qt::ISODate), author.toHtmlEscaped())
            .toUtf8();
    int error = 0;
    zip_t* archive = zip_open(zipFileName(path).constData(), 0, &error);
    if (!archive)
        return false;
    // The buffer is not copied, so core must outlive zip_close, which reads it.
    zip_source_t* source = zip_source_buffer(archive, core.constData(), core.size(), 0);
    // The archive takes over the source only on success; after a failure it is freed here.
    if (zip_file_add(archive, "docProps/core.xml", source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

}  // namespace velunor::testing
