#include "form_document.h"

#include "atomic_file.h"
#include "document_error.h"
#include "docx_conversion.h"
#include "package_archive.h"
#include "package_writer.h"
#include "whole_file.h"
#include "wordprocessingml.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <cstring>
#include <map>
#include <vector>

namespace velunor::word {
namespace {

// What a part besides the main one may hold: a picture of the school is a few megabytes, the
// whole form at most what a map may inflate to.
constexpr PartLimits otherPartLimits{64LL << 20, std::numeric_limits<qint64>::max(), 64LL << 20, 64LL << 20};
constexpr qint64 formBytesLimit = 256LL << 20;

const QByteArray templateContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const QByteArray documentContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const QString contentTypesPart = QStringLiteral("[Content_Types].xml");

// Far deeper than any document Word writes: the engine walks the parts it fills element by
// element.
constexpr int deepestMarkup = 1000;

// Parsing keeps everything a part holds, white space between elements included, so that what
// the engine does not fill is written back as it was.
constexpr unsigned parseOptions = pugi::parse_full | pugi::parse_ws_pcdata;

[[noreturn]] void refuse(const QString& why)
{
    throw DocumentError(why);
}

QByteArray readWhole(PackageArchive::Part& part)
{
    QByteArray bytes = part.readAll();
    part.throwIfRefused();
    return bytes;
}

QString textOf(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

void setTextOf(pugi::xml_node node, const QString& text)
{
    node.text().set(text.toUtf8().constData());
    if (!node.attribute("xml:space"))
        node.append_attribute("xml:space") = "preserve";
}

// The prefix an element's namespace declarations give a namespace ("w:", or "" for the default
// namespace); nothing where it declares none.
std::optional<std::string> prefixOf(const pugi::xml_node& element, const QString& namespaceName)
{
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string name = attribute.name();
        if (namespaceName == QString::fromUtf8(attribute.value()) && (name == "xmlns" || name.starts_with("xmlns:")))
            return name == "xmlns" ? std::string() : name.substr(6) + ":";
    }
    return std::nullopt;
}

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

bool named(const pugi::xml_node& node, const std::string& name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name.c_str()) == 0;
}

}  // namespace

struct FormDocument::Model {
    std::shared_ptr<KeptPackage> package;  // whose other parts the saved document copies
    QString mainPart;
    // A template's content types as a document's: a document made from a template is a document,
    // not another template. Empty for a form that is a document.
    QByteArray documentContentTypes;
    // The element names in the prefix the form gives the word-processing namespace.
    std::string p, r, t, tab, br, cr, tbl, tr, tc, pPr, rPr, tcPr, body;

    // One character of a paragraph: a text element and the place in it, or an element that
    // stands for a character itself (a tab, a break), at offset -1.
    struct Place {
        pugi::xml_node node;
        int offset;
    };
    struct Paragraph {
        pugi::xml_node element;
        int start;  // in the story
        QString text;
        std::vector<Place> places;
    };
    // A part the engine writes, kept as a tree.
    struct Part {
        QString partName;
        // What stands before the root element (the declaration, the line end Word puts after
        // it), written back as it was.
        QByteArray prolog;
        pugi::xml_document tree;

        void copyFrom(const Part& other)
        {
            partName = other.partName;
            prolog = other.prolog;
            tree.reset(other.tree);
        }

        QByteArray bytes() const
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
    };
    // A part the engine fills: the main part, a header or a footer.
    struct Story : Part {
        pugi::xml_node content;  // the element whose paragraphs are the story's: the body, the header
        bool changed = false;
        mutable std::vector<Paragraph> paragraphs;
        mutable bool paragraphsRead = false;
    };
    std::vector<std::unique_ptr<Story>> stories;  // the main story first
    // The document's core properties, which a Save gives the application's user as its author
    // and the times it was made and saved, as Word does; none where the form has none.
    std::unique_ptr<Part> properties;
    QString author;
    QDateTime made;
    // Each section's own headers and footers, by Word's kind (1 primary, 2 first page, 3 even
    // pages), as stories; a kind the section does not have is not there.
    struct Section {
        std::map<int, int> headers;
        std::map<int, int> footers;
    };
    std::vector<Section> sections;
    mutable std::vector<pugi::xml_node> tableElements;
    mutable bool tablesRead = false;

    Story& main() const { return *stories.front(); }

    // A model of its own with the same content, its trees copied.
    std::unique_ptr<Model> copy() const
    {
        auto copied = std::make_unique<Model>();
        copied->package = package;
        copied->mainPart = mainPart;
        copied->documentContentTypes = documentContentTypes;
        copied->p = p, copied->r = r, copied->t = t, copied->tab = tab, copied->br = br, copied->cr = cr;
        copied->tbl = tbl, copied->tr = tr, copied->tc = tc, copied->pPr = pPr, copied->rPr = rPr;
        copied->tcPr = tcPr, copied->body = body;
        for (const auto& story : stories) {
            auto same = std::make_unique<Story>();
            same->copyFrom(*story);
            same->content = story == stories.front() ? same->tree.document_element().child(body.c_str())
                                                  : same->tree.document_element();
            copied->stories.push_back(std::move(same));
        }
        copied->sections = sections;
        copied->author = author;
        copied->made = made;
        if (properties) {
            copied->properties = std::make_unique<Part>();
            copied->properties->copyFrom(*properties);
        }
        return copied;
    }

    template <typename Kind = Story>
    static std::unique_ptr<Kind> parsedPart(const QString& name, const QByteArray& bytes)
    {
        auto story = std::make_unique<Kind>();
        story->partName = name;
        const pugi::xml_parse_result parsed =
            story->tree.load_buffer(bytes.constData(), std::size_t(bytes.size()), parseOptions, pugi::encoding_utf8);
        if (!parsed || !story->tree.document_element())
            throw DamagedFile();
        if (depthOf(story->tree.document_element()) > deepestMarkup)
            refuse(QStringLiteral("разметка документа вложена глубже %1 уровней").arg(deepestMarkup));
        // A node's offset points at its name, just after its "<".
        const qsizetype rootStart = qsizetype(story->tree.document_element().offset_debug()) - 1;
        if (rootStart > 0 && rootStart < bytes.size() && bytes[rootStart] == '<')
            story->prolog = bytes.first(rootStart);
        return story;
    }

    // The core properties with the application's user as the author, made and saved now.
    QByteArray stampedProperties(const QDateTime& saved) const
    {
        Part stamped;
        stamped.copyFrom(*properties);
        pugi::xml_node root = stamped.tree.document_element();
        const auto prefixFor = [&](const char* namespaceName, const std::string& preferred) {
            if (const std::optional<std::string> declared = word::prefixOf(root, QString::fromLatin1(namespaceName)))
                return *declared;
            root.append_attribute(("xmlns:" + preferred).c_str()) = namespaceName;
            return preferred + ":";
        };
        const std::string dc = prefixFor("http://purl.org/dc/elements/1.1/", "dc");
        const std::string cp = prefixFor("http://schemas.openxmlformats.org/package/2006/metadata/core-properties", "cp");
        const std::string dcterms = prefixFor("http://purl.org/dc/terms/", "dcterms");
        const std::string xsi = prefixFor("http://www.w3.org/2001/XMLSchema-instance", "xsi");
        const auto set = [&](const std::string& name, const QString& value) {
            pugi::xml_node element = root.child(name.c_str());
            if (!element)
                element = root.append_child(name.c_str());
            element.text().set(value.toUtf8().constData());
            return element;
        };
        set(dc + "creator", author);
        set(cp + "lastModifiedBy", author);
        if (root.child((cp + "revision").c_str()))
            set(cp + "revision", QStringLiteral("1"));
        for (const auto& [name, time] : {std::pair{"created", made.isValid() ? made : saved}, {"modified", saved}}) {
            pugi::xml_node element = set(dcterms + name, time.toUTC().toString(Qt::ISODate));
            const std::string type = xsi + "type";
            (element.attribute(type.c_str()) ? element.attribute(type.c_str()) : element.append_attribute(type.c_str())) =
                (dcterms + "W3CDTF").c_str();
        }
        return stamped.bytes();
    }

    void nameElements(const std::string& prefix)
    {
        for (auto [name, local] : {std::pair{&p, "p"}, {&r, "r"}, {&t, "t"}, {&tab, "tab"}, {&br, "br"}, {&cr, "cr"},
                                   {&tbl, "tbl"}, {&tr, "tr"}, {&tc, "tc"}, {&pPr, "pPr"}, {&rPr, "rPr"},
                                   {&tcPr, "tcPr"}, {&body, "body"}})
            *name = prefix + local;
    }

    Story& story(int number) const
    {
        if (number < 0 || number >= int(stories.size()))
            refuse(QStringLiteral("Такого текста в документе нет."));
        return *stories[std::size_t(number)];
    }

    const std::vector<Paragraph>& paragraphsOf(int number) const
    {
        const Story& read = story(number);
        if (!read.paragraphsRead) {
            read.paragraphs.clear();
            int start = 0;
            collect(read.content, start, read.paragraphs);
            read.paragraphsRead = true;
        }
        return read.paragraphs;
    }

    void changed(int number)
    {
        story(number).changed = true;
        story(number).paragraphsRead = false;
    }

    // A paragraph whose characters changed, none of them a paragraph mark: read again, and the
    // paragraphs after it moved by what it gained or lost.
    void reread(int number, const Paragraph& changedParagraph)
    {
        Story& changedStory = story(number);
        changedStory.changed = true;
        auto paragraph = std::find_if(changedStory.paragraphs.begin(), changedStory.paragraphs.end(),
                                      [&](const Paragraph& candidate) { return &candidate == &changedParagraph; });
        const int before = int(paragraph->text.size());
        paragraph->text.clear();
        paragraph->places.clear();
        readCharacters(paragraph->element, *paragraph);
        const int moved = int(paragraph->text.size()) - before;
        for (++paragraph; paragraph != changedStory.paragraphs.end(); ++paragraph)
            paragraph->start += moved;
    }

    // Changes what container holds, the main text's paragraphs there read again and those after
    // it moved, rather than the whole text read at the next question: a stage row's cells are
    // filled one after another.
    template <typename Change>
    void changeWithin(const pugi::xml_node& container, Change change)
    {
        Story& changedStory = main();
        auto& paragraphs = changedStory.paragraphs;
        const auto inside = [&](const Paragraph& paragraph) {
            for (pugi::xml_node up = paragraph.element.parent(); up; up = up.parent()) {
                if (up == container)
                    return true;
            }
            return false;
        };
        const auto first = changedStory.paragraphsRead ? std::find_if(paragraphs.begin(), paragraphs.end(), inside)
                                                       : paragraphs.end();
        if (first == paragraphs.end()) {
            change();
            changed(0);
            return;
        }
        const auto last = std::find_if_not(first, paragraphs.end(), inside);
        const int start = first->start;
        const int end = std::prev(last)->start + int(std::prev(last)->text.size()) + 1;
        change();
        changedStory.changed = true;
        std::vector<Paragraph> refilled;
        int refilledEnd = start;
        collect(container, refilledEnd, refilled);
        const auto after = paragraphs.insert(paragraphs.erase(first, last), std::make_move_iterator(refilled.begin()),
                                             std::make_move_iterator(refilled.end()))
                           + std::ptrdiff_t(refilled.size());
        for (auto moved = after; moved != paragraphs.end(); ++moved)
            moved->start += refilledEnd - end;
    }

    // The paragraphs under parent in reading order; a paragraph's text boxes after it.
    void collect(const pugi::xml_node& parent, int& start, std::vector<Paragraph>& paragraphs) const
    {
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (named(child, p)) {
                Paragraph paragraph{child, start, {}, {}};
                readCharacters(child, paragraph);
                start += int(paragraph.text.size()) + 1;
                paragraphs.push_back(std::move(paragraph));
            }
            collect(child, start, paragraphs);
        }
    }

    void readCharacters(const pugi::xml_node& element, Paragraph& paragraph) const
    {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || named(child, p))
                continue;
            if (named(child, t)) {
                const QString text = textOf(child);
                for (int offset = 0; offset < int(text.size()); ++offset)
                    paragraph.places.push_back({child, offset});
                paragraph.text += text;
            } else if (named(child, tab) || named(child, br) || named(child, cr)) {
                const bool pageBreak = named(child, br) && std::strcmp(child.attribute((prefixOf(child) + "type").c_str()).value(), "page") == 0;
                paragraph.places.push_back({child, -1});
                paragraph.text += named(child, tab) ? QChar(u'\t') : pageBreak ? QChar(0x0C) : QChar(0x0B);
            } else {
                readCharacters(child, paragraph);
            }
        }
    }

    static std::string prefixOf(const pugi::xml_node& node)
    {
        const char* colon = std::strchr(node.name(), ':');
        return colon ? std::string(node.name(), std::size_t(colon - node.name() + 1)) : std::string();
    }

    const Paragraph& paragraphAt(int number, int position) const
    {
        const auto& all = paragraphsOf(number);
        auto after = std::upper_bound(all.begin(), all.end(), position,
                                      [](int at, const Paragraph& paragraph) { return at < paragraph.start; });
        if (after == all.begin())
            refuse(QStringLiteral("Позиция вне документа."));
        const Paragraph& paragraph = *std::prev(after);
        if (position > paragraph.start + int(paragraph.text.size()))
            refuse(QStringLiteral("Позиция вне документа."));
        return paragraph;
    }

    // The run properties a new run in the paragraph takes when it has no run to follow: those
    // of its mark.
    pugi::xml_node newRun(pugi::xml_node paragraph, const pugi::xml_node& after)
    {
        pugi::xml_node run = after ? paragraph.insert_child_after(r.c_str(), after) : paragraph.append_child(r.c_str());
        const pugi::xml_node markFormat = paragraph.child(pPr.c_str()).child(rPr.c_str());
        if (markFormat)
            run.append_copy(markFormat);
        return run.append_child(t.c_str());
    }

    // Inserts text at offset of the text element, story characters making breaks, tabs and
    // paragraphs of the element's run; returns the inserted length.
    void insertText(pugi::xml_node text, int offset, const QString& inserted)
    {
        const QString old = textOf(text);
        const QString tail = old.sliced(offset);
        QString piece = old.first(offset);
        pugi::xml_node current = text;
        qsizetype pieceStart = 0;
        for (qsizetype index = 0; index < inserted.size(); ++index) {
            const QChar ch = inserted[index];
            if (ch != u'\r' && ch != u'\t' && ch != QChar(0x0B) && ch != QChar(0x0C))
                continue;
            setTextOf(current, piece.append(QStringView(inserted).sliced(pieceStart, index - pieceStart)));
            piece.clear();
            pieceStart = index + 1;
            if (ch == u'\r') {
                current = splitParagraphAfter(current);
                continue;
            }
            pugi::xml_node run = current.parent();
            pugi::xml_node mark = run.insert_child_after(ch == u'\t' ? tab.c_str() : br.c_str(), current);
            if (ch == QChar(0x0C))
                mark.append_attribute((prefixOf(mark) + "type").c_str()) = "page";
            current = run.insert_child_after(t.c_str(), mark);
        }
        setTextOf(current, piece.append(QStringView(inserted).sliced(pieceStart)).append(tail));
        if (textOf(current).isEmpty() && current != text)
            current.parent().remove_child(current);
    }

    // Ends the paragraph after node (a run's text): what follows moves into a new paragraph
    // after it with the same properties. Gives the new paragraph's first text element, in a run
    // formatted as node's.
    pugi::xml_node splitParagraphAfter(pugi::xml_node node)
    {
        std::vector<pugi::xml_node> path;
        pugi::xml_node paragraph = node;
        while (!named(paragraph, p)) {
            path.push_back(paragraph);
            paragraph = paragraph.parent();
        }
        pugi::xml_node next = paragraph.parent().insert_child_after(paragraph.name(), paragraph);
        copyAttributes(paragraph, next);
        if (const pugi::xml_node properties = paragraph.child(pPr.c_str()))
            next.append_copy(properties);
        // The copies of node's ancestors below the paragraph, outermost first.
        pugi::xml_node container = next;
        std::vector<pugi::xml_node> copies(path.size());
        for (std::size_t level = path.size(); level-- > 1;) {
            pugi::xml_node copy = container.append_child(path[level].name());
            copyAttributes(path[level], copy);
            const pugi::xml_node first = path[level].first_child();
            if (first && first.type() == pugi::node_element && std::strstr(first.name(), "Pr") && first != path[level - 1])
                copy.append_copy(first);
            copies[level] = copy;
            container = copy;
        }
        pugi::xml_node text = container.append_child(t.c_str());
        for (std::size_t level = 1; level < path.size(); ++level)
            moveFollowing(path[level - 1], copies[level]);
        moveFollowing(path.back(), next);
        return text;
    }

    static void moveFollowing(const pugi::xml_node& node, pugi::xml_node into)
    {
        while (pugi::xml_node following = node.next_sibling())
            into.append_move(following);
    }

    // Word's paragraph identities are unique in a document: a copied element has none.
    static void dropIdentities(pugi::xml_node element)
    {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;) {
            const pugi::xml_attribute next = attribute.next_attribute();
            if (isIdentity(attribute))
                element.remove_attribute(attribute);
            attribute = next;
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            dropIdentities(child);
    }

    static bool isIdentity(const pugi::xml_attribute& attribute)
    {
        return std::strstr(attribute.name(), "paraId") || std::strstr(attribute.name(), "textId");
    }

    static void copyAttributes(const pugi::xml_node& from, pugi::xml_node to)
    {
        for (const pugi::xml_attribute& attribute : from.attributes()) {
            if (!isIdentity(attribute))
                to.append_attribute(attribute.name()) = attribute.value();
        }
    }

    // Removes the paragraph's characters [from, to), keeping the first one's text element,
    // which is returned with the place the removed text stood at.
    Place removeCharacters(const Paragraph& paragraph, int from, int to)
    {
        Place anchor = paragraph.places[std::size_t(from)];
        if (anchor.offset < 0) {
            // Text put in place of a tab or a break goes into a text element before it.
            pugi::xml_node text = anchor.node.parent().insert_child_before(t.c_str(), anchor.node);
            anchor = {text, 0};
        }
        for (int index = to - 1; index >= from; --index) {
            const Place& place = paragraph.places[std::size_t(index)];
            if (place.offset < 0) {
                place.node.parent().remove_child(place.node);
                continue;
            }
            int first = index;
            while (first > from && paragraph.places[std::size_t(first - 1)].node == place.node)
                --first;
            const int firstOffset = paragraph.places[std::size_t(first)].offset;
            QString text = textOf(place.node);
            text.remove(firstOffset, place.offset - firstOffset + 1);
            pugi::xml_node run = place.node.parent();
            if (text.isEmpty() && place.node != anchor.node) {
                run.remove_child(place.node);
                removeIfEmpty(run);
            } else {
                setTextOf(place.node, text);
            }
            index = first;
        }
        return anchor;
    }

    // A run left with nothing but its properties.
    void removeIfEmpty(pugi::xml_node run)
    {
        if (!named(run, r))
            return;
        for (const pugi::xml_node& child : run.children()) {
            if (child.type() == pugi::node_element && !named(child, rPr))
                return;
        }
        run.parent().remove_child(run);
    }

    // The main text's tables; filling the form never adds or removes one.
    const std::vector<pugi::xml_node>& tables() const
    {
        if (!tablesRead) {
            collectTables(main().content, tableElements);
            tablesRead = true;
        }
        return tableElements;
    }

    void collectTables(const pugi::xml_node& parent, std::vector<pugi::xml_node>& found) const
    {
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (named(child, tbl))
                found.push_back(child);
            else if (child.type() == pugi::node_element && !named(child, p))
                collectTables(child, found);
        }
    }

    pugi::xml_node table(int number) const
    {
        const auto& all = tables();
        if (number < 0 || number >= int(all.size()))
            refuse(QStringLiteral("Такой таблицы в документе нет."));
        return all[std::size_t(number)];
    }

    // The parent's child elements of the name: how many, and the one at number (from 0), none
    // past the last.
    static int childCount(const pugi::xml_node& parent, const std::string& name)
    {
        int count = 0;
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
            count += named(child, name) ? 1 : 0;
        return count;
    }

    static pugi::xml_node child(const pugi::xml_node& parent, const std::string& name, int number)
    {
        for (pugi::xml_node found = parent.first_child(); found; found = found.next_sibling()) {
            if (named(found, name) && number-- == 0)
                return found;
        }
        return {};
    }

    pugi::xml_node row(int tableNumber, int number) const
    {
        const pugi::xml_node found = number < 0 ? pugi::xml_node() : child(table(tableNumber), tr, number);
        if (!found)
            refuse(QStringLiteral("Такой строки в таблице нет."));
        return found;
    }

    pugi::xml_node cell(int tableNumber, int rowNumber, int number) const
    {
        const pugi::xml_node found = number < 0 ? pugi::xml_node() : child(row(tableNumber, rowNumber), tc, number);
        if (!found)
            refuse(QStringLiteral("Такой ячейки в строке нет."));
        return found;
    }

    // The properties of the paragraph's first run that has any.
    pugi::xml_node firstRunFormat(const pugi::xml_node& element) const
    {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (named(child, r)) {
                if (const pugi::xml_node format = child.child(rPr.c_str()))
                    return format;
            } else if (child.type() == pugi::node_element && !named(child, pPr)) {
                if (const pugi::xml_node format = firstRunFormat(child))
                    return format;
            }
        }
        return {};
    }

    // Empties the cell down to one paragraph with its properties and one empty run formatted as
    // the cell's first character; gives that run's text element.
    pugi::xml_node emptyCell(pugi::xml_node cell)
    {
        pugi::xml_node paragraph = child(cell, p, 0);
        if (!paragraph)
            paragraph = cell.append_child(p.c_str());
        pugi::xml_node format = firstRunFormat(paragraph);
        if (!format)
            format = paragraph.child(pPr.c_str()).child(rPr.c_str());
        // The new run first, formatted while the format it copies is still there.
        pugi::xml_node run = paragraph.append_child(r.c_str());
        if (format)
            run.append_copy(format);
        for (pugi::xml_node child = cell.first_child(); child;) {
            pugi::xml_node next = child.next_sibling();
            if (child != paragraph && !named(child, tcPr) && child.type() == pugi::node_element)
                cell.remove_child(child);
            child = next;
        }
        for (pugi::xml_node child = paragraph.first_child(); child != run;) {
            pugi::xml_node next = child.next_sibling();
            if (!named(child, pPr))
                paragraph.remove_child(child);
            child = next;
        }
        return run.append_child(t.c_str());
    }
};

namespace {

// The forms read lately, by file: a teacher saves map after map in the same form, which is read
// and checked once, not at every Save.
struct ReadForm {
    QString path;
    qint64 size;
    QDateTime modified;
    std::shared_ptr<const FormDocument> form;
};
std::mutex readFormsLock;
std::vector<ReadForm> readForms;
constexpr std::size_t formsKept = 4;

}  // namespace

FormDocument::FormDocument(const QString& path) : model(std::make_unique<Model>())
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    {
        const std::lock_guard lock(readFormsLock);
        for (const ReadForm& read : readForms) {
            if (read.path == canonical && read.size == file.size() && read.modified == file.lastModified()) {
                model = read.form->model->copy();
                return;
            }
        }
    }
    read(path);
    auto kept = std::shared_ptr<FormDocument>(new FormDocument(*this));
    const std::lock_guard lock(readFormsLock);
    if (readForms.size() == formsKept)
        readForms.erase(readForms.begin());
    readForms.push_back({canonical, file.size(), file.lastModified(), std::move(kept)});
}

FormDocument::FormDocument(const FormDocument& other) : model(other.model->copy())
{
}

void FormDocument::read(const QString& path)
{
    try {
        // A form kept as .odt or .doc is read as LibreOffice converts it, once while it stays
        // unchanged.
        const QTemporaryDir folder;
        readPackage(readableDocx(path, folder));
    } catch (const PackageError& error) {
        refuse(error.message());
    }
}

void FormDocument::readPackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("файл не удалось открыть (%1)").arg(file.errorString()));
    if (file.size() > formBytesLimit)
        refuse(QStringLiteral("файл больше %1 МБ").arg(formBytesLimit >> 20));
    file.close();
    const PackageArchive package(path, u"документом Word (.docx, .dotx)");
    model->mainPart = mainDocumentPart(package);
    if (!package.contains(model->mainPart))
        refuse(QStringLiteral("файл не является документом Word (.docx, .dotx)"));
    // Every part is inflated once within its limits, so that a form that would inflate
    // beyond any map is refused here, not copied into every map made from it. The markup
    // the engine may fill is kept.
    std::map<QString, QByteArray> markup;
    qint64 inflated = 0;
    for (const QString& name : package.partNames()) {
        const auto part = package.openPart(name, name == model->mainPart ? documentPartLimits : otherPartLimits);
        QByteArray bytes = readWhole(*part);
        inflated += bytes.size();
        if (inflated > formBytesLimit)
            throw PartTooLarge(QStringLiteral("больше %1 МБ после распаковки").arg(formBytesLimit >> 20));
        if (name == contentTypesPart && bytes.contains(templateContentType))
            model->documentContentTypes = QByteArray(bytes).replace(templateContentType, documentContentType);
        if (name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels")))
            markup[name] = std::move(bytes);
    }
    model->stories.push_back(Model::parsedPart(model->mainPart, markup[model->mainPart]));
    const pugi::xml_node root = model->main().tree.document_element();
    const std::optional<std::string> prefix = prefixOf(root, wordNamespace);
    if (!prefix)
        refuse(QStringLiteral("документ записан не в том виде Office Open XML, который пишет Word (переходном)"));
    model->nameElements(*prefix);
    model->main().content = root.child(model->body.c_str());
    if (!model->main().content)
        refuse(QStringLiteral("в документе нет основного текста"));
    readSections(markup);
    readProperties(markup);
    model->package = std::make_shared<KeptPackage>([&] {
        QFile whole(path);
        whole.open(QIODevice::ReadOnly);
        return whole.readAll();
    }());
}

// The core properties part the package's relationships name.
void FormDocument::readProperties(const std::map<QString, QByteArray>& markup)
{
    const auto relationships = markup.find(QStringLiteral("_rels/.rels"));
    if (relationships == markup.end())
        return;
    pugi::xml_document tree;
    if (!tree.load_buffer(relationships->second.constData(), std::size_t(relationships->second.size())))
        throw DamagedFile();
    for (const pugi::xml_node& relationship : tree.document_element().children()) {
        QString target = QString::fromUtf8(relationship.attribute("Target").value());
        while (target.startsWith(u'/'))
            target.remove(0, 1);
        if (QByteArrayView(relationship.attribute("Type").value()).endsWith("/metadata/core-properties")
            && markup.contains(target)) {
            model->properties = Model::parsedPart<Model::Part>(target, markup.at(target));
            return;
        }
    }
}

void FormDocument::setMadeBy(const QString& author, const QDateTime& made)
{
    model->author = author;
    model->made = made;
}

// The headers and footers each section names through the main part's relationships.
void FormDocument::readSections(const std::map<QString, QByteArray>& markup)
{
    const QString folder = model->mainPart.section(u'/', 0, -2);
    const QString relationshipsPart =
        (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + model->mainPart.section(u'/', -1) + QStringLiteral(".rels");
    std::map<std::string, QString> targets;
    if (const auto found = markup.find(relationshipsPart); found != markup.end()) {
        pugi::xml_document relationships;
        if (!relationships.load_buffer(found->second.constData(), std::size_t(found->second.size())))
            throw DamagedFile();
        for (const pugi::xml_node& relationship : relationships.document_element().children()) {
            const QString type = QString::fromUtf8(relationship.attribute("Type").value());
            if (!type.endsWith(QStringLiteral("/header")) && !type.endsWith(QStringLiteral("/footer")))
                continue;
            QString target = QString::fromUtf8(relationship.attribute("Target").value());
            target = target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath((folder.isEmpty() ? QString() : folder + u'/') + target);
            targets[relationship.attribute("Id").value()] = target;
        }
    }
    const pugi::xml_node root = model->main().tree.document_element();
    const std::string relationshipId =
        prefixOf(root, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships")).value_or("r:") + "id";
    const std::string sectionProperties = model->p.substr(0, model->p.size() - 1) + "sectPr";
    for (const pugi::xpath_node& found : root.select_nodes(("//" + sectionProperties).c_str())) {
        if (std::strstr(found.node().parent().name(), "Change"))
            continue;  // a revision's former properties
        Model::Section section;
        for (const pugi::xml_node& reference : found.node().children()) {
            const std::string name = reference.name();
            const bool header = name.ends_with(":headerReference") || name == "headerReference";
            if (!header && !name.ends_with(":footerReference") && name != "footerReference")
                continue;
            const auto target = targets.find(reference.attribute(relationshipId.c_str()).value());
            if (target == targets.end() || !markup.contains(target->second))
                continue;
            const std::string kind = reference.attribute((model->p.substr(0, model->p.size() - 1) + "type").c_str()).value();
            (header ? section.headers : section.footers)[kind == "first" ? 2 : kind == "even" ? 3 : 1] = storyOf(target->second, markup);
        }
        model->sections.push_back(std::move(section));
    }
}

// The story of a header or footer part, read once however many sections name it.
int FormDocument::storyOf(const QString& part, const std::map<QString, QByteArray>& markup)
{
    for (std::size_t number = 0; number < model->stories.size(); ++number) {
        if (model->stories[number]->partName == part)
            return int(number);
    }
    model->stories.push_back(Model::parsedPart(part, markup.at(part)));
    model->stories.back()->content = model->stories.back()->tree.document_element();
    return int(model->stories.size()) - 1;
}

FormDocument::~FormDocument() = default;

QString FormDocument::text(int story) const
{
    QString text;
    for (const Model::Paragraph& paragraph : model->paragraphsOf(story))
        text += paragraph.text + u'\r';
    return text;
}

int FormDocument::length(int story) const
{
    const auto& paragraphs = model->paragraphsOf(story);
    return paragraphs.empty() ? 0 : paragraphs.back().start + int(paragraphs.back().text.size()) + 1;
}

std::optional<int> FormDocument::find(int story, const QString& what, int start, int end,
                                      Qt::CaseSensitivity caseSensitivity) const
{
    if (what.isEmpty())
        return std::nullopt;
    for (const Model::Paragraph& paragraph : model->paragraphsOf(story)) {
        const int paragraphEnd = paragraph.start + int(paragraph.text.size());
        if (paragraphEnd < start || paragraph.start >= end)
            continue;
        const int from = std::max(0, start - paragraph.start);
        const qsizetype found = paragraph.text.indexOf(what, from, caseSensitivity);
        if (found >= 0 && paragraph.start + found + what.size() <= end)
            return paragraph.start + int(found);
    }
    return std::nullopt;
}

int FormDocument::replace(int story, int start, int end, const QString& text)
{
    const Model::Paragraph& paragraph = model->paragraphAt(story, start);
    const int from = start - paragraph.start;
    const int to = end - paragraph.start;
    if (to < from || to > int(paragraph.text.size()))
        refuse(QStringLiteral("Диапазон выходит за свой абзац."));
    Model::Place at;
    if (from < to) {
        at = model->removeCharacters(paragraph, from, to);
    } else if (from < int(paragraph.text.size()) && paragraph.places[std::size_t(from)].offset >= 0) {
        at = paragraph.places[std::size_t(from)];
    } else if (from > 0 && paragraph.places[std::size_t(from - 1)].offset >= 0) {
        at = paragraph.places[std::size_t(from - 1)];
        at.offset += 1;
    } else {
        const pugi::xml_node before = from > 0 ? paragraph.places[std::size_t(from - 1)].node : pugi::xml_node();
        pugi::xml_node textElement =
            before ? before.parent().insert_child_after(model->t.c_str(), before) : model->newRun(paragraph.element, {});
        at = {textElement, 0};
    }
    model->insertText(at.node, at.offset, text);
    if (text.contains(u'\r'))
        model->changed(story);
    else
        model->reread(story, paragraph);
    return int(text.size());
}

int FormDocument::sectionCount() const
{
    return int(model->sections.size());
}

std::optional<int> FormDocument::headerFooterStory(int section, bool footer, int kind) const
{
    if (section < 0 || section >= sectionCount())
        refuse(QStringLiteral("Такого раздела в документе нет."));
    const auto& stories = footer ? model->sections[std::size_t(section)].footers : model->sections[std::size_t(section)].headers;
    const auto found = stories.find(kind);
    return found == stories.end() ? std::nullopt : std::optional(found->second);
}

int FormDocument::tableCount() const
{
    return int(model->tables().size());
}

int FormDocument::rowCount(int table) const
{
    return Model::childCount(model->table(table), model->tr);
}

int FormDocument::cellCount(int table, int row) const
{
    return Model::childCount(model->row(table, row), model->tc);
}

bool FormDocument::hasCell(int table, int row, int cell) const
{
    return row >= 0 && cell >= 0 && Model::child(Model::child(model->table(table), model->tr, row), model->tc, cell);
}

QString FormDocument::cellText(int table, int row, int cell) const
{
    const pugi::xml_node element = model->cell(table, row, cell);
    QString text;
    for (const Model::Paragraph& paragraph : model->paragraphsOf(0)) {
        for (pugi::xml_node up = paragraph.element.parent(); up; up = up.parent()) {
            if (up == element) {
                text += paragraph.text + u'\r';
                break;
            }
            if (named(up, model->tc))
                break;
        }
    }
    return text;
}

void FormDocument::setCellText(int table, int row, int cell, const QString& text)
{
    const pugi::xml_node element = model->cell(table, row, cell);
    model->changeWithin(element, [&] { model->insertText(model->emptyCell(element), 0, text); });
}

void FormDocument::addRow(int table, std::optional<int> beforeRow)
{
    const pugi::xml_node pattern = model->row(table, beforeRow ? *beforeRow : rowCount(table) - 1);
    pugi::xml_node rows = pattern.parent();
    pugi::xml_node added = beforeRow ? rows.insert_copy_before(pattern, pattern) : rows.insert_copy_after(pattern, pattern);
    for (pugi::xml_node cell = added.first_child(); cell; cell = cell.next_sibling()) {
        if (named(cell, model->tc))
            model->emptyCell(cell);
    }
    model->dropIdentities(added);
    model->changed(0);
}

void FormDocument::save(const QString& path) const
{
    // The parts the engine filled, written from their trees; every other part is the form's.
    std::map<QString, QByteArray> filled;
    for (const auto& story : model->stories) {
        if (story->changed)
            filled[story->partName] = story->bytes();
    }
    if (model->properties)
        filled[model->properties->partName] = model->stampedProperties(QDateTime::currentDateTimeUtc());
    if (!model->documentContentTypes.isEmpty())
        filled[contentTypesPart] = model->documentContentTypes;
    const auto write = [&](QIODevice& file) {
        const PackageWrite written = model->package->writeWith(file, filled);
        if (written == PackageWrite::NotMade)
            throwUnsaved(path, QStringLiteral("не удалось упаковать документ"));
        return written == PackageWrite::Written;
    };
    writeFileAtomically(path, write, MissingFolder::Fails, documentNotSaved);
}

}  // namespace velunor::word
