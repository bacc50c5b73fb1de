/*
 * Reads and writes a lesson straight through the window's controls and keeps no copy of it. The
 * object is just two pointers, so it is cheap to copy and its methods are const even where they
 * change widgets. Most methods walk lessonFields(), look each control up by name and let
 * qobject_cast choose between drop-down, line edit and date; the stages go through course instead.
 * The named controls must therefore exist before any of these methods is called.
 */
#include "form_fields.h"

#include "field_spelling.h"
#include "form_controls.h"
#include "form_layout.h"
#include "lesson_flow.h"
#include "lesson_course.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>

namespace velunor {

QWidget* FormFields::control(const LessonField& field) const
{
    return fieldControl(content, field);
}

PhraseComboBox* FormFields::dropDown(const LessonField& field) const
{
    // The cast is unchecked, so field must be one whose control was created as a PhraseComboBox;
    // for fields of unknown kind use control() with qobject_cast.
    return static_cast<PhraseComboBox*>(control(field));
}

QLineEdit* FormFields::textEdit(const LessonField& field) const
{
    // A drop-down is tried first and answers with its inner editor. The date picker fails both
    // casts, and the null that results is what showLesson() relies on to skip fields without text.
    QWidget* widget = control(field);
    auto* comboBox = qobject_cast<QComboBox*>(widget);
    return comboBox ? comboBox->lineEdit() : qobject_cast<QLineEdit*>(widget);
}

QWidget* FormFields::firstField() const
{
    return control(lessonFields().front());
}

Lesson FormFields::lesson() const
{
    // Built afresh on each call. Texts are keyed by the field's meaning, while the date goes into
    // its own member and never into texts.
    Lesson lesson;
    for (const LessonField& field : lessonFields()) {
        QWidget* widget = control(field);
        if (auto* comboBox = qobject_cast<QComboBox*>(widget))
            lesson.texts[field.meaning] = comboBox->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            lesson.texts[field.meaning] = edit->text();
        else if (auto* date = qobject_cast<QDateTimeEdit*>(widget))
            lesson.date = date->date();
    }
    lesson.stages = course->stages();
    return lesson;
}

void FormFields::showLesson(const Lesson& lesson) const
{
    for (const LessonField& field : lessonFields()) {
        QWidget* widget = control(field);
        const auto text = lesson.texts.find(field.meaning);
        if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) {
            // A lesson without a valid date leaves the picker at the date it already shows.
            if (lesson.date.isValid())
                date->setDate(lesson.date);
            continue;
        }
        QLineEdit* edit = textEdit(field);
        // A field whose text stays keeps the teacher's caret; a new text is read from its beginning.
        if (!edit || text == lesson.texts.end() || edit->text() == text->second)
            continue;
        if (auto* comboBox = qobject_cast<QComboBox*>(widget))
            comboBox->setEditText(text->second);
        else
            edit->setText(text->second);
        // Setting a text leaves the caret at its end, which would scroll a long text to its tail.
        edit->setCursorPosition(0);
    }
    // Unlike the texts, the stages are replaced unconditionally: a lesson with no stages hands an
    // empty list to the course.
    course->setStages(lesson.stages);
}

void FormFields::showSources(const std::map<Meaning, QString>& sources, const std::map<Meaning, QStringList>& items) const
{
    // Both loops visit every field of their list, not just those in the maps, so a field missing
    // from them gets an empty tooltip or list. That clears what the previous lesson left, and
    // calling with empty maps clears everything.
    for (const LessonField& field : lessonFields()) {
        const auto source = sources.find(field.meaning);
        control(field)->setToolTip(source != sources.end() ? source->second : QString());
    }
    for (const LessonField& field : phraseFields()) {
        const auto offered = items.find(field.meaning);
        dropDown(field)->setLeadingPhrases(QStringLiteral("— из рабочей программы, для этого урока —"),
                                           offered != items.end() ? offered->second : QStringList());
    }
}

void FormFields::onChange(const std::function<void()>& changed) const
{
    // These signals also fire when code changes a control, so showLesson() calls changed too, once
    // for each control whose value differs. Each call of onChange() adds further connections, so
    // calling it twice would report every edit twice. With content as the context, the connections
    // end when it is destroyed.
    for (const LessonField& field : lessonFields()) {
        QWidget* widget = control(field);
        if (auto* comboBox = qobject_cast<QComboBox*>(widget))
            QObject::connect(comboBox, &QComboBox::currentTextChanged, content, changed);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            QObject::connect(edit, &QLineEdit::textChanged, content, changed);
        else if (auto* date = qobject_cast<QDateTimeEdit*>(widget))
            QObject::connect(date, &QDateTimeEdit::dateChanged, content, changed);
    }
    course->setChangeHandler(changed);
}

void FormFields::attachSpelling(FieldSpelling& spelling) const
{
    auto* classField = static_cast<QLineEdit*>(formControl(content, u"Edit2"));
    spelling.attach(classField);
    classField->setContextMenuPolicy(Qt::CustomContextMenu);
    // spelling is captured by reference here and in the hooks below, so it must outlive the
    // controls that call them.
    QObject::connect(classField, &QWidget::customContextMenuRequested, content, [&spelling, classField](const QPoint& at) {
        QMenu* menu = classField->createStandardContextMenu();
        // popup() returns while the menu is still open, so the menu lives on the heap and deletes
        // itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The request's point is in the field's own coordinates, as cursorPositionAt() expects;
        // only popup() needs it mapped to the screen.
        spelling.addMenuEntries(*menu, classField, classField->cursorPositionAt(at));
        menu->popup(classField->mapToGlobal(at));
    });
    for (const LessonField& field : phraseFields()) {
        PhraseComboBox* comboBox = dropDown(field);
        spelling.attach(comboBox->lineEdit());
        comboBox->setMenuHead([&spelling, comboBox](QMenu& menu, int position) {
            spelling.addMenuEntries(menu, comboBox->lineEdit(), position);
        });
    }
    course->setEditorHooks([&spelling](QPlainTextEdit& editor) { spelling.attach(&editor); },
                           [&spelling](QMenu& menu, QPlainTextEdit& editor, int position) {
                               spelling.addMenuEntries(menu, &editor, position);
                           });
    course->setCellMarks([&spelling](const QString& text) { return spelling.marksOf(text); });
    // Copies the course pointer rather than capturing this, so the callback does not depend on how
    // long this small FormFields object lives.
    spelling.attach([course = course] { course->repaintCells(); });
}

QWidget* FormFields::nextToDecide(const Lesson& lesson) const
{
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // free function.
    const std::optional<Meaning> next = velunor::nextToDecide(lesson);
    return next ? control(fieldOf(*next)) : nullptr;
}

void FormFields::onDecided(const std::function<void()>& decided) const
{
    for (const Meaning meaning : decisions) {
        // The lambda holds a copy of this object, so it stays usable after the original is gone.
        // The value is read when Enter is pressed, not when connecting; on a field that is still
        // unfilled Enter does nothing here.
        QObject::connect(textEdit(fieldOf(meaning)), &QLineEdit::returnPressed, content, [*this, meaning, decided] {
            if (!isUnfilled(fieldOf(meaning), lesson().text(meaning)))
                decided();
        });
    }
}

void FormFields::chainTabOrder(QWidget* saveButton) const
{
    QWidget* previous = nullptr;
    // setTabOrder() links one pair at a time, so each control is linked to the one appended before
    // it. For A, B, C the calls are (A, B), (B, C) and, from the closing append below, (C, A).
    auto append = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const LessonField& field : lessonFields()) {
        append(control(field));
        if (field.name == saveButtonFollows)
            append(saveButton);
    }
    for (QWidget* control : course->tabOrder())
        append(control);
    append(firstField());
    // Closing the circle moved the first field behind the last control: the window opens in it
    // still, also when its creation stops early.
    firstField()->setFocus();
}

}  // namespace velunor
