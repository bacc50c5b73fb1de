#include "form_story.h"

#include "document_error.h"
#include "wordprocessingml.h"

#include <algorithm>
#include <cstring>

namespace velunor::word {
namespace {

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

// The prefix of the element's own name ("w:"), which its attributes take too.
std::string prefixOfName(const pugi::xml_node& node)
{
    const char* colon = std::strchr(node.name(), ':');
    return colon ? std::string(node.name(), std::size_t(colon - node.name() + 1)) : std::string();
}

void moveFollowing(const pugi::xml_node& node, pugi::xml_node into)
{
    while (pugi::xml_node following = node.next_sibling())
        into.append_move(following);
}

bool isIdentity(const pugi::xml_attribute& attribute)
{
    return std::strstr(attribute.name(), "paraId") || std::strstr(attribute.name(), "textId");
}

void copyAttributes(const pugi::xml_node& from, pugi::xml_node to)
{
    for (const pugi::xml_attribute& attribute : from.attributes()) {
        if (!isIdentity(attribute))
            to.append_attribute(attribute.name()) = attribute.value();
    }
}

}  // namespace

void WordElements::name(const std::string& prefix)
{
    for (auto [element, local] : {std::pair{&p, "p"}, {&r, "r"}, {&t, "t"}, {&tab, "tab"}, {&br, "br"}, {&cr, "cr"},
                                  {&tbl, "tbl"}, {&tr, "tr"}, {&tc, "tc"}, {&pPr, "pPr"}, {&rPr, "rPr"},
                                  {&tcPr, "tcPr"}, {&body, "body"}})
        *element = prefix + local;
}

FormStories::FormStories(const FormStories& other) : names(other.names)
{
    for (const auto& story : other.stories) {
        auto same = std::make_unique<Story>();
        same->copyFrom(*story);
        same->content = story == other.stories.front() ? same->tree.document_element().child(names.body.c_str())
                                                       : same->tree.document_element();
        stories.push_back(std::move(same));
    }
}

void FormStories::readMain(const QString& partName, const QByteArray& bytes)
{
    auto main = std::make_unique<Story>();
    main->parse(partName, bytes);
    const pugi::xml_node root = main->tree.document_element();
    const std::optional<std::string> prefix = prefixOf(root, wordNamespace);
    if (!prefix)
        throw DocumentError(
            QStringLiteral("документ записан не в том виде Office Open XML, который пишет Word (переходном)"));
    names.name(*prefix);
    main->content = root.child(names.body.c_str());
    if (!main->content)
        throw DocumentError(QStringLiteral("в документе нет основного текста"));
    stories.push_back(std::move(main));
}

int FormStories::storyOf(const QString& partName, const std::map<QString, QByteArray>& markup)
{
    for (std::size_t number = 0; number < stories.size(); ++number) {
        if (stories[number]->partName == partName)
            return int(number);
    }
    auto story = std::make_unique<Story>();
    story->parse(partName, markup.at(partName));
    story->content = story->tree.document_element();
    stories.push_back(std::move(story));
    return int(stories.size()) - 1;
}

QString FormStories::text(int story) const
{
    QString text;
    for (const Paragraph& paragraph : paragraphsOf(story))
        text += paragraph.text + u'\r';
    return text;
}

int FormStories::length(int story) const
{
    const auto& paragraphs = paragraphsOf(story);
    return paragraphs.empty() ? 0 : paragraphs.back().start + int(paragraphs.back().text.size()) + 1;
}

std::optional<int> FormStories::find(int story, const QString& what, int start, int end,
                                     Qt::CaseSensitivity caseSensitivity) const
{
    if (what.isEmpty())
        return std::nullopt;
    for (const Paragraph& paragraph : paragraphsOf(story)) {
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

int FormStories::replace(int story, int start, int end, const QString& text)
{
    const Paragraph& paragraph = paragraphAt(story, start);
    const int from = start - paragraph.start;
    const int to = end - paragraph.start;
    if (to < from || to > int(paragraph.text.size()))
        throw DocumentError(QStringLiteral("Диапазон выходит за свой абзац."));
    Place at;
    if (from < to) {
        at = removeCharacters(paragraph, from, to);
    } else if (from < int(paragraph.text.size()) && paragraph.places[std::size_t(from)].offset >= 0) {
        at = paragraph.places[std::size_t(from)];
    } else if (from > 0 && paragraph.places[std::size_t(from - 1)].offset >= 0) {
        at = paragraph.places[std::size_t(from - 1)];
        at.offset += 1;
    } else {
        const pugi::xml_node before = from > 0 ? paragraph.places[std::size_t(from - 1)].node : pugi::xml_node();
        pugi::xml_node textElement =
            before ? before.parent().insert_child_after(names.t.c_str(), before) : newRun(paragraph.element, {});
        at = {textElement, 0};
    }
    insertText(at.node, at.offset, text);
    if (text.contains(u'\r'))
        changed(story);
    else
        reread(story, paragraph);
    return int(text.size());
}

void FormStories::putChanged(std::map<QString, QByteArray>& parts) const
{
    for (const auto& story : stories) {
        if (story->changed)
            parts[story->partName] = story->bytes();
    }
}

FormStories::Story& FormStories::story(int number) const
{
    if (number < 0 || number >= int(stories.size()))
        throw DocumentError(QStringLiteral("Такого текста в документе нет."));
    return *stories[std::size_t(number)];
}

const std::vector<FormStories::Paragraph>& FormStories::paragraphsOf(int number) const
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

void FormStories::changed(int number)
{
    story(number).changed = true;
    story(number).paragraphsRead = false;
}

// A paragraph whose characters changed, none of them a paragraph mark: read again, and the
// paragraphs after it moved by what it gained or lost.
void FormStories::reread(int number, const Paragraph& changedParagraph)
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

void FormStories::changeWithin(const pugi::xml_node& container, const std::function<void()>& change)
{
    Story& changedStory = *stories.front();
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
void FormStories::collect(const pugi::xml_node& parent, int& start, std::vector<Paragraph>& paragraphs) const
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (named(child, names.p)) {
            Paragraph paragraph{child, start, {}, {}};
            readCharacters(child, paragraph);
            start += int(paragraph.text.size()) + 1;
            paragraphs.push_back(std::move(paragraph));
        }
        collect(child, start, paragraphs);
    }
}

void FormStories::readCharacters(const pugi::xml_node& element, Paragraph& paragraph) const
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || named(child, names.p))
            continue;
        if (named(child, names.t)) {
            const QString text = textOf(child);
            for (int offset = 0; offset < int(text.size()); ++offset)
                paragraph.places.push_back({child, offset});
            paragraph.text += text;
        } else if (named(child, names.tab) || named(child, names.br) || named(child, names.cr)) {
            const bool pageBreak =
                named(child, names.br) && std::strcmp(child.attribute((prefixOfName(child) + "type").c_str()).value(), "page") == 0;
            paragraph.places.push_back({child, -1});
            paragraph.text += named(child, names.tab) ? QChar(u'\t') : pageBreak ? QChar(0x0C) : QChar(0x0B);
        } else {
            readCharacters(child, paragraph);
        }
    }
}

const FormStories::Paragraph& FormStories::paragraphAt(int number, int position) const
{
    const auto& all = paragraphsOf(number);
    auto after = std::upper_bound(all.begin(), all.end(), position,
                                  [](int at, const Paragraph& paragraph) { return at < paragraph.start; });
    if (after == all.begin())
        throw DocumentError(QStringLiteral("Позиция вне документа."));
    const Paragraph& paragraph = *std::prev(after);
    if (position > paragraph.start + int(paragraph.text.size()))
        throw DocumentError(QStringLiteral("Позиция вне документа."));
    return paragraph;
}

// The run properties a new run in the paragraph takes when it has no run to follow: those of
// its mark.
pugi::xml_node FormStories::newRun(pugi::xml_node paragraph, const pugi::xml_node& after)
{
    pugi::xml_node run = after ? paragraph.insert_child_after(names.r.c_str(), after) : paragraph.append_child(names.r.c_str());
    const pugi::xml_node markFormat = paragraph.child(names.pPr.c_str()).child(names.rPr.c_str());
    if (markFormat)
        run.append_copy(markFormat);
    return run.append_child(names.t.c_str());
}

void FormStories::insertText(pugi::xml_node text, int offset, const QString& inserted)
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
        pugi::xml_node mark = run.insert_child_after(ch == u'\t' ? names.tab.c_str() : names.br.c_str(), current);
        if (ch == QChar(0x0C))
            mark.append_attribute((prefixOfName(mark) + "type").c_str()) = "page";
        current = run.insert_child_after(names.t.c_str(), mark);
    }
    setTextOf(current, piece.append(QStringView(inserted).sliced(pieceStart)).append(tail));
    if (textOf(current).isEmpty() && current != text)
        current.parent().remove_child(current);
}

// Ends the paragraph after node (a run's text): what follows moves into a new paragraph after it
// with the same properties. Gives the new paragraph's first text element, in a run formatted as
// node's.
pugi::xml_node FormStories::splitParagraphAfter(pugi::xml_node node)
{
    std::vector<pugi::xml_node> path;
    pugi::xml_node paragraph = node;
    while (!named(paragraph, names.p)) {
        path.push_back(paragraph);
        paragraph = paragraph.parent();
    }
    pugi::xml_node next = paragraph.parent().insert_child_after(paragraph.name(), paragraph);
    copyAttributes(paragraph, next);
    if (const pugi::xml_node properties = paragraph.child(names.pPr.c_str()))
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
    pugi::xml_node text = container.append_child(names.t.c_str());
    for (std::size_t level = 1; level < path.size(); ++level)
        moveFollowing(path[level - 1], copies[level]);
    moveFollowing(path.back(), next);
    return text;
}

void FormStories::dropIdentities(pugi::xml_node element)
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

// Removes the paragraph's characters [from, to), keeping the first one's text element, which is
// returned with the place the removed text stood at.
FormStories::Place FormStories::removeCharacters(const Paragraph& paragraph, int from, int to)
{
    Place anchor = paragraph.places[std::size_t(from)];
    if (anchor.offset < 0) {
        // Text put in place of a tab or a break goes into a text element before it.
        pugi::xml_node text = anchor.node.parent().insert_child_before(names.t.c_str(), anchor.node);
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
void FormStories::removeIfEmpty(pugi::xml_node run)
{
    if (!named(run, names.r))
        return;
    for (const pugi::xml_node& child : run.children()) {
        if (child.type() == pugi::node_element && !named(child, names.rPr))
            return;
    }
    run.parent().remove_child(run);
}

}  // namespace velunor::word
