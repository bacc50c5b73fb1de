/*
 * Checks which part of a .docx package the reader takes for the document. Each case packs a few
 * small parts into an archive, writes it to a temporary file and gives that file to readDocx().
 * The outcome is the body's text or the error's message, both held in one string, so a single
 * comparison serves the cases that succeed and those that fail.
 */
#include "docx_reader.h"
#include "test_application.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor::word {
namespace {

// The text is put in unescaped, so it must hold no markup characters.
QByteArray documentSaying(const char* text)
{
    return QByteArray(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                      "<w:body><w:p><w:r><w:t>")
           + text + "</w:t></w:r></w:p></w:body></w:document>";
}

// The type is only the last piece of the relationship's address; the default marks the main
// document, and another value gives a package that names none.
QByteArray packageRelationships(const char* target, const char* type = "officeDocument")
{
    return QByteArray(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)")
           + type + R"(" Target=")" + target + R"("/></Relationships>)";
}

// The main document part is the one the package's relationships name, as Word finds it.
TEST(DocxReader, FindsTheMainPartWhereThePackagesRelationshipsPoint)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> parts;
        QString expected;  // the body's text, or the error
    };
    // Where word/document.xml must not be used, it says "старый", so a reader that falls back to
    // it by habit is caught. With no relationships, or none for a document, that part is the right
    // one; with a broken or dangling relationship the file must be refused.
    const Case cases[] = {
        {"no relationships", {{"word/document.xml", documentSaying("основной")}}, "основной"},
        {"a part of another name",
         {{"_rels/.rels", packageRelationships("word/document2.xml")},
          {"word/document.xml", documentSaying("старый")},
          {"word/document2.xml", documentSaying("основной")}},
         "основной"},
        {"a target from the package's root", 
         {{"_rels/.rels", packageRelationships("/word/main.xml")}, {"word/main.xml", documentSaying("основной")}},
         "основной"},
        {"relationships without a document",
         {{"_rels/.rels", packageRelationships("docProps/core.xml", "metadata/core-properties")},
          {"word/document.xml", documentSaying("основной")}},
         "основной"},
        {"a target the archive lacks",
         {{"_rels/.rels", packageRelationships("word/none.xml")}, {"word/document.xml", documentSaying("старый")}},
         "файл повреждён"},
        {"relationships that are no XML",
         {{"_rels/.rels", "<Relationships"}, {"word/document.xml", documentSaying("старый")}},
         "файл повреждён"},
    };
    const QTemporaryDir folder;
    for (const Case& test : cases) {
        // The cases share one path: opening for writing empties the file, so nothing of the
        // previous archive remains.
        const QString path = folder.filePath(QStringLiteral("карта.docx"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testing::zipped(test.parts));
        // Puts the buffered bytes on disk before readDocx() opens the same path.
        file.close();
        QString read;
        try {
            read = readDocx(path)->body->text();
        } catch (const DocxReadError& error) {
            read = QString::fromUtf8(error.what());
        }
        // Only the beginning is compared, since the body's text may go on with its paragraph mark
        // and a message with further details.
        EXPECT_TRUE(read.startsWith(test.expected)) << test.what << ": " << read.toStdString();
    }
}

}  // namespace
}  // namespace velunor::word
