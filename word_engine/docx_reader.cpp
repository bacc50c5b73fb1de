#include "docx_reader.h"
#include "list_numbering.h"
#include "package_archive.h"
#include "wordprocessingml.h"

#include <QXmlStreamReader>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velunor::word {
namespace {

const QString compatibilityNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QStringList offValues = {QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("off")};

// Builds stories from document.xml, element by element.
class DocumentXml {
public:
    DocumentXml(PackageArchive::Part& part, ListNumbering numbering) : part(part), xml(&part), numbering(std::move(numbering)) {}

    // The root element's body; reading stops at the root's end (Qt's reader would take a read
    // past the document's end for a premature end).
    std::shared_ptr<Document> read()
    {
        auto document = std::make_shared<Document>();
        if (!xml.readNextStartElement() || !isWord(u"document"))
            fail();
        while (xml.readNextStartElement()) {
            if (isWord(u"body"))
                readStory(*document->body, u"body", document->pageSetup);
            else
                xml.skipCurrentElement();
        }
        if (xml.hasError())
            fail();
        return document;
    }

private:
    // A part given up at a limit says so; anything else that stops the reading is damage.
    [[noreturn]] void fail() const
    {
        part.throwIfRefused();
        throw DamagedFile();
    }

    bool isWord(QStringView name) const { return xml.namespaceUri() == wordNamespace && xml.name() == name; }

    // Paragraphs and tables up to the end of the enclosing element, as the story's paragraphs:
    // the last paragraph read becomes the story's own final one.
    void readStory(Story& story, QStringView enclosing, PageSetup& page)
    {
        bool pendingMark = false;
        auto endParagraph = [&] {
            if (pendingMark)
                story.insert(story.size() - 1, QString(paragraphMark));
            pendingMark = false;
        };
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.namespaceUri() == wordNamespace && xml.name() == enclosing)
                return;
            if (!xml.isStartElement())
                continue;
            if (isWord(u"p")) {
                endParagraph();
                readParagraph(story);
                pendingMark = true;
            } else if (isWord(u"tbl")) {
                endParagraph();
                story.insert(story.size() - 1, QStringLiteral("x"));
                story.anchorTable(story.size() - 2, readTable());
            } else if (isWord(u"sectPr")) {
                readPageSetup(page);
            } else if (xml.namespaceUri() == compatibilityNamespace) {
                xml.skipCurrentElement();
            }
        }
    }

    int wordAttribute(QStringView name, int otherwise) const
    {
        bool ok = false;
        const int value = xml.attributes().value(wordNamespace, name.toString()).toInt(&ok);
        return ok ? value : otherwise;
    }

    void readPageSetup(PageSetup& page)
    {
        while (xml.readNextStartElement()) {
            if (isWord(u"pgSz")) {
                page.width = wordAttribute(u"w", page.width);
                page.height = wordAttribute(u"h", page.height);
                page.orientation = xml.attributes().value(wordNamespace, QStringLiteral("orient")) == u"landscape" ? 1 : 0;
            } else if (isWord(u"pgMar")) {
                page.topMargin = wordAttribute(u"top", page.topMargin);
                page.bottomMargin = wordAttribute(u"bottom", page.bottomMargin);
                page.leftMargin = wordAttribute(u"left", page.leftMargin);
                page.rightMargin = wordAttribute(u"right", page.rightMargin);
            }
            xml.skipCurrentElement();
        }
    }

    // The paragraph the reader stands at, appended to the story with the number its list gives it.
    void readParagraph(Story& story)
    {
        const int start = story.size() - 1;
        QString label;
        story.insert(start, storyText(paragraphText(&label)));
        story.setListLabel(start, label);
    }

    // The number the paragraph's numbering properties give it, counted on; the reader stands at
    // its properties and ends at their end.
    QString listLabel()
    {
        int numId = 0;
        int level = 0;
        while (xml.readNextStartElement()) {
            if (isWord(u"numPr")) {
                while (xml.readNextStartElement()) {
                    if (isWord(u"numId"))
                        numId = wordAttribute(u"val", 0);
                    else if (isWord(u"ilvl"))
                        level = wordAttribute(u"val", 0);
                    xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        return numId > 0 ? numbering.next(numId, level) : QString();
    }

    // The text of one paragraph, from all of its runs wherever they stand (hyperlinks, smart
    // tags, inserted text, content controls); deleted text and field codes do not show. The
    // number of its list goes into label.
    QString paragraphText(QString* label)
    {
        QString text;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                --depth;
                continue;
            }
            if (!xml.isStartElement())
                continue;
            if (isWord(u"t")) {
                text += xml.readElementText();
                if (readCharacters + text.size() > textLimit)
                    throw PartTooLarge(QStringLiteral("больше %1 млн знаков текста").arg(textLimit / 1'000'000));
            } else if (isWord(u"tab")) {
                text += tab;
                xml.skipCurrentElement();
            } else if (isWord(u"br") || isWord(u"cr")) {
                text += xml.attributes().value(wordNamespace, QStringLiteral("type")) == u"page" ? pageBreak : lineBreak;
                xml.skipCurrentElement();
            } else if (isWord(u"pPr") && depth == 1) {
                *label = listLabel();
            } else if (isWord(u"rPr") || isWord(u"pPr") || isWord(u"del") || isWord(u"instrText")
                       || xml.namespaceUri() == compatibilityNamespace) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        }
        readCharacters += text.size();
        return text;
    }

    std::shared_ptr<Table> readTable()
    {
        auto table = std::make_shared<Table>(0, 0, 0, CharFormat{}, Alignment::Left);
        while (xml.readNextStartElement()) {
            if (isWord(u"tblGrid")) {
                while (xml.readNextStartElement()) {
                    if (isWord(u"gridCol"))
                        table->columnWidths.push_back(xml.attributes().value(wordNamespace, QStringLiteral("w")).toInt());
                    xml.skipCurrentElement();
                }
            } else if (isWord(u"tr")) {
                readRow(*table);
            } else {
                xml.skipCurrentElement();
            }
        }
        return table;
    }

    void readRow(Table& table)
    {
        std::vector<Cell> cells;
        bool heading = false;
        while (xml.readNextStartElement()) {
            if (isWord(u"trPr")) {
                while (xml.readNextStartElement()) {
                    // An on/off property: present means on, unless its value says off.
                    if (isWord(u"tblHeader"))
                        heading = !offValues.contains(xml.attributes().value(wordNamespace, QStringLiteral("val")));
                    xml.skipCurrentElement();
                }
                continue;
            }
            if (!isWord(u"tc")) {
                xml.skipCurrentElement();
                continue;
            }
            Cell cell{std::make_shared<Story>(CharFormat{}, Alignment::Left), 1};
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && isWord(u"tcPr")) {
                    while (xml.readNextStartElement()) {
                        if (isWord(u"gridSpan"))
                            cell.gridSpan = std::max(1, xml.attributes().value(wordNamespace, QStringLiteral("val")).toInt());
                        else if (isWord(u"vMerge"))
                            cell.continuesAbove = xml.attributes().value(wordNamespace, QStringLiteral("val")) != u"restart";
                        xml.skipCurrentElement();
                    }
                } else if (xml.isStartElement()) {
                    // The cell's paragraphs: read as a story of their own up to the cell's end.
                    readCellContent(*cell.story);
                    break;
                } else if (xml.isEndElement()) {
                    break;
                }
            }
            cells.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(cells));
        table.headingRows.push_back(heading);
    }

    // Called on the first element after a cell's properties; reads up to the cell's end.
    void readCellContent(Story& story)
    {
        bool pendingMark = false;
        for (;;) {
            if (xml.isStartElement() && isWord(u"p")) {
                if (pendingMark)
                    story.insert(story.size() - 1, QString(paragraphMark));
                readParagraph(story);
                pendingMark = true;
            } else if (xml.isStartElement()) {
                xml.skipCurrentElement();  // a nested table or anything else: passed over
            } else if (xml.isEndElement() && isWord(u"tc")) {
                return;
            }
            if (xml.atEnd())
                return;
            xml.readNext();
        }
    }

    // The text of a map with a million characters in every field is 27 million characters.
    static constexpr qsizetype textLimit = 64'000'000;

    const PackageArchive::Part& part;
    QXmlStreamReader xml;
    ListNumbering numbering;
    qsizetype readCharacters = 0;
};

}  // namespace

std::shared_ptr<Document> readDocx(const QString& path)
{
    try {
        const PackageArchive package(path, u"документом Word (.docx)");
        const QString mainPart = mainDocumentPart(package);
        const std::unique_ptr<PackageArchive::Part> part = package.openPart(mainPart, documentPartLimits);
        return DocumentXml(*part, listNumberingOf(package, mainPart)).read();
    } catch (const PackageError& error) {
        // What a refused file made the model allocate is freed by now, in pieces the allocator
        // would keep: they go back to the system, so the program is as large as before.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        throw DocxReadError(error.message());
    }
}

}  // namespace velunor::word
