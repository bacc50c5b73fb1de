#include "docx_reader.h"
#include "wordprocessingml.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

namespace velunor::word {
namespace {

const QString compatibilityNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
constexpr QByteArrayView zipSignature("PK\x03\x04");
constexpr QByteArrayView compoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

[[noreturn]] void damaged()
{
    throw DocxReadError("файл повреждён");
}

QByteArray documentPart(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DocxReadError(QStringLiteral("файл не удалось открыть (%1)").arg(file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // Word keeps a document with a password in an encrypted compound file, not in a zip.
    if (bytes.startsWith(compoundFileSignature))
        throw DocxReadError("файл защищён паролем");
    if (!bytes.startsWith(zipSignature))
        throw DocxReadError("файл не является документом Word (.docx)");

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        damaged();
    }
    const std::unique_ptr<zip_t, decltype(&zip_discard)> closing(archive, zip_discard);
    zip_stat_t status;
    if (zip_stat(archive, "word/document.xml", 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE))
        damaged();
    QByteArray part(qsizetype(status.size), Qt::Uninitialized);
    zip_file_t* entry = zip_fopen(archive, "word/document.xml", 0);
    const bool read = entry && zip_fread(entry, part.data(), status.size) == zip_int64_t(status.size);
    if (entry)
        zip_fclose(entry);
    if (!read)
        damaged();
    return part;
}

// Builds stories from document.xml, element by element.
class DocumentXml {
public:
    explicit DocumentXml(const QByteArray& bytes) : xml(bytes) {}

    // The root element's body; reading stops at the root's end (Qt's reader would take a read
    // past the document's end for a premature end).
    std::shared_ptr<Document> read()
    {
        auto document = std::make_shared<Document>();
        if (!xml.readNextStartElement() || !isWord(u"document"))
            damaged();
        while (xml.readNextStartElement()) {
            if (isWord(u"body"))
                readStory(*document->body, u"body", document->pageSetup);
            else
                xml.skipCurrentElement();
        }
        if (xml.hasError())
            damaged();
        return document;
    }

private:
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
                story.insert(story.size() - 1, storyText(paragraphText()));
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

    // The text of one paragraph, from all of its runs wherever they stand (hyperlinks, smart
    // tags, inserted text, content controls); deleted text and field codes do not show.
    QString paragraphText()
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
            } else if (isWord(u"tab")) {
                text += tab;
                xml.skipCurrentElement();
            } else if (isWord(u"br") || isWord(u"cr")) {
                text += xml.attributes().value(wordNamespace, QStringLiteral("type")) == u"page" ? pageBreak : lineBreak;
                xml.skipCurrentElement();
            } else if (isWord(u"rPr") || isWord(u"pPr") || isWord(u"del") || isWord(u"instrText")
                       || xml.namespaceUri() == compatibilityNamespace) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        }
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
                table->rows.push_back(readRow());
            } else {
                xml.skipCurrentElement();
            }
        }
        return table;
    }

    std::vector<Cell> readRow()
    {
        std::vector<Cell> cells;
        while (xml.readNextStartElement()) {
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
        return cells;
    }

    // Called on the first element after a cell's properties; reads up to the cell's end.
    void readCellContent(Story& story)
    {
        bool pendingMark = false;
        for (;;) {
            if (xml.isStartElement() && isWord(u"p")) {
                if (pendingMark)
                    story.insert(story.size() - 1, QString(paragraphMark));
                story.insert(story.size() - 1, storyText(paragraphText()));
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

    QXmlStreamReader xml;
};

}  // namespace

std::shared_ptr<Document> readDocx(const QString& path)
{
    return DocumentXml(documentPart(path)).read();
}

}  // namespace velunor::word
