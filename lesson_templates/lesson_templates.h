#pragma once

#include "lesson.h"
#include "save_action.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velunor {

// A lesson template: a lesson kept as a map, without what belongs to one lesson only (its
// number, date, class and topic) and without its subject, which a map keeps only in its file's
// name; named by its lesson type, in the folder "Шаблоны" beside the phrase files.
inline constexpr QStringView templatesFolder = u"Шаблоны";

// The template's file name for a lesson type, without the extension: the type, each character
// no file name may hold replaced by "_".
QString templateName(const QString& lessonType);

// The lesson as its template keeps it.
Lesson asTemplate(Lesson lesson);

// "Сохранить как шаблон…": the lesson as the template of its lesson type in the teacher's phrase
// folder, made in the school's form when one is given, an earlier one replaced only when
// replaceEarlier (given the template's name) agrees; the file saved, nothing when the earlier one
// was kept. A lesson without a lesson type throws.
std::optional<QString> saveAsTemplate(const Lesson& lesson, const QString& phraseFolder, const MapForm& form,
                                      const std::function<bool(const QString& name)>& replaceEarlier);

// The template of the lesson type in the teacher's phrase folder, else in the first shared
// folder that has one; its name compared as lesson types are. Nothing when there is none; a
// folder that is missing or offline has none.
std::optional<QString> templateOfLessonType(const QString& phraseFolder, const QStringList& sharedFolders,
                                            const QString& lessonType);

// The lesson with the template's texts in the fields that are empty or hold only their first
// text ("Цель урока"); the number, date, class, subject and topic are never the template's.
struct TemplateFill {
    Lesson lesson;
    int fieldsFilled = 0;
};
TemplateFill withTemplate(Lesson lesson, const Lesson& lessonTemplate);

// The templates the program ships, one a lesson type, made in folder: each lesson type's texts
// (a JSON object of lesson types, each of field keys and texts) with the stages of its preset.
// A field or preset the texts name that does not exist throws.
void makeShippedTemplates(const QByteArray& texts, const QByteArray& presets, const QString& folder);

}  // namespace velunor
