/*
 * Checks how a year plan is read, from single cells up to whole files. The lower tests hand rows
 * built in memory to findPlanHeader and pass the header it finds on to planEntries, or call the
 * date and CSV functions directly. The upper ones go through openYearPlan with files prepared
 * beforehand or written into a temporary folder, and compare the entries or the text of the
 * YearPlanError. The reference date is passed in as a constant, so no expectation here depends on
 * the day the tests run.
 */
#include "csv_sheet.h"
#include "other_programs.h"
#include "plan_table.h"
#include "spreadsheet_sheet.h"
#include "word_application.h"
#include "year_plan.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {

// GoogleTest finds this function through the namespace of its argument, so it has to stay outside
// the unnamed namespace below. The first dated lesson of a titled plan prints as: lesson 1 «Ряд
// натуральных чисел» 2027-09-02 grade 5. The texts are not printed, so entries that differ only
// there look alike in a failure message.
void PrintTo(const PlanEntry& entry, std::ostream* out)
{
    *out << (entry.kind == PlanEntry::Kind::Lesson ? "lesson " : "section ") << entry.number.toStdString() << " «"
         << entry.topic.toStdString() << "» " << (entry.date ? entry.date->toString(Qt::ISODate).toStdString() : "-")
         << (entry.grade.isEmpty() ? "" : " grade " + entry.grade.toStdString())
         << (entry.countedUnder.isEmpty() ? "" : " counted under " + entry.countedUnder.join(u", ").toStdString());
}

namespace {

// Lies in the school year that began in 2026, while the written plan starts in September 2027;
// years taken from today by mistake would therefore show.
const QDate today(2026, 12, 15);

// The number goes through Latin-1 and so must be plain ASCII; the topic is a UTF-16 literal
// because it is Russian. The defaults describe a lesson of which only the number and topic are
// known.
PlanEntry lesson(const char* number, const char16_t* topic, std::optional<QDate> date = std::nullopt,
                 const QString& grade = {}, std::map<Meaning, QString> texts = {}, QStringList countedUnder = {})
{
    return {PlanEntry::Kind::Lesson, QString::fromLatin1(number), date, QString::fromUtf16(topic), grade, std::move(texts),
            std::move(countedUnder)};
}

// A heading is expected to carry its title alone, even in a plan whose lessons have dates and a
// grade.
PlanEntry section(const char16_t* title)
{
    return {PlanEntry::Kind::Section, {}, std::nullopt, QString::fromUtf16(title)};
}

// The plan make_plans.py writes in every format; with its title, its lessons are of the 5th grade;
// the constructor's has a column of digital resources, the lessons' materials, and counts the
// first control work below its hours.
std::vector<PlanEntry> writtenPlan(bool withDates, bool titled = false, bool resources = false)
{
    // Only lesson 4 gets this list. Lesson 8 is expected without it although its topic names a
    // control work too, so the value has to come from the table's column and not from words in the
    // topic.
    const QStringList controlWork = resources ? QStringList{QStringLiteral("Контрольные работы")} : QStringList();
    // Without dates every call gives nullopt. Lesson 7 has no date in either case, which checks
    // that an empty date cell among filled ones stays empty.
    const auto on = [withDates](int year, int month, int day) {
        return withDates ? std::optional(QDate(year, month, day)) : std::nullopt;
    };
    const QString fifth = titled ? QStringLiteral("5") : QString();
    std::map<Meaning, QString> texts;
    if (resources)
        texts[Meaning::MaterialsSet] = QStringLiteral("Библиотека ЦОК https://m.edsoo.ru/7f41");
    // Lesson numbers run on across the headings: the second section starts with 5. Lesson 6 falls
    // on 29 February, which exists in 2028 but not in the years beside it, so a school year off by
    // one could not reproduce this list.
    return {
        section(u"Раздел 1. Натуральные числа (4 ч)"),
        lesson("1", u"Ряд натуральных чисел", on(2027, 9, 2), fifth, texts),
        lesson("2", u"Сложение и вычитание натуральных чисел", on(2027, 9, 4), fifth, texts),
        lesson("3", u"Задачи «на части»; решение", on(2027, 9, 9), fifth, texts),
        lesson("4", u"Контрольная работа № 1", on(2027, 12, 30), fifth, texts, controlWork),
        section(u"Раздел 2. Дроби (4 ч)"),
        lesson("5", u"Обыкновенные дроби", on(2028, 1, 14), fifth, texts),
        lesson("6", u"Сравнение дробей", on(2028, 2, 29), fifth, texts),
        lesson("7", u"Сложение дробей", std::nullopt, fifth, texts),
        lesson("8", u"Итоговая контрольная работа", on(2028, 5, 25), fifth, texts),
    };
}

// The macro must be a string literal, as it is joined to "/plans/" by the preprocessor's rules for
// adjacent literals. The files have to be there before the tests start.
QString planFile(const char* name)
{
    return QStringLiteral(VELUNOR_TEST_OUTPUT "/plans/") + QString::fromLatin1(name);
}

// GoogleTest builds a new fixture object for each test, so every test using it gets a registration
// of its own.
class PlanFiles : public ::testing::Test {
protected:
    // Held as a member so that it lasts through the test body; a temporary in a constructor would
    // be gone before the body began.
    const ScopedServerRegistration word = registerWordApplication({});
};

// The same plan, written by the constructor's layout in python-docx, by openpyxl, by LibreOffice
// and as Excel's and LibreOffice's CSV, reads to the same lessons; only the constructor's .docx
// has no dates.
TEST_F(PlanFiles, EveryFormatReadsToTheSameLessons)
{
    // Comes before the loop because the .odt in the list cannot be read without LibreOffice.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    struct File {
        const char* name;
        bool withDates;
        bool titled;     // a title row above the table names the grade
        bool resources;  // the constructor's column of digital resources
    };
    // The flags pick the matching variant of writtenPlan. plan_utf8_bom.csv has dates but no title
    // row, so its lessons must come out without a grade while the other CSV files give the 5th.
    const File files[] = {
        {"plan_constructor.docx", false, false, true}, {"plan_constructor.odt", false, false, true},
        {"plan_openpyxl.xlsx", true, true, false},     {"plan_libreoffice.xlsx", true, true, false},
        {"plan_libreoffice.ods", true, true, false},   {"plan_excel_1251.csv", true, true, false},
        {"plan_utf8_bom.csv", true, false, false},     {"plan_tab.csv", true, true, false},
    };
    for (const auto& [name, withDates, titled, resources] : files) {
        // Caught inside the loop, so a file that cannot be read is reported by name and the
        // remaining ones are still tried.
        try {
            EXPECT_EQ(openYearPlan(planFile(name), today).entries, writtenPlan(withDates, titled, resources)) << name;
        } catch (const YearPlanError& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }
}

// The columns teachers' plans carry besides the topic, each header as plans write it, and the
// field of the lesson it fills; a column it does not know fills nothing.
TEST(PlanHeader, OtherColumnsFillTheFieldsTheirHeadersName)
{
    // "Контрольные работы" begins like "Контроль", yet must not fill Diagnostics: a match on the
    // common stem alone would fail here.
    const std::pair<const char*, std::optional<Meaning>> headers[] = {
        {"Тип урока", Meaning::LessonType},
        {"Вид урока", Meaning::LessonType},
        {"Форма урока", Meaning::LessonType},
        {"Планируемые результаты", Meaning::PlannedSubjectResults},
        {"Предметные результаты", Meaning::PlannedSubjectResults},
        {"Домашнее задание", Meaning::Homework},
        {"Виды деятельности", Meaning::LearnersActivities},
        {"Основные виды деятельности обучающихся", Meaning::LearnersActivities},
        {"Деятельность обучающихся", Meaning::LearnersActivities},
        {"Контроль", Meaning::Diagnostics},
        {"Формы контроля", Meaning::Diagnostics},
        {"Вид контроля", Meaning::Diagnostics},
        {"Электронные (цифровые) образовательные ресурсы", Meaning::MaterialsSet},
        {"Оборудование для демонстраций, практических работ", Meaning::MaterialsSet},
        {"Контрольные работы", std::nullopt},
        {"Количество часов", std::nullopt},
        {"Примечание", std::nullopt},
    };
    for (const auto& [header, meaning] : headers) {
        // The cell has spaces at both ends and a line break inside. The expected text loses the
        // outer spaces and keeps the break.
        const SheetRows rows{{u"№"_qs, u"Тема урока"_qs, QString::fromUtf8(header)},
                             {u"1"_qs, u"Дроби"_qs, u" Стр. 12, № 3\nи № 4 "_qs}};
        const std::optional<PlanHeader> found = findPlanHeader(rows);
        // Ends the test at once, since the next statement dereferences the result.
        ASSERT_TRUE(found) << header;
        const std::vector<PlanEntry> entries = planEntries(rows, *found, {}, today);
        ASSERT_EQ(entries.size(), 1u) << header;
        std::map<Meaning, QString> expected;
        // For a header with no meaning the map stays empty. As whole maps are compared, a value
        // put into a wrong or an additional field fails as well.
        if (meaning)
            expected[*meaning] = u"Стр. 12, № 3\nи № 4"_qs;
        EXPECT_EQ(entries.front().texts, expected) << header;
    }
}

TEST(PlanHeader, IsFoundByItsWordsWhateverTheirCaseSpacesAndLineBreaks)
{
    // An empty below means the table consists of its header row alone; an empty expected means no
    // header may be found.
    struct Case {
        QStringList row;
        QStringList below;
        std::optional<PlanHeader> expected;
    };
    // Columns are counted from 0. The header always starts in row 0 here, so only its height
    // varies.
    const auto header = [](int number, int topic, std::optional<int> date, int rowCount = 1) {
        return std::optional(PlanHeader{0, rowCount, number, topic, date});
    };
    // In the fourth case the columns stand out of order: the number is in column 2, the topic in
    // 1, and the date is 3, because "Дата (факт)" in column 0 is passed over. The last case has
    // nothing but an actual date and so gives a header without a date column. "Номер" and "Темы"
    // are not among the known words, and with no lessons below there is nothing else to judge
    // these tables by.
    const Case cases[] = {
        {{u"№"_qs, u"Тема"_qs, u"Дата"_qs}, {}, header(0, 1, 2)},
        {{u" № УРОКА "_qs, u"тема\nурока"_qs, u"Дата\r\nизучения"_qs}, {}, header(0, 1, 2)},
        {{u"№ п/п"_qs, u"Наименование разделов и тем программы"_qs, u"Дата (план)"_qs}, {}, header(0, 1, 2)},
        {{u"Дата (факт)"_qs, u"Тема урока"_qs, u"№"_qs, u"Дата проведения"_qs}, {}, header(2, 1, 3)},
        {{u"№"_qs, u"Тема"_qs}, {}, header(0, 1, std::nullopt)},
        // A merged "Дата проведения" over "факт" and "план": the plan's column.
        {{u"№"_qs, u"Тема"_qs, u"Дата проведения"_qs, u"Дата проведения"_qs},
         {QString(), QString(), u"факт"_qs, u"план"_qs}, header(0, 1, 3, 2)},
        {{u"№ п/п"_qs, u"Тема урока"_qs, u"Количество часов"_qs, u"Количество часов"_qs, u"Дата изучения"_qs},
         {QString(), QString(), u"Всего"_qs, u"Контрольные работы"_qs}, header(0, 1, 4, 2)},
        // A lesson right below: one header row.
        {{u"№"_qs, u"Тема"_qs}, {u"1"_qs, u"Числа"_qs}, header(0, 1, std::nullopt)},
        {{u"Номер"_qs, u"Тема"_qs}, {}, std::nullopt},
        {{u"№"_qs, u"Темы"_qs}, {}, std::nullopt},
        {{u"№"_qs, u"Тема"_qs, u"Дата факт"_qs}, {}, header(0, 1, std::nullopt)},
    };
    for (const Case& each : cases) {
        SheetRows rows{each.row};
        if (!each.below.isEmpty())
            rows.push_back(each.below);
        const std::optional<PlanHeader> found = findPlanHeader(rows);
        // Compares presence first: a header found where none is expected, or the reverse, stops
        // the test before anything is dereferenced.
        ASSERT_EQ(found.has_value(), each.expected.has_value()) << each.row.join(u'|').toStdString();
        if (found) {
            EXPECT_EQ(found->number, each.expected->number) << each.row.join(u'|').toStdString();
            EXPECT_EQ(found->topic, each.expected->topic) << each.row.join(u'|').toStdString();
            EXPECT_EQ(found->date, each.expected->date) << each.row.join(u'|').toStdString();
            EXPECT_EQ(found->rowCount, each.expected->rowCount) << each.row.join(u'|').toStdString();
        }
    }
}

// Headers teachers write: known words choose the columns; unknown ones leave them to what the
// table holds (rising numbers beside text; a column of hours, all 1s, is never the number).
TEST(PlanHeader, IsFoundByWhatTheTableHoldsWhateverTheHeadersSay)
{
    // Puts twelve lessons numbered from 1 under the header, enough for the columns to be told
    // apart by their contents.
    const auto table = [](const QStringList& header, const std::function<QStringList(int)>& row) {
        SheetRows rows{header};
        for (int lesson = 1; lesson <= 12; ++lesson)
            rows.push_back(row(lesson));
        return rows;
    };
    const auto number = [](int lesson) { return QString::number(lesson); };
    struct Case {
        const char* what;
        SheetRows rows;
        int number;
        int topic;
    };
    // In the second case "Тема раздела" is empty in every lesson and column 2 is the topic. In the
    // third, column 0 holds 1 in each row while column 1 runs from "1." to "12.", so the number is
    // column 1 although its values end in a dot.
    const Case cases[] = {
        {"Содержание", table({u"№"_qs, u"Содержание"_qs}, [&](int n) { return QStringList{number(n), u"Тема"_qs}; }), 0, 1},
        {"Тема раздела beside Тема урока",
         table({u"№ урока"_qs, u"Тема раздела"_qs, u"Тема урока"_qs}, [&](int n) { return QStringList{number(n), {}, u"Урок"_qs}; }), 0, 2},
        {"hours first, unknown words",
         table({u"Кол-во часов"_qs, u"Номер"_qs, u"Что изучаем"_qs},
               [&](int n) { return QStringList{u"1"_qs, number(n) + u'.', u"Урок"_qs}; }),
         1, 2},
    };
    for (const Case& each : cases) {
        const std::optional<PlanHeader> found = findPlanHeader(each.rows);
        ASSERT_TRUE(found) << each.what;
        EXPECT_EQ(found->number, each.number) << each.what;
        EXPECT_EQ(found->topic, each.topic) << each.what;
    }
    // Two rising numbers beside text must not be enough where twelve are. The tests leave the
    // exact limit between them open.
    SheetRows few{{u"Номер"_qs, u"Что изучаем"_qs}, {u"1"_qs, u"Урок"_qs}, {u"2"_qs, u"Урок"_qs}};
    EXPECT_FALSE(findPlanHeader(few)) << "a short numbered list of unknown headers is no lesson table";
}

TEST(PlanEntries, NumbersAsTeachersWriteThem)
{
    // A range stands for one lesson per number, all with the same topic: "3-4" gives two, "5 – 7"
    // with its long dash and spaces gives three. The five rows below the header thus become eight
    // entries.
    const SheetRows rows{{u"№"_qs, u"Тема"_qs},     {u"1."_qs, u"Первый"_qs},  {u" 2 "_qs, u"Второй"_qs},
                         {u"3-4"_qs, u"Два урока"_qs}, {u"5 – 7"_qs, u"Три урока"_qs}, {u"1.1"_qs, u"Подраздел"_qs}};
    const std::vector<PlanEntry> entries = planEntries(rows, *findPlanHeader(rows), {}, today);
    QStringList read;
    // Only lessons get their number in front, so the last string shows both that "1.1" became a
    // section and that its title is the text of the first cell, not "Подраздел".
    for (const PlanEntry& entry : entries)
        read.append((entry.kind == PlanEntry::Kind::Lesson ? entry.number + u' ' : QString()) + entry.topic);
    EXPECT_EQ(read, QStringList({u"1 Первый"_qs, u"2 Второй"_qs, u"3 Два урока"_qs, u"4 Два урока"_qs, u"5 Три урока"_qs,
                                 u"6 Три урока"_qs, u"7 Три урока"_qs, u"1.1"_qs}))
        << "\"1.1\" is a heading, not a lesson";
}

// Without LibreOffice (and Word) a .doc, .rtf or .odt cannot be read: the teacher is told how
// to save it so that it can.
TEST_F(PlanFiles, AnOdtWithoutLibreOfficeIsRefusedWithTheAdvice)
{
    const QByteArray path = qgetenv("PATH");
    // An empty folder serves as the whole search path, so no program can be found through it.
    const QTemporaryDir nothing;
    qputenv("PATH", nothing.path().toLocal8Bit());
    try {
        openYearPlan(planFile("plan_constructor.odt"), today);
        ADD_FAILURE() << "read without LibreOffice";
    } catch (const YearPlanError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"сохраните КТП в Word или LibreOffice как документ .docx"))
            << error.what();
    }
    // PATH belongs to the whole process; tests that run later in it need the old value to find
    // LibreOffice.
    qputenv("PATH", path);
}

TEST(PlanHeader, IsLookedForInTheFirstTenRowsOnly)
{
    // Nine rows of filler put the header at index 9, the last row looked at. The empty row
    // inserted in front later moves it to index 10, and it is no longer found.
    SheetRows rows(9, QStringList{u"Рабочая программа"_qs});
    rows.push_back({u"№"_qs, u"Тема"_qs});
    EXPECT_EQ(findPlanHeader(rows)->row, 9);
    rows.insert(rows.begin(), QStringList());
    EXPECT_FALSE(findPlanHeader(rows));
}

TEST(PlanDates, FollowTheSchoolYear)
{
    // The school year 2025 runs from September 2025 to August 2026: "31.12" falls in 2025, "10.01"
    // and "31.08" in 2026. A written year wins over the school year, and two digits mean 20xx. Of
    // two dates in one cell the first counts, and a date the calendar lacks gives none instead of
    // a neighbouring day.
    const std::pair<const char16_t*, std::optional<QDate>> cases[] = {
        {u"05.09.2026", QDate(2026, 9, 5)},
        {u"5.9.2026", QDate(2026, 9, 5)},
        {u"05.09.26", QDate(2026, 9, 5)},
        {u"05.09", QDate(2025, 9, 5)},
        {u"31.12", QDate(2025, 12, 31)},
        {u"10.01", QDate(2026, 1, 10)},
        {u"31.08", QDate(2026, 8, 31)},
        {u"29.02", std::nullopt},  // 2026 has no 29 February
        {u"29.02.2028", QDate(2028, 2, 29)},
        {u" 12.10\n13.10", QDate(2025, 10, 12)},
        {u"32.01", std::nullopt},
        {u"01.13", std::nullopt},
        {u"", std::nullopt},
        {u"сентябрь", std::nullopt},
        {u"2025", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(planDate(QString::fromUtf16(text), 2025), expected) << QString::fromUtf16(text).toStdString();
    // The same text that gave no date above is valid here, because February of the school year
    // 2027 lies in the leap year 2028.
    EXPECT_EQ(planDate(u"29.02", 2027), QDate(2028, 2, 29));
}

TEST(PlanDates, TheSchoolYearComesFromFullDatesThenTheTitleThenToday)
{
    // "05.09" has no year and is passed over; 14.01.2028 belongs to the school year begun in 2027,
    // and that outweighs the title's 2030.
    EXPECT_EQ(schoolYearStart({QString(), u"05.09"_qs, u"14.01.2028"_qs}, u"2030-2031"_qs, today), 2027);
    EXPECT_EQ(schoolYearStart({u"05.09.2027"_qs}, {}, today), 2027);
    EXPECT_EQ(schoolYearStart({u"05.09"_qs}, u"КТП на 2027/2028 учебный год"_qs, today), 2027);
    EXPECT_EQ(schoolYearStart({u"05.09"_qs}, u"КТП 2027–28"_qs, today), 2027);
    // With neither a date nor a year in the title, today decides: March 2027 still belongs to the
    // year begun in 2026, while in June the coming one is already meant.
    EXPECT_EQ(schoolYearStart({}, u"5 класс"_qs, QDate(2027, 3, 1)), 2026);
    EXPECT_EQ(schoolYearStart({}, u"5 класс"_qs, QDate(2027, 6, 1)), 2027);
}

TEST(PlanCsv, QuotedValuesKeepSeparatorsQuotesAndLineBreaks)
{
    // A doubled quote inside quotes stands for one. The separator at the end of the second line
    // yields an empty last value, the blank line a row with one empty value, and the last line
    // counts although no line break ends it.
    const SheetRows rows = csvRows(u"1;\"a;b\";\"c \"\"d\"\"\"\r\n2;\"e\r\nf\";\n\n3"_qs, u';');
    const SheetRows expected{{u"1"_qs, u"a;b"_qs, u"c \"d\""_qs}, {u"2"_qs, u"e\r\nf"_qs, QString()}, {QString()}, {u"3"_qs}};
    EXPECT_EQ(rows, expected);
}

// The bytes D2 E5 cannot occur in UTF-8, where a lead byte must be followed by one from 80 to BF;
// that is what sends the text to code page 1251. In the last check a quoted CR LF arrives as a
// plain line feed. As csvRows keeps breaks inside quotes unchanged, csvText must have replaced it.
// The final CR LF adds no empty row.
TEST(PlanCsv, TextIsUtf8WithOrWithoutItsMarkElseCodePage1251)
{
    EXPECT_EQ(csvText("\xEF\xBB\xBF\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0"), u"Тема"_qs);
    EXPECT_EQ(csvText("\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0"), u"Тема"_qs);
    EXPECT_EQ(csvText("\xD2\xE5\xEC\xE0"), u"Тема"_qs);
    // Excel's "CSV (разделители — запятые)" on a Russian Windows: code page 1251, CR LF.
    EXPECT_EQ(csvRows(csvText("1;\xD2\xE5\xEC\xE0\r\n2;\"\xC4\xE0\r\n\xED\xE5\xF2\"\r\n"), u';'),
              (SheetRows{{u"1"_qs, u"Тема"_qs}, {u"2"_qs, u"Да\nнет"_qs}}));
}

// What a workbook from elsewhere may hold beyond what openpyxl and LibreOffice write: inline
// strings, rich text with phonetic readings, cells without references, the 1904 date system,
// a date format of the workbook's own, numbers written as floating point.
TEST(PlanSpreadsheet, CellsReadAsTheSheetShowsThem)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("книга.xlsx"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The sheet is reached through r:id, which differs from its sheetId. The style numbers are
    // positions in cellXfs: s='1' leads to format 164, a date, and s='2' to 165, where the d is
    // quoted text, so 7 stays a number. Counted from 1 January 1904, 44442 days lead to 4
    // September 2025.
    file.write(testing::zipped({
        {"xl/workbook.xml", "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                            "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
                            "<workbookPr date1904='1'/><sheets><sheet name='a' sheetId='7' r:id='rId3'/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                                       "<Relationship Id='rId3' Target='worksheets/plan.xml'/></Relationships>"},
        {"xl/sharedStrings.xml", "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                                 "<si><r><t>Тема </t></r><r><t>урока</t></r><rPh><t>x</t></rPh></si></sst>"},
        {"xl/styles.xml", "<styleSheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>"
                          "<numFmts><numFmt numFmtId='164' formatCode='dd/mm/yyyy;@'/><numFmt numFmtId='165' formatCode='0.0\"d\"'/></numFmts>"
                          "<cellXfs><xf numFmtId='0'/><xf numFmtId='164'/><xf numFmtId='165'/></cellXfs></styleSheet>"},
        {"xl/worksheets/plan.xml", "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
                                   "<row r='2'><c t='inlineStr'><is><t>№</t></is></c><c t='s'><v>0</v></c></row>"
                                   "<row><c r='A3'><v>1.0</v></c><c r='C3' s='1'><v>44442</v></c><c r='D3' s='2'><v>7</v></c></row>"
                                   "</sheetData></worksheet>"},
    }));
    // Writes out what QFile still buffers; the reader opens the file by its path.
    file.close();
    // Row 1 is empty because the sheet starts with r='2', and the row without a number follows as
    // the third. Cell B3 is absent and must still hold its place, or the date would slip into
    // column B.
    const SheetRows expected{{}, {u"№"_qs, u"Тема урока"_qs}, {u"1"_qs, QString(), u"04.09.2025"_qs, u"7"_qs}};
    EXPECT_EQ(readXlsxSheets(path).front().rows, expected);
}

// A workbook of a sheet for each half-year: both sheets' lessons, each under its sheet's name; a
// sheet of notes between them is passed over.
TEST(PlanSpreadsheet, EverySheetOfLessonsIsListedUnderItsName)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("два полугодия.xlsx"));
    // Builds a sheet with a header and two lessons starting at the given number. Rows and cells
    // have no references, so their place follows from their order.
    const auto sheet = [](int first) {
        QByteArray rows = "<row><c t='inlineStr'><is><t>№</t></is></c><c t='inlineStr'><is><t>Тема урока</t></is></c></row>";
        for (int lesson = first; lesson < first + 2; ++lesson)
            rows += "<row><c><v>" + QByteArray::number(lesson) + "</v></c><c t='inlineStr'><is><t>Урок " +
                    QByteArray::number(lesson) + "</t></is></c></row>";
        return "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>" + rows +
               "</sheetData></worksheet>";
    };
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(testing::zipped({
        {"xl/workbook.xml", "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                            "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><sheets>"
                            "<sheet name='1 полугодие' sheetId='1' r:id='rId1'/><sheet name='Заметки' sheetId='2' r:id='rId2'/>"
                            "<sheet name='2 полугодие' sheetId='3' r:id='rId3'/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                                       "<Relationship Id='rId1' Target='worksheets/a.xml'/>"
                                       "<Relationship Id='rId2' Target='worksheets/b.xml'/>"
                                       "<Relationship Id='rId3' Target='worksheets/c.xml'/></Relationships>"},
        {"xl/worksheets/a.xml", sheet(1)},
        {"xl/worksheets/b.xml", "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
                                "<row><c t='inlineStr'><is><t>Заметки учителя</t></is></c></row></sheetData></worksheet>"},
        {"xl/worksheets/c.xml", sheet(3)},
    }));
    file.close();
    // Headings are put in brackets to tell them from lessons. The sheet of notes must leave no
    // "[Заметки]" behind.
    QStringList read;
    for (const PlanEntry& entry : openYearPlan(path, today).entries)
        read.append(entry.kind == PlanEntry::Kind::Lesson ? entry.number + u' ' + entry.topic : u'[' + entry.topic + u']');
    EXPECT_EQ(read, (QStringList{u"[1 полугодие]"_qs, u"1 Урок 1"_qs, u"2 Урок 2"_qs, u"[2 полугодие]"_qs, u"3 Урок 3"_qs,
                                 u"4 Урок 4"_qs}));
}

// Files that hold no plan, or no file at all: an error naming the file and what was looked for.
TEST_F(PlanFiles, WhatIsNoPlanIsSaidWithTheFilesName)
{
    const QTemporaryDir folder;
    // The QFile is closed when the function returns, so the content is complete before anyone
    // opens the path.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };
    // Just the beginning of the message, which is enough as the check below looks for a part of
    // the text.
    const QString noTable = QStringLiteral("не найдена таблица уроков КТП: искали строку заголовка со столбцами «№»");
    // "шапка.csv" has a proper header but only a section below it, hence its own message.
    // "битая.xlsx" merely starts like a ZIP archive, while "пустой.xlsx" is a readable archive
    // without a workbook; both count as damaged. The last path is never written, so opening it
    // fails.
    const std::pair<QString, QString> cases[] = {
        {write("список.csv", "Фамилия;Имя\nИванов;Иван\n"), noTable},
        {write("пусто.csv", ""), noTable},
        {write("шапка.csv", "№;Тема;Дата\n;Раздел 1;\n"), u"под заголовком таблицы нет ни одного урока"_qs},
        {write("битая.xlsx", "PK\x03\x04 not really"), u"файл повреждён"_qs},
        {write("текст.ods", "просто текст"), u"файл не является таблицей OpenDocument (.ods)"_qs},
        {write("пустой.xlsx", testing::zipped({{"[Content_Types].xml", "<Types/>"}})), u"файл повреждён"_qs},
        {write("письмо.docx", testing::zipped({{"word/document.xml", "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body><w:p/></w:body></w:document>"}})),
         noTable},
        {write("план.pdf", "%PDF-1.4"), u"сохраните КТП в Word или LibreOffice как документ .docx"_qs},
        {write("план.txt", "текст"), u"КТП открывается из файлов .docx, .xlsx, .ods и .csv"_qs},
        {folder.filePath(u"нет такого.csv"_qs), u"Не удалось открыть КТП"_qs},
    };
    for (const auto& [path, expected] : cases) {
        try {
            openYearPlan(path, today);
            ADD_FAILURE() << path.toStdString() << " opened";
        } catch (const YearPlanError& error) {
            const QString message = QString::fromUtf8(error.what());
            // The message shows the path as the platform writes it, with backslashes on Windows,
            // so the expected path is converted as well.
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
            EXPECT_TRUE(message.contains(expected)) << message.toStdString();
        }
    }
}

// The file dialog offers every format a plan is read from, all of them first.
TEST(PlanFormats, TheFileDialogOffersEachFormatAndAllOfThemTogether)
{
    // Qt separates the filters by ";;" and takes the patterns from the parentheses. The first
    // group must repeat all seven patterns of the groups after it, so a new format has to be added
    // in two places.
    EXPECT_EQ(yearPlanFileFilter(),
              u"КТП (*.docx *.doc *.rtf *.odt *.xlsx *.ods *.csv);;Документ Word (*.docx *.doc *.rtf);;"
              u"Текст OpenDocument (*.odt);;Книга Excel (*.xlsx);;Таблица OpenDocument (*.ods);;Текст CSV (*.csv)");
}

}  // namespace
}  // namespace velunor
