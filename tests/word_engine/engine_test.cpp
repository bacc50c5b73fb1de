/*
 * Drives the word engine through its automation objects and checks the document model those calls
 * leave behind. buildMap creates an application, has buildMapFrame and fillMapRows build the
 * lesson map in it, and returns the objects together with the model that engineDocument finds for
 * them. The map tests compare that model with values written out by hand or save it to disk, while
 * two tests call the application's members directly to pin inserted text, ranges and merged cells.
 */
#include "engine_probe.h"
#include "lesson_texts.h"
#include "map_frame.h"
#include "map_rows.h"
#include "test_application.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::paragraphs;
using testing::paragraphTexts;
using word::Alignment;
using word::CharFormat;

// Every field holds "текст " and the field's meaning.
Lesson fieldTexts()
{
    Lesson lesson{QDate(2026, 12, 16), {}, {}};
    // Each text ends in the key of its own meaning, so a value that lands in another row shows in
    // the comparison.
    for (const Meaning meaning : meanings())
        lesson.texts[meaning] = QStringLiteral("текст ") + meaningKey(meaning).toString();
    return lesson;
}

CharFormat times(int points, bool bold, bool italic)
{
    // CharFormat holds the size in half-points, so 14 points is stored as 28.
    return {QStringLiteral("Times New Roman"), points * 2, bold, italic};
}

struct EngineMap {
    // Declared first, so it is destroyed last: the frame and the document go before the
    // application they came from.
    AutomationObject word = AutomationObject(createWordApplication({}));
    MapFrame frame;
    std::shared_ptr<const word::Document> document;
};

EngineMap buildMap(const LessonTexts& lesson)
{
    EngineMap map;
    map.frame = buildMapFrame(map.word, lesson);
    fillMapRows(map.frame.table, fieldTexts());
    map.document = engineDocument(map.frame.document);
    return map;
}

const LessonTexts lesson{QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"),
                         QStringLiteral("16.12.2026")};

TEST(Engine, TheMapsCallsGiveHeadingTitleAndTable)
{
    const EngineMap map = buildMap(lesson);
    const word::Document& document = *map.document;

    // The probe lists a table as one paragraph reading "<table>", which fixes its place among the
    // real ones, with an empty centred paragraph on either side.
    const std::vector<testing::ParagraphProbe> expected = {
        {QStringLiteral("Дата: 16.12.2026"), Alignment::Left, times(14, true, true)},
        {QStringLiteral("Класс: 5А"), Alignment::Left, times(14, true, true)},
        {QStringLiteral("Технологическая карта урока № 12"), Alignment::Center, times(14, true, false)},
        {QString(), Alignment::Center, times(14, true, false)},
        {QStringLiteral("<table>"), Alignment::Left, times(14, true, false)},
        {QString(), Alignment::Center, times(14, true, false)},
    };
    EXPECT_EQ(paragraphs(*document.body), expected);

    EXPECT_EQ(document.pageSetup.orientation, 1);
    EXPECT_EQ(document.pageSetup.width, 16838) << "landscape A4";
    EXPECT_EQ(document.pageSetup.height, 11906);
    // Margins are kept in twentieths of a point: 56 points is 1120 and 28 points is 560.
    EXPECT_EQ(document.pageSetup.topMargin, 56 * 20);
    EXPECT_EQ(document.pageSetup.leftMargin, 28 * 20);
    EXPECT_EQ(document.pageSetup.rightMargin, 28 * 20);
    EXPECT_EQ(document.pageSetup.bottomMargin, 1134) << "2 cm, as a new document has it";

    ASSERT_EQ(document.tables().size(), 1u);
    const word::Table& table = *document.tables().front();
    EXPECT_EQ(table.columnWidths, std::vector<int>({5000, 10800}));
    EXPECT_EQ(table.insideLineStyle, 1);
    EXPECT_EQ(table.outsideLineStyle, 1);
    ASSERT_EQ(table.rows.size(), 15u);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        // Rows 0, 4 and 8 are block titles, one cell spanning both columns; the other twelve have
        // a title and a value. The assertion on the size also guards the index 1 used for the
        // value.
        const bool block = row == 0 || row == 4 || row == 8;
        ASSERT_EQ(table.rows[row].size(), block ? 1u : 2u) << row;
        EXPECT_EQ(table.rows[row][0].gridSpan, block ? 2 : 1) << row;
        const auto title = paragraphs(*table.rows[row][0].story);
        EXPECT_EQ(title.front().text, mapRows()[row].title) << row;
        EXPECT_EQ(title.front().alignment, block ? Alignment::Center : Alignment::Left) << row;
        EXPECT_EQ(title.front().format, times(14, true, false)) << row;
        if (!block) {
            const auto value = paragraphs(*table.rows[row][1].story);
            EXPECT_EQ(value.front().format, times(14, false, false)) << row;
            EXPECT_EQ(value.front().alignment, Alignment::Left) << row;
        }
    }
    // Row 2 gathers several meanings in one cell: the aim, a caption with nothing after it, and
    // four captioned texts, one paragraph each.
    EXPECT_EQ(paragraphTexts(*table.rows[2][1].story),
              QStringList({"текст lesson aim", "Формировать УУД: ", "Личностные: текст personal learning actions to form",
                           "Регулятивные УУД: текст regulative learning actions to form",
                           "Коммуникативные УУД: текст communicative learning actions to form",
                           "Познавательные УУД: текст cognitive learning actions to form"}));
    EXPECT_EQ(paragraphTexts(*table.rows[14][1].story), QStringList({"текст homework"}));
}

TEST(Engine, EmptyLessonTextsLeaveTheirLinesBare)
{
    // Only the date is given. The captions keep their trailing space and no paragraph is dropped:
    // six come back, as for a full lesson.
    const EngineMap map = buildMap({QString(), QString(), QString(), QStringLiteral("16.12.2026")});
    EXPECT_EQ(paragraphTexts(*map.document->body),
              QStringList({"Дата: 16.12.2026", "Класс: ", "Технологическая карта урока № ", "", "<table>", ""}));
}

TEST(Engine, InsertedTextKeepsTabsAndBreaksAndDropsOtherControlCharacters)
{
    const AutomationObject word(createWordApplication({}));
    const AutomationObject document = word.get(u"Documents").toObject().call(u"Add").toObject();
    const AutomationObject range = document.get(u"Content").toObject();
    // The literal is split after \x01 because the e that follows would be read as part of the hex
    // escape. \r\n makes one paragraph break, as do \n and \r alone, so f, g and h each start a
    // paragraph.
    range.call(u"InsertAfter", {QStringLiteral("a\tb\vc\fd\x01" "e\x1b\r\nf\ng\rh")});
    // This goes on after h in the same paragraph, and the no-break space is kept as it is.
    range.call(u"InsertAfter", {QStringLiteral("\u00a0i")});

    const auto body = engineDocument(document)->body;
    EXPECT_EQ(paragraphTexts(*body), QStringList({"a\tb\vc\fde", "f", "g", "h\u00a0i"}));
    EXPECT_EQ(range.get(u"Start").toInt(), 0);
    EXPECT_EQ(range.get(u"End").toInt(), body->size()) << "the range grows over what it inserts";

    // Moving Start to End leaves the range with no characters, so the bold set next has nothing to
    // act on.
    range.set(u"Start", range.get(u"End"));
    range.get(u"Font").toObject().set(u"Bold", true);
    for (int position = 0; position < body->size(); ++position)
        EXPECT_FALSE(body->formatAt(position).bold) << "formatting a collapsed range changes no text";
}

TEST(Engine, MergedCellsKeepBothTextsAsParagraphs)
{
    const AutomationObject word(createWordApplication({}));
    const AutomationObject document = word.get(u"Documents").toObject().call(u"Add").toObject();
    const AutomationObject anchor = document.get(u"Content").toObject();
    const AutomationObject table = document.get(u"Tables").toObject().call(u"Add", {anchor, 2, 3}).toObject();
    // Cell takes row and column counted from 1, while the model's rows and cells count from 0.
    table.call(u"Cell", {1, 1}).toObject().get(u"Range").toObject().set(u"Text", u"левая");
    table.call(u"Cell", {1, 2}).toObject().get(u"Range").toObject().set(u"Text", u"средняя");
    table.call(u"Cell", {1, 1}).toObject().call(u"Merge", {table.call(u"Cell", {1, 2})});

    const word::Table& model = *engineDocument(document)->tables().front();
    ASSERT_EQ(model.rows[0].size(), 2u);
    EXPECT_EQ(model.rows[0][0].gridSpan, 2);
    EXPECT_EQ(paragraphTexts(*model.rows[0][0].story), QStringList({"левая", "средняя"}));
    EXPECT_EQ(model.rows[1].size(), 3u);
    EXPECT_THROW(table.call(u"Cell", {1, 3}), AutomationError) << "row 1 has two cells now";
    EXPECT_THROW(table.call(u"Cell", {3, 1}), AutomationError);
}

TEST(Engine, WritesTheSampleMapForOutsideReaders)
{
    const EngineMap map = buildMap(lesson);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELUNOR_TEST_OUTPUT)));
    const QString base = QStringLiteral(VELUNOR_TEST_OUTPUT "/engine_sample");
    // A file left by an earlier run would make the check below pass without a save.
    QFile::remove(base + QStringLiteral(".docx"));
    map.frame.document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), base}});
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".docx")));
}

}  // namespace
}  // namespace velunor
