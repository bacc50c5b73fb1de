// The members a document made from a school's form answers: what the map needs to fill a form
// as Word would be asked to (Content.Find.Execute, Range.Text, Sections' Headers and Footers,
// Tables, Rows.Add, Cell), and saving, exporting and previewing it.
#include "atomic_file.h"
#include "docx_conversion.h"
#include "docx_reader.h"
#include "document_renderer.h"
#include "engine_objects.h"
#include "form_document.h"
#include "form_story.h"
#include "form_tables.h"
#include "member_dispatch.h"
#include "pdf_pages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velunor::word {
namespace {

// Word takes at most this many characters in a Find's FindText and ReplaceWith.
constexpr qsizetype longestFindText = 255;
constexpr int replaceAll = 2;  // wdReplaceAll
constexpr int replaceOne = 1;  // wdReplaceOne

// Find's special characters: "^^" a caret, "^p" a paragraph mark, "^l" a line break, "^t" a
// tab, "^&" (in ReplaceWith) what was found.
QString withSpecialCharacters(const QString& text, const QString& found = {})
{
    QString result;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] != u'^' || index + 1 == text.size()) {
            result += text[index];
            continue;
        }
        switch (text[++index].unicode()) {
        case u'^': result += u'^'; break;
        case u'p': result += u'\r'; break;
        case u'l': result += QChar(0x0B); break;
        case u't': result += u'\t'; break;
        case u'&': result += found; break;
        default: result += u'^'; result += text[index];
        }
    }
    return result;
}

QString argumentText(const Variant& value)
{
    const QString text = value.toText();
    if (text.size() > longestFindText)
        throw AutomationError(QStringLiteral("String parameter too long"));
    return text;
}

// A range of one of the form's stories; it does not follow edits made elsewhere, as the map takes
// a fresh range for every search. Shared by the range's object and its Find.
struct FormRange {
    std::shared_ptr<FormDocument> document;
    int story;
    int start;
    int end;

    QString text() const { return document->stories().text(story); }
    int storyEnd() const { return document->stories().length(story); }

    // Word's Find.Execute over the range: with no replacement the range becomes what was found;
    // whether anything was found.
    bool execute(const QString& findText, bool matchCase, const std::optional<QString>& replaceWith, int replace)
    {
        const QString what = withSpecialCharacters(findText);
        const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        int from = start;
        int until = end;
        bool foundAny = false;
        while (const std::optional<int> found = document->stories().find(story, what, from, until, sensitivity)) {
            foundAny = true;
            if (!replaceWith || replace == 0) {
                start = *found;
                end = *found + int(what.size());
                return true;
            }
            // Only "^&" puts in what was found; the story's text is not built for every match.
            const QString matched = replaceWith->contains(QStringLiteral("^&")) ? text().sliced(*found, what.size()) : QString();
            const int inserted = asAutomationError([&] {
                return document->stories().replace(story, *found, *found + int(what.size()), withSpecialCharacters(*replaceWith, matched));
            });
            until += inserted - int(what.size());
            from = *found + inserted;
            if (replace == replaceOne)
                break;
        }
        return foundAny;
    }

    void setText(const QString& text)
    {
        // A range that runs over the story's last paragraph mark keeps that mark.
        const int last = std::min(end, storyEnd() - 1);
        const int inserted = asAutomationError([&] { return document->stories().replace(story, start, std::max(start, last), text); });
        end = start + inserted;
    }
};

class FindObject : public MemberDispatch {
public:
    explicit FindObject(std::shared_ptr<FormRange> range)
    {
        // Execute(FindText, MatchCase, MatchWholeWord, MatchWildcards, MatchSoundsLike,
        // MatchAllWordForms, Forward, Wrap, Format, ReplaceWith, Replace): the search the map makes.
        addMethod(QStringLiteral("Execute"), [range](const Arguments& arguments, const NamedArguments& named) {
            const auto given = [&](QStringView name, std::size_t index) -> std::optional<Variant> {
                for (const NamedArgument& argument : named) {
                    if (argument.name.compare(name, Qt::CaseInsensitive) == 0)
                        return argument.value;
                }
                if (index < arguments.size() && !arguments[index].isEmpty())
                    return arguments[index];
                return std::nullopt;
            };
            if (given(u"MatchWildcards", 3).value_or(false).toBool())
                throw AutomationError(QStringLiteral("Wildcard searches are not supported."));
            const std::optional<Variant> replaceWith = given(u"ReplaceWith", 9);
            return Variant(range->execute(argumentText(given(u"FindText", 0).value_or(QString())),
                                          given(u"MatchCase", 1).value_or(false).toBool(),
                                          replaceWith ? std::optional(argumentText(*replaceWith)) : std::nullopt,
                                          given(u"Replace", 10).value_or(0).toInt()));
        });
    }
};

class FormRangeObject : public MemberDispatch {
public:
    // The whole story.
    FormRangeObject(std::shared_ptr<FormDocument> document, int story)
        : range(std::make_shared<FormRange>(FormRange{std::move(document), story, 0, 0}))
    {
        range->end = range->storyEnd();
        addProperty(QStringLiteral("Start"), [this] { return Variant(range->start); },
                    [this](const Variant& value) {
                        range->start = std::clamp(value.toInt(), 0, range->storyEnd());
                        range->end = std::max(range->end, range->start);
                    });
        addProperty(QStringLiteral("End"), [this] { return Variant(range->end); },
                    [this](const Variant& value) {
                        range->end = std::clamp(value.toInt(), 0, range->storyEnd());
                        range->start = std::min(range->start, range->end);
                    });
        addProperty(QStringLiteral("Text"),
                    [this] {
                        // A range the story has shrunk under reads what is left of it.
                        const QString text = range->text();
                        const qsizetype start = std::min<qsizetype>(range->start, text.size());
                        return Variant(text.sliced(start, std::min<qsizetype>(range->end, text.size()) - start));
                    },
                    [this](const Variant& value) { range->setText(storyText(value.toText())); });
        addProperty(QStringLiteral("Find"), [this] { return object<FindObject>(range); });
    }

private:
    std::shared_ptr<FormRange> range;
};

class FormCellObject : public MemberDispatch {
public:
    FormCellObject(std::shared_ptr<FormDocument> document, int table, int row, int cell)
    {
        if (!document->tables().hasCell(table, row, cell))
            throw noSuchMember();
        // The cell's text ends in Word's end-of-cell mark.
        addProperty(QStringLiteral("Range"), [document, table, row, cell] {
            return object<CellRangeObject>(document, table, row, cell);
        });
    }

private:
    class CellRangeObject : public MemberDispatch {
    public:
        CellRangeObject(std::shared_ptr<FormDocument> document, int table, int row, int cell)
        {
            addProperty(
                QStringLiteral("Text"),
                [document, table, row, cell] { return Variant(document->tables().cellText(table, row, cell) + QChar(7)); },
                [document, table, row, cell](const Variant& value) {
                    asAutomationError([&] { document->tables().setCellText(table, row, cell, storyText(value.toText())); });
                });
        }
    };
};

// A row's cells, as far as the map counts them.
class RowCellsObject : public MemberDispatch {
public:
    explicit RowCellsObject(int count)
    {
        addProperty(QStringLiteral("Count"), [count] { return Variant(count); });
    }
};

class FormRowObject : public MemberDispatch {
public:
    FormRowObject(std::shared_ptr<FormDocument> document, int table, int index) : table(table), index(index)
    {
        addProperty(QStringLiteral("Index"), [index] { return Variant(index + 1); });
        addProperty(QStringLiteral("Cells"),
                    [document, table, index] { return object<RowCellsObject>(document->tables().cellCount(table, index)); });
    }

    const int table;
    const int index;
};

class FormRowsObject : public MemberDispatch {
public:
    FormRowsObject(std::shared_ptr<FormDocument> document, int table)
    {
        addProperty(QStringLiteral("Count"), [document, table] { return Variant(document->tables().rowCount(table)); });
        addMethod(QStringLiteral("Item"), [document, table](const Arguments& arguments, const NamedArguments&) {
            const int index = argument(arguments, 0).toInt() - 1;
            if (index < 0 || index >= document->tables().rowCount(table))
                throw noSuchMember();
            return object<FormRowObject>(document, table, index);
        });
        // Add(BeforeRow): an empty row formatted as BeforeRow, before it; without one, as the
        // last row, after it.
        addMethod(QStringLiteral("Add"), [document, table](const Arguments& arguments, const NamedArguments& named) {
            std::optional<int> before;
            if (!arguments.empty() || !named.empty()) {
                const Variant given = argument(arguments, named, u"BeforeRow", 0);
                if (!given.isEmpty()) {
                    const auto row = engineObject<FormRowObject>(given);
                    if (row->table != table)
                        throw AutomationError(QStringLiteral("The row is not a row of this table."));
                    before = row->index;
                }
            }
            asAutomationError([&] { document->tables().addRow(table, before); });
            return object<FormRowObject>(document, table, before ? *before : document->tables().rowCount(table) - 1);
        });
    }
};

class FormTableObject : public MemberDispatch {
public:
    FormTableObject(std::shared_ptr<FormDocument> document, int table)
    {
        addProperty(QStringLiteral("Rows"), [document, table] { return object<FormRowsObject>(document, table); });
        addMethod(QStringLiteral("Cell"), [document, table](const Arguments& arguments, const NamedArguments&) {
            return object<FormCellObject>(document, table, argument(arguments, 0).toInt() - 1,
                                          argument(arguments, 1).toInt() - 1);
        });
    }
};

class FormTablesObject : public MemberDispatch {
public:
    explicit FormTablesObject(std::shared_ptr<FormDocument> document)
    {
        addProperty(QStringLiteral("Count"), [document] { return Variant(document->tables().tableCount()); });
        addMethod(QStringLiteral("Item"), [document](const Arguments& arguments, const NamedArguments&) {
            const int index = argument(arguments, 0).toInt() - 1;
            if (index < 0 || index >= document->tables().tableCount())
                throw noSuchMember();
            return object<FormTableObject>(document, index);
        });
    }
};

// A section's header or footer of one kind: Exists tells whether the section has its own.
class HeaderFooterObject : public MemberDispatch {
public:
    HeaderFooterObject(std::shared_ptr<FormDocument> document, std::optional<int> story)
    {
        addProperty(QStringLiteral("Exists"), [story] { return Variant(story.has_value()); });
        addProperty(QStringLiteral("Range"), [document, story] {
            if (!story)
                throw noSuchMember();
            return object<FormRangeObject>(document, *story);
        });
    }
};

// Headers or Footers: Item(wdHeaderFooterPrimary 1, FirstPage 2, EvenPages 3).
class HeadersFootersObject : public MemberDispatch {
public:
    HeadersFootersObject(std::shared_ptr<FormDocument> document, int section, bool footers)
    {
        addMethod(QStringLiteral("Item"), [document, section, footers](const Arguments& arguments, const NamedArguments&) {
            const int kind = argument(arguments, 0).toInt();
            if (kind < 1 || kind > 3)
                throw noSuchMember();
            return object<HeaderFooterObject>(document, document->headerFooterStory(section, footers, kind));
        });
    }
};

class SectionsObject : public MemberDispatch {
public:
    explicit SectionsObject(std::shared_ptr<FormDocument> document)
    {
        addProperty(QStringLiteral("Count"), [document] { return Variant(document->sectionCount()); });
        addMethod(QStringLiteral("Item"), [document](const Arguments& arguments, const NamedArguments&) {
            const int section = argument(arguments, 0).toInt() - 1;
            if (section < 0 || section >= document->sectionCount())
                throw noSuchMember();
            return object<SectionObject>(document, section);
        });
    }

private:
    class SectionObject : public MemberDispatch {
    public:
        SectionObject(std::shared_ptr<FormDocument> document, int section)
        {
            addProperty(QStringLiteral("Headers"), [document, section] { return object<HeadersFootersObject>(document, section, false); });
            addProperty(QStringLiteral("Footers"), [document, section] { return object<HeadersFootersObject>(document, section, true); });
        }
    };
};

// What the engine's model holds of the filled form, for its pages: the document saved and read
// back as any .docx is (its text and tables; not its pictures, headers and footers).
std::shared_ptr<Document> pagesOf(const FormDocument& document)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw DocumentError(QStringLiteral("не удалось создать временную папку"));
    const QString path = folder.filePath(QStringLiteral("map.docx"));
    document.save(path);
    return readDocx(path);
}

// The filled form as an office program lays out all it holds (the school's logo, headers, table
// styles), as PDF; nothing where none is installed or it cannot convert it.
std::optional<QByteArray> pdfByOffice(const FormDocument& document)
{
    const QTemporaryDir folder;
    const QString map = folder.filePath(QStringLiteral("map.docx"));
    document.save(map);
    try {
        QFile converted(convertedByOffice(map, folder, u"pdf"));
        if (converted.open(QIODevice::ReadOnly))
            return converted.readAll();
    } catch (const ConversionError&) {
        // The engine's own pages stand in.
    }
    return std::nullopt;
}

// The PDF copy: the office program's pages, else the engine draws what its model holds.
void exportPdf(const FormDocument& document, const QString& path)
{
    if (const std::optional<QByteArray> pdf = pdfByOffice(document))
        writeFileAtomically(path, *pdf, MissingFolder::Fails, documentNotSaved);
    else
        writePdf(*pagesOf(document), path);
}

// The preview, and printing from it, show the pages the PDF copy has.
void showPreview(const ApplicationState& application, const FormDocument& document)
{
    if (!application.preview)
        return;
    const std::optional<QByteArray> pdf = pdfByOffice(document);
    if (const std::optional<PdfPages> pages = pdf ? PdfPages::read(*pdf) : std::nullopt) {
        application.preview([&](QPagedPaintDevice& device) { pages->print(device); });
        return;
    }
    const std::shared_ptr<Document> engineDocument = pagesOf(document);
    application.preview([&](QPagedPaintDevice& device) { printDocument(*engineDocument, device); });
}

class FormDocumentObject : public MemberDispatch {
public:
    FormDocumentObject(std::shared_ptr<ApplicationState> application, std::shared_ptr<FormDocument> document)
    {
        addProperty(QStringLiteral("Content"), [document] { return object<FormRangeObject>(document, 0); });
        addProperty(QStringLiteral("Sections"), [document] { return object<SectionsObject>(document); });
        addProperty(QStringLiteral("Tables"), [document] { return object<FormTablesObject>(document); });
        addMethod(QStringLiteral("SaveAs"), [application, document](const Arguments& arguments, const NamedArguments& named) {
            const QString path = argument(arguments, named, u"FileName", 0).toText() + QStringLiteral(".docx");
            asAutomationError([&] { document->save(path); });
            if (application->visible && application->viewer)
                application->viewer(path);
            return Variant();
        });
        addMethod(QStringLiteral("ExportAsFixedFormat"), [document](const Arguments& arguments, const NamedArguments& named) {
            const QString path = argument(arguments, named, u"OutputFileName", 0).toText();
            if (argument(arguments, named, u"ExportFormat", 1).toInt() != pdfFormat)
                throw AutomationError(QStringLiteral("Only the PDF format (17) can be exported."));
            asAutomationError([&] { exportPdf(*document, path); });
            return Variant();
        });
        addProperty(QStringLiteral("PrintPreview"), [] { return Variant(false); },
                    [application, document](const Variant& value) {
                        if (value.toBool())
                            asAutomationError([&] { showPreview(*application, *document); });
                    });
        addMethod(QStringLiteral("Close"), [application, document](const Arguments&, const NamedArguments&) {
            std::erase(application->documents, document);
            return Variant();
        });
    }
};

}  // namespace

Variant addFormDocument(const std::shared_ptr<ApplicationState>& application, const QString& path)
{
    std::shared_ptr<FormDocument> document;
    try {
        document = application->forms->documentFrom(path);
        document->setMadeBy(application->userName, QDateTime::currentDateTimeUtc());
    } catch (const DocumentError& error) {
        throw AutomationError(QStringLiteral("Форму карты «%1» нельзя взять: %2.")
                                  .arg(QDir::toNativeSeparators(path), error.message()));
    }
    application->documents.push_back(document);
    return object<FormDocumentObject>(application, document);
}

}  // namespace velunor::word
