/*
 * Describes the blocks in one static table and finds them by number or by group box. Callers get
 * references and pointers into that table, which last as long as the program.
 */
#include "lesson_blocks.h"

#include <algorithm>

namespace velunor {
namespace {

using enum Block;

constexpr LessonBlock blocks[] = {
    {Aims, u"GroupBox1", std::nullopt, u"Целевой блок", u""},
    {LearningActions, u"GroupBox2", std::nullopt, u"Формировать УУД", u"УУД|Формируемые УУД|Универсальные учебные действия"},
    {PlannedResults, u"GroupBox3", std::nullopt, u"Планируемые результаты",
     u"Планируемые результаты|Планируемые образовательные результаты|Предполагаемые результаты|Результаты"},
    {Instruments, u"GroupBox4", std::nullopt, u"Инструментальный блок", u""},
    {Tasks, u"GroupBox5", Instruments, u"Задачи урока", u"Задачи|Задачи урока|Задачи деятельности учителя"},
    {Organisation, u"GroupBox6", std::nullopt, u"Организационно-деятельностный блок", u""},
    {Course, u"GroupBox7", std::nullopt, u"Ход урока", u""},
};

// lessonBlock looks a block up by its number.
static_assert(
    [] {
        // Ties each row's place to its enum value; a row moved elsewhere stops the build instead
        // of giving lessonBlock the wrong block.
        for (std::size_t index = 0; index < std::size(blocks); ++index) {
            if (blocks[index].block != Block(index))
                return false;
        }
        return true;
    }(),
    "the blocks are in the order of their names");

}  // namespace

std::span<const LessonBlock> lessonBlocks()
{
    return blocks;
}

const LessonBlock& lessonBlock(Block block)
{
    return blocks[std::size_t(block)];
}

// The name must match exactly, case included. A null result is an ordinary answer that callers
// have to check, as helpText does before it writes a heading.
const LessonBlock* blockOfBox(QStringView box)
{
    const auto found = std::find_if(std::begin(blocks), std::end(blocks), [box](const LessonBlock& block) { return block.box == box; });
    return found != std::end(blocks) ? &*found : nullptr;
}

}  // namespace velunor
