// A school's form filled through the members Word answers: the engine as "Word.Application".
#include "other_programs.h"
#include "print_preview.h"
#include "test_application.h"
#include "word_application.h"
#include "word_members.h"
#include "school_form.h"
#include "file_size_limit.h"
#include "unprivileged.h"
#include "modal_watch.h"
#include "zipped.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

namespace velunor {
namespace {

using testing::formBody;
using testing::formContentTypes;

// Gives each test a temporary folder, a registered engine and its application object. A test
// writes a form with form(), opens it with add(), fills it through automation calls and reads the
// result back from disk with saved() or partOf().
class SchoolForm : public ::testing::Test {
protected:
    // Each call writes to the same path, so a test has one form on disk at a time.
    QString form(const QByteArray& document, std::vector<std::pair<const char*, QByteArray>> more = {},
                 const QByteArray& types = formContentTypes)
    {
        const QString path = folder.filePath(QStringLiteral("форма.docx"));
        EXPECT_TRUE(testing::writeSchoolForm(path, document, std::move(more), types));
        return path;
    }

    // Writes the bytes as they are, without packing them, for files that are no proper form. The
    // file is closed, and so flushed, when the method returns.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    AutomationObject add(const QString& path)
    {
        // The template goes in as a named argument with no positional ones, as a macro would write
        // Template:=path.
        return part(word, u"Documents").call(u"Add", {}, {{QStringLiteral("Template"), path}}).toObject();
    }

    // The document saved, its main part as a tree.
    pugi::xml_document saved(const AutomationObject& document)
    {
        // The name has no extension: the engine adds .docx, which is why the part is read from the
        // longer name.
        const QString name = folder.filePath(QStringLiteral("карта"));
        document.call(u"SaveAs", {name});
        pugi::xml_document tree;
        const QByteArray main = partOf(name + QStringLiteral(".docx"), "word/document.xml");
        // By default pugixml drops text made of spaces alone; these flags keep it, along with
        // comments and the declaration, so the tree holds what the file holds.
        EXPECT_TRUE(tree.load_buffer(main.constData(), std::size_t(main.size()), pugi::parse_full | pugi::parse_ws_pcdata));
        return tree;
    }

    // Gives the unpacked bytes of one part, or none when the archive cannot be opened or lacks the
    // part, so a comparison with the expected bytes fails instead of the test crashing.
    static QByteArray partOf(const QString& docx, const char* name)
    {
        int error = 0;
        zip_t* archive = zip_open(testing::zipFileName(docx).constData(), ZIP_RDONLY, &error);
        if (!archive)
            return {};
        zip_stat_t status;
        QByteArray bytes;
        if (zip_stat(archive, name, 0, &status) == 0) {
            // The size is that of the unpacked part, so a single read fills the buffer.
            bytes.resize(qsizetype(status.size));
            zip_file_t* entry = zip_fopen(archive, name, 0);
            zip_fread(entry, bytes.data(), status.size);
            zip_fclose(entry);
        }
        zip_discard(archive);
        return bytes;
    }

    // Searches the main story only. The value 2 for Replace is Word's own for replacing each
    // match, not just the first.
    static void replaceAll(const AutomationObject& document, const QString& mark, const QString& value)
    {
        part(part(document, u"Content"), u"Find")
            .call(u"Execute", {},
                  {{QStringLiteral("FindText"), mark}, {QStringLiteral("ReplaceWith"), value}, {QStringLiteral("Replace"), 2}});
    }

    // The order of these three matters: members are made from top to bottom, so the server is
    // registered before startServer() asks for it, and destroyed from bottom to top, so the
    // application is let go before its registration ends and the folder goes last.
    QTemporaryDir folder;
    const ScopedServerRegistration registration = registerWordApplication({}, printPreviewOver());
    const AutomationObject word = startServer(u"Word.Application");
};

// Word splits what a methodist typed wherever it likes: a mark is found across the runs of its
// paragraph, the text around it stays where it was, and the value takes the formatting of the
// mark's first character.
TEST_F(SchoolForm, AMarkSplitAcrossRunsIsFoundWholeAndItsValueTakesItsFirstCharactersFormatting)
{
    struct Case {
        const char* what;
        QByteArray paragraph;
    };
    // Each case spells the same sentence, with the mark whole or cut at a different place. The
    // mark's first brace is in an italic run each time, so one set of checks fits them all; the
    // bold letter of the second case must not pass its format on.
    const Case cases[] = {
        {"one run", R"(<w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">до {{Тема}} после</w:t></w:r>)"},
        {"a bold letter in the middle",
         R"(<w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">до {{Те</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>м</w:t></w:r>)"
         R"(<w:r><w:t xml:space="preserve">а}} после</w:t></w:r>)"},
        {"proofing marks, a bookmark and revision ids",
         R"(<w:r w:rsidR="00A1"><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">до {</w:t></w:r><w:proofErr w:type="spellStart"/>)"
         R"(<w:bookmarkStart w:id="0" w:name="_GoBack"/><w:r w:rsidR="00B2"><w:t>{Тем</w:t></w:r><w:bookmarkEnd w:id="0"/>)"
         R"(<w:proofErr w:type="spellEnd"/><w:r w:rsidRPr="00C3"><w:t xml:space="preserve">а}} после</w:t></w:r>)"},
        {"a run inside a hyperlink",
         R"(<w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">до {{</w:t></w:r><w:hyperlink w:anchor="x"><w:r><w:t>Тема}}</w:t></w:r></w:hyperlink>)"
         R"(<w:r><w:t xml:space="preserve"> после</w:t></w:r>)"},
    };
    for (const Case& test : cases) {
        const AutomationObject document = add(form(formBody("<w:p>" + test.paragraph + "</w:p>")));
        replaceAll(document, QStringLiteral("{{Тема}}"), QStringLiteral("Сложение дробей"));
        EXPECT_EQ(textWithoutEndMarks(part(document, u"Content")), u"до Сложение дробей после") << test.what;
        const pugi::xml_document tree = saved(document);
        // The search for the value's first word gives the text element it was put in; its parent
        // is the run whose formatting is checked.
        const pugi::xpath_node value = tree.select_node("//w:t[contains(., 'Сложение')]");
        ASSERT_TRUE(value) << test.what;
        EXPECT_TRUE(value.node().parent().child("w:rPr").child("w:i")) << test.what << ": the mark's first character is italic";
        EXPECT_FALSE(value.node().parent().child("w:rPr").child("w:b")) << test.what;
        // Replacing across runs must not split the paragraph.
        EXPECT_EQ(tree.select_nodes("//w:p").size(), 1u) << test.what;
        document.call(u"Close");
    }
}

TEST_F(SchoolForm, AReplacementTakesWordsSpecialCharactersAndAtMost255Characters)
{
    const AutomationObject document = add(form(formBody(
        R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>{{Цель урока}}</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>{{Тема}} и снова {{Тема}}</w:t></w:r></w:p><w:p><w:r><w:t>{{Домашнее задание}}</w:t></w:r></w:p>)")));
    // Taken before the replacement below, so its end lies past the end of the shortened story; it
    // must then read the same as a range taken afresh.
    const AutomationObject whole = part(document, u"Content");
    replaceAll(document, QStringLiteral("{{Домашнее задание}}"), QString());
    EXPECT_EQ(whole.get(u"Text").toText(), part(document, u"Content").get(u"Text").toText())
        << "a range the story shrank under reads what is left of it";
    // The mark is typed with a small letter here and a capital in the form, so this also checks
    // that the search ignores case. In the value ^p is a paragraph mark, ^l a line break and ^^ a
    // caret, which gives "5^2" at the end.
    replaceAll(document, QStringLiteral("{{цель урока}}"), QStringLiteral("узнать^pприменить^l5^^2"));
    const QString longText(300, u'ж');
    // The refused replacement must leave both marks in place: the loop below still has to find
    // two.
    EXPECT_THROW(replaceAll(document, QStringLiteral("{{Тема}}"), longText), AutomationError) << "Word's limit";

    // A longer value goes in through the range each search finds, as it has to with Word.
    AutomationObject range = part(document, u"Content");
    int found = 0;
    // A successful search moves the range onto the match, so setting its text replaces the mark
    // and nothing around it.
    while (part(range, u"Find").call(u"Execute", {QStringLiteral("{{Тема}}")}).toBool()) {
        range.set(u"Text", longText);
        // Read after the text is set, so it is the end of the 300 characters put in, not of the 8
        // the mark had. The next search starts there and cannot go back into the value just
        // written.
        const Variant next = range.get(u"End");
        range = part(document, u"Content");
        range.set(u"Start", next);
        ++found;
    }
    EXPECT_EQ(found, 2);
    // The literal is broken after \x0B because the 5 is a hexadecimal digit too and would be read
    // as part of the escape. The third paragraph, emptied above, adds only marks at the end, which
    // are taken off before comparing.
    EXPECT_EQ(textWithoutEndMarks(part(document, u"Content")),
              QStringLiteral("узнать\rприменить\x0B" "5^2\r") + longText + QStringLiteral(" и снова ") + longText);
    const pugi::xml_document tree = saved(document);
    // The one centred paragraph was split by ^p, and both halves have to be centred.
    EXPECT_EQ(tree.select_nodes("//w:p[w:pPr/w:jc[@w:val='center']]").size(), 2u)
        << "a paragraph mark makes a paragraph like the one it stood in";
    EXPECT_EQ(tree.select_nodes("//w:br").size(), 1u);
}

// The stage row: a row added before it is formatted as it is (cell properties, paragraph and
// run formatting) and empty; a cell's text replaced keeps the cell's first character's format.
TEST_F(SchoolForm, RowsAddedToATableAreFormattedAsTheirRowAndCellsTakeText)
{
    // The second row carries what a copy has to keep or drop: a shaded cell, a right-aligned
    // paragraph with bold text, a second plain paragraph in the same cell, and Word's paraId on
    // both the row and a paragraph.
    const AutomationObject document = add(form(formBody(
        R"(<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)"
        R"(<w:tr><w:tc><w:p><w:r><w:t>Этап</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Мин</w:t></w:r></w:p></w:tc></w:tr>)"
        R"(<w:tr w14:paraId="1A2B3C4D"><w:tc><w:tcPr><w:shd w:val="clear" w:fill="FFFF00"/></w:tcPr>)"
        R"(<w:p w14:paraId="11111111"><w:pPr><w:jc w:val="right"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>{{Этап}}</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>второй абзац</w:t></w:r></w:p></w:tc>)"
        R"(<w:tc><w:p><w:r><w:t>{{Минуты}}</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>)")));
    const AutomationObject table = part(document, u"Tables").call(u"Item", {1}).toObject();
    const AutomationObject rows = part(table, u"Rows");
    ASSERT_EQ(rows.get(u"Count").toInt(), 2);
    EXPECT_EQ(part(rows.call(u"Item", {2}).toObject(), u"Cells").get(u"Count").toInt(), 2);
    EXPECT_EQ(textWithoutEndMarks(cellRange(table, 2, 1)), u"{{Этап}}\rвторой абзац");
    // With a row as argument the new one goes before it: it becomes row 2 and the form's stage row
    // moves to 3. Without an argument, as in the next call, the row goes to the end as row 4.
    rows.call(u"Add", {rows.call(u"Item", {2}).toObject()});
    rows.call(u"Add");
    ASSERT_EQ(rows.get(u"Count").toInt(), 4);
    EXPECT_EQ(textWithoutEndMarks(cellRange(table, 2, 1)), u"") << "an added row is empty";
    // A line feed in the text starts a new paragraph in the cell, which reads back as a carriage
    // return.
    cellRange(table, 2, 1).set(u"Text", QStringLiteral("Организационный этап\nЦель: настрой"));
    cellRange(table, 3, 1).set(u"Text", QStringLiteral("Рефлексия"));
    EXPECT_EQ(textWithoutEndMarks(cellRange(table, 2, 1)), u"Организационный этап\rЦель: настрой");
    EXPECT_EQ(textWithoutEndMarks(cellRange(table, 3, 1)), u"Рефлексия");
    // The text after the cells written moved with them: a search there finds its place.
    replaceAll(document, QStringLiteral("{{Минуты}}"), QStringLiteral("5"));
    EXPECT_EQ(textWithoutEndMarks(cellRange(table, 3, 2)), u"5");
    // Two carriage returns in a row stand for the empty second cell of row 2. Row 4 is empty as
    // well, and its marks are at the end, where they are taken off.
    EXPECT_EQ(textWithoutEndMarks(part(document, u"Content")),
              u"Этап\rМин\rОрганизационный этап\rЦель: настрой\r\rРефлексия\r5");
    // The table has four rows by now, so asking for a fifth is an error.
    EXPECT_THROW(table.call(u"Cell", {5, 1}), AutomationError);

    const pugi::xml_document tree = saved(document);
    // The three are the form's stage row and the two made from it.
    EXPECT_EQ(tree.select_nodes("//w:tr[w:tc/w:tcPr/w:shd[@w:fill='FFFF00']]").size(), 3u) << "all but the header";
    // The cell held two paragraphs; its new text takes the alignment and bold of the first, where
    // the replaced text began.
    EXPECT_EQ(tree.select_nodes("//w:tc[w:p/w:pPr/w:jc[@w:val='right']]/w:p/w:r[w:rPr/w:b]/w:t[.='Рефлексия']").size(), 1u);
    EXPECT_EQ(tree.select_nodes("//w:p[w:pPr/w:jc[@w:val='right']]/w:r[w:rPr/w:b]/w:t[.='Цель: настрой']").size(), 1u)
        << "a paragraph of the text is formatted as the cell's first";
    // Two rows were made from the one with these ids, so finding each id once shows that the
    // copies do not carry them.
    EXPECT_EQ(tree.select_nodes("//*[@w14:paraId='1A2B3C4D']").size(), 1u) << "Word's identities stay unique";
    EXPECT_EQ(tree.select_nodes("//*[@w14:paraId='11111111']").size(), 1u);
}

// What the engine does not fill goes through untouched: other parts byte for byte, and in the
// main part every element it does not model. A template's document is a document.
TEST_F(SchoolForm, WhatTheEngineDoesNotFillIsSavedAsTheFormHeldIt)
{
    QByteArray logo(200'000, Qt::Uninitialized);
    // The pattern repeats after 251 bytes, which does not divide the usual block sizes. A block of
    // 4096 bytes lost or written twice would shift the pattern and show in the comparison.
    for (qsizetype index = 0; index < logo.size(); ++index)
        logo[index] = char((index * 7919) % 251);
    // Holds the same mark as the main part, to show that a replacement in Content does not reach
    // the header.
    const QByteArray header = R"(<w:hdr xmlns:w=")" + testing::wordprocessingNamespace + R"("><w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p></w:hdr>)";
    // Puts a custom XML wrapper and a page number field in the paragraph of the mark, so the
    // replacement has to work right beside markup it must leave alone.
    const QByteArray unknown = R"(<w:p><w:customXml w:element="школа"><w:r><w:t>МБОУ</w:t></w:r></w:customXml>)"
                               R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
                               R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve">  {{Тема}}</w:t></w:r></w:p>)";
    QByteArray types = formContentTypes;
    // Makes the form a template by its content type alone, although the file is named .docx; the
    // map saved from it must be declared a document again.
    types.replace("document.main+xml", "template.main+xml");
    const QString path = form(formBody(unknown), {{"word/header1.xml", header}, {"word/media/image1.png", logo}}, types);
    const AutomationObject document = add(path);
    replaceAll(document, QStringLiteral("{{Тема}}"), QStringLiteral("Дроби"));
    const QString name = folder.filePath(QStringLiteral("карта"));
    document.call(u"SaveAs", {name});
    const QString map = name + QStringLiteral(".docx");
    EXPECT_EQ(partOf(map, "word/media/image1.png"), logo);
    EXPECT_EQ(partOf(map, "word/header1.xml"), header) << "Content is the main story, as in Word";
    EXPECT_TRUE(partOf(map, "[Content_Types].xml").contains("document.main+xml"));
    EXPECT_FALSE(partOf(map, "[Content_Types].xml").contains("template.main+xml"));
    // The expected bytes are the form's own with just the mark exchanged, so a reordered attribute
    // or a lost space would fail here. They are compared as text to make a failure readable.
    QByteArray expected = formBody(unknown);
    expected.replace("  {{Тема}}", "  Дроби");
    EXPECT_EQ(QString::fromUtf8(partOf(map, "word/document.xml")), QString::fromUtf8(expected))
        << "the rest of the main part as it was, to the byte";
}

// A map made from a form is the teacher's, as in Word: its properties name the application's
// user and the times it was made and saved, whoever made the form and when; the rest stays.
TEST_F(SchoolForm, TheMapsPropertiesNameTheTeacherNotTheFormsAuthor)
{
    // The second relationship is what leads to the properties; without it the part would be in the
    // package but not be taken for them.
    const QByteArray relationships =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="/docProps/core.xml"/>)"
        "</Relationships>";
    const QByteArray properties =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\r\n"
        R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
        R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>Форма школы № 1</dc:title>)"
        R"(<dc:creator>Методист Петрова</dc:creator><cp:lastModifiedBy>Методист Петрова</cp:lastModifiedBy><cp:revision>7</cp:revision>)"
        R"(<dcterms:created xsi:type="dcterms:W3CDTF">2019-08-30T10:00:00Z</dcterms:created></cp:coreProperties>)";
    const QString path = form(formBody("<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p>"),
                              {{"_rels/.rels", relationships}, {"docProps/core.xml", properties}});
    // The user's name is set on the application, not on the document, and has to reach both the
    // creator and the last editor.
    word.set(u"UserName", QStringLiteral("Иванова М. П."));
    // The times are written in whole seconds: a map made at 08:30:00.7 says 08:30:00, which is
    // earlier than the moment the test began. Going back one second allows for that.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QString name = folder.filePath(QStringLiteral("карта"));
    add(path).call(u"SaveAs", {name});

    pugi::xml_document saved;
    const QByteArray core = partOf(name + QStringLiteral(".docx"), "docProps/core.xml");
    ASSERT_TRUE(saved.load_buffer(core.constData(), std::size_t(core.size())));
    const pugi::xml_node root = saved.document_element();
    EXPECT_STREQ(root.child_value("dc:creator"), "Иванова М. П.");
    EXPECT_STREQ(root.child_value("cp:lastModifiedBy"), "Иванова М. П.");
    EXPECT_STREQ(root.child_value("dc:title"), "Форма школы № 1");
    EXPECT_STREQ(root.child_value("cp:revision"), "1");
    for (const char* time : {"dcterms:created", "dcterms:modified"}) {
        // The form's created time is from 2019, so one kept from the form would fail this just as
        // a missing update would.
        EXPECT_GE(QDateTime::fromString(QString::fromUtf8(root.child_value(time)), Qt::ISODate), before) << time;
        EXPECT_STREQ(root.child(time).attribute("xsi:type").value(), "dcterms:W3CDTF") << time;
    }
    // Checked on the bytes because the tree above, parsed with the default flags, has no node for
    // the declaration.
    EXPECT_TRUE(core.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\r\n"));
}

// The map is written piece by piece as it is packed: a write that fails part way, as on a full
// disk, names the map and leaves the earlier one whole.
TEST_F(SchoolForm, AMapThatCannotBeWrittenWholeLeavesTheEarlierOne)
{
    // A photograph's bytes, which do not compress.
    QByteArray logo(300'000, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run.
    QRandomGenerator noise(43);
    for (char& byte : logo)
        byte = char(noise.bounded(256));
    const QString path = form(formBody("<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p>"), {{"word/media/image1.png", logo}});
    const QString name = folder.filePath(QStringLiteral("карта"));
    const QString map = name + QStringLiteral(".docx");
    // Saved without any limit: this is the earlier map that the failing save has to leave whole.
    add(path).call(u"SaveAs", {name});
    const QByteArray earlier = partOf(map, "word/document.xml");

    // A second document from the same form, filled this time, so that the new main part would
    // differ from the earlier one if it got through.
    const AutomationObject document = add(path);
    replaceAll(document, QStringLiteral("{{Тема}}"), QStringLiteral("Дроби"));
    QString error;
    {
#ifdef _WIN32
        // Windows limits no file's size: the earlier map held open by another program fails the save instead.
        const testing::FileHeldOpen heldByAnotherProgram(map);
#else
        // The picture alone takes about 300,000 bytes even when packed, so writing starts and then
        // fails part way at 100,000. The limit ends with this block, before the checks below read
        // files again.
        const testing::ScopedFileSizeLimit fullDisk(100'000);
#endif
        try {
            // If this save went through, error would stay empty and the checks on its text would
            // fail.
            document.call(u"SaveAs", {name});
        } catch (const AutomationError& failed) {
            error = QString::fromUtf8(failed.what());
        }
    }
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(map))) << error.toStdString();
#ifdef _WIN32
    EXPECT_TRUE(error.contains(u"нет прав на запись")) << "the system's cause: " << error.toStdString();
#else
    EXPECT_TRUE(error.contains(u"файл превысил допустимый размер")) << "the system's cause: " << error.toStdString();
#endif
    // The earlier main part still has the mark, the new one has the value, so equal bytes mean
    // that the old map was not replaced.
    EXPECT_EQ(partOf(map, "word/document.xml"), earlier);
    // The pattern matches the map's name with whatever follows it, so a half-written file left
    // beside the map under such a name would be listed too.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("карта*")}, QDir::Files), QStringList({"карта.docx"}))
        << "no temporary file left";
}

// The preview draws the pages of the PDF copy, as LibreOffice lays them out with the school's
// picture; without LibreOffice, the engine's own pages, which have no pictures.
TEST_F(SchoolForm, ThePreviewShowsWhatThePdfCopyShows)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice and Poppler");
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    red.save(&png, "PNG");
    // A picture of 1,800,000 by 1,800,000 EMU, which is 5 by 5 cm at 360,000 to the centimetre.
    // Its rIdLogo is resolved by the relationships below to the file in word/media.
    const QByteArray picture =
        R"(<w:p><w:r><w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)"
        R"(<wp:extent cx="1800000" cy="1800000"/><wp:docPr id="1" name="Логотип"/>)"
        R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
        R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:nvPicPr><pic:cNvPr id="0" name="logo.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
        R"(<pic:blipFill><a:blip xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:embed="rIdLogo"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
        R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1800000" cy="1800000"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
        R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)"
        R"(<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p>)";
    const QByteArray relationships = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                                     R"(<Relationship Id="rIdLogo" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/logo.png"/>)"
                                     "</Relationships>";
    QByteArray landscape = formBody(picture);
    // Swaps the sides of an A4 page. The replacement works only while formBody() writes its page
    // size in exactly these bytes; otherwise the page stays upright and the check of its width
    // fails.
    landscape.replace(R"(<w:pgSz w:w="11906" w:h="16838"/>)", R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)");
    const QString path = form(landscape, {{"_rels/.rels", testing::formPackageRelationships},
                                                  {"word/_rels/document.xml.rels", relationships},
                                                  {"word/media/logo.png", png.data()}});
    // How much of the first page the preview shows is the picture's red, and how the page lies.
    QSizeF page;
    // Opens the form anew, fills it, shows the preview and measures what is on screen. The page
    // size is left in page, which the next call overwrites.
    const auto redShare = [&] {
        const AutomationObject document = add(path);
        replaceAll(document, QStringLiteral("{{Тема}}"), QStringLiteral("Дроби"));
        // Stays at -1 if the preview never appears or has no page widget. Both comparisons below
        // then fail, including the one that expects exactly zero.
        double share = -1;
        // Set up before PrintPreview is turned on, because the dialog is shown during that call
        // and has to be looked at while it is open.
        const testing::ModalWatch watch([&](QWidget* shown) {
            auto* pages = shown->findChild<QPrintPreviewWidget*>();
            // Inside the lambda this leaves only the callback, not the test, so share keeps its
            // -1.
            ASSERT_NE(pages, nullptr);
            pages->setCurrentPage(1);
            // Scales the first page to fit the widget, so that the picture is in the grabbed image
            // whatever the window's size.
            pages->fitInView();
            page = qobject_cast<QPrintPreviewDialog*>(shown)->printer()->pageLayout().fullRect(QPageLayout::Point).size();
            const QImage seen = pages->grab().toImage();
            int redPixels = 0;
            for (int y = 0; y < seen.height(); ++y) {
                for (int x = 0; x < seen.width(); ++x) {
                    const QColor colour = seen.pixelColor(x, y);
                    // The limits leave room for colours shifted by drawing and scaling, while
                    // white fails on green and blue and black fails on red.
                    redPixels += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60 ? 1 : 0;
                }
            }
            // The share is of the whole widget, including the space around the page. The picture
            // covers 25 of the 624 square centimetres of an A4 page, about 4 percent, so the limit
            // of 0.001 used below leaves ample room.
            share = double(redPixels) / (seen.width() * seen.height());
        });
        document.set(u"PrintPreview", true);
        EXPECT_EQ(watch.count(), 1);
        document.call(u"Close");
        return share;
    };
    EXPECT_GT(redShare(), 0.001) << "LibreOffice's pages, with the picture";
    // Has to come before the second call of redShare(), which writes its own page size here.
    EXPECT_GT(page.width(), page.height()) << "landscape, as the form's page";
    const QTemporaryDir noPrograms;
    const QByteArray searchPath = qgetenv("PATH");
    // An empty folder as the search path hides LibreOffice from the engine. The path belongs to
    // the whole process, so it is put back before the result is checked and before other tests
    // run.
    qputenv("PATH", QFile::encodeName(noPrograms.path()));
    const double withoutLibreOffice = redShare();
    qputenv("PATH", searchPath);
    // Exactly zero says two things: the preview was shown, or the share would be -1, and not one
    // pixel of the picture was drawn.
    EXPECT_EQ(withoutLibreOffice, 0.0) << "the engine's pages, shown";
}

// A form is read whole before anything is made from it; what cannot be used is refused with its
// reason, in bounded time and memory.
TEST_F(SchoolForm, AFormThatCannotBeUsedIsRefusedWithItsReason)
{
    // 70 MiB, just over the 64 allowed, yet zeros pack into a tiny file: the size has to be judged
    // by what comes out of the archive, not by the file on disk.
    const QByteArray zeros(70 << 20, '\0');
    // 2000 levels, twice the depth allowed.
    const QByteArray nested = QByteArray("<w:sdt>").repeated(2000) + QByteArray("</w:sdt>").repeated(2000);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString reason;
    };
    // The reasons tell apart files that are no package, packages that are not Word's and Word
    // packages that cannot be read. The damaged archive is a good one cut to 60 bytes: it begins
    // as a zip does but has lost the directory at its end. The strict document differs from a
    // usable one in its namespace.
    const Case cases[] = {
        {"text, no document", "{{Тема}}", QStringLiteral("файл не является документом Word")},
        {"a damaged archive", testing::zipped({{"word/document.xml", formBody("<w:p/>")}}).first(60), QStringLiteral("файл повреждён")},
        {"a package of another program", testing::zipped({{"content.xml", "<office:document/>"}}),
         QStringLiteral("файл не является документом Word (.docx, .dotx)")},
        {"markup that is no XML", testing::zipped({{"word/document.xml", "<w:document><w:body>"}}), QStringLiteral("файл повреждён")},
        {"a strict document",
         testing::zipped({{"word/document.xml", R"(<w:document xmlns:w="http://purl.oclc.org/ooxml/wordprocessingml/main"><w:body/></w:document>)"}}),
         QStringLiteral("документ записан не в том виде Office Open XML")},
        {"markup nested beyond any document", testing::zipped({{"word/document.xml", formBody(nested)}}),
         QStringLiteral("разметка документа вложена глубже 1000 уровней")},
        {"a part that inflates far beyond a picture",
         testing::zipped({{"word/document.xml", formBody("<w:p/>")}, {"word/media/image1.png", zeros}}),
         QStringLiteral("файл слишком велик (больше 64 МБ после распаковки)")},
    };
    for (const Case& test : cases) {
        const QString path = file(QStringLiteral("форма.docx"), test.bytes);
        try {
            add(path);
            // Reached only when the form was accepted.
            ADD_FAILURE() << test.what << ": taken";
        } catch (const AutomationError& error) {
            const QString message = QString::fromUtf8(error.what());
            // The message has to open with the file's path in the system's own notation, and the
            // reason follows; checking both shows that the user learns which file was refused as
            // well as why.
            EXPECT_TRUE(message.startsWith(QStringLiteral("Форму карты «%1» нельзя взять: ").arg(QDir::toNativeSeparators(path)))) << message.toStdString();
            EXPECT_TRUE(message.contains(test.reason)) << test.what << ": " << message.toStdString();
        }
    }
}

}  // namespace
}  // namespace velunor
