#include "year_plan.h"

#include "automation.h"
#include "csv_sheet.h"
#include "docx_conversion.h"
#include "document_tables.h"
#include "package_archive.h"
#include "plan_names.h"
#include "plan_table.h"
#include "spreadsheet_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace velunor {
namespace {

// A plan in CSV is a few hundred lines; a file far larger is no plan.
constexpr qint64 largestCsv = 16LL << 20;

QString fileName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Since this never returns, callers need no return after it; sheetsOf relies on that for its last
// line.
[[noreturn]] void unreadable(const QString& path, const QString& cause)
{
    // Both values go into one arg call, so a file name that itself contains "%2" is left as it is
    // instead of being filled with the cause.
    throw YearPlanError(QStringLiteral("Не удалось открыть КТП «%1»: %2.").arg(fileName(path), cause));
}

// The same rows parted by each separator Excel and LibreOffice write: the one whose rows hold
// the header is the file's.
std::vector<PlanSheet> csvSheets(const QString& path, const QString&)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable(path, file.errorString());
    if (file.size() > largestCsv)
        unreadable(path, QStringLiteral("файл слишком велик (больше %1 МБ)").arg(largestCsv >> 20));
    const QString text = csvText(file.readAll());
    std::vector<PlanSheet> sheets;
    for (const QChar separator : {u';', u'\t', u','})
        sheets.push_back({csvRows(text, separator), {}});
    return sheets;
}

const QString planAdvice = saveAsDocxAdvice(u"КТП", u"его");

[[noreturn]] void saveAsDocx(const QString& path, const QString& suffix)
{
    unreadable(path, QStringLiteral("файлы .%1 здесь не читаются; %2").arg(suffix, planAdvice));
}

// The tables of a .doc, .rtf or .odt, from a copy of the file converted to .docx: by the teacher's
// Word where it is installed, else by LibreOffice; kept while the file stays as it is, so that the
// plan opened again at the start, and its work programme, are not converted again.
std::vector<PlanSheet> otherDocumentTables(const QString& path, const QString& suffix)
{
    const QTemporaryDir folder;
    QString converted;
    try {
        converted = readableDocx(path, folder);
    } catch (const ConversionError& error) {
        if (error.cause() == ConversionError::Cause::NoOffice)
            saveAsDocx(path, suffix);
        if (error.cause() == ConversionError::Cause::NotCopied)
            unreadable(path, error.message());
        unreadable(path, error.message() + QStringLiteral("; ") + planAdvice);
    }
    try {
        return documentTables(converted);
    } catch (const AutomationError&) {
        unreadable(path, QStringLiteral("документ, преобразованный в .docx, не открылся"));
    }
}

std::vector<PlanSheet> wordTables(const QString& path, const QString& suffix)
{
    return isConvertedFormat(suffix) ? otherDocumentTables(path, suffix) : documentTables(path);
}

// How a plan's tables are read, by the suffixes the file dialog offers (the formats' table names
// them), and PDF, which is not offered: no reading, and the teacher is told to save the plan as
// .docx. A CSV is one table, read once with each separator.
struct PlanFormat {
    QStringView suffixes;  // separated by spaces
    std::vector<PlanSheet> (*sheets)(const QString& path, const QString& suffix);
    bool oneTableReadSeveralWays = false;
};

const PlanFormat planFormats[] = {
    {u"docx doc rtf odt", wordTables},
    {u"xlsx", [](const QString& path, const QString&) { return readXlsxSheets(path); }},
    {u"ods", [](const QString& path, const QString&) { return readOdsSheets(path); }},
    {u"csv", csvSheets, true},
    {u"pdf", nullptr},
};

const PlanFormat* formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const PlanFormat& format : planFormats) {
        if (format.suffixes.toString().split(u' ').contains(suffix))
            return &format;
    }
    return nullptr;
}

std::vector<PlanSheet> sheetsOf(const QString& path, const PlanFormat* format)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!format)
        unreadable(path, QStringLiteral("КТП открывается из файлов .docx, .xlsx, .ods и .csv"));
    if (!format->sheets)
        saveAsDocx(path, suffix);
    try {
        return format->sheets(path, suffix);
    } catch (const PackageError& error) {
        unreadable(path, error.message());
    } catch (const AutomationError& error) {
        throw YearPlanError(error.message());  // names the file already
    }
}


// Each lesson's grade: the first that the texts name, nearest first (the table's heading and
// title rows, the document's title page, the file's name).
void gradeEach(std::vector<PlanEntry>& entries, std::initializer_list<QString> texts)
{
    QString grade;
    for (const QString& text : texts) {
        // If no text names a grade, the loop ends with an empty string and the lessons get an
        // empty grade.
        if (grade = gradeIn(text); !grade.isEmpty())
            break;
    }
    for (PlanEntry& entry : entries) {
        if (entry.kind == PlanEntry::Kind::Lesson)
            entry.grade = grade;
    }
}

// The plan's lessons in the table and columns the teacher pointed at.
YearPlan planOfColumns(const QString& path, const std::vector<PlanSheet>& sheets, const PlanColumns& columns, QDate today)
{
    // A negative table index wraps to a huge unsigned value, so the one comparison with size()
    // below rejects it as well as an index past the end. Both then end in the same error as a
    // column without lesson numbers.
    const auto table = std::size_t(columns.table);
    const std::optional<PlanHeader> header =
        table < sheets.size() ? headerOfColumns(sheets[table].rows, columns.number, columns.topic, columns.date)
                              : std::nullopt;
    if (!header)
        throw YearPlanError(QStringLiteral("В КТП «%1» в выбранном столбце номеров нет ни одного номера урока.")
                                .arg(fileName(path)));
    const PlanSheet& sheet = sheets[table];
    const QString fileTitle = QFileInfo(path).completeBaseName();
    const QString named = (sheet.heading + u' ' + textAbove(sheet.rows, header->row)).simplified();
    std::vector<PlanEntry> entries = planEntries(sheet.rows, *header, fileTitle, today);
    gradeEach(entries, {named, sheet.preamble, fileTitle});
    return {path, std::move(entries), {named, sheet.preamble, fileTitle}};
}

// The tables a teacher points at: a CSV's one table is the parting by the separator that gives
// the most columns.
std::vector<PlanSheet> tablesToPointAt(std::vector<PlanSheet> sheets, bool csv)
{
    const auto width = [](const PlanSheet& sheet) {
        qsizetype columns = 0;
        for (const QStringList& row : sheet.rows)
            columns = std::max(columns, row.size());
        return columns;
    };
    if (!csv || sheets.empty())
        return sheets;
    // For rows like "1;Дроби;05.09" the semicolon gives three columns and the tab and comma one
    // each, so the semicolon's table is kept.
    return {*std::max_element(sheets.begin(), sheets.end(),
                              [&](const PlanSheet& a, const PlanSheet& b) { return width(a) < width(b); })};
}

std::vector<PlanTablePreview> previews(std::vector<PlanSheet> sheets)
{
    constexpr std::size_t rowsShown = 8;
    std::vector<PlanTablePreview> shown;
    for (PlanSheet& sheet : sheets) {
        // The minimum keeps resize from padding a short table with empty rows: 3 rows stay 3, 200
        // become 8.
        sheet.rows.resize(std::min(sheet.rows.size(), rowsShown));
        shown.push_back({sheet.heading, std::move(sheet.rows)});
    }
    return shown;
}

}  // namespace

QString yearPlanFileFilter()
{
    return fileDialogFilter(u"КТП", yearPlanSuffixes);
}

YearPlan openYearPlan(const QString& path, QDate today, const std::optional<PlanColumns>& columns)
{
    const PlanFormat* format = formatOf(path);
    const std::vector<PlanSheet> sheets = sheetsOf(path, format);
    const bool csv = format->oneTableReadSeveralWays;
    if (columns)
        return planOfColumns(path, tablesToPointAt(sheets, csv), *columns, today);
    // Every table of lessons, each under its heading where there are several (one a grade, one a
    // half-year); thematic tables (a constructor's table of sections, themes of many hours) are
    // not among them. A CSV is read with each separator, of which one table is the file's.
    struct LessonTable {
        QString heading;
        std::vector<PlanEntry> entries;
    };
    const QString fileTitle = QFileInfo(path).completeBaseName();
    QStringList named;
    QStringList preambles;
    const auto lessonsOf = [](const std::vector<PlanEntry>& entries) {
        return std::count_if(entries.begin(), entries.end(),
                             [](const PlanEntry& entry) { return entry.kind == PlanEntry::Kind::Lesson; });
    };
    std::vector<LessonTable> tables;
    bool headerFound = false;
    bool thematicFound = false;
    for (const PlanSheet& sheet : sheets) {
        const std::optional<PlanHeader> header = findPlanHeader(sheet.rows);
        if (!header)
            continue;
        headerFound = true;
        std::vector<PlanEntry> entries = planEntries(sheet.rows, *header, fileTitle, today);
        if (lessonsOf(entries) == 0)
            continue;
        if (isThematicTable(sheet.rows, *header)) {
            thematicFound = true;
            continue;
        }
        named.append((sheet.heading + u' ' + textAbove(sheet.rows, header->row)).simplified());
        preambles.append(sheet.preamble);
        gradeEach(entries, {named.back(), sheet.preamble, fileTitle});
        tables.push_back({sheet.heading, std::move(entries)});
    }
    if (csv && tables.size() > 1) {
        const auto most = std::max_element(tables.begin(), tables.end(), [&](const LessonTable& a, const LessonTable& b) {
            return lessonsOf(a.entries) < lessonsOf(b.entries);
        });
        tables = {std::move(*most)};
    }
    YearPlan plan{path, {}, named + preambles + QStringList{fileTitle}};
    for (LessonTable& table : tables) {
        if (tables.size() > 1) {
            const QString heading = table.heading.isEmpty()
                                        ? QStringLiteral("Таблица %1").arg(&table - tables.data() + 1)
                                        : table.heading;
            plan.entries.push_back({PlanEntry::Kind::Table, {}, std::nullopt, heading});
        }
        std::move(table.entries.begin(), table.entries.end(), std::back_inserter(plan.entries));
    }
    if (!plan.entries.empty())
        return plan;
    if (thematicFound)
        throw ThematicPlanOnly(QStringLiteral("В файле «%1» только тематическое планирование: темы по нескольку часов, "
                                           "а не уроки. Откройте КТП с таблицей уроков (по строке на урок).")
                                .arg(fileName(path)));
    if (headerFound)
        throw YearPlanError(QStringLiteral("В КТП «%1» под заголовком таблицы нет ни одного урока "
                                           "(строки с номером урока в столбце «№»).")
                                .arg(fileName(path)));
    const QString notFound = QStringLiteral("В файле «%1» не найдена таблица уроков КТП: искали строку заголовка "
                                            "со столбцами «№» («№ урока», «№ п/п») и «Тема» («Тема урока», "
                                            "«Наименование разделов и тем…») в первых десяти строках %2.")
                                 .arg(fileName(path), QFileInfo(path).suffix().toLower() == u"docx"
                                                          ? QStringLiteral("каждой таблицы документа")
                                                          : QStringLiteral("листа"));
    std::vector<PlanSheet> pointable = tablesToPointAt(sheets, csv);
    const bool anyText = std::any_of(pointable.begin(), pointable.end(), [](const PlanSheet& sheet) {
        return std::any_of(sheet.rows.begin(), sheet.rows.end(), [](const QStringList& row) {
            return std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); });
        });
    });
    if (!anyText)
        throw YearPlanError(notFound);
    throw UnrecognisedPlan(notFound, previews(std::move(pointable)));
}

}  // namespace velunor
