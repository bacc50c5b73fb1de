#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace velunor::word {

class FormStories;
class FormTables;

// A document made from a school's own map form (.docx or .dotx; .odt, .doc and .rtf as
// LibreOffice converts them). The form's package is kept as
// it came: every part the engine does not fill is saved byte for byte, and in the main part only
// the runs, cells and rows the engine fills change; every other element and attribute stays.
//
// Its stories are the main text (story 0) and each header and footer, its tables the main
// text's; both are filled as Word's members fill them.
class FormDocument {
public:
    // Reads the form within the package limits; throws DocumentError saying why it cannot be
    // used (damaged, no document, too large, a format the engine cannot keep).
    explicit FormDocument(const QString& path);
    // A document of its own with the same content.
    FormDocument(const FormDocument& other);
    ~FormDocument();
    FormDocument& operator=(const FormDocument&) = delete;

    FormStories& stories();
    const FormStories& stories() const;

    // The sections, as their properties stand in the main part, and the story of a section's
    // own header or footer of Word's kind (1 primary, 2 first page, 3 even pages); nothing for a
    // kind it does not have.
    int sectionCount() const;
    std::optional<int> headerFooterStory(int section, bool footer, int kind) const;

    FormTables& tables();
    const FormTables& tables() const;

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
