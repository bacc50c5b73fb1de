#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace velunor::word {

// A document made from a school's own map form (.docx or .dotx; .odt, .doc and .rtf as
// LibreOffice converts them). The form's package is kept as
// it came: every part the engine does not fill is saved byte for byte, and in the main part only
// the runs, cells and rows the engine fills change; every other element and attribute stays.
//
// Its stories are the main text (story 0) and each header and footer. A story reads as Word's
// Range.Text does: every paragraph in reading order (a table's cell paragraphs where the table
// stands, a text box's after the paragraph that holds it), each ending in "\r". Positions count
// its characters from 0; a tab is "\t", a line break 11, a page break 12.
class FormDocument {
public:
    // Reads the form within the package limits; throws DocumentError saying why it cannot be
    // used (damaged, no document, too large, a format the engine cannot keep).
    explicit FormDocument(const QString& path);
    // A document of its own with the same content.
    FormDocument(const FormDocument& other);
    ~FormDocument();
    FormDocument& operator=(const FormDocument&) = delete;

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

    // The sections, as their properties stand in the main part, and the story of a section's
    // own header or footer of Word's kind (1 primary, 2 first page, 3 even pages); nothing for a
    // kind it does not have.
    int sectionCount() const;
    std::optional<int> headerFooterStory(int section, bool footer, int kind) const;

    // The body's tables that no other table holds, in reading order; rows and cells as Word
    // numbers them, from 0 here.
    int tableCount() const;
    int rowCount(int table) const;
    int cellCount(int table, int row) const;
    bool hasCell(int table, int row, int cell) const;
    // The cell's paragraphs, each ending in "\r".
    QString cellText(int table, int row, int cell) const;
    // Replaces the cell's content with text, which takes the formatting of the cell's first
    // character, or of its first paragraph's mark.
    void setCellText(int table, int row, int cell, const QString& text);
    // Adds an empty row formatted as the row before which it goes; without one, as the last row,
    // after it.
    void addRow(int table, std::optional<int> beforeRow);

    // The user the saved document names as its author, and when it was made.
    void setMadeBy(const QString& author, const QDateTime& made);

    // Saves the document as a .docx at path, whole or not at all; throws DocumentError.
    void save(const QString& path) const;

private:
    void readPackage(const QString& path);
    void readSections(const std::map<QString, QByteArray>& markup);

    struct Model;
    std::unique_ptr<Model> model;
};

}  // namespace velunor::word
