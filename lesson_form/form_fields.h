#pragma once

#include "lesson.h"
#include "lesson_fields.h"

#include <functional>
#include <map>

class QLineEdit;
class QWidget;

namespace velunor {

class FieldSpelling;
class LessonCourse;
class PhraseComboBox;

// The lesson as the window's fields and its course hold it: read from them, shown in them,
// and every change to them told.

class FormFields {
public:
    FormFields() = default;
    FormFields(QWidget* content, LessonCourse* course) : content(content), course(course) {}

    QWidget* control(const LessonField& field) const;
    PhraseComboBox* dropDown(const LessonField& field) const;
    // Where the field's text is typed: its own line edit or its drop-down's; nothing for the date.
    QLineEdit* textEdit(const LessonField& field) const;
    QWidget* firstField() const;

    // Every command reads the lesson here, with a stage cell still being edited as it is typed.
    Lesson lesson() const;
    // Puts the lesson's texts into their fields, and its date where it has one; fields the
    // lesson does not hold keep theirs.
    void showLesson(const Lesson& lesson) const;
    // Each field's tooltip names where its text came from (the plan, the work programme), and its
    // drop-down offers the programme's items for the lesson first; a field not among them has
    // neither.
    void showSources(const std::map<Meaning, QString>& sources, const std::map<Meaning, QStringList>& items = {}) const;
    // changed is called on every change of a field or of the course.
    void onChange(const std::function<void()>& changed) const;
    // Every text field but the lesson number is checked: the class and the drop-downs' texts
    // here, the stage table's cells through the table.
    void attachSpelling(FieldSpelling& spelling) const;
    // The control of the field that is the teacher's to decide next (nextToDecide); nothing when
    // every field is filled.
    QWidget* nextToDecide(const Lesson& lesson) const;
    // decided is called on Enter in the class, the subject or the lesson type once it holds a
    // value.
    void onDecided(const std::function<void()>& decided) const;
    // Tab goes through the fields in their order, the Save button among them, then the course's
    // controls, and round to the first field, where the caret is put.
    void chainTabOrder(QWidget* saveButton) const;

private:
    QWidget* content = nullptr;
    LessonCourse* course = nullptr;
};

}  // namespace velunor
