#pragma once

#include "automation.h"
#include "lesson_texts.h"
#include "save_action.h"

#include <QStringList>

namespace velunor {

// What a school's form holds, as the teacher is told when choosing it.
struct FormSummary {
    int fields = 0;      // marks of fields, the teacher, the school and the length, each once
    int stageRows = 0;   // rows repeated per stage: the first row with a stage mark, if any
    QStringList ownColumns;  // the school's own columns: marks in the stage row that name no stage column
    QStringList unknownMarks;  // elsewhere, marks that name nothing, as they stand

    // "Форма: полей — 18, строка этапов — 1 (столбцов своих — 2); неизвестные метки: {{Тема урка}}"
    QString text() const;
};

// Opens the form in the server as a new document, reads its marks and closes it again; an
// automation error says why a form cannot be used.
FormSummary readFormSummary(const AutomationObject& word, const QString& form);

// A new document made from the form, every mark filled with Word's own members: the stage row
// repeated once per stage, each field's mark replaced by its text (an empty field's by nothing),
// an unknown mark by nothing.
AutomationObject buildFormMap(const AutomationObject& word, const MapForm& form, const Lesson& lesson,
                              const LessonTexts& texts, MapDisplay display = MapDisplay::Shown);

}  // namespace velunor
