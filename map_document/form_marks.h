#pragma once

#include "lesson.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include <span>

namespace velunor {

// What a mark in a school's map form stands for.
enum class MarkKind { Field, Teacher, Organisation, LessonLength, Stage };

// A mark a methodist types into a form as "{{name}}": a lesson field by its caption in the
// window, the teacher, the school, the lesson's length, or a column of the stage row.
struct FormMark {
    QString name;
    MarkKind kind;
    Meaning field = Meaning::LessonNumber;  // a Field's
    std::size_t stageColumn = 0;            // a Stage's, in stageColumns()
};

// Every mark, the fields' in the order of the window first.
std::span<const FormMark> formMarks();

// The mark a name (what stands between the braces) names, compared as captions compare (case,
// ё and е, spaces); nothing for a name no mark has.
const FormMark* formMarkNamed(const QString& name);

// What a mark looks like: "{{", a name of at most 80 characters without braces or paragraph
// marks, "}}".
const QRegularExpression& markExpression();

// The marks a text holds, each as it stands ("{{ Тема }}"), once, in order of first appearance.
QStringList marksIn(const QString& text);

// The marks as Help lists them, a few to a line: the fields', then the teacher's, the school's
// and the length's, then the stage row's.
QStringList formMarkLines();

// The name between a mark's braces.
QString markName(const QString& mark);

// The column of a school's own a mark in the stage row names, as the stage table shows it: the
// name with its spaces tidied.
QString ownColumnName(const QString& mark);

}  // namespace velunor
