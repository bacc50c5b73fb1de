/*
 * Writes who made a document, and when, into its core properties, for documents built from nothing
 * and for those built from a form. Both ways end in stamp, which edits an XML tree and leaves
 * alone what it does not set. corePropertiesPart gives it a new tree; stampedCoreProperties gives
 * it a copy of the part that formCoreProperties found through the package relationships.
 */
#include "core_properties.h"

#include "kept_part.h"
#include "package_archive.h"

namespace velunor::word {
namespace {

constexpr char coreNamespace[] = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr char elementsNamespace[] = "http://purl.org/dc/elements/1.1/";
constexpr char termsNamespace[] = "http://purl.org/dc/terms/";
constexpr char instanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

// Names the author and the times in the properties under root, adding the elements and the
// namespace declarations they lack, as Word does.
void stamp(pugi::xml_node root, const QString& author, const QDateTime& created, const QDateTime& saved)
{
    // A form may bind these namespaces to prefixes of its own, so a declared prefix wins over the
    // preferred one. The result carries its colon, as names are made by plain joining: "dc:" and
    // "creator".
    const auto prefixFor = [&](const char* namespaceName, const std::string& preferred) {
        if (const std::optional<std::string> declared = prefixOf(root, QString::fromLatin1(namespaceName)))
            return *declared;
        root.append_attribute(("xmlns:" + preferred).c_str()) = namespaceName;
        return preferred + ":";
    };
    const std::string dc = prefixFor(elementsNamespace, "dc");
    const std::string cp = prefixFor(coreNamespace, "cp");
    const std::string dcterms = prefixFor(termsNamespace, "dcterms");
    const std::string xsi = prefixFor(instanceNamespace, "xsi");
    // An element already there is overwritten, so stamping a form's properties does not add a
    // second creator.
    const auto set = [&](const std::string& name, const QString& value) {
        pugi::xml_node element = root.child(name.c_str());
        if (!element)
            element = root.append_child(name.c_str());
        element.text().set(value.toUtf8().constData());
        return element;
    };
    set(dc + "creator", author);
    set(cp + "lastModifiedBy", author);
    // Reset only where the form counts revisions; a new part has no such element and gets none.
    if (root.child((cp + "revision").c_str()))
        set(cp + "revision", QStringLiteral("1"));
    for (const auto& [name, time] : {std::pair{"created", created}, {"modified", saved}}) {
        // Times go out in UTC: 12:00 at UTC+3 is written as 09:00:00Z.
        pugi::xml_node element = set(dcterms + name, time.toUTC().toString(Qt::ISODate));
        // The type's value is itself a prefixed name, so it has to use the prefix found for this
        // tree, not a fixed "dcterms:".
        const std::string type = xsi + "type";
        (element.attribute(type.c_str()) ? element.attribute(type.c_str()) : element.append_attribute(type.c_str())) =
            (dcterms + "W3CDTF").c_str();
    }
}

}  // namespace

QByteArray corePropertiesPart(const QDateTime& created, const QString& author)
{
    KeptPart part;
    part.prolog = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    pugi::xml_node root = part.tree.append_child("cp:coreProperties");
    // Declared before stamp runs, which looks the prefixes up on the root.
    for (const auto& [prefix, namespaceName] : {std::pair{"xmlns:cp", coreNamespace}, {"xmlns:dc", elementsNamespace},
                                                {"xmlns:dcterms", termsNamespace}, {"xmlns:xsi", instanceNamespace}})
        root.append_attribute(prefix) = namespaceName;
    root.append_child("dc:title").text().set("Технологическая карта урока");
    stamp(root, author, created, created);
    // The line end the engine's other parts end in.
    return part.bytes() + '\n';
}

std::unique_ptr<KeptPart> formCoreProperties(const std::map<QString, QByteArray>& markup)
{
    const auto relationships = markup.find(QStringLiteral("_rels/.rels"));
    if (relationships == markup.end())
        return nullptr;
    pugi::xml_document tree;
    if (!tree.load_buffer(relationships->second.constData(), std::size_t(relationships->second.size())))
        throw DamagedFile();
    for (const pugi::xml_node& relationship : tree.document_element().children()) {
        // A target may be written from the package's root, while the markup's names have no
        // leading slash: "/docProps/core.xml" is looked up as "docProps/core.xml".
        QString target = QString::fromUtf8(relationship.attribute("Target").value());
        while (target.startsWith(u'/'))
            target.remove(0, 1);
        if (QByteArrayView(relationship.attribute("Type").value()).endsWith("/metadata/core-properties")
            && markup.contains(target)) {
            auto properties = std::make_unique<KeptPart>();
            properties->parse(target, markup.at(target));
            return properties;
        }
    }
    return nullptr;
}

QByteArray stampedCoreProperties(const KeptPart& properties, const QString& author, const QDateTime& created,
                                 const QDateTime& saved)
{
    // Stamped on a copy, so that the form's own tree stays as it was read.
    KeptPart stamped;
    stamped.copyFrom(properties);
    stamp(stamped.tree.document_element(), author, created, saved);
    return stamped.bytes();
}

}  // namespace velunor::word
