/*
 * Runs labelPlaces over small documents built in memory from paragraph and table blocks, and
 * compares the places it returns, in order, with the expected ones. The first test walks a table
 * of layouts, each pairing its blocks with the places to be found; an empty list means that no
 * label may be found there. The second looks at what the table leaves out: the target's kind, and
 * whether a place is part of a block label above it. Both use MapWordings as constructed by
 * default, so the cases depend on those wordings.
 */
#include "built_blocks.h"
#include "label_places.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::paragraphBlock;
using testing::tableBlock;
using ValueAt = LabelPlace::ValueAt;

// A place as a case expects it: the field, where its value goes, the block, the line or the cell.
struct Expected {
    Meaning meaning;
    ValueAt valueAt;
    // Index of the block that holds the label, not the value: the homework heading in block 2 is
    // expected as 2, although its text is in block 3.
    std::size_t block;
    std::optional<int> line;
    // Row and column of the label's own cell, both 0 for a paragraph. «Планируемые результаты»
    // heading the second column is at row 0, column 1, while its value comes from rows 1 and 2.
    int row;
    int column;
    // Empty for ParagraphsAfter, where the place only says that the value follows, and for a label
    // cell with nothing beside or below it. Values from several cells are joined by line breaks,
    // with empty cells passed over.
    const char* value;
};

// Each layout a label stands in, and the place its value takes.
TEST(LabelPlaces, EachLayoutOfALabel)
{
    struct Case {
        const char* layout;
        std::vector<DocumentBlock> blocks;
        std::vector<Expected> places;
    };
    // Some cases differ in one detail that turns the result. «Домашнее задание.» as a list item
    // followed by a plain paragraph is a label, but the same words followed by another list item
    // are a plan's entry and give nothing. «Урок» beside «Тип урока» is a value, not a label, and
    // «Тема: Дроби» inside a stage table is left alone.
    const Case cases[] = {
        {"a paragraph with its value after the colon", {paragraphBlock("Тема урока: Дроби")},
         {{Meaning::Topic, ValueAt::RestOfLine, 0, std::nullopt, 0, 0, "Дроби"}}},
        {"a label paragraph alone, its value under it", {paragraphBlock("Цель урока: "), paragraphBlock("Научить складывать")},
         {{Meaning::Aim, ValueAt::ParagraphsAfter, 0, std::nullopt, 0, 0, ""}}},
        {"a label longer than its wording by words of its field", {paragraphBlock("Основные понятия и термины:"), paragraphBlock("Дробь")},
         {{Meaning::BasicConcepts, ValueAt::ParagraphsAfter, 0, std::nullopt, 0, 0, ""}}},
        {"a label cell with words of its field after the wording",
         {tableBlock({{"Основные понятия и термины", "Дробь"}, {"Цель урока (для учителя)", "Научить"}})},
         {{Meaning::BasicConcepts, ValueAt::CellRight, 0, std::nullopt, 0, 0, "Дробь"},
          {Meaning::Aim, ValueAt::CellRight, 0, std::nullopt, 1, 0, "Научить"}}},
        {"header fields as lines of one paragraph",
         {paragraphBlock("Предмет: математика\nКласс: 2\nПрограмма: «Школа»\nТема: Длина ломаной\nи её звенья")},
         {{Meaning::Subject, ValueAt::RestOfLine, 0, 0, 0, 0, "математика"},
          {Meaning::Class, ValueAt::RestOfLine, 0, 1, 0, 0, "2"},
          {Meaning::Topic, ValueAt::RestOfLine, 0, 3, 0, 0, "Длина ломаной\nи её звенья"}}},
        {"labelled lines of a cell alone in its row", {tableBlock({{"Тип урока: комбинированный\nЦель: научить"}})},
         {{Meaning::LessonType, ValueAt::RestOfLine, 0, 0, 0, 0, "комбинированный"},
          {Meaning::Aim, ValueAt::RestOfLine, 0, 1, 0, 0, "научить"}}},
        {"the last labelled line alone, its value under the paragraph",
         {paragraphBlock("Класс: 5\nОборудование:"), paragraphBlock("Линейка")},
         {{Meaning::Class, ValueAt::RestOfLine, 0, 0, 0, 0, "5"},
          {Meaning::MaterialsSet, ValueAt::ParagraphsAfter, 0, 1, 0, 0, ""}}},
        {"labels heading a row, their values in the cells under them",
         {tableBlock({{"Задачи урока", "Планируемые результаты"}, {"Развивающие: думать", "Предметные: решают"}, {"", "Личностные: хотят"},
                 {"Оборудование", "Доска"}})},
         {{Meaning::EducationalTask, ValueAt::CellBelow, 0, std::nullopt, 0, 0, "Развивающие: думать"},
          {Meaning::PlannedSubjectResults, ValueAt::CellBelow, 0, std::nullopt, 0, 1, "Предметные: решают\nЛичностные: хотят"},
          {Meaning::MaterialsSet, ValueAt::CellRight, 0, std::nullopt, 3, 0, "Доска"}}},
        {"labels alone in their rows, their values in the rows under them",
         {tableBlock({{"Цель урока"}, {"Научить"}, {"складывать"}, {"Планируемые результаты"}, {"Предметные: решают", "Личностные: хотят"},
                 {"Оборудование"}})},
         {{Meaning::Aim, ValueAt::CellBelow, 0, std::nullopt, 0, 0, "Научить\nскладывать"},
          {Meaning::PlannedSubjectResults, ValueAt::CellBelow, 0, std::nullopt, 3, 0, "Предметные: решают\nЛичностные: хотят"},
          {Meaning::MaterialsSet, ValueAt::CellRight, 0, std::nullopt, 5, 0, ""}}},
        {"a label's value that reads like a label, in a table of labels",
         {tableBlock({{"Тип урока", "Урок"}, {"Цель", "Научить"}})},
         {{Meaning::LessonType, ValueAt::CellRight, 0, std::nullopt, 0, 0, "Урок"},
          {Meaning::Aim, ValueAt::CellRight, 0, std::nullopt, 1, 0, "Научить"}}},
        {"a lesson part's heading in a list, its text under it",
         {paragraphBlock("Закрепление.", true), paragraphBlock("Вопросы"), paragraphBlock("Домашнее задание.", true), paragraphBlock("Параграф 15")},
         {{Meaning::Homework, ValueAt::ParagraphsAfter, 2, std::nullopt, 0, 0, ""}}},
        {"a plan's item that reads like a label", {paragraphBlock("Домашнее задание", true), paragraphBlock("Подведение итогов", true)}, {}},
        {"a block's line labels under its label",
         {paragraphBlock("Задачи:"), paragraphBlock("Развивающие: думать"), paragraphBlock(""), paragraphBlock("Развивающие: думать")},
         {{Meaning::EducationalTask, ValueAt::ParagraphsAfter, 0, std::nullopt, 0, 0, ""},
          {Meaning::DevelopmentTask, ValueAt::RestOfLine, 1, std::nullopt, 0, 0, "думать"}}},
        {"a wording followed by other words", {paragraphBlock("Цель урока научить складывать"), paragraphBlock("Класс 5 А")}, {}},
        {"a stage table", {tableBlock({{"Этап урока", "Деятельность учителя"}, {"Тема: Дроби", "Цель: ставит"}})}, {}},
    };
    const MapWordings wordings;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.layout);
        const std::vector<LabelPlace> places = labelPlaces(test.blocks, wordings);
        // Stops the test before the loop below can index past the end of the shorter list. Being
        // fatal, it also leaves the remaining layouts unrun.
        ASSERT_EQ(places.size(), test.places.size());
        for (std::size_t index = 0; index < places.size(); ++index) {
            const LabelPlace& place = places[index];
            const Expected& expected = test.places[index];
            SCOPED_TRACE(index);
            EXPECT_EQ(place.target.meaning, expected.meaning);
            EXPECT_EQ(place.valueAt, expected.valueAt);
            EXPECT_EQ(place.block, expected.block);
            EXPECT_EQ(place.line, expected.line);
            EXPECT_EQ(place.row, expected.row);
            EXPECT_EQ(place.column, expected.column);
            EXPECT_EQ(place.value, QString::fromUtf8(expected.value));
        }
    }
}

// The part of a block found under its label is marked as such, so its paragraph joins the block's value.
TEST(LabelPlaces, ABlocksPartsAreMarked)
{
    const std::vector<LabelPlace> places =
        labelPlaces({paragraphBlock("Планируемые результаты:"), paragraphBlock("Метапредметные: планируют"), paragraphBlock("Тема: Дроби")}, MapWordings());
    ASSERT_EQ(places.size(), 3U);
    EXPECT_EQ(places[0].target.kind, LabelTarget::Kind::Block);
    EXPECT_FALSE(places[0].partOfBlock);
    EXPECT_EQ(places[1].target.meaning, Meaning::PlannedMetaSubjectResults);
    // «Метапредметные» stands directly under the block's label and counts as its part, while the
    // topic after it belongs to no block, although nothing separates the paragraphs.
    EXPECT_TRUE(places[1].partOfBlock);
    EXPECT_FALSE(places[2].partOfBlock);
}

}  // namespace
}  // namespace velunor
