#pragma once

#include "automation.h"
#include "form_places.h"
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
    // The fields it has no place for, by their captions, which the line names for a form without
    // marks, read by its labels (a block none of whose fields has one by its heading); and those
    // whose place already holds text.
    bool byLabels = false;
    QStringList withoutPlace;
    QStringList keptBeside;
    bool stageTableFull = false;  // its stage table has no empty row for the stages
    int namedStageRows = 0;       // its stage table's rows that already name the stages, for want of a stage row

    // What of the lesson the form has no place for, as the teacher is told it: its fields with
    // text of their own, and its course where the form has no stage row; a block none of whose
    // fields has a place by its heading.
    QStringList lacking(const Lesson& lesson) const;

    // "Форма: полей — 18, строка этапов — 1 (столбцов своих — 2); неизвестные метки: {{Тема урка}}";
    // by labels "Форма: полей по подписям — 11, …; не нашлось места: Задачи урока, Межпредметные связи"
    QString text() const;
};

// Opens the form in the server as a new document, reads its marks (a form without marks: the
// marks its places by labels give) and closes it again; an automation error says why a form
// cannot be used, as for a form with neither marks nor a place for any field or the stages.
FormSummary readFormSummary(const AutomationObject& word, const QString& form, const FormPlaces& places);

// A new document made from the form, a form without marks given marks in its places first, every
// mark filled with Word's own members: the stage row
// repeated once per stage, each field's mark replaced by its text (an empty field's by nothing),
// an unknown mark by nothing.
AutomationObject buildFormMap(const AutomationObject& word, const MapForm& form, const Lesson& lesson,
                              const LessonTexts& texts, MapDisplay display = MapDisplay::Shown);

}  // namespace velunor
