// How fast a work programme is read, and what it gives one lesson of its plan: a programme of
// five grades in the constructor's layout, over a hundred pages as Word sets them.
#include "lesson_flow.h"
#include "lesson_values.h"
#include "plan_lesson.h"
#include "plan_values.h"
#include "package_writer.h"
#include "work_programme.h"
#include "word_application.h"
#include "word_stems.h"
#include "window_questions.h"
#include "year_plan.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace velunor {
namespace {

// Builds a made-up programme as WordprocessingML text, packs it into one temporary .docx and times
// the readers on it. paragraph and row produce the XML pieces, programmeBody joins them in the
// order of the document's parts, and programmeFile wraps the result and keeps its path for the
// whole run. The benchmarks that use the programme go through that path; the last one stems a
// fixed topic and needs no file. Preparation such as reading the programme and plan for the lesson
// values stays ahead of the timed loop.
constexpr int programmeGrades = 5;
constexpr int sectionsPerGrade = 8;
// Must equal the hours of a grade's sections in the thematic table: 23 for the first and 21 for
// each of the other seven, 23 + 7 * 21 = 170, at one hour a lesson. A change here or in
// sectionsPerGrade needs those hours changed too.
constexpr int lessonsPerGrade = 170;

// The characters of text written, for the pages they make (about 2,000 a page).
qsizetype writtenCharacters = 0;
constexpr qsizetype charactersPerPage = 2'000;

// Counts the text before escaping, so markup and entities do not inflate the page estimate.
// Escaping keeps characters such as & and < from breaking the XML, and xml:space="preserve" keeps
// spaces at the ends of the text.
QByteArray paragraph(const QString& text)
{
    writtenCharacters += text.size();
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
}

// Puts exactly one paragraph in each cell, also for an empty string, because a WordprocessingML
// cell must hold at least one block element.
QByteArray row(const QStringList& cells)
{
    QByteArray xml = "<w:tr>";
    for (const QString& cell : cells)
        xml += "<w:tc>" + paragraph(cell) + "</w:tc>";
    return xml + "</w:tr>";
}

// The content part, the subject results and the thematic table all take their titles from here, so
// a section is worded identically in the three places.
QString sectionTitle(int grade, int section)
{
    return QStringLiteral("Действия с дробями и числами раздела %1 для %2 класса").arg(section).arg(grade);
}

// The doubling comes after both numbers are filled in, so the two halves are the same text,
// numbers included. Six such paragraphs a section supply much of the programme's length.
QString contentText(int section, int paragraphNumber)
{
    return QStringLiteral("Обыкновенная дробь %1. Сравнение дробей. Сложение и вычитание дробей с разными знаменателями. "
                          "Смешанная дробь. Решение текстовых задач на нахождение части целого и целого по его части, "
                          "задачи на движение, работу и покупки, представление данных в виде таблиц и диаграмм (%2).")
        .arg(section)
        .arg(paragraphNumber)
        .repeated(2);
}

QByteArray programmeBody()
{
    QByteArray body = paragraph(QStringLiteral("СОДЕРЖАНИЕ ОБУЧЕНИЯ"));
    // Grades run from 5 to 9; the same bounds are repeated in the later parts, so each grade has
    // content, results and both tables.
    for (int grade = 5; grade < 5 + programmeGrades; ++grade) {
        body += paragraph(QStringLiteral("%1 КЛАСС").arg(grade));
        for (int section = 1; section <= sectionsPerGrade; ++section) {
            body += paragraph(sectionTitle(grade, section));
            for (int text = 1; text <= 6; ++text)
                body += paragraph(contentText(section, text));
        }
    }
    body += paragraph(QStringLiteral("ПЛАНИРУЕМЫЕ ОБРАЗОВАТЕЛЬНЫЕ РЕЗУЛЬТАТЫ"));
    // The item counts add up to 90 paragraphs. They are written once for the whole programme, not
    // once a grade, unlike the subject results below.
    const std::pair<const char16_t*, int> kinds[] = {{u"ЛИЧНОСТНЫЕ РЕЗУЛЬТАТЫ", 30}, {u"МЕТАПРЕДМЕТНЫЕ РЕЗУЛЬТАТЫ", 10},
                                                     {u"Познавательные универсальные учебные действия", 20},
                                                     {u"Коммуникативные универсальные учебные действия", 15},
                                                     {u"Регулятивные универсальные учебные действия", 15}};
    for (const auto& [heading, items] : kinds) {
        body += paragraph(QString::fromUtf16(heading));
        for (int item = 1; item <= items; ++item)
            body += paragraph(QStringLiteral("устанавливать причинно-следственные связи при решении учебной задачи номер %1;").arg(item));
    }
    body += paragraph(QStringLiteral("ПРЕДМЕТНЫЕ РЕЗУЛЬТАТЫ"));
    for (int grade = 5; grade < 5 + programmeGrades; ++grade) {
        body += paragraph(QStringLiteral("К концу обучения в %1 классе обучающийся научится:").arg(grade));
        for (int section = 1; section <= sectionsPerGrade; ++section) {
            body += paragraph(sectionTitle(grade, section));
            for (int item = 1; item <= 8; ++item)
                body += paragraph(QStringLiteral("выполнять сложение и вычитание дробей, задача %1 раздела %2;").arg(item).arg(section));
        }
    }
    body += paragraph(QStringLiteral("ТЕМАТИЧЕСКОЕ ПЛАНИРОВАНИЕ"));
    for (int grade = 5; grade < 5 + programmeGrades; ++grade) {
        body += paragraph(QStringLiteral("%1 КЛАСС").arg(grade)) + "<w:tbl>"
                + row({QStringLiteral("№ п/п"), QStringLiteral("Наименование разделов и тем программы"), QStringLiteral("Количество часов"),
                       QStringLiteral("Основные виды деятельности обучающихся"), QStringLiteral("Электронные (цифровые) образовательные ресурсы")});
        // The hours tell which lessons belong to a section: the first covers lessons 1 to 23, the
        // second 24 to 44, the third 45 to 65, the fourth 66 to 86.
        for (int section = 1; section <= sectionsPerGrade; ++section)
            body += row({QString::number(section), sectionTitle(grade, section), QString::number(section == 1 ? 23 : 21),
                         QStringLiteral("Сравнивать, складывать и вычитать дроби; решать задачи"), QStringLiteral("Библиотека ЦОК")});
        body += "</w:tbl>";
    }
    body += paragraph(QStringLiteral("ПОУРОЧНОЕ ПЛАНИРОВАНИЕ"));
    for (int grade = 5; grade < 5 + programmeGrades; ++grade) {
        body += paragraph(QStringLiteral("%1 КЛАСС").arg(grade)) + "<w:tbl>"
                + row({QStringLiteral("№ п/п"), QStringLiteral("Тема урока"), QStringLiteral("Количество часов"), QStringLiteral("Дата изучения")});
        // Numbering starts again at 1 in each grade's table, so a number identifies a lesson only
        // together with its grade. The topics name no section, and their wording recurs in the
        // content text of every section. The date cell is left empty.
        for (int lesson = 1; lesson <= lessonsPerGrade; ++lesson)
            body += row({QString::number(lesson), QStringLiteral("Сложение и вычитание дробей с разными знаменателями, урок %1").arg(lesson),
                         QStringLiteral("1"), QString()});
        body += "</w:tbl>";
    }
    return body;
}

// The programme, written once for all the benchmarks.
const QString& programmeFile()
{
    // Static, so the folder outlives the call that made it and is removed when the program ends.
    // It stands before the path because the path's initializer writes into it.
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("programme.docx"));
        const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                                    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                                    + programmeBody() + "</w:body></w:document>";
        const QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
                                 "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
        // The file object is destroyed as the lambda returns, which flushes and closes the
        // document before a caller can open it.
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(packageBytes({{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("word/document.xml"), document}}));
        return file;
    }();
    return path;
}

void readHundredPageProgramme(benchmark::State& state)
{
    // Fetched ahead of the loop so that generating the document is not part of the time measured.
    const QString& path = programmeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(readWorkProgramme(path));
    // The body is built once, so the count does not grow with further rounds. The division is
    // between integers and drops a part page: 250,999 characters would give 125.
    state.counters["pages"] = double(writtenCharacters / charactersPerPage);
}
BENCHMARK(readHundredPageProgramme)->Unit(benchmark::kMillisecond);

// The plan of the same file, read as "Открыть КТП…" reads it: its five lesson tables.
void openHundredPageProgrammesPlan(benchmark::State& state)
{
    const ScopedServerRegistration word = registerWordApplication({});
    for (auto _ : state)
        benchmark::DoNotOptimize(openYearPlan(programmeFile()));
}
BENCHMARK(openHundredPageProgrammesPlan)->Unit(benchmark::kMillisecond);

// One lesson's values: a lesson of the fourth section of the 7th grade, found by the hours.
void oneLessonsValues(benchmark::State& state)
{
    const ScopedServerRegistration word = registerWordApplication({});
    const WorkProgramme programme = readWorkProgramme(programmeFile());
    const YearPlan plan = openYearPlan(programmeFile());
    std::size_t lesson = 0;
    // The grade is tested first, so seen counts entries of the 7th grade alone, and the break
    // leaves lesson as an index into the whole plan, not within the grade. The 80th falls in hours
    // 66 to 86, the fourth section.
    for (int seen = 0; lesson < plan.entries.size(); ++lesson) {
        if (plan.entries[lesson].grade == u"7" && ++seen == 80)
            break;
    }
    // Guards the meaning of the figure: a section found another way would time different work.
    // After SkipWithError the loop below runs no rounds, so no return is needed.
    if (lessonValues(programme, plan, lesson).place.found != SectionFound::Hours)
        state.SkipWithError("the lesson's section is not found by the hours");
    for (auto _ : state)
        benchmark::DoNotOptimize(lessonValues(programme, plan, lesson));
}
BENCHMARK(oneLessonsValues)->Unit(benchmark::kMicrosecond);

// "Создать карты…" for 35 lessons of the 7th grade, each with its values from the programme, as
// the window makes them: the form's lesson with the plan's in it and the programme's values in
// its empty fields, saved by the engine, with no dialog.
void makeThirtyFiveMapsWithValues(benchmark::State& state)
{
    const QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
    const WorkProgramme programme = readWorkProgramme(programmeFile());
    const YearPlan plan = openYearPlan(programmeFile());
    const Lesson form{QDate(2026, 12, 16), {{Meaning::Class, QStringLiteral("7А")}, {Meaning::Subject, QStringLiteral("Математика")}}, {}};
    std::vector<PlannedMap> maps;
    // Stops at 35 maps or at the plan's end. The index walks the entries of every grade because
    // lessonValues expects a position in the whole plan.
    for (std::size_t lesson = 0; lesson < plan.entries.size() && maps.size() < 35; ++lesson) {
        const PlanEntry& entry = plan.entries[lesson];
        if (entry.kind != PlanEntry::Kind::Lesson || entry.grade != u"7")
            continue;
        const LessonValues values = lessonValues(programme, plan, lesson, form.text(Meaning::Class));
        // The plan's lesson goes in before the programme's values, which are meant for the fields
        // still empty after it. Only the resulting lesson is kept, and every map gets the same
        // date.
        maps.push_back({withGivenValues(withPlanLesson(form, entry, QDate(2026, 12, 16)), givenValues(entry, &values), {}).lesson});
    }
    // Never shown; it only serves as the window the questions belong to. Declared first, it is
    // destroyed after the object that holds its pointer.
    QWidget window;
    WindowQuestions questions(&window);
    // Each round is given the same maps and the same folder, with the lessons prepared beforehand,
    // so finding the values is not in this time.
    for (auto _ : state)
        runMaps(maps, {folder.path(), {}, {}, {}}, {}, questions, [](const QString&) {});
}
BENCHMARK(makeThirtyFiveMapsWithValues)->Unit(benchmark::kMillisecond);

// The stems of one lesson's topic, as each lesson's values take them.
void stemOneTopic(benchmark::State& state)
{
    // A single long topic with inflected words and a comma, built outside the loop so that only
    // the stemming is timed.
    const QString topic = QStringLiteral("Сложение и вычитание обыкновенных дробей с разными знаменателями, решение текстовых задач");
    for (auto _ : state)
        benchmark::DoNotOptimize(wordStems(topic));
}
BENCHMARK(stemOneTopic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velunor
