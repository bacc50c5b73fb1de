#pragma once

#include "automation.h"
#include "lesson_texts.h"

#include <functional>

namespace velunor {

// The texts before the date, the class and the lesson number in the heading and the title.
inline constexpr QStringView dateLabel = u"Дата: ";
inline constexpr QStringView classLabel = u"Класс: ";
inline constexpr QStringView titleLabel = u"Технологическая карта урока № ";
inline constexpr QStringView teacherLabel = u"Учитель: ";

// What follows the label on a line that starts with it, without the spaces an edit left around it.
inline QString valueAfter(QStringView line, QStringView label)
{
    return line.sliced(label.size()).trimmed().toString();
}

// The date line among a map's first lines (line(n) the text of line n, from 0, of count): after
// the teacher's and the organisation's lines when the map has them, and followed by the class
// line; the first line where no such pair stands there.
qsizetype headingDateLine(const std::function<QString(qsizetype)>& line, qsizetype count);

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
