/*
 * Checks openHandMadeMap, which turns a teacher's document into a lesson with fields and stages,
 * remarks on the reading, and a list of texts that found no place. Two kinds of input reach it:
 * documents from folders fixed at build time, and small .docx files whose XML is put together by
 * paragraph, listItem and row and packed by mapOfBody. The checks look at both ends, at what
 * landed in the lesson and at what stayed in unplaced, so a text that is neither taken nor
 * reported shows up as a failure where a case names it.
 */
#include "hand_made_map.h"
#include "other_programs.h"

#include "map_reader.h"
#include "package_archive.h"
#include "zipped.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velunor {
namespace {

// The folder comes from a macro that must expand to a string literal, as QStringLiteral takes
// nothing else. The path is only joined, not looked up, so a misspelt name surfaces later, when
// the map is opened.
QString realMap(const char* name)
{
    return QDir(QStringLiteral(VELUNOR_REAL_MAPS)).filePath(QString::fromUtf8(name));
}

// The maps teachers published, read as a careful reader reads them: the topic, the class, the
// stages with their times, the fields the labels name, and what is left to be seen.
TEST(RealHandMadeMaps, ReadAsTheirTeachersWroteThem)
{
    // The table mixes .doc files with .docx ones, and the guard stands before the loop, so without
    // LibreOffice the .docx rows are not checked here either.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    struct Case {
        const char* file;
        const char* topicStart;
        const char* grade;
        // An entry without a value is a stage whose time is not known; an empty vector means the
        // document yields no stages at all.
        std::vector<std::optional<int>> minutes;  // one per stage
        // Only the presence of these is checked, not their wording, so a new field goes here when
        // its label must be recognised and its exact text does not matter.
        std::vector<Meaning> fields;              // besides topic and class
        // How many remarks must contain "взято"; other remarks do not count towards it.
        int rangesRemarked;
        const char* unplacedStart;                // one of the texts left to be seen ("": the author's line)
        const char* subject = "";
    };
    // The counts and times belong to the documents themselves: the mathematics map has nine
    // stages, none with a time, hence a vector of nine empty optionals, while the history file has
    // an empty vector because no stage may be read from it. Replacing a document means working its
    // row out again by hand.
    const Case cases[] = {
        {"tku10_label_table_7_columns.docx", "взаимодействие в тройках", "10", {5, 10, 13, 8, 5},
         {Meaning::Aim, Meaning::EducationalTask, Meaning::LessonType, Meaning::PlannedSubjectResults,
          Meaning::PlannedMetaSubjectResults, Meaning::SpaceOrganisation, Meaning::MaterialsSet},
         5, ""},
        {"ski10_konspekt_parts.docx", "Имитационные и силовые", "10", {15, 27, 5},
         {Meaning::EducationalTask, Meaning::MaterialsSet}, 3, ""},
        {"volley7_paragraphs_4_columns.doc", "Волейбол. Верхняя прямая подача мяча", "7", {3, 2, 5, 15, 4, 10, 2, 2, 2},
         {Meaning::Aim, Meaning::EducationalTask, Meaning::DevelopmentTask, Meaning::UpbringingTask, Meaning::LessonType,
          Meaning::MaterialsSet, Meaning::SpaceOrganisation},
         0, "План урока"},
        {"pe4_script_and_6_columns.doc", "Баскетбол. Ведение мяча", "4", {12, 26, 7},
         {Meaning::Aim, Meaning::PlannedSubjectResults, Meaning::PlannedPersonalResults, Meaning::PlannedMetaSubjectResults},
         0, "АНАЛИЗ урока"},
        {"math2_header_lines_6_columns.docx", "Длина ломаной", "2", std::vector<std::optional<int>>(9),
         {Meaning::Date, Meaning::LessonType, Meaning::Aim, Meaning::EducationalTask, Meaning::DevelopmentTask, Meaning::UpbringingTask,
          Meaning::PlannedSubjectResults, Meaning::PlannedRegulativeResults, Meaning::PlannedCognitiveResults,
          Meaning::PlannedCommunicativeResults, Meaning::PlannedPersonalResults, Meaning::MaterialsSet},
         0, "Программа", "математика"},
        {"history6_konspekt_labels_above.doc", "Куликовская битва", "", {},
         {Meaning::Aim, Meaning::EducationalTask, Meaning::MaterialsSet, Meaning::BasicConcepts, Meaning::Homework}, 0, "Форма урока"},
    };
    for (const Case& test : cases) {
        // Puts the file's name into each failure message of this round; without it a failed check
        // in the loop would not say which document it concerns.
        SCOPED_TRACE(test.file);
        const HandMadeMap map = openHandMadeMap(realMap(test.file), MapWordings());
        const Lesson& lesson = map.lesson;
        EXPECT_TRUE(lesson.text(Meaning::Topic).startsWith(QString::fromUtf8(test.topicStart))) << lesson.text(Meaning::Topic).toStdString();
        EXPECT_EQ(lesson.text(Meaning::Class), QString::fromUtf8(test.grade));
        // Collecting the times first lets one comparison check the number of stages, their order
        // and their times together: {15, 27, 5} fails on a fourth stage as well as on a swapped
        // pair.
        std::vector<std::optional<int>> minutes;
        for (const LessonStage& stage : lesson.stages) {
            minutes.push_back(stage.minutes);
            EXPECT_FALSE(stage.name.isEmpty());
            EXPECT_FALSE(stage.name.front().isDigit()) << stage.name.toStdString();
            // Catches a time left behind in the name, both "5 мин" and "5мин", since the space
            // between digit and word is optional. With the check above it makes sure that neither
            // a leading number nor a duration stays in the stage's name.
            EXPECT_FALSE(stage.name.contains(QRegularExpression(QStringLiteral("\\d\\s*мин")))) << stage.name.toStdString();
        }
        EXPECT_EQ(minutes, test.minutes);
        // The date is kept in the lesson as a date and not as text, so it counts as missing when
        // it is invalid, while the other meanings count as missing when their text is empty.
        for (const Meaning meaning : test.fields)
            EXPECT_FALSE(meaning == Meaning::Date ? !lesson.date.isValid() : lesson.text(meaning).isEmpty())
                << meaningKey(meaning).toString().toStdString();
        EXPECT_EQ(map.remarks.filter(u"взято").size(), test.rangesRemarked);
        // One and the same entry must have the expected start and say where it stood; a matching
        // text without a place does not pass.
        EXPECT_TRUE(std::any_of(map.unplaced.begin(), map.unplaced.end(), [&](const UnplacedText& text) {
            return text.text.startsWith(QString::fromUtf8(test.unplacedStart)) && !text.where.isEmpty();
        }));
        EXPECT_EQ(lesson.text(Meaning::Subject), QString::fromUtf8(test.subject));
    }
}

// What one map's reading must get right in particular: the row of column numbers is no stage,
// a column the window has no place for is kept with the teacher's activity under its heading,
// a label broken over lines still reads, the first table of a file that is not the stage table
// is left to be seen, a word split over lines by hand is mended where words can be checked.
TEST(RealHandMadeMaps, TheirPeculiarities)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const HandMadeMap label = openHandMadeMap(realMap("tku10_label_table_7_columns.docx"), MapWordings());
    // A fatal check, because the lines below index the stages and would read past the end of a
    // shorter list.
    ASSERT_EQ(label.lesson.stages.size(), 5U);
    EXPECT_EQ(label.lesson.stages[0].name, u"Организационный момент");
    EXPECT_TRUE(label.lesson.stages[0].teacherActivity.contains(u"Содержание урока:\n"));
    EXPECT_TRUE(label.lesson.stages[0].teacherActivity.contains(u"Виды контроля:\nУстный опрос"));
    EXPECT_TRUE(label.lesson.stages[0].learningActions.startsWith(u"Личностные:"));
    // The name is checked by its shape alone: it ends with a full stop, as initials do, and is
    // under 20 characters, which a line that also held the school would exceed.
    EXPECT_TRUE(label.teacher.endsWith(u'.') && label.teacher.size() < 20) << "the name from its row, not the school's line";
    // Relies on order as well as content: the title's line must be the first of the unplaced
    // texts, and it begins with the same six characters as the teacher's name.
    EXPECT_TRUE(label.unplaced[0].text.startsWith(label.teacher.left(6))) << "the title's line with the school is left to be seen";
    EXPECT_TRUE(label.lesson.text(Meaning::PlannedSubjectResults).startsWith(u"научатся"));

    const HandMadeMap volley = openHandMadeMap(realMap("volley7_paragraphs_4_columns.doc"), MapWordings());
    ASSERT_EQ(volley.lesson.stages.size(), 9U);
    EXPECT_EQ(volley.lesson.stages[7].name, u"Подведение итогов");
    EXPECT_TRUE(volley.lesson.stages[3].teacherActivity.startsWith(u"- выполнение подводящих упражнений"));
    EXPECT_EQ(volley.lesson.text(Meaning::LessonType), u"Урок изучения нового материала");
    // Two line breaks separate three tasks, so a task lost or run together with its neighbour
    // changes the count.
    EXPECT_EQ(volley.lesson.text(Meaning::UpbringingTask).count(u'\n'), 2) << "three upbringing tasks";
    EXPECT_FALSE(volley.lesson.text(Meaning::Homework).contains(u"Подведение итогов")) << "the plan's items are no homework";

    MapWordings checked;
    checked.isWord = [](const QString& word) { return word != u"Подготови"; };
    const HandMadeMap ski = openHandMadeMap(realMap("ski10_konspekt_parts.docx"), checked);
    ASSERT_EQ(ski.lesson.stages.size(), 3U);
    EXPECT_EQ(ski.lesson.stages[0].name, u"Подготовительная");
    EXPECT_TRUE(ski.lesson.stages[0].teacherActivity.startsWith(u"Содержание:\n"));

    const HandMadeMap basketball = openHandMadeMap(realMap("pe4_script_and_6_columns.doc"), MapWordings());
    EXPECT_EQ(basketball.lesson.stages[1].name, u"Основная часть");
    // The place is compared whole, so this asks for a text left over from the first table itself,
    // not just from some table.
    EXPECT_TRUE(std::any_of(basketball.unplaced.begin(), basketball.unplaced.end(),
                            [](const UnplacedText& text) { return text.where == u"таблица 1"; }));
}

// The two parts of one file: the map's own lesson type and aim are those after its title, the
// first part's are left to be seen; a stage cell's own goal under its name is no part of the name.
TEST(RealHandMadeMaps, AnIntroductionAndTheMapAfterIt)
{
    const HandMadeMap math = openHandMadeMap(realMap("math2_header_lines_6_columns.docx"), MapWordings());
    EXPECT_TRUE(math.lesson.text(Meaning::LessonType).startsWith(u"ОНЗ"));
    // The two aims differ in their last letter here: the map's own begins with "формирования", the
    // introduction's with "формирование". Shortening either start would make the checks unable to
    // tell them apart.
    EXPECT_TRUE(math.lesson.text(Meaning::Aim).startsWith(u"формирования"));
    // Looks for an unplaced text with the given start whose place begins with "до абзаца". Testing
    // both on one entry matters: the text must be reported as standing before the map, not merely
    // be somewhere in the list.
    const auto inPreface = [&math](QStringView start) {
        return std::any_of(math.unplaced.begin(), math.unplaced.end(), [start](const UnplacedText& text) {
            return text.where.startsWith(u"до абзаца") && text.text.startsWith(start);
        });
    };
    EXPECT_TRUE(inPreface(u"открытие нового знания")) << "the first part's lesson type";
    EXPECT_TRUE(inPreface(u"формирование")) << "the first part's aim";
    ASSERT_EQ(math.lesson.stages.size(), 9U);
    // Together with the next check this follows the goal from one place to the other: it must
    // leave the stage's name and open the teacher's activity, so dropping it would fail too.
    EXPECT_FALSE(math.lesson.stages[0].name.contains(u"Задача"));
    EXPECT_TRUE(math.lesson.stages[0].teacherActivity.startsWith(u"Задача:"));
}

// A конспект of labels alone over their values: the lesson's form is no lesson type, homework
// the text under a lesson part's heading, and the parts no stages.
TEST(RealHandMadeMaps, LabelsAboveTheirValues)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const HandMadeMap history = openHandMadeMap(realMap("history6_konspekt_labels_above.doc"), MapWordings());
    // Qt compares a null and an empty string as equal, so this passes whenever the lesson type has
    // no text, however that is represented.
    EXPECT_EQ(history.lesson.text(Meaning::LessonType), QString());
    EXPECT_TRUE(history.lesson.text(Meaning::Homework).startsWith(u"Параграф"));
    EXPECT_TRUE(history.lesson.stages.empty());
}

// The same map after LibreOffice's round trips through .odt and .doc reads the same.
TEST(HandMadeMapFormats, ReadTheSameAfterConversion)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // findExecutable gives an empty string when nothing is found, and starting a process with it
    // would only fail later and less clearly.
    ASSERT_FALSE(office.isEmpty());
    const QTemporaryDir folder;
    const QString original = realMap("tku10_label_table_7_columns.docx");
    // The original is read once and serves as the yardstick for both formats.
    const HandMadeMap read = openHandMadeMap(original, MapWordings());
    for (const char* format : {"odt", "doc"}) {
        SCOPED_TRACE(format);
        QProcess conversion;
        // The profile lies in the temporary folder so that the conversion neither touches the
        // user's settings nor gets handed to a LibreOffice already running on the usual profile.
        // Both conversions start from the original file, so a loss in one format cannot carry over
        // into the other.
        conversion.start(office, {QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QString::fromLatin1(format),
                                  QStringLiteral("--outdir"), folder.path(), original});
        // Waits at most two minutes, given in milliseconds; a program that failed to start or is
        // still running by then ends the test before the converted file is opened.
        ASSERT_TRUE(conversion.waitForFinished(120'000));
        // The converter keeps the base name and changes only the extension, which is how the
        // result is found in the output folder.
        const HandMadeMap again = openHandMadeMap(
            folder.filePath(QStringLiteral("tku10_label_table_7_columns.") + QString::fromLatin1(format)), MapWordings());
        EXPECT_EQ(again.lesson, read.lesson);
        // Only the number of leftover texts is compared, not their wording or their places, while
        // the lesson above must be equal as a whole.
        EXPECT_EQ(again.unplaced.size(), read.unplaced.size());
    }
}

// Packs the body into a .docx and returns its path. The name is fixed, so a second call with the
// same folder overwrites the first file; each map must be read before the next is written.
QString mapOfBody(const QTemporaryDir& folder, const QByteArray& body)
{
    const QString path = folder.filePath(QStringLiteral("map.docx"));
    // The file object is destroyed when the function returns, which flushes and closes it, so the
    // caller can open the path at once.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The package holds the document part alone, with no styles or numbering. The body goes in as
    // it stands and must be well-formed XML; its "w:" prefix is declared on the root element here.
    file.write(testing::zipped({{"word/document.xml",
                                 "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body>"
                                     + body + "</w:body></w:document>"}}));
    return path;
}

// A paragraph of the text, its "\n" line breaks; an item of a numbered list where said.
QByteArray paragraph(const char* text, bool listItem = false)
{
    // The list reference is all that marks the item: its number is not part of the text, and the
    // package contains no numbering definition to look it up in.
    const QByteArray properties = listItem ? "<w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr>" : "";
    // A line break closes the text element, adds a break and opens a new text element, so "Класс:
    // 8\nТема: Дроби" stays one paragraph with two lines. Preserved space keeps a trailing blank
    // such as the one in "Цель урока: ". The text is not escaped, so it must not contain "&" or
    // "<".
    return "<w:p>" + properties + "<w:r><w:t xml:space='preserve'>"
           + QByteArray(text).replace("\n", "</w:t><w:br/><w:t xml:space='preserve'>") + "</w:t></w:r></w:p>";
}

QByteArray listItem(const char* text)
{
    return paragraph(text, true);
}

// Each cell gets exactly one paragraph, and a "\n" in its text becomes a line within it. The
// result is a bare row: the caller puts the rows between the table's own tags.
QByteArray row(std::initializer_list<const char*> cells)
{
    QByteArray xml = "<w:tr>";
    for (const char* cell : cells)
        xml += "<w:tc>" + paragraph(cell) + "</w:tc>";
    return xml + "</w:tr>";
}

// Documents that are no lesson map are refused, saying so; a damaged file says it is damaged.
TEST(HandMadeMapFormats, OtherDocumentsAreRefused)
{
    const QTemporaryDir folder;
    const QByteArray letter = paragraph("Уважаемые родители!") + paragraph("Приглашаем вас на собрание.");
    EXPECT_THROW(openHandMadeMap(mapOfBody(folder, letter), MapWordings()), NotALessonMap);
    // The header does contain "Тема урока", a label that a lesson map has too, but here it heads a
    // column listing many lessons by number and date, and that must not be enough.
    const QByteArray plan = "<w:tbl>" + row({"№", "Тема урока", "Дата"}) + row({"1", "Числа", "01.09"}) + "</w:tbl>";
    EXPECT_THROW(openHandMadeMap(mapOfBody(folder, plan), MapWordings()), NotALessonMap);
    const QString damaged = folder.filePath(QStringLiteral("damaged.docx"));
    QFile file(damaged);
    file.open(QIODevice::WriteOnly);
    // Starts with the four bytes that open a zip entry and goes on with plain text, so it looks
    // like a package at first sight but cannot be unpacked. The expected error is therefore the
    // package's and not NotALessonMap.
    file.write("PK\3\4 not a zip");
    // The file object lives on until the end of the test, so the buffered bytes have to be written
    // out before the reader opens the path.
    file.close();
    EXPECT_THROW(openHandMadeMap(damaged, MapWordings()), PackageError);
}

// The year plans teachers published are no lesson maps, whatever their tables' headers say.
TEST(HandMadeMapFormats, YearPlansAreNoMaps)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const QDir plans(QStringLiteral(VELUNOR_REAL_PLANS));
    const QStringList files = plans.entryList({QStringLiteral("*.docx"), QStringLiteral("*.doc")}, QDir::Files);
    // With an empty folder the loop would run no checks and the test would pass without having
    // read a plan.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files)
        EXPECT_THROW(openHandMadeMap(plans.filePath(file), MapWordings()), NotALessonMap) << file.toStdString();
}

// Each way a teacher heads a stage table's column, and each way of writing a stage's time.
TEST(HandMadeMapFormats, StageTableHeadingsAndTimes)
{
    // One row of a stage table with its headings, and what must come out of it; the expected name
    // is free of numbering and time.
    struct Case {
        const char* stageHeading;
        const char* timeHeading;
        const char* stageCell;
        const char* timeCell;
        std::optional<int> minutes;
        const char* name;
    };
    // Where a range is given the upper end counts: "3-5 мин" gives 5 and "25 – 27 мин" gives 27.
    // The cell "8-10 раз" under "Дозировка" counts repetitions and does not displace the time in
    // the stage's cell. "2 круга по 10 мин" gives no time at all, neither 10 nor 20. A bare "7" is
    // enough under "Мин". Numbering goes even when it touches the word, and the first letter is
    // raised: "2основная часть 26 минут" becomes "Основная часть".
    const Case cases[] = {
        {"Этап урока", "Время", "Рефлексия", "5", 5, "Рефлексия"},
        {"Этапы урока, дозировка", "Деятельность учащихся", "I. Организационный момент (3-5 мин)", "Слушают", 5, "Организационный момент"},
        {"Часть урока", "Дозировка", "Основная 25 – 27 мин", "8-10 раз", 27, "Основная"},
        {"Структура урока", "Продолжи-тельность", "3.Разминка", "5мин", 5, "Разминка"},
        {"Части урока", "Мин", "2основная часть 26 минут", "", 26, "Основная часть"},
        {"Этап", "Время, мин", "Игра", "2 круга по 10 мин", std::nullopt, "Игра"},
        {"Этап", "Мин", "Игра", "7", 7, "Игра"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stageCell);
        const QTemporaryDir folder;
        const QByteArray body = paragraph("Тема: Дроби") + "<w:tbl>" + row({test.stageHeading, test.timeHeading, "Деятельность учителя"})
                                + row({test.stageCell, test.timeCell, "Ведёт"}) + "</w:tbl>";
        const HandMadeMap map = openHandMadeMap(mapOfBody(folder, body), MapWordings());
        ASSERT_EQ(map.lesson.stages.size(), 1U);
        EXPECT_EQ(map.lesson.stages[0].name, QString::fromUtf8(test.name));
        EXPECT_EQ(map.lesson.stages[0].minutes, test.minutes);
        // Only the start is compared, so text from other columns may follow the teacher's own.
        EXPECT_TRUE(map.lesson.stages[0].teacherActivity.startsWith(u"Ведёт"));
        // No remark is expected only when a time was found and the stage's cell has no range. The
        // optional is tested for holding a value, not for being non-zero. Hyphen and en dash are
        // both looked for, the latter as a string because it takes several bytes in UTF-8. So the
        // rows with "3-5", "25 – 27" and "2 круга по 10 мин" must leave a remark, and the other
        // four must not.
        EXPECT_EQ(map.remarks.isEmpty(), test.minutes && !QByteArray(test.stageCell).contains('-') && !QByteArray(test.stageCell).contains("–"))
            << map.remarks.join(u'\n').toStdString();
    }
}

// Maps in each layout of labels, as a careful reader reads them: each field where its label
// stands, and what no field takes left to be seen, never lost.
TEST(HandMadeMapLayouts, ReadByTheirLabels)
{
    struct Case {
        const char* layout;
        QByteArray body;
        // Compared whole, so a full stop or a word that should have been trimmed makes the case
        // fail; an empty text here demands that the field stay unfilled.
        std::vector<std::pair<Meaning, const char*>> fields;
        std::vector<const char*> unplaced;  // texts left to be seen, whole
    };
    // Several rules show only in the values. "6 класс" is cut to "6", and "Реформы." loses its
    // full stop. A topic in the title wins over a "Тема урока" line, whose text is left over. An
    // aim repeated with another capital and a full stop is kept once, whereas differing materials
    // are joined as "карта\nучебник". A second lesson type is not joined but left over. Leftovers
    // under a known label appear without it, as "повторение"; under an unknown one the label
    // stays, as in "Учебник: Параграфы 1–20".
    const Case cases[] = {
        {"header fields as lines of one paragraph",
         paragraph("Технологическая карта урока") + paragraph("Предмет: история\nКласс: 6 класс\nУчебник: Параграфы 1–20\nТема: Реформы"
                                                               "\nТип урока: ОНЗ\nЦель: научить сравнивать"),
         {{Meaning::Subject, "история"}, {Meaning::Class, "6"}, {Meaning::Topic, "Реформы"}, {Meaning::LessonType, "ОНЗ"},
          {Meaning::Aim, "научить сравнивать"}},
         {"Учебник: Параграфы 1–20"}},
        {"labels above their values, lesson parts as headings",
         paragraph("Тема: Реформы.") + paragraph("Цель урока: ") + paragraph("Показать реформы") + paragraph("")
             + paragraph("Основные понятия и термины:") + paragraph("Указ, закон") + paragraph("") + paragraph("Форма урока:")
             + paragraph("беседа") + paragraph("Ход урока.") + listItem("Объяснение.") + paragraph("Рассказ учителя")
             + listItem("Домашнее задание. ") + paragraph("Параграф 5"),
         {{Meaning::Topic, "Реформы"}, {Meaning::Aim, "Показать реформы"}, {Meaning::BasicConcepts, "Указ, закон"},
          {Meaning::Homework, "Параграф 5"}, {Meaning::LessonType, ""}},
         {"Форма урока:\nбеседа", "Объяснение.\nРассказ учителя"}},
        {"a preface, then the map's title and its own fields",
         paragraph("Тип урока: повторение") + paragraph("Цель урока: вспомнить даты") + paragraph("")
             + paragraph("Технологическая карта по истории") + paragraph("Тема: Реформы\nТип урока: ОНЗ\nЦель: научить сравнивать"),
         {{Meaning::LessonType, "ОНЗ"}, {Meaning::Aim, "научить сравнивать"}, {Meaning::Topic, "Реформы"}},
         {"повторение", "вспомнить даты"}},
        {"labels heading a table's row, values under them",
         paragraph("Тема: Реформы") + "<w:tbl>" + row({"Задачи урока", "Планируемые результаты"})
             + row({"Развивающие: сравнивать", "Личностные: интерес"}) + row({"Воспитательные: уважение", ""}) + "</w:tbl>",
         {{Meaning::DevelopmentTask, "сравнивать"}, {Meaning::UpbringingTask, "уважение"}, {Meaning::PlannedPersonalResults, "интерес"}},
         {}},
        {"header fields as lines of a table's cell",
         "<w:tbl>" + row({"Тема: Реформы\nУчебник: Параграфы 1–20\nЦель: научить сравнивать"}) + row({"Класс", "8"}) + "</w:tbl>",
         {{Meaning::Topic, "Реформы"}, {Meaning::Aim, "научить сравнивать"}, {Meaning::Class, "8"}},
         {"Учебник: Параграфы 1–20"}},
        {"labels alone in a table's rows, values in the rows under them",
         paragraph("Тема: Реформы") + "<w:tbl>" + row({"Цель урока"}) + row({"научить сравнивать"}) + row({"Планируемые результаты"})
             + row({"Предметные: называют", "Личностные: интерес"}) + "</w:tbl>",
         {{Meaning::Aim, "научить сравнивать"}, {Meaning::PlannedSubjectResults, "называют"}, {Meaning::PlannedPersonalResults, "интерес"}},
         {}},
        {"the topic only in the title",
         paragraph("Технологическая карта урока по теме «Реформы Петра»") + paragraph("Тема урока: второй урок раздела")
             + paragraph("Цель: научить сравнивать") + paragraph("Класс: 8"),
         {{Meaning::Topic, "Реформы Петра"}, {Meaning::Aim, "научить сравнивать"}},
         {"второй урок раздела"}},
        {"fields written twice, the same and not",
         paragraph("Тема: Реформы") + paragraph("Цель: научить сравнивать") + paragraph("Оборудование: карта") + "<w:tbl>"
             + row({"Цель урока", "Научить сравнивать."}) + row({"Оборудование", "учебник"}) + "</w:tbl>",
         {{Meaning::Aim, "научить сравнивать"}, {Meaning::MaterialsSet, "карта\nучебник"}},
         {}},
        {"a one-line field written twice, a label no field has",
         paragraph("Тема: Реформы") + paragraph("Тип урока: комбинированный") + paragraph("Класс: 8") + paragraph("Тип урока: ОНЗ")
             + paragraph("Опережающее задание: сообщения"),
         {{Meaning::LessonType, "комбинированный"}},
         {"ОНЗ", "Опережающее задание: сообщения"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.layout);
        // A new folder for each case keeps the fixed file name of mapOfBody from bringing one
        // layout's document into the next.
        const QTemporaryDir folder;
        const HandMadeMap map = openHandMadeMap(mapOfBody(folder, test.body), MapWordings());
        for (const auto& [meaning, text] : test.fields)
            EXPECT_EQ(map.lesson.text(meaning), QString::fromUtf8(text)) << meaningKey(meaning).toString().toStdString();
        // The listed texts must be present, but others may be there too: an extra leftover does
        // not fail the case.
        for (const char* text : test.unplaced) {
            EXPECT_TRUE(std::any_of(map.unplaced.begin(), map.unplaced.end(),
                                    [text](const UnplacedText& unplaced) { return unplaced.text == QString::fromUtf8(text); }))
                << text;
        }
    }
}

}  // namespace
}  // namespace velunor
