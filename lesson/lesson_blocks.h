#pragma once

#include <QStringView>

#include <optional>
#include <span>

namespace velunor {

// The blocks of the map and of the window's form, from the top.
enum class Block { Aims, LearningActions, PlannedResults, Instruments, Tasks, Organisation, Course };

// A block: its group box in the window, the block it stands in, its heading as the map and the
// window write it, and the other headings teachers give it in maps made by hand (parted by "|";
// none where a heading of the block is never read back).
struct LessonBlock {
    Block block;
    QStringView box;
    std::optional<Block> within;
    QStringView heading;
    QStringView wordings;
};

std::span<const LessonBlock> lessonBlocks();
const LessonBlock& lessonBlock(Block block);
// The block whose group box is named so; none for a field directly in the window.
const LessonBlock* blockOfBox(QStringView box);

}  // namespace velunor
