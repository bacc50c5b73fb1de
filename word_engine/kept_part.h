#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <string>

namespace velunor::word {

// A part of a school's form kept as a tree, so that what the engine does not fill in it is
// written back as it was.
struct KeptPart {
    QString partName;
    // What stands before the root element (the declaration, the line end Word puts after it),
    // written back as it was.
    QByteArray prolog;
    pugi::xml_document tree;

    // Throws DamagedFile for markup that is not well formed or has no root, DocumentError for
    // markup nested deeper than the engine walks.
    void parse(const QString& name, const QByteArray& bytes);
    void copyFrom(const KeptPart& other);
    QByteArray bytes() const;
};

// The prefix an element's namespace declarations give a namespace ("w:", or "" for the default
// namespace); nothing where it declares none.
std::optional<std::string> prefixOf(const pugi::xml_node& element, const QString& namespaceName);

bool named(const pugi::xml_node& node, const std::string& name);

}  // namespace velunor::word
