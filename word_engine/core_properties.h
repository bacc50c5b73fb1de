#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <map>
#include <memory>

namespace velunor::word {

struct KeptPart;

// A package's core properties (who made the document, when it was made and saved), written one
// way for the engine's own documents and for those made from a school's form.

// The core properties of a document the engine makes: its title, the author as who made it and
// saved it last, made and saved at created.
QByteArray corePropertiesPart(const QDateTime& created, const QString& author);

// The core properties part a form's package relationships name, from the form's markup by part
// name; none where the form has none. Throws DamagedFile for relationships or properties that
// cannot be read.
std::unique_ptr<KeptPart> formCoreProperties(const std::map<QString, QByteArray>& markup);

// The form's core properties as a document made from it holds them: the author as who made it
// and saved it last, made at created and saved at saved, its first revision; the rest as the
// form had it.
QByteArray stampedCoreProperties(const KeptPart& properties, const QString& author, const QDateTime& created,
                                 const QDateTime& saved);

}  // namespace velunor::word
