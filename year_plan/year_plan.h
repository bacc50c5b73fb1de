#pragma once

#include "lesson.h"
#include "plan_columns.h"

#include "teacher_error.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace velunor {

// A row of the teacher's year plan as the panel lists it: a lesson, a section's heading between
// lessons, or, in a plan of several lesson tables, the heading of the table whose entries follow.
struct PlanEntry {
    enum class Kind { Lesson, Section, Table };
    Kind kind = Kind::Lesson;
    QString number;             // a lesson's number, as the plan writes it
    std::optional<QDate> date;  // a lesson's planned date, when the plan gives one
    QString topic;              // a lesson's topic, or the section's title
    QString grade = {};         // a lesson's grade ("5"), where its table or the plan names it
    // A lesson's fields that the plan's other columns fill: its type, homework, results…
    std::map<Meaning, QString> texts = {};
    // The columns of works a lesson is counted under, where the plan counts them ("Контрольные
    // работы" below "Количество часов"): what kind of lesson the plan makes it.
    QStringList countedUnder = {};

    bool operator==(const PlanEntry&) const = default;
};

struct YearPlan {
    QString path;
    std::vector<PlanEntry> entries;
    // What the plan says of itself, nearest to its lessons first: its lesson tables' headings and
    // title rows, the text before them (a title page), its file's name.
    QStringList titles = {};
};

// A plan that cannot be read, or holds no lesson table; the message names the file and says
// what was looked for.
class YearPlanError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// The first rows of a table of a plan, and the paragraph above it, for the teacher to point at.
struct PlanTablePreview {
    QString heading;
    std::vector<QStringList> rows;
};

// A document with only thematic planning (themes of many hours): no lessons, but perhaps the
// work programme the plan's lessons go with.
class ThematicPlanOnly : public YearPlanError {
public:
    using YearPlanError::YearPlanError;
};

// A plan with tables, none of them recognised as a lesson table: the message says what was
// looked for, and the tables are there for the teacher to point at the right one.
class UnrecognisedPlan : public YearPlanError {
public:
    UnrecognisedPlan(const QString& message, std::vector<PlanTablePreview> tables)
        : YearPlanError(message), shown(std::move(tables))
    {
    }
    const std::vector<PlanTablePreview>& tables() const { return shown; }

private:
    std::vector<PlanTablePreview> shown;
};

// The file dialog's filter of the plans the program reads.
QString yearPlanFileFilter();

// Reads the lesson tables of a year plan: a .docx (.doc, .rtf, .odt) through "Word.Application",
// every sheet of an .xlsx or .ods, or a .csv. today decides the school year of dates written without one,
// when the plan itself does not tell it. With columns, the lessons are read from that table and
// those columns, whatever their header says. Throws YearPlanError, UnrecognisedPlan for a file
// with tables none of which is recognised.
YearPlan openYearPlan(const QString& path, QDate today = QDate::currentDate(),
                      const std::optional<PlanColumns>& columns = std::nullopt);

}  // namespace velunor
