#pragma once

#include "lesson_fields.h"
#include "tform1.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <map>

namespace velunor::testing {

// Every field's value as the window shows it, by control name; the date as yyyy-MM-dd.
inline std::map<QString, QString> lessonValues(const TForm1& window)
{
    std::map<QString, QString> values;
    for (const LessonField& field : lessonFields()) {
        QWidget* control = window.findChild<QWidget*>(field.name.toString());
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            values[field.name.toString()] = comboBox->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            values[field.name.toString()] = edit->text();
        else
            values[field.name.toString()] = qobject_cast<QDateTimeEdit*>(control)->date().toString(Qt::ISODate);
    }
    return values;
}

// A lesson of text: each text field holds text and the field's name, the date is 3 February 2027.
inline std::map<QString, QString> textLesson(const QString& text)
{
    std::map<QString, QString> values;
    for (const LessonField& field : lessonFields()) {
        values[field.name.toString()] =
            field.kind == FieldKind::DatePicker ? QStringLiteral("2027-02-03") : text + u' ' + field.name.toString();
    }
    return values;
}

// Types the lesson of text into every field, as a teacher fills the form.
inline void typeLesson(TForm1& window, const QString& text)
{
    for (const auto& [name, value] : textLesson(text)) {
        QWidget* control = window.findChild<QWidget*>(name);
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            comboBox->setEditText(value);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(value);
        else
            qobject_cast<QDateTimeEdit*>(control)->setDate(QDate::fromString(value, Qt::ISODate));
    }
}

// Adds a stage and types the text into its "Деятельность учителя" cell, leaving the cell's editor
// open with it, never committed.
inline void typeIntoAnOpenCell(TForm1& window, const QString& text)
{
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("stageTable"));
    grid->setRowCount(grid->rowCount() + 1);
    grid->setCurrentCell(grid->rowCount() - 1, 2);
    grid->edit(grid->currentIndex());
    grid->findChild<QPlainTextEdit*>(QStringLiteral("StageCellEditor"))->insertPlainText(text);
}

}  // namespace velunor::testing
