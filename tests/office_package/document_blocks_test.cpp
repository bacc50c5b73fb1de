/*
 * Builds small WordprocessingML bodies, writes each as a .docx into a temporary folder and reads
 * it back with documentBlocks, to check what the blocks say of list numbers and table cells. The
 * helpers put together the XML of a list paragraph and of a cell, and the fixture's written()
 * turns a body and a numbering part into a file. The tables of cases serve twice where they can:
 * their texts go into the document and then name the case that failed.
 */
#include "docx_of_body.h"
#include "document_blocks.h"
#include "package_archive.h"
#include "test_printing.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A numbered list, a bulleted one, and one whose level shows no number.
const QByteArray numbering = R"(<?xml version="1.0" encoding="UTF-8"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>
<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1.%2."/></w:lvl></w:abstractNum>
<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="•"/></w:lvl></w:abstractNum>
<w:abstractNum w:abstractNumId="2"><w:lvl w:ilvl="0"><w:numFmt w:val="none"/><w:lvlText w:val=""/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>
<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>
<w:num w:numId="3"><w:abstractNumId w:val="2"/></w:num>
</w:numbering>)";

// The text goes into the XML as it is, so it must hold no markup characters. numId names a w:num
// of the numbering part, not the w:abstractNum behind it, and level counts from 0: list 1 at level
// 1 is the one numbered "%1.%2.".
QByteArray listParagraph(const char* text, int numId, int level = 0)
{
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + QByteArray::number(level) + "\"/><w:numId w:val=\"" + QByteArray::number(numId)
           + "\"/></w:numPr></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// The paragraphs may not be left out: a w:tc needs at least one to be a valid cell.
QByteArray cell(const QByteArray& properties, const QByteArray& paragraphs)
{
    return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + paragraphs + "</w:tc>";
}

class Blocks : public ::testing::Test {
protected:
    // Each call writes to the same path, so a second call in a test replaces the first document.
    // The file is closed on return, which puts its last bytes on disk before the caller reads it.
    QString written(const QByteArray& body, const QByteArray& numberingPart = numbering)
    {
        const QString path = folder.filePath(QStringLiteral("документ.docx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(testing::docxOfBody(body, numberingPart)) > 0);
        return path;
    }

    QTemporaryDir folder;
};

struct LabelCase {
    const char* text;
    const char* label;
    bool listItem;
};

// Each paragraph of a numbered list has the number Word shows, counted on through the table's
// cells; a bullet, a level without a number, a list the numbering lacks and list 0 have none.
TEST_F(Blocks, AParagraphOfANumberedListHasTheNumberWordShows)
{
    // List 1 runs through the whole body: "первый" is 1., "вложенный" is 1.1., the cell's
    // paragraph takes 2., and so "после таблицы" is 3. The bulleted paragraph in between does not
    // move the count. List 9 is not in the numbering part.
    const QByteArray body = listParagraph("первый", 1) + listParagraph("пункт", 2) + listParagraph("вложенный", 1, 1)
                            + "<w:tbl><w:tr>" + cell({}, listParagraph("в ячейке", 1)) + "</w:tr></w:tbl>"
                            + listParagraph("после таблицы", 1) + listParagraph("без номера", 3) + listParagraph("нет списка", 9)
                            + listParagraph("список 0", 0) + testing::paragraphXml(QStringLiteral("текст"));
    // The cell's paragraph has no case here, as it belongs to the table's block; that it was
    // counted shows in the 3. after the table.
    const LabelCase cases[] = {{"первый", "1.", true},     {"пункт", "", true},       {"вложенный", "1.1.", true},
                               {"после таблицы", "3.", true}, {"без номера", "", true}, {"нет списка", "", true},
                               {"список 0", "", true},     {"текст", "", false}};
    const std::vector<DocumentBlock> blocks = documentBlocks(written(body), ListNumbers::Counted);
    std::vector<const DocumentBlock*> paragraphs;
    for (const DocumentBlock& block : blocks) {
        if (block.kind == DocumentBlock::Kind::Paragraph)
            paragraphs.push_back(&block);
    }
    // Ends the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(paragraphs.size(), std::size(cases));
    for (std::size_t at = 0; at < paragraphs.size(); ++at) {
        EXPECT_EQ(paragraphs[at]->text, QString::fromUtf8(cases[at].text));
        EXPECT_EQ(paragraphs[at]->listLabel, QString::fromUtf8(cases[at].label)) << cases[at].text;
        EXPECT_EQ(paragraphs[at]->listItem, cases[at].listItem) << cases[at].text;
    }
    // Without the second argument the same document gives the same blocks with empty labels.
    for (const DocumentBlock& block : documentBlocks(written(body)))
        EXPECT_TRUE(block.listLabel.isEmpty()) << "numbers not asked for: " << block.text.toStdString();
}

// A numbering part past its limits refuses the file only where the numbers are asked for.
TEST_F(Blocks, ANumberingPartThatCannotBeReadMattersOnlyWhereNumbersAreAskedFor)
{
    // As many w:num elements as the limit allows tags, and the root element on top, so the part is
    // just past the limit.
    QByteArray tooLarge = "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    for (qint64 tag = 0; tag < smallPartLimits.tags; ++tag)
        tooLarge += "<w:num/>";
    const QString path = written(listParagraph("первый", 1), tooLarge + "</w:numbering>");
    EXPECT_EQ(documentBlocks(path).size(), 1u);
    EXPECT_THROW(documentBlocks(path, ListNumbers::Counted), PartTooLarge);
}

struct PlaceCase {
    const char* what;
    QByteArray properties;
    CellPlace place;
};

// Each cell's place on the grid: the columns it spans, and a cell merged down from the one above.
TEST_F(Blocks, ACellsPlaceSaysTheColumnsItSpansAndWhetherItGoesOnFromTheCellAbove)
{
    // A span of 0 counts as one column. A w:vMerge without a value means the same as "continue",
    // and only "restart" begins a merge. The w:gridSpan inside w:tcPrChange is the cell's earlier
    // state, so its 4 must not be taken for the present span.
    const PlaceCase cases[] = {
        {"a plain cell", {}, {1, false}},
        {"three columns", "<w:gridSpan w:val=\"3\"/>", {3, false}},
        {"a span of none", "<w:gridSpan w:val=\"0\"/>", {1, false}},
        {"a merge's first cell", "<w:vMerge w:val=\"restart\"/>", {1, false}},
        {"merged down", "<w:vMerge/>", {1, true}},
        {"merged down, said so", "<w:vMerge w:val=\"continue\"/>", {1, true}},
        {"both", "<w:gridSpan w:val=\"2\"/><w:vMerge/>", {2, true}},
        {"a tracked change's earlier span", "<w:tcPrChange w:id=\"1\"><w:tcPr><w:gridSpan w:val=\"4\"/></w:tcPr></w:tcPrChange>", {1, false}},
    };
    QByteArray row = "<w:tbl><w:tr>";
    for (const PlaceCase& given : cases)
        row += cell(given.properties, "<w:p><w:r><w:t>" + QByteArray(given.what) + "</w:t></w:r></w:p>");
    const std::vector<DocumentBlock> blocks = documentBlocks(written(row + "</w:tr></w:tbl>"));
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].rows.size(), 1u);
    ASSERT_EQ(blocks[0].places.size(), 1u);
    // One place for each cell written, not for each grid column: these eight cells cover eleven
    // columns. A cell merged down keeps its entry too, so rows and places share an index.
    ASSERT_EQ(blocks[0].places[0].size(), std::size(cases));
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        EXPECT_EQ(blocks[0].rows[0][qsizetype(at)], QString::fromUtf8(cases[at].what));
        EXPECT_EQ(blocks[0].places[0][at].columns, cases[at].place.columns) << cases[at].what;
        EXPECT_EQ(blocks[0].places[0][at].mergedDown, cases[at].place.mergedDown) << cases[at].what;
    }
}

}  // namespace
}  // namespace velunor
