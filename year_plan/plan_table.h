#pragma once

#include "year_plan.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace velunor {

// The texts of a table, row by row; a cell merged across columns gives its text to each column
// it covers; a cell merged down gives it to each row it covers in a document's table (a topic
// of two lessons), to its first row only in a sheet.
using SheetRows = std::vector<QStringList>;

// A table of a plan, and what stands before it (the paragraph above a document's table), which
// names it where a plan has several.
struct PlanSheet {
    SheetRows rows;
    QString heading;
    QString preamble = {};  // a document's text between the table before and this one: a title page
};

// The text of the rows above a table's header: a plan's title where a sheet carries it.
QString textAbove(const SheetRows& rows, int headerRow);

// Where a lesson table's header stands and which columns it names (from 0).
struct PlanHeader {
    int row = 0;         // the header's first row
    int rowCount = 1;    // 2 when merged cells head columns of their own below
    int number = 0;
    int topic = 0;
    std::optional<int> date;
    std::map<Meaning, int> fields = {};  // the columns that fill a lesson's other fields
    // The columns of a two-row header that count a lesson's works, by column: "Контрольные работы".
    std::map<int, QString> workColumns = {};
};

// The lesson table's header within the first rows of a table: the first row that names a
// number and a topic column; else, whatever its header says, the columns of a table whose
// rows hold rising lesson numbers beside text.
std::optional<PlanHeader> findPlanHeader(const SheetRows& rows, int searchedRows = 10);

// The header of a table read by the columns the teacher points at: it ends above the first row
// with a lesson number. Nothing when no row has one.
std::optional<PlanHeader> headerOfColumns(const SheetRows& rows, int number, int topic, std::optional<int> date);

// A table of themes of many hours each (a thematic plan), not of lessons.
bool isThematicTable(const SheetRows& rows, const PlanHeader& header);

// The lessons and section headings below the header, with their dates in the school year
// that the plan's full dates tell, or else context (the file's name and any title rows), or
// else today.
std::vector<PlanEntry> planEntries(const SheetRows& rows, const PlanHeader& header, QStringView context, QDate today);

// The date a plan's cell gives: "дд.мм.гггг", "дд.мм.гг" or "дд.мм", the last in the school
// year starting in September of startYear (September–December that year, January–August the
// next). Nothing for a cell with no valid date.
std::optional<QDate> planDate(QStringView text, int startYear);

// The year in whose September the plan's school year starts.
int schoolYearStart(const std::vector<QString>& dateTexts, QStringView context, QDate today);

}  // namespace velunor
