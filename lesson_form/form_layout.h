#pragma once

#include "lesson_fields.h"

#include <QRect>
#include <QSize>
#include <QStringView>

class QFont;
class QPushButton;
class QWidget;

namespace velunor {

// The main window's pixel layout as the design gives it: the header row, the coloured blocks
// and the drop-downs in them, the Save button.

// The object, given its name in the code as its objectName, which tests and drafts find it by.
template <class Object>
Object* named(Object* object, QStringView name)
{
    object->setObjectName(name.toString());
    return object;
}

// The font of the window's own controls.
QFont timesNewRoman();

// The labels, the blocks and the lesson fields, each named as its control, in content.
void createFormControls(QWidget* content);

// A field's control, or a block, by its name.
QWidget* formControl(const QWidget* content, QStringView name);
QWidget* fieldControl(const QWidget* content, const LessonField& field);

// The block the lesson's course stands in.
QWidget* courseBlock(const QWidget* content);

// The Save button, in its place in the window's tab order after saveButtonFollows.
QPushButton* createSaveButton(QWidget* content);
inline constexpr QStringView saveButtonFollows = u"ComboBox7";

// The window's size and place on a screen of that size, kept within the area free of panels.
void placeWindow(QWidget* window, QSize screen, QRect availableArea);

// The form laid out for the width the window gives it, as the design lays it out for the
// window's width; where the header row does not fit, the class and the subject start a second
// line and everything below moves down by it, and the Save button stays inside the width.
void layOutForm(QWidget* content, QPushButton* saveButton, int width);

}  // namespace velunor
