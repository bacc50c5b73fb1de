#pragma once

#include "lesson.h"

#include <QString>
#include <QStringView>

#include <array>
#include <span>

namespace velunor {

enum class FieldKind { Edit, DatePicker, DropDown };

// One lesson field of the main window. The name is the control's name in the code and its
// objectName; the initial text is a real value, handed to the map when left untouched.
struct LessonField {
    QStringView name;
    FieldKind kind;
    QStringView parentBox;   // empty: directly in the window
    Meaning meaning;
    QStringView initialText;
    QStringView phraseFile;  // empty: the field has no phrase list
    // The field's name as the teacher knows it from the window, one of its kind: a caption the
    // window shows twice ("Личностные") names its block too ("УУД личностные"). It is also the
    // field's mark in a school's map form ("{{Тема}}") and the caption a line of the teacher's
    // own wordings names.
    QStringView caption;
    // Where the map writes the field: the title of its row, or the label its line in a row of
    // several starts with ("Регулятивные УУД: "); empty for the heading's fields.
    QStringView mapLabel;
    // The labels teachers give the field in maps made by hand, parted by "|".
    QStringView wordings;
    // The labels that start the field's line inside its block's value in such maps, parted by
    // "|"; empty for a field with a row of its own.
    QStringView lineWordings;
};

// The 27 lesson fields, in the order of the window; the fields with a phrase file are loaded
// in this order too.
std::span<const LessonField> lessonFields();

// The 24 drop-downs that have a phrase file, in load order.
std::span<const LessonField> phraseFields();

// The field that holds the meaning.
const LessonField& fieldOf(Meaning meaning);

// The field's name as the window shows it, where Help names the field's phrase file: the
// drop-down's first text without its colon ("Способствовать развитию"), else its caption.
QStringView shownName(const LessonField& field);

// Whether a field's text says nothing of the lesson: blank, or only the field's first text
// ("Тип урока").
bool isUnfilled(const LessonField& field, const QString& text);

}  // namespace velunor
