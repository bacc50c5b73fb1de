#include "kept_part.h"

#include "document_error.h"
#include "package_archive.h"

#include <cstring>

namespace velunor::word {
namespace {

// Far deeper than any document Word writes: the engine walks the parts it fills element by
// element.
constexpr int deepestMarkup = 1000;

// Parsing keeps everything a part holds, white space between elements included, so that what
// the engine does not fill is written back as it was.
constexpr unsigned parseOptions = pugi::parse_full | pugi::parse_ws_pcdata;

// How deeply the element's descendants nest, counted without recursion; past the deepest
// allowed the count stops.
int depthOf(const pugi::xml_node& element)
{
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = element;
    while (node && deepest <= deepestMarkup) {
        if (node.first_child()) {
            node = node.first_child();
            deepest = std::max(deepest, ++depth);
            continue;
        }
        while (node && node != element && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == element)
            break;
        node = node.next_sibling();
    }
    return deepest;
}

}  // namespace

void KeptPart::parse(const QString& name, const QByteArray& bytes)
{
    partName = name;
    const pugi::xml_parse_result parsed =
        tree.load_buffer(bytes.constData(), std::size_t(bytes.size()), parseOptions, pugi::encoding_utf8);
    if (!parsed || !tree.document_element())
        throw DamagedFile();
    if (depthOf(tree.document_element()) > deepestMarkup)
        throw DocumentError(QStringLiteral("разметка документа вложена глубже %1 уровней").arg(deepestMarkup));
    // A node's offset points at its name, just after its "<".
    const qsizetype rootStart = qsizetype(tree.document_element().offset_debug()) - 1;
    if (rootStart > 0 && rootStart < bytes.size() && bytes[rootStart] == '<')
        prolog = bytes.first(rootStart);
}

void KeptPart::copyFrom(const KeptPart& other)
{
    partName = other.partName;
    prolog = other.prolog;
    tree.reset(other.tree);
}

QByteArray KeptPart::bytes() const
{
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    } part;
    if (prolog.isEmpty()) {
        tree.save(part, "", pugi::format_raw, pugi::encoding_utf8);
    } else {
        part.bytes = prolog;
        tree.document_element().print(part, "", pugi::format_raw, pugi::encoding_utf8);
    }
    return std::move(part.bytes);
}

std::optional<std::string> prefixOf(const pugi::xml_node& element, const QString& namespaceName)
{
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string name = attribute.name();
        if (namespaceName == QString::fromUtf8(attribute.value()) && (name == "xmlns" || name.starts_with("xmlns:")))
            return name == "xmlns" ? std::string() : name.substr(6) + ":";
    }
    return std::nullopt;
}

bool named(const pugi::xml_node& node, const std::string& name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name.c_str()) == 0;
}

}  // namespace velunor::word
