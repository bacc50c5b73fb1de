#pragma once

#include "document_model.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velunor::word {

// The parts of an Office Open XML word-processing document, one function each.
QByteArray contentTypesPart();
QByteArray packageRelationshipsPart();
QByteArray documentRelationshipsPart();
QByteArray documentPart(const Document& document);
QByteArray stylesPart();
QByteArray settingsPart();
QByteArray appPropertiesPart();

// The whole package, zipped.
QByteArray docxPackage(const Document& document, const QDateTime& created);

// Writes the package at path through a temporary file beside it, so that an existing file
// is replaced whole or not at all; throws "Не удалось сохранить документ «…»: …" when it cannot.
void writeDocx(const Document& document, const QString& path);

}  // namespace velunor::word
