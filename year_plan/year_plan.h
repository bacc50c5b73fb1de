#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>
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

    bool operator==(const PlanEntry&) const = default;
};

struct YearPlan {
    QString path;
    std::vector<PlanEntry> entries;
};

// A plan that cannot be read, or holds no lesson table; the message names the file and says
// what was looked for.
class YearPlanError : public std::runtime_error {
public:
    explicit YearPlanError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The file dialog's filter of the plans the program reads.
QString yearPlanFileFilter();

// Reads the lesson table of a year plan: a .docx through "Word.Application", the first sheet
// of an .xlsx or .ods, or a .csv. today decides the school year of dates written without one,
// when the plan itself does not tell it. Throws YearPlanError.
YearPlan openYearPlan(const QString& path, QDate today = QDate::currentDate());

}  // namespace velunor
