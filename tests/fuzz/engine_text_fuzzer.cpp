// Any text, read as raw UTF-16 (unpaired surrogates included), set into the heading and into a
// table cell: the .docx unzips, every part is well-formed XML, and the text reads back as the
// document rules make it (CR, LF and CR LF end a paragraph; tab, line break and page break stay;
// other control characters, U+FFFE, U+FFFF and unpaired surrogates are dropped).
//
// With VELUNOR_FUZZ_SAMPLE_DIR set, each input's document is also kept there, for the schema
// check of a sample of the corpus (validate_fuzzer_sample.py).
#include "fuzz_check.h"
#include "docx_writer.h"
#include "map_frame.h"
#include "word_application.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using namespace velunor;

using velunor::testing::check;

QString expectedText(const QString& text)
{
    QString expected;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        const char16_t next = index + 1 < text.size() ? text[index + 1].unicode() : 0;
        const bool pairedHigh = QChar::isHighSurrogate(unit) && QChar::isLowSurrogate(next);
        if (unit == u'\r' && next == u'\n')
            continue;  // the LF that follows ends the paragraph
        if (unit == u'\r' || unit == u'\n')
            expected += u'\r';
        else if (pairedHigh) {
            expected += QChar(unit);
            expected += QChar(next);
            ++index;
        } else if (unit == u'\t' || unit == u'\v' || unit == u'\f'
                   || (unit >= 0x20 && !QChar::isSurrogate(unit) && unit != 0xFFFE && unit != 0xFFFF))
            expected += QChar(unit);
    }
    return expected;
}

// The parts of a zipped package by name.
std::vector<std::pair<QString, QByteArray>> unzip(const QByteArray& package)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(package.constData(), package.size(), 0, &error);
    check(source, "no zip source");
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    check(archive, "the package does not unzip");
    std::vector<std::pair<QString, QByteArray>> parts;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t status;
        check(zip_stat_index(archive, index, 0, &status) == 0, "a part cannot be listed");
        QByteArray bytes(qsizetype(status.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        check(file && zip_fread(file, bytes.data(), status.size) == zip_int64_t(status.size), "a part does not read");
        zip_fclose(file);
        parts.emplace_back(QString::fromUtf8(status.name), bytes);
    }
    zip_close(archive);
    return parts;
}

// The text of each paragraph of document.xml, a cell's paragraphs joined by CR into one entry,
// breaks and tabs as the characters they came from.
QStringList paragraphAndCellTexts(const QByteArray& documentXml)
{
    QStringList texts;
    QString paragraph;
    QStringList cell;
    bool inCell = false;
    QXmlStreamReader xml(documentXml);
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"tc") {
                inCell = true;
                cell.clear();
            } else if (name == u"p") {
                paragraph.clear();
            } else if (name == u"t") {
                paragraph += xml.readElementText();
            } else if (name == u"tab") {
                paragraph += u'\t';
            } else if (name == u"br") {
                paragraph += xml.attributes().value(QStringLiteral("w:type")) == u"page" ? u'\f' : u'\v';
            }
        } else if (xml.isEndElement()) {
            if (name == u"p" && inCell)
                cell.append(paragraph);
            else if (name == u"p")
                texts.append(paragraph);
            else if (name == u"tc") {
                texts.append(cell.join(u'\r'));
                inCell = false;
            }
        }
    }
    check(!xml.hasError(), "document.xml is not well-formed");
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);

    const AutomationObject word(createWordApplication({}));
    const MapFrame frame = buildMapFrame(word, {QStringLiteral("1"), QStringLiteral("5А"), QString(), text});
    frame.table.call(u"Cell", {2, 2}).toObject().get(u"Range").toObject().set(u"Text", text);
    const QByteArray package = word::docxPackage(*engineDocument(frame.document), QDateTime(QDate(2026, 12, 15), QTime()));

    static const QString sampleFolder = qEnvironmentVariable("VELUNOR_FUZZ_SAMPLE_DIR");
    if (!sampleFolder.isEmpty()) {
        const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
        QFile kept(QDir(sampleFolder).filePath(
            QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".docx")));
        check(kept.open(QIODevice::WriteOnly) && kept.write(package) == package.size(), "the sample could not be kept");
    }

    QByteArray documentXml;
    for (const auto& [name, bytes] : unzip(package)) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            xml.readNext();
        check(!xml.hasError(), "a part is not well-formed XML");
        if (name == u"word/document.xml")
            documentXml = bytes;
    }

    const QString expected = expectedText(text);
    const QString all = paragraphAndCellTexts(documentXml).join(u'\r');
    check(all.contains(QStringLiteral("Дата: ") + expected + QStringLiteral("\rКласс: 5А")), "the heading's text differs");
    const QStringList texts = paragraphAndCellTexts(documentXml);
    if (!texts.contains(expected))
        std::fprintf(stderr, "expected cell: %s\nread: %s\n", qPrintable(expected.toUtf8().toPercentEncoding()),
                     qPrintable(texts.join(u'|').toUtf8().toPercentEncoding()));
    check(texts.contains(expected), "the cell's text differs");
    return 0;
}
