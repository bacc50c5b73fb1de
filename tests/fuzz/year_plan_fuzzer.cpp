// Any bytes as a year plan from elsewhere: a CSV file, the sheet of an .xlsx or the content of
// an .ods (the first byte says which, and the columns pointed at). The plan is read or refused
// with its error, never anything else, and what is read holds lessons with whole numbers and
// one-line topics.
#include "fuzz_check.h"
#include "year_plan.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

using velunor::testing::check;

const QByteArray workbook =
    "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
    "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
    "<sheets><sheet name='КТП' sheetId='1' r:id='rId1'/></sheets></workbook>";
const QByteArray workbookRelationships =
    "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
    "<Relationship Id='rId1' Target='worksheets/sheet1.xml'/></Relationships>";

// The file the bytes make, and its name.
std::pair<QByteArray, QString> planFile(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        return {bytes, QStringLiteral("план.csv")};
    case 1:
        return {velunor::testing::zipped({{"xl/workbook.xml", workbook},
                                          {"xl/_rels/workbook.xml.rels", workbookRelationships},
                                          {"xl/worksheets/sheet1.xml", bytes}}),
                QStringLiteral("план.xlsx")};
    default:
        return {velunor::testing::zipped({{"content.xml", bytes}}), QStringLiteral("план.ods")};
    }
}

void checkPlan(const velunor::YearPlan& plan)
{
    bool anyLesson = false;
    for (const velunor::PlanEntry& entry : plan.entries) {
        check(!entry.topic.contains(u'\n') && entry.topic == entry.topic.simplified(), "a topic is one line");
        if (entry.kind != velunor::PlanEntry::Kind::Lesson) {
            check(!entry.topic.isEmpty() && entry.number.isEmpty() && !entry.date, "a heading has a title only");
            continue;
        }
        anyLesson = true;
        bool whole = false;
        check(entry.number.toInt(&whole) >= 0 && whole, "a lesson's number is a whole number");
        check(!entry.date || entry.date->isValid(), "a lesson's date is a date");
    }
    check(anyLesson, "a plan read has a lesson");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    const auto [bytes, name] = planFile(data, size);
    const QString path = folder.filePath(name);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "the file is written");
    file.close();
    // Recognised by the header's words or by what the table holds, and read by columns pointed at.
    const velunor::PlanColumns pointed{0, data[0] / 3 % 4, data[0] / 12 % 4,
                                       data[0] >= 48 ? std::optional(data[0] / 48 % 4) : std::nullopt};
    for (const std::optional<velunor::PlanColumns>& columns : {std::optional<velunor::PlanColumns>(), std::optional(pointed)}) {
        try {
            checkPlan(velunor::openYearPlan(path, QDate(2026, 12, 15), columns));
        } catch (const velunor::UnrecognisedPlan& unrecognised) {
            check(!columns, "columns pointed at are read, or refused as holding no lesson");
            for (const velunor::PlanTablePreview& table : unrecognised.tables())
                check(table.rows.size() <= 8, "a table is shown by its first rows");
        } catch (const velunor::YearPlanError&) {
        }
    }
    return 0;
}
