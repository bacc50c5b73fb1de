#include "year_plan.h"

#include "automation.h"
#include "csv_sheet.h"
#include "document_tables.h"
#include "package_archive.h"
#include "plan_table.h"
#include "spreadsheet_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velunor {
namespace {

// A plan in CSV is a few hundred lines; a file far larger is no plan.
constexpr qint64 largestCsv = 16LL << 20;

QString fileName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void unreadable(const QString& path, const QString& cause)
{
    throw YearPlanError(QStringLiteral("Не удалось открыть КТП «%1»: %2.").arg(fileName(path), cause));
}

// The same rows parted by each separator Excel and LibreOffice write: the one whose rows hold
// the header is the file's.
std::vector<SheetRows> csvSheets(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable(path, file.errorString());
    if (file.size() > largestCsv)
        unreadable(path, QStringLiteral("файл слишком велик (больше %1 МБ)").arg(largestCsv >> 20));
    const QString text = csvText(file.readAll());
    std::vector<SheetRows> sheets;
    for (const QChar separator : {u';', u'\t', u','})
        sheets.push_back(csvRows(text, separator));
    return sheets;
}

std::vector<SheetRows> sheetsOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    try {
        if (suffix == u"docx")
            return documentTables(path);
        if (suffix == u"xlsx")
            return {readXlsxSheet(path)};
        if (suffix == u"ods")
            return {readOdsSheet(path)};
        if (suffix == u"csv")
            return csvSheets(path);
    } catch (const PackageError& error) {
        unreadable(path, QString::fromUtf8(error.what()));
    } catch (const ServerStartFailure&) {
        unreadable(path, QStringLiteral("не удалось запустить MS Word"));
    } catch (const AutomationError& error) {
        throw YearPlanError(QString::fromUtf8(error.what()));  // names the file already
    }
    unreadable(path, QStringLiteral("КТП открывается из файлов .docx, .xlsx, .ods и .csv"));
}

}  // namespace

QString yearPlanFileFilter()
{
    return QStringLiteral("КТП (*.docx *.xlsx *.ods *.csv);;Документ Word (*.docx);;Книга Excel (*.xlsx);;"
                          "Таблица OpenDocument (*.ods);;Текст CSV (*.csv)");
}

YearPlan openYearPlan(const QString& path, QDate today)
{
    // Of the tables with a lesson header, the one with the most lessons: a plan from the
    // constructor also has a table of sections ahead of the lesson-by-lesson one.
    YearPlan plan{path, {}};
    std::ptrdiff_t mostLessons = 0;
    bool headerFound = false;
    for (const SheetRows& rows : sheetsOf(path)) {
        const std::optional<PlanHeader> header = findPlanHeader(rows);
        if (!header)
            continue;
        headerFound = true;
        std::vector<PlanEntry> entries = planEntries(rows, *header, QFileInfo(path).completeBaseName(), today);
        const auto lessons = std::count_if(entries.begin(), entries.end(),
                                           [](const PlanEntry& entry) { return entry.kind == PlanEntry::Kind::Lesson; });
        if (lessons > mostLessons) {
            mostLessons = lessons;
            plan.entries = std::move(entries);
        }
    }
    if (mostLessons > 0)
        return plan;
    if (headerFound)
        throw YearPlanError(QStringLiteral("В КТП «%1» под заголовком таблицы нет ни одного урока "
                                           "(строки с номером урока в столбце «№»).")
                                .arg(fileName(path)));
    throw YearPlanError(QStringLiteral("В файле «%1» не найдена таблица уроков КТП: искали строку заголовка "
                                       "со столбцами «№» («№ урока», «№ п/п») и «Тема» («Тема урока», "
                                       "«Наименование разделов и тем…») в первых десяти строках %2.")
                            .arg(fileName(path), QFileInfo(path).suffix().toLower() == u"docx"
                                                     ? QStringLiteral("каждой таблицы документа")
                                                     : QStringLiteral("листа")));
}

}  // namespace velunor
