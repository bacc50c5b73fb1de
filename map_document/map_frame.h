#pragma once

#include "automation.h"
#include "lesson_texts.h"

namespace velunor {

// The texts before the date, the class and the lesson number in the heading and the title.
inline constexpr QStringView dateLabel = u"Дата: ";
inline constexpr QStringView classLabel = u"Класс: ";
inline constexpr QStringView titleLabel = u"Технологическая карта урока № ";
inline constexpr QStringView teacherLabel = u"Учитель: ";

struct MapFrame {
    AutomationObject document;
    AutomationObject table;
};

// Makes the application visible and builds a new document's frame: landscape page and
// margins, the heading (the author's lines, the date and the class), the title with the lesson number, and the empty
// 15 × 2 table with its block rows merged and its borders drawn.
MapFrame buildMapFrame(const AutomationObject& word, const LessonTexts& lesson, const MapAuthor& author = {},
                       MapDisplay display = MapDisplay::Shown);

}  // namespace velunor
