#pragma once

#include "kept_part.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velunor::word {

// The names of the word-processing elements in the prefix a form gives their namespace.
struct WordElements {
    std::string p, r, t, tab, br, cr, tbl, tr, tc, pPr, rPr, tcPr, body;

    void name(const std::string& prefix);
};

// The stories of a school's form (its main text, each header and footer), their text found and
// replaced within the runs that hold it.
//
// A story reads as Word's Range.Text does: every paragraph in reading order (a table's cell
// paragraphs where the table stands, a text box's after the paragraph that holds it), each ending
// in "\r". Positions count its characters from 0; a tab is "\t", a line break 11, a page break 12.
class FormStories {
public:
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

    FormStories() = default;
    // Its own trees, copied.
    FormStories(const FormStories& other);
    FormStories& operator=(const FormStories&) = delete;

    // Reads the main part, story 0; throws DocumentError for a part that is not a Word
    // document's as Word writes it.
    void readMain(const QString& partName, const QByteArray& bytes);
    // The story of a header or footer part among the form's markup, read once however many
    // sections name it.
    int storyOf(const QString& partName, const std::map<QString, QByteArray>& markup);

    const WordElements& elements() const { return names; }
    const KeptPart& mainPart() const { return *stories.front(); }
    pugi::xml_node mainContent() const { return stories.front()->content; }

    QString text(int story) const;
    int length(int story) const;
    // The first place in the story's [start, end) where what stands within one paragraph;
    // nothing when it does not.
    std::optional<int> find(int story, const QString& what, int start, int end, Qt::CaseSensitivity caseSensitivity) const;
    // Puts text (in story characters: "\r" starts a paragraph) in place of the story's
    // [start, end), which lies within one paragraph. The text takes the formatting of the first
    // character replaced, or of the character before a collapsed range. Returns the inserted
    // text's length.
    int replace(int story, int start, int end, const QString& text);

    const std::vector<Paragraph>& paragraphsOf(int story) const;
    // The story's markup changed: saved from its tree, its paragraphs read again when asked.
    void changed(int story);
    // Makes change to what container in the main text holds, the paragraphs there read again
    // and those after it moved, rather than the whole text read at the next question: a stage
    // row's cells are filled one after another.
    void changeWithin(const pugi::xml_node& container, const std::function<void()>& change);
    // Inserts text at offset of the text element, story characters making breaks, tabs and
    // paragraphs of the element's run.
    void insertText(pugi::xml_node text, int offset, const QString& inserted);

    // Word's paragraph identities are unique in a document: a copied element has none.
    static void dropIdentities(pugi::xml_node element);

    // The parts of the stories that changed, by part name, as they are to be saved.
    void putChanged(std::map<QString, QByteArray>& parts) const;

private:
    // A part the engine fills: the main part, a header or a footer.
    struct Story : KeptPart {
        pugi::xml_node content;  // the element whose paragraphs are the story's: the body, the header
        bool changed = false;
        mutable std::vector<Paragraph> paragraphs;
        mutable bool paragraphsRead = false;
    };

    Story& story(int number) const;
    void reread(int number, const Paragraph& changedParagraph);
    void collect(const pugi::xml_node& parent, int& start, std::vector<Paragraph>& paragraphs) const;
    void readCharacters(const pugi::xml_node& element, Paragraph& paragraph) const;
    const Paragraph& paragraphAt(int number, int position) const;
    pugi::xml_node newRun(pugi::xml_node paragraph, const pugi::xml_node& after);
    pugi::xml_node splitParagraphAfter(pugi::xml_node node);
    Place removeCharacters(const Paragraph& paragraph, int from, int to);
    void removeIfEmpty(pugi::xml_node run);

    WordElements names;
    std::vector<std::unique_ptr<Story>> stories;  // the main story first
};

}  // namespace velunor::word
