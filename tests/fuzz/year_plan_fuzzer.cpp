// Any bytes as a year plan from elsewhere: a CSV file, the sheet of an .xlsx or the content of
// an .ods (the first byte says which). The plan is read or refused with its error, never
// anything else, and what is read holds lessons with whole numbers and one-line topics.
#include "year_plan.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "year plan: %s\n", what);
        std::abort();
    }
}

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
    try {
        const velunor::YearPlan plan = velunor::openYearPlan(path, QDate(2026, 12, 15));
        bool anyLesson = false;
        for (const velunor::PlanEntry& entry : plan.entries) {
            check(!entry.topic.contains(u'\n') && entry.topic == entry.topic.simplified(), "a topic is one line");
            if (entry.kind == velunor::PlanEntry::Kind::Section) {
                check(!entry.topic.isEmpty() && entry.number.isEmpty() && !entry.date, "a section has a title only");
                continue;
            }
            anyLesson = true;
            bool whole = false;
            check(entry.number.toInt(&whole) >= 0 && whole, "a lesson's number is a whole number");
            check(!entry.date || entry.date->isValid(), "a lesson's date is a date");
        }
        check(anyLesson, "a plan read has a lesson");
    } catch (const velunor::YearPlanError&) {
    }
    return 0;
}
