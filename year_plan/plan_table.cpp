#include "plan_table.h"

#include "lesson_names.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace velunor {
namespace {

// A header's words as they are compared: without regard to case, spaces and line breaks.
QString normalised(QStringView text)
{
    return folded(text, PassedOver::Spaces);
}

bool isNumberHeader(const QString& top)
{
    static const std::array<QString, 7> words{QStringLiteral("№"),          QStringLiteral("№урока"),
                                              QStringLiteral("№п/п"),       QStringLiteral("№п.п"),
                                              QStringLiteral("номерурока"), QStringLiteral("№занятия"),
                                              QStringLiteral("номерзанятия")};
    return std::find(words.begin(), words.end(), top) != words.end();
}

// A column that names each lesson's own topic; it wins over one that may name a section's.
bool isLessonTopicHeader(const QString& top)
{
    return top == u"темаурока" || top == u"темазанятия" || top == u"названиезанятия";
}

bool isTopicHeader(const QString& top)
{
    return isLessonTopicHeader(top) || top == u"тема" || top == u"содержание" || top == u"наименованиетемы"
           || top.startsWith(u"наименованиеразделовитем");
}

// "Дата (факт)" is when the lesson was given, not when it is planned; below a merged "Дата
// проведения" the "факт" column is left out the same way.
bool isDateHeader(const QString& top, const QString& below)
{
    static const std::array<QString, 5> words{QStringLiteral("дата"), QStringLiteral("датаизучения"),
                                              QStringLiteral("дата(план)"), QStringLiteral("датапроведения"),
                                              QStringLiteral("датапроведенияурока")};
    return std::find(words.begin(), words.end(), top) != words.end() && !below.contains(u"факт");
}

// The columns teachers' plans carry besides the topic, by the field each fills: a header that
// holds one of the words (as normalised), or is one of the exact ones.
struct FieldHeader {
    Meaning meaning;
    std::vector<QStringView> contained;
    std::vector<QStringView> exact;
};

const std::vector<FieldHeader>& fieldHeaders()
{
    static const std::vector<FieldHeader> headers{
        {Meaning::LessonType, {u"типурока", u"видурока", u"формаурока"}, {}},
        {Meaning::PlannedSubjectResults, {u"планируемыерезультаты", u"предметныерезультаты"}, {}},
        {Meaning::Homework, {u"домашнеезадание"}, {}},
        {Meaning::LearnersActivities, {u"видыдеятельности", u"деятельностьобучающихся", u"деятельностьучащихся"}, {}},
        {Meaning::Diagnostics, {u"формыконтроля", u"видконтроля", u"видыконтроля"}, {u"контроль"}},
        {Meaning::MaterialsSet, {u"образовательныересурсы", u"оборудование"}, {}},
    };
    return headers;
}

std::optional<Meaning> fieldOfHeader(const QString& header)
{
    for (const FieldHeader& field : fieldHeaders()) {
        const auto contains = [&header](QStringView word) { return header.contains(word); };
        const auto is = [&header](QStringView word) { return header == word; };
        if (std::any_of(field.contained.begin(), field.contained.end(), contains)
            || std::any_of(field.exact.begin(), field.exact.end(), is))
            return field.meaning;
    }
    return std::nullopt;
}

QString cellOf(const QStringList& row, int column)
{
    return column < row.size() ? row[column] : QString();
}

bool isBlank(const QStringList& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

// The row below a header heads the columns a merged header cell spans ("Количество часов"
// over "Всего", "Контрольные работы", …) when the number and topic cells, merged down, leave
// it empty there or repeat the header's text, and it has text of its own elsewhere.
bool isSecondHeaderRow(const QStringList& row, const QStringList& header, int number, int topic)
{
    const auto mergedDown = [&](int column) {
        const QString text = cellOf(row, column).trimmed();
        return text.isEmpty() || text == cellOf(header, column).trimmed();
    };
    bool ownText = false;
    for (int column = 0; column < row.size() && !ownText; ++column)
        ownText = !mergedDown(column);
    return mergedDown(number) && mergedDown(topic) && ownText;
}

// "Итого", "ОБЩЕЕ КОЛИЧЕСТВО ЧАСОВ ПО ПРОГРАММЕ"; a lesson "Итоговая контрольная работа" is
// not one.
bool isTotalRow(const QStringList& row)
{
    static const QRegularExpression total(QStringLiteral("^\\s*(итого(?!\\w)|общее\\s+количество\\s+часов)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    return std::any_of(row.begin(), row.end(), [](const QString& cell) { return total.match(cell).hasMatch(); });
}

// The lessons a number cell gives: a whole number, perhaps with a dot after it, or a range of
// them ("3-4", "6–8") for a topic over several lessons.
struct LessonNumbers {
    int first = 0;
    int last = 0;
};

std::optional<LessonNumbers> lessonNumbers(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral("^(\\d{1,4})\\.?(?:\\s*[-–—]\\s*(\\d{1,4})\\.?)?$"));
    constexpr int longestRange = 20;
    const QRegularExpressionMatch match = number.match(cell.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.capturedView(1).toInt();
    const int last = match.hasCaptured(2) ? match.capturedView(2).toInt() : first;
    if (last < first || last - first >= longestRange)
        return std::nullopt;
    return LessonNumbers{first, last};
}

// A lesson table read by what it holds: a column of lesson numbers rising (gaps allowed) in at
// least this many rows, beside a column of text.
constexpr int fewestLessonsByContent = 10;

bool hasLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); });
}

PlanHeader headerAbove(int firstLessonRow, int number, int topic, std::optional<int> date)
{
    return PlanHeader{std::max(0, firstLessonRow - 1), firstLessonRow > 0 ? 1 : 0, number, topic, date};
}

// The header of a table whose header words are not known: its number column is the one whose
// numbers rise in the most rows (a column of hours, all 1s, never does), its topic the column
// to the right holding text in most of those rows.
std::optional<PlanHeader> headerByContent(const SheetRows& rows)
{
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    std::optional<PlanHeader> best;
    int bestCount = 0;
    for (int column = 0; column < columns; ++column) {
        std::vector<int> numbered;
        int previous = 0;
        for (int row = 0; row < int(rows.size()); ++row) {
            const std::optional<LessonNumbers> numbers = lessonNumbers(cellOf(rows[row], column));
            if (!numbers || numbers->first <= previous)
                continue;
            previous = numbers->last;
            numbered.push_back(row);
        }
        const int count = int(numbered.size());
        if (count < fewestLessonsByContent || count <= bestCount)
            continue;
        std::optional<int> topic;
        for (int other = column + 1; other < columns && !topic; ++other) {
            const auto texts = std::count_if(numbered.begin(), numbered.end(),
                                             [&](int row) { return hasLetters(cellOf(rows[row], other)); });
            if (texts * 2 > count)
                topic = other;
        }
        if (!topic)
            continue;
        bestCount = count;
        best = headerAbove(numbered.front(), column, *topic, std::nullopt);
    }
    return best;
}

const QRegularExpression& dateExpression()
{
    static const QRegularExpression date(QStringLiteral("(?<!\\d)(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}|\\d{2}))?(?!\\d)"));
    return date;
}

int fullYear(QStringView digits)
{
    const int year = digits.toInt();
    return digits.size() == 2 ? 2000 + year : year;
}

}  // namespace

std::optional<PlanHeader> findPlanHeader(const SheetRows& rows, int searchedRows)
{
    const int last = std::min(int(rows.size()), searchedRows);
    for (int row = 0; row < last; ++row) {
        const QStringList& cells = rows[row];
        std::optional<int> number;
        std::optional<int> topic;
        for (int column = 0; column < cells.size(); ++column) {
            const QString top = normalised(cells[column]);
            if (!number && isNumberHeader(top))
                number = column;
            else if (!topic && isTopicHeader(top))
                topic = column;
            else if (topic && isLessonTopicHeader(top) && !isLessonTopicHeader(normalised(cells[*topic])))
                topic = column;  // "Тема урока" beside "Тема раздела"
        }
        if (!number || !topic)
            continue;
        PlanHeader header{row, 1, *number, *topic, std::nullopt};
        const QStringList below = row + 1 < int(rows.size()) ? rows[row + 1] : QStringList();
        if (isSecondHeaderRow(below, cells, *number, *topic))
            header.rowCount = 2;
        for (int column = 0; column < below.size() && header.rowCount == 2; ++column) {
            if (column != header.number && column != header.topic && normalised(below[column]).contains(u"работ"))
                header.workColumns[column] = below[column].simplified();
        }
        for (int column = 0; column < cells.size() && !header.date; ++column) {
            if (isDateHeader(normalised(cells[column]), header.rowCount == 2 ? normalised(cellOf(below, column)) : QString()))
                header.date = column;
        }
        for (int column = 0; column < cells.size(); ++column) {
            if (column == header.number || column == header.topic || column == header.date)
                continue;
            if (const std::optional<Meaning> field = fieldOfHeader(normalised(cells[column])))
                header.fields.try_emplace(*field, column);
        }
        return header;
    }
    return headerByContent(rows);
}

std::optional<PlanHeader> headerOfColumns(const SheetRows& rows, int number, int topic, std::optional<int> date)
{
    const auto first = std::find_if(rows.begin(), rows.end(), [number](const QStringList& row) {
        return lessonNumbers(cellOf(row, number)).has_value();
    });
    if (first == rows.end())
        return std::nullopt;
    return headerAbove(int(first - rows.begin()), number, topic, date);
}

bool isThematicTable(const SheetRows& rows, const PlanHeader& header)
{
    constexpr double mostHoursOfALesson = 2;
    std::vector<int> hourColumns;
    for (int row = std::max(0, header.row - 1); row < header.row + header.rowCount && row < int(rows.size()); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            if (normalised(rows[row][column]).contains(u"час"))
                hourColumns.push_back(column);
        }
    }
    // Themes of a lesson or two beside themes of tens of hours: on average many hours each.
    int rowsWithHours = 0;
    double hours = 0;
    for (int row = header.row + header.rowCount; row < int(rows.size()); ++row) {
        if (!lessonNumbers(cellOf(rows[row], header.number)))
            continue;
        for (const int column : hourColumns) {
            bool isNumber = false;
            const double given = cellOf(rows[row], column).trimmed().replace(u',', u'.').toDouble(&isNumber);
            if (isNumber) {
                hours += given;
                ++rowsWithHours;
                break;
            }
        }
    }
    return rowsWithHours > 0 && hours > mostHoursOfALesson * rowsWithHours;
}

std::optional<QDate> planDate(QStringView text, int startYear)
{
    const QRegularExpressionMatch match = dateExpression().match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.capturedView(1).toInt();
    const int month = match.capturedView(2).toInt();
    const int year = match.hasCaptured(3) ? fullYear(match.capturedView(3)) : month >= 9 ? startYear : startYear + 1;
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

int schoolYearStart(const std::vector<QString>& dateTexts, QStringView context, QDate today)
{
    for (const QString& text : dateTexts) {
        const QRegularExpressionMatch match = dateExpression().match(text);
        if (match.hasMatch() && match.hasCaptured(3)) {
            const int year = fullYear(match.capturedView(3));
            return match.capturedView(2).toInt() >= 9 ? year : year - 1;
        }
    }
    // "на 2025-2026 учебный год", "2025/26"
    static const QRegularExpression schoolYear(QStringLiteral("(?<!\\d)(20\\d\\d)\\s*[-–—/]\\s*(?:20)?\\d\\d(?!\\d)"));
    const QRegularExpressionMatch named = schoolYear.match(context.toString());
    if (named.hasMatch())
        return named.capturedView(1).toInt();
    // From June on, a teacher plans the year that starts in September.
    return today.month() >= 6 ? today.year() : today.year() - 1;
}

QString textAbove(const SheetRows& rows, int headerRow)
{
    QStringList lines;
    for (int row = 0; row < headerRow && row < int(rows.size()); ++row)
        lines.append(rows[std::size_t(row)].join(u' '));
    return lines.join(u' ');
}

std::vector<PlanEntry> planEntries(const SheetRows& rows, const PlanHeader& header, QStringView context, QDate today)
{
    const int first = header.row + header.rowCount;
    std::vector<QString> dateTexts;
    if (header.date) {
        for (int row = first; row < int(rows.size()); ++row)
            dateTexts.push_back(cellOf(rows[row], *header.date));
    }
    const QString titles = context.toString() + u' ' + textAbove(rows, header.row);
    const int startYear = schoolYearStart(dateTexts, titles, today);
    // A column of the sections' titles beside the lessons' topics, merged down over a section's
    // lessons: its text starts a section.
    std::optional<int> sectionColumn;
    for (int row = header.row; row < first && row < int(rows.size()); ++row) {
        for (int column = 0; column < rows[row].size() && !sectionColumn; ++column) {
            if (column != header.topic && normalised(rows[row][column]).contains(u"раздел"))
                sectionColumn = column;
        }
    }

    std::vector<PlanEntry> entries;
    for (int row = first; row < int(rows.size()); ++row) {
        const QStringList& cells = rows[row];
        if (isBlank(cells))
            continue;
        if (const std::optional<LessonNumbers> numbers = lessonNumbers(cellOf(cells, header.number))) {
            if (sectionColumn && !cellOf(cells, *sectionColumn).trimmed().isEmpty())
                entries.push_back({PlanEntry::Kind::Section, {}, std::nullopt, cellOf(cells, *sectionColumn).simplified()});
            for (int number = numbers->first; number <= numbers->last; ++number) {
                PlanEntry lesson{PlanEntry::Kind::Lesson, QString::number(number), std::nullopt,
                                 cellOf(cells, header.topic).simplified()};
                if (header.date)
                    lesson.date = planDate(cellOf(cells, *header.date), startYear);
                for (const auto& [field, column] : header.fields) {
                    if (const QString text = cellOf(cells, column).trimmed(); !text.isEmpty())
                        lesson.texts[field] = text;
                }
                for (const auto& [column, works] : header.workColumns) {
                    if (cellOf(cells, column).trimmed().toDouble() > 0)
                        lesson.countedUnder.append(works);
                }
                entries.push_back(std::move(lesson));
            }
            continue;
        }
        if (isTotalRow(cells))
            continue;
        const auto title = std::find_if(cells.begin(), cells.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); });
        entries.push_back({PlanEntry::Kind::Section, {}, std::nullopt, title->simplified()});
    }
    return entries;
}

}  // namespace velunor
