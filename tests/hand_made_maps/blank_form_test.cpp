// A school's form without marks, as schools send it, filled by its labels and opened back.
#include "blank_form.h"
#include "built_blocks.h"
#include "docx_conversion.h"
#include "form_map.h"
#include "hand_made_map.h"
#include "label_places.h"
#include "other_programs.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "schema_check.h"
#include "school_form.h"
#include "test_application.h"
#include "word_application.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::formCell;
using testing::paragraphBlock;
using testing::tableBlock;

// The text goes into the XML as it stands, with nothing escaped, so a caller must not pass a bare
// ampersand or angle bracket. Empty text gives a paragraph without a run, which is the blank a
// form leaves under a label.
QByteArray paragraph(const QByteArray& text)
{
    // Without xml:space="preserve" a space at either end of the text may be dropped when the part
    // is read.
    return text.isEmpty() ? QByteArray("<w:p/>") : "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// Builds one table row. An empty string still gives a cell with a paragraph in it, since
// WordprocessingML allows no cell without one; any other text goes through formCell. The number of
// cells should equal the columns passed to table().
QByteArray row(std::initializer_list<QByteArray> cells)
{
    QByteArray row = "<w:tr>";
    for (const QByteArray& cell : cells)
        row += cell.isEmpty() ? QByteArray("<w:tc><w:p/></w:tc>") : formCell(cell);
    return row + "</w:tr>";
}

// A table as Word writes one, of the rows given, each of the columns' number of cells.
QByteArray table(int columns, const QByteArray& rows)
{
    // The table's properties and its grid must stand before the rows: the schema fixes that order,
    // and the maps saved from these forms are checked against the schema.
    QByteArray grid = "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>";
    // One grid column for each cell of a row, 2000 twentieths of a point wide, which is 100
    // points.
    for (int column = 0; column < columns; ++column)
        grid += "<w:gridCol w:w=\"2000\"/>";
    // The grid element opened above is closed only here, after its columns have been added.
    return "<w:tbl>" + grid + "</w:tblGrid>" + rows + "</w:tbl>";
}

// The stage table as schools head it: a row of column numbers, an empty stage row, a column of
// the school's own and a total row under it.
const QByteArray stageTable =
    table(6, row({"Этап урока", "Время", "Деятельность учителя", "Деятельность обучающихся", "УУД", "Виды контроля"})
                 + row({"1", "2", "3", "4", "5", "6"}) + row({"", "", "", "", "", ""}) + row({"Итого", "45 мин", "", "", "", ""}));

// A label/value table (one value already written in), "Тип урока: ____", a label paragraph over
// an empty one, the teacher's line, and the stage table.
const QByteArray labelValueForm =
    paragraph("Технологическая карта урока") + paragraph("Тип урока: ____________") + paragraph("Цель урока:") + paragraph("")
    + table(2, row({"Предмет", ""}) + row({"Класс", ""}) + row({"Тема урока", ""}) + row({"Домашнее задание", "§ 12 (по выбору)"})
                   + row({"Основные понятия", ""}))
    + paragraph("") + stageTable
    + paragraph("Учитель: ________");

// Labels heading a row over empty cells, the topic a second time in a paragraph, a label
// paragraph over an empty one, and a label's line already written in.
const QByteArray labelsHeadingRowForm = paragraph("Тема: ____") + table(3, row({"Предмет", "Класс", "Тема"}) + row({"", "", ""}))
                                        + paragraph("Межпредметные связи:") + paragraph("") + paragraph("Домашнее задание: § 3");

// A place as a case expects it: where the mark goes, and for a label's line how many times the
// line stands before it.
struct ExpectedPlace {
    // The kind also decides what is compared: row and cell count only for a Cell place, while
    // block and occurrence are compared for each kind.
    BlankPlace::Kind kind;
    const char* mark;
    // Counted from zero over the case's blocks, and it is the block that takes the mark, not the
    // label's: for the empty paragraph under «Цель урока:» it is 1, the label itself standing in
    // block 0.
    std::size_t block;
    int row;
    int cell;
    // Tells equal lines apart: with «Тема: ___» in two paragraphs the first place has 0 and the
    // second 1. Different lines of one paragraph, such as «Предмет: физика» and «Класс: ___», both
    // have 0.
    int occurrence;
};

// Help's lines fit beside its others, and the labels they give as examples are ones a form is read by.
TEST(BlankFormHelp, GivesLabelsThatAreReadAndTheTeachersOwnWordingsFile)
{
    const QStringList lines = blankFormLines();
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 72) << line.toStdString();
    // Joined with spaces so that a label broken over two lines of the help is still found whole.
    const QString text = lines.join(u' ');
    EXPECT_TRUE(text.contains(ownWordingsFile)) << text.toStdString();
    const MapWordings wordings;
    // Each example is checked from both sides: the help must quote it between « and », and the
    // default wordings must recognise it. The last one carries its blank along, as a teacher would
    // see it in a form, and must be recognised all the same.
    for (const QString& label : {QStringLiteral("Тема урока"), QStringLiteral("Цель"), QStringLiteral("Тип урока: ____")}) {
        EXPECT_TRUE(text.contains(u'«' + label + u'»')) << label.toStdString();
        EXPECT_TRUE(labelAtStart(label, wordings.labels(), wordings)) << label.toStdString();
    }
}

// Each layout of a form's blank place, the mark it takes and where, and the form's blocks as the
// marks read them back.
TEST(BlankFormPlaces, EachLayoutOfABlankPlace)
{
    using Kind = BlankPlace::Kind;
    // One layout, taken through two steps: the places found in blocks, then the blocks with the
    // marks put into those places. Where places is empty, marked is not looked at and stays empty
    // too.
    struct Case {
        const char* layout;
        std::vector<DocumentBlock> blocks;
        std::vector<ExpectedPlace> places;
        std::vector<DocumentBlock> marked;
    };
    // The order of the places is part of what is expected, since they are compared index by index.
    // In the case of the lesson's tasks both parts in the first column come before the topic in
    // the second, although the topic's cell stands in row 1 and the second part in row 2. Text
    // already present is kept and the mark goes on a line under it: «§ 2» becomes «§ 2», a line
    // break and {{Домашнее задание}}.
    const Case cases[] = {
        {"an empty cell right of its label's", {tableBlock({{"Тема урока", ""}})}, {{Kind::Cell, "{{Тема}}", 0, 0, 1, 0}},
         {tableBlock({{"Тема урока", "{{Тема}}"}})}},
        {"a cell already written in keeps its text", {tableBlock({{"Домашнее задание", "§ 2"}})},
         {{Kind::Cell, "{{Домашнее задание}}", 0, 0, 1, 0}}, {tableBlock({{"Домашнее задание", "§ 2\n{{Домашнее задание}}"}})}},
        {"labels heading a row over empty cells", {tableBlock({{"Предмет", "Класс"}, {"", ""}})},
         {{Kind::Cell, "{{Предмет}}", 0, 1, 0, 0}, {Kind::Cell, "{{Класс}}", 0, 1, 1, 0}},
         {tableBlock({{"Предмет", "Класс"}, {"{{Предмет}}", "{{Класс}}"}})}},
        {"the blank after a label's colon", {paragraphBlock("Тип урока: _____")}, {{Kind::AfterLabel, "{{Тип урока}}", 0, 0, 0, 0}},
         {paragraphBlock("Тип урока: {{Тип урока}}")}},
        {"a label's line already written in keeps its text", {paragraphBlock("Предмет: физика\nКласс: ___")},
         {{Kind::AfterLabel, "{{Предмет}}", 0, 0, 0, 0}, {Kind::AfterLabel, "{{Класс}}", 0, 0, 0, 0}},
         {paragraphBlock("Предмет: физика\n{{Предмет}}\nКласс: {{Класс}}")}},
        {"the same line twice, each found by its occurrence", {paragraphBlock("Тема: ___"), paragraphBlock("Тема: ___")},
         {{Kind::AfterLabel, "{{Тема}}", 0, 0, 0, 0}, {Kind::AfterLabel, "{{Тема}}", 1, 0, 0, 1}},
         {paragraphBlock("Тема: {{Тема}}"), paragraphBlock("Тема: {{Тема}}")}},
        {"a label's line under an empty line of its paragraph", {paragraphBlock("\nТип урока: ")},
         {{Kind::AfterLabel, "{{Тип урока}}", 0, 0, 0, 0}}, {paragraphBlock("\nТип урока: {{Тип урока}}")}},
        {"a block's label heading a column over cells its parts label",
         {tableBlock({{"Задачи урока", "Тема"}, {"Развивающие:", ""}, {"Воспитательные:", ""}})},
         {{Kind::AfterLabel, "{{Способствовать развитию}}", 0, 1, 0, 0}, {Kind::AfterLabel, "{{Воспитывать}}", 0, 2, 0, 0},
          {Kind::Cell, "{{Тема}}", 0, 1, 1, 0}},
         {tableBlock({{"Задачи урока", "Тема"},
                      {"Развивающие: {{Способствовать развитию}}", "{{Тема}}"},
                      {"Воспитательные: {{Воспитывать}}", ""}})}},
        {"the empty paragraph under a label's", {paragraphBlock("Цель урока:"), paragraphBlock("")},
         {{Kind::UnderLabel, "{{Цель урока}}", 1, 0, 0, 0}}, {paragraphBlock("Цель урока:"), paragraphBlock("{{Цель урока}}")}},
        {"the stage row under column numbers, an own column by its heading",
         {tableBlock({{"Этап урока", "Время", "Приёмы"}, {"1", "2", "3"}, {"", "", ""}})},
         {{Kind::Cell, "{{Этап}}", 0, 2, 0, 0}, {Kind::Cell, "{{Минуты}}", 0, 2, 1, 0}, {Kind::Cell, "{{Приёмы}}", 0, 2, 2, 0}},
         {tableBlock({{"Этап урока", "Время", "Приёмы"}, {"1", "2", "3"}, {"{{Этап}}", "{{Минуты}}", "{{Приёмы}}"}})}},
        {"the stage row under a second row of headings",
         {tableBlock({{"Этап", "Деятельность учителя"}, {"", "что делает"}, {"", ""}})},
         {{Kind::Cell, "{{Этап}}", 0, 2, 0, 0}, {Kind::Cell, "{{Деятельность учителя}}", 0, 2, 1, 0}},
         {tableBlock({{"Этап", "Деятельность учителя"}, {"", "что делает"}, {"{{Этап}}", "{{Деятельность учителя}}"}})}},
        {"a form with marks: the marks win", {paragraphBlock("Тип урока: {{Тип урока}}"), tableBlock({{"Тема", ""}})}, {}, {}},
        {"nothing Velunor knows", {paragraphBlock("Технологическая карта"), tableBlock({{"Что-то", ""}})}, {}, {}},
    };
    for (const Case& test : cases) {
        const FormPlaces places = formPlacesByLabels(test.blocks, MapWordings());
        // An ASSERT, because the loop below indexes both lists by the expected size. It leaves the
        // whole test, so the cases after a failing one are not run.
        ASSERT_EQ(places.places.size(), test.places.size()) << test.layout;
        for (std::size_t index = 0; index < test.places.size(); ++index) {
            const BlankPlace& place = places.places[index];
            const ExpectedPlace& expected = test.places[index];
            EXPECT_EQ(place.kind, expected.kind) << test.layout;
            EXPECT_EQ(place.mark, QString::fromUtf8(expected.mark)) << test.layout;
            EXPECT_EQ(place.block, expected.block) << test.layout;
            EXPECT_EQ(place.occurrence, expected.occurrence) << test.layout;
            // For the other kinds the row and cell in the table of cases are not compared, even
            // where the label stands inside a table cell.
            if (place.kind == Kind::Cell) {
                EXPECT_EQ(place.row, expected.row) << test.layout;
                EXPECT_EQ(place.cell, expected.cell) << test.layout;
            }
        }
        // The cases that expect no places end here: a form with marks of its own, and one with no
        // known label.
        if (places.empty())
            continue;
        // The marks go into the case's own blocks at the places just found, so a place with the
        // right mark but a wrong position shows up here as text in the wrong cell or paragraph.
        const std::vector<DocumentBlock> marked = withMarks(test.blocks, places);
        ASSERT_EQ(marked.size(), test.marked.size()) << test.layout;
        for (std::size_t block = 0; block < marked.size(); ++block) {
            // Text and rows are both compared, so one loop serves paragraph blocks and table
            // blocks alike.
            EXPECT_EQ(marked[block].text, test.marked[block].text) << test.layout;
            EXPECT_EQ(marked[block].rows, test.marked[block].rows) << test.layout;
        }
    }
}

// Gives each test a folder, a lesson and a registered word server of its own. A test makes a form
// with form() or blankFormOfRealMap(), saves the lesson in it, then reads the map back through the
// same form, through python-docx or both. The members formFile and map carry the two paths between
// these steps, so both must be set before laidOutAndOpenedBack() is called.
class BlankForm : public ::testing::Test {
protected:
    // The number, class and subject given here also make the map's path,
    // «карты/5А/Математика/Математика_5А_12.docx», which a test below looks for; changing one
    // means changing the other.
    BlankForm()
    {
        lesson = testing::sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
        lesson.stages = testing::sampleStages();
        // The key must equal the heading of the form's column letter for letter, since the tests
        // look for «Самооценка» under «Виды контроля». Only the third stage has such a text, so in
        // the other stages' rows that column has to stay empty.
        lesson.stages[2].ownTexts[QStringLiteral("Виды контроля")] = QStringLiteral("Самооценка");
    }

    // Writes a form around the content given and returns its path. The counter gives each form a
    // file of its own, so two forms of one test never share a path. A failed write is reported,
    // but the path is returned all the same.
    QString form(const QByteArray& content)
    {
        const QString path = folder.filePath(QStringLiteral("Форма %1.docx").arg(++forms));
        // The package gets a relationships part, so its content types must declare the rels
        // extension as well. The declaration is slipped in before the one for xml by replacing
        // that element's opening with both. Programs such as python-docx find the main document
        // through that relationships part.
        const QByteArray types = QByteArray(testing::formContentTypes)
                                     .replace("<Default Extension=\"xml\"",
                                              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                              "<Default Extension=\"xml\"");
        EXPECT_TRUE(testing::writeSchoolForm(path, testing::formBody(content), {{"_rels/.rels", testing::formPackageRelationships}}, types));
        return path;
    }

    // The published map of that name made a blank form, formFile, by the Python lines given,
    // which take the map as d; false where the published maps are not at hand.
    bool blankFormOfRealMap(const char* name, const QString& clearing)
    {
        // The folder is fixed when the tests are built. A map that is not there is no failure: the
        // caller skips its test.
        const QString real = QDir(QStringLiteral(VELUNOR_REAL_MAPS)).filePath(QString::fromUtf8(name));
        if (!QFileInfo::exists(real))
            return false;
        formFile = folder.filePath(QStringLiteral("Форма из карты.docx"));
        // The script is three pieces run as one: the opening of the map, the caller's lines and
        // the saving. The caller's text must therefore end with a line break, or the call of save
        // would run into its last line. The published map is only read; the emptied copy goes to
        // formFile.
        testing::pythonOutput(QStringLiteral("import docx, sys\nd = docx.Document(sys.argv[1])\n") + clearing
                                  + QStringLiteral("d.save(sys.argv[2])\n"),
                              {real, formFile});
        return true;
    }

    // The map saved, as LibreOffice lays it out and as it opens back in its form.
    HandMadeMap laidOutAndOpenedBack() const
    {
        // The PDF matters only by its size: an empty or absent one fails the check. Its folder
        // goes when the function returns.
        const QTemporaryDir rendered;
        EXPECT_TRUE(QFileInfo(convertedByOffice(map, rendered, u"pdf")).size() > 0) << "LibreOffice lays it out";
        // Starts as true so that the check below proves the call has set it to false, which tells
        // that the map was read by the form's places and not as one made by hand.
        bool handMade = true;
        // The shared pointer returned by readSchoolForm is a temporary that lasts until the end of
        // this statement, which is long enough for the raw pointer passed to the call.
        HandMadeMap opened = openAnyLessonMap(map, {}, &handMade, readSchoolForm(formFile, {}).get());
        EXPECT_FALSE(handMade) << "read by the form's places";
        return opened;
    }

    // The parameter hides the member of the same name, so a test can save in another form without
    // changing what the fixture keeps. The places are read from the file afresh; they are empty
    // for a form with marks. A form that cannot take the lesson ends in an AutomationError.
    QString save(const QString& formFile)
    {
        return saveLessonMap(lesson, folder.filePath(QStringLiteral("карты")), PdfCopy::No, {}, MapDisplay::Unseen,
                             {formFile, {QStringLiteral("Иванова М. П."), {}}, 45, readSchoolForm(formFile, {})->places});
    }

    // The lesson saved in a form of that content: the form's file and the map kept.
    void saveInForm(const QByteArray& content)
    {
        // The form is kept beside the map because opening the map back needs the form's places.
        formFile = form(content);
        map = save(formFile);
    }

    // The saved map as python-docx reads it: its paragraphs, and its tables' rows of cells.
    static QJsonObject readByPythonDocx(const QString& map)
    {
        // python-docx lists only the paragraphs that stand directly in the body, so those inside
        // cells do not shift the indexes the tests use. It gives a line break inside a paragraph
        // or cell as a newline, which is why the expected texts hold one.
        const QString json = testing::pythonOutput(
            QStringLiteral("import docx, json, sys\nd = docx.Document(sys.argv[1])\n"
                           "print(json.dumps({'paragraphs': [p.text for p in d.paragraphs],\n"
                           "  'tables': [[[c.text for c in r.cells] for r in t.rows] for t in d.tables]}))\n"),
            {map});
        // Output that is not JSON gives an empty object here, and the tests' counts of paragraphs
        // or rows then fail.
        return QJsonDocument::fromJson(json.toUtf8()).object();
    }

    // Table and row are counted from zero, with the heading as row 0. In the stage table with a
    // row of column numbers the first stage is thus row 2.
    static QStringList cells(const QJsonObject& map, int table, int row)
    {
        QStringList texts;
        for (const QJsonValue& cell : map[u"tables"].toArray()[table].toArray()[row].toArray())
            texts.append(cell.toString());
        return texts;
    }

    QTemporaryDir folder;
    int forms = 0;
    QString formFile;
    QString map;
    Lesson lesson;
    // Needed wherever a test starts «Word.Application» or saves a map. As the last member it is
    // also the first destroyed, while the folder with the files still exists.
    const ScopedServerRegistration registration = registerWordApplication({});
};

// Follows labelValueForm through the summary shown on choosing a form: fields found, stage rows,
// columns of the school's own, places already written in and values left without a place.
TEST_F(BlankForm, WhenChosenTellsWhatItFoundAndWhereNothingIs)
{
    const QString labelValue = form(labelValueForm);
    const FormSummary summary = readFormSummary(startServer(u"Word.Application"), labelValue, readSchoolForm(labelValue, {})->places);
    EXPECT_TRUE(summary.byLabels);
    EXPECT_EQ(summary.fields, 8) << "the type, aim, subject, class, topic, homework, concepts and the teacher";
    EXPECT_EQ(summary.stageRows, 1);
    // The other five headings of the stage table are ones the program knows, so only this column
    // counts as the school's own.
    EXPECT_EQ(summary.ownColumns, QStringList{QStringLiteral("Виды контроля")});
    // The homework cell of the form holds «§ 12 (по выбору)», so it is both counted among the
    // eight fields and named as already filled.
    EXPECT_EQ(summary.keptBeside, QStringList{QStringLiteral("Домашнее задание")});
    EXPECT_TRUE(summary.withoutPlace.contains(u"Межпредметные связи"));
    EXPECT_FALSE(summary.withoutPlace.contains(u"Тема"));
    EXPECT_TRUE(summary.text().startsWith(
        u"Форма: полей по подписям — 8, строка этапов — 1 (столбцов своих — 1); не нашлось места: Номер урока, Дата, "
        u"Формировать УУД, Планируемые результаты, Задачи урока, Учебно-методический комплекс, Организация пространства"))
        << summary.text().toStdString();
    EXPECT_TRUE(summary.text().endsWith(u"; уже заполнено (значение встанет ниже): Домашнее задание")) << summary.text().toStdString();
}

// A form with nothing Velunor knows is refused when chosen, and by Save where it was set without
// being chosen (the settings' file, a shared folder), rather than saved back unfilled.
TEST_F(BlankForm, WithNoLabelKnownNorStageTableIsRefusedSayingWhatToMark)
{
    // Each row names a stage and has a further cell written in, so none can take a stage. Rows
    // that hold a name and are otherwise empty are another matter: a test below has them filled.
    const QByteArray fullStageTable =
        table(3, row({"Этап урока", "Деятельность учителя", "Деятельность обучающихся"}) + row({"Организационный момент", "", "Приветствуют"})
                     + row({"Рефлексия", "Подводит итог", ""}));
    const struct {
        const char* what;
        QByteArray content;
        const char16_t* reason;
        const char16_t* advice;
    } cases[] = {
        {"nothing known", paragraph("Технологическая карта") + table(2, row({"Что-то", ""})), u"нет ни меток, ни подписей",
         u"{{Тема}}"},
        {"a stage table with no empty row", paragraph("Технологическая карта") + fullStageTable, u"нет пустой строки под шапкой",
         u"оставьте одну"},
    };
    // Each form is tried on both ways in, the summary and the save, and each must refuse it. The
    // messages are matched by a part only: the reason, and the advice on what to change in the
    // form.
    for (const auto& example : cases) {
        const QString refused = form(example.content);
        try {
            readFormSummary(startServer(u"Word.Application"), refused, readSchoolForm(refused, {})->places);
            ADD_FAILURE() << example.what << ": accepted";
        } catch (const AutomationError& error) {
            EXPECT_TRUE(error.message().contains(example.reason)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(example.advice)) << example.what << ": the advice";
        }
        EXPECT_THROW(save(refused), AutomationError) << example.what;
        // The refusal must come before a map is left at the path this lesson would be saved under.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("карты/5А/Математика/Математика_5А_12.docx"))));
    }

    // The same full stage table with one known label beside it is enough for the form to be taken.
    // The stages have no row then, and the summary ends by saying how to give them one.
    const QString labelsOnly = form(table(2, row({"Тема урока", ""})) + fullStageTable);
    const FormSummary summary = readFormSummary(startServer(u"Word.Application"), labelsOnly, readSchoolForm(labelsOnly, {})->places);
    EXPECT_EQ(summary.stageRows, 0);
    EXPECT_TRUE(summary.text().endsWith(u"в таблице этапов нет пустой строки под шапкой: оставьте одну, и этапы встанут в неё, строка на этап"))
        << "taken, with what to change for the stages: " << summary.text().toStdString();
}

// A stage table whose rows already name the stages, as schools print their stages in: each stage
// of the course goes into the row of its name, which keeps the school's wording; a stage the
// form does not name gets a row of its own under the stage before it.
TEST_F(BlankForm, AStageTableThatNamesTheStagesTakesEachInItsRow)
{
    // Inserted at index 2, so the stage that holds «Самооценка» moves from index 2 to 3, and the
    // expected rows below count on that. The form does not name this stage, which is what makes it
    // need a row of its own.
    lesson.stages.insert(lesson.stages.begin() + 2, LessonStage{QStringLiteral("Физкультминутка"), 2, {},
                                                                 QStringLiteral("Выполняют упражнения"), {}});
    // The names in the form carry the school's numbering, as in «1. Организационный момент», while
    // the lesson's do not; the rows must be matched in spite of it.
    saveInForm(paragraph("Тема: ____")
               + table(4, row({"Этап урока", "Деятельность учителя", "Деятельность обучающихся", "Виды контроля"})
                              + row({"1", "2", "3", "4"}) + row({"1. Организационный момент", "", "", ""})
                              + row({"2. Актуализация знаний", "", "", ""}) + row({"3. Рефлексия", "", "", ""})
                              + row({"Итого", "", "", "45 мин"})));
    // Three rows are counted although the lesson now has four stages: the summary speaks of what
    // the form holds, before a lesson is put into it.
    EXPECT_EQ(readFormSummary(startServer(u"Word.Application"), formFile, readSchoolForm(formFile, {})->places).text(),
              u"Форма: полей по подписям — 1, строк этапов с их названиями — 3 (столбцов своих — 1); не нашлось места: "
              u"Номер урока, Дата, Класс, Предмет, Цель урока, Формировать УУД, Планируемые результаты, "
              u"Инструментальный блок, Организационно-деятельностный блок");

    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    const QJsonObject read = readByPythonDocx(map);
    const std::vector<LessonStage>& stages = lesson.stages;
    // The form's six rows become seven: the headings, the column numbers, three named stages, the
    // inserted one between the second and third, and the total. Named rows keep the form's text in
    // the first cell, number included; the added row takes the lesson's name for the stage.
    const std::vector<QStringList> expected = {
        {QStringLiteral("Этап урока"), QStringLiteral("Деятельность учителя"), QStringLiteral("Деятельность обучающихся"),
         QStringLiteral("Виды контроля")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        {QStringLiteral("1. Организационный момент"), stages[0].teacherActivity, stages[0].pupilsActivity, QString()},
        {QStringLiteral("2. Актуализация знаний"), stages[1].teacherActivity, stages[1].pupilsActivity, QString()},
        {QStringLiteral("Физкультминутка"), QString(), QStringLiteral("Выполняют упражнения"), QString()},
        {QStringLiteral("3. Рефлексия"), QString(), stages[3].pupilsActivity, QStringLiteral("Самооценка")},
        {QStringLiteral("Итого"), QString(), QString(), QStringLiteral("45 мин")},
    };
    const QJsonArray rows = read[u"tables"].toArray()[0].toArray();
    // An ASSERT, since the rows are indexed by the expected count right after it.
    ASSERT_EQ(rows.size(), qsizetype(expected.size()));
    for (std::size_t at = 0; at < expected.size(); ++at)
        EXPECT_EQ(cells(read, 0, int(at)), expected[at]) << at;
    EXPECT_EQ(testing::schemaFaults(map), QString());

    const HandMadeMap opened = openAnyLessonMap(map, {}, nullptr, readSchoolForm(formFile, {}).get());
    EXPECT_EQ(opened.lesson.text(Meaning::Topic), lesson.text(Meaning::Topic));
    ASSERT_EQ(opened.lesson.stages.size(), stages.size()) << "read back by the stage table's header";
    EXPECT_EQ(opened.lesson.stages[2].pupilsActivity, u"Выполняют упражнения");
}

// The counterpart, for a real file, of the case with marks above. The empty cell beside «Тема
// урока» would be a place by its label, but one mark anywhere in the form leaves the list of
// places empty.
TEST_F(BlankForm, MarksWinOverLabels)
{
    const QString marked = form(paragraph("Тип урока: {{Тип урока}}") + table(2, row({"Тема урока", ""})));
    EXPECT_TRUE(readSchoolForm(marked, {})->places.empty());
}

TEST_F(BlankForm, LabelValueTableAndParagraphsAreFilledInTheirPlacesAndOpenBack)
{
    saveInForm(labelValueForm);
    bool handMade = true;
    const HandMadeMap opened = openAnyLessonMap(map, {}, &handMade, readSchoolForm(formFile, {}).get());
    EXPECT_FALSE(handMade) << "read by the form's places";
    for (const Meaning meaning : {Meaning::Subject, Meaning::Class, Meaning::Topic, Meaning::Aim, Meaning::LessonType,
                                  Meaning::Homework, Meaning::BasicConcepts})
        EXPECT_EQ(opened.lesson.text(meaning), lesson.text(meaning)) << int(meaning);
    // Whole stages are compared, minutes and own texts included, because this form has a column
    // for each of them.
    EXPECT_EQ(opened.lesson.stages, lesson.stages);

    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    const QJsonObject read = readByPythonDocx(map);
    const QJsonArray paragraphs = read[u"paragraphs"].toArray();
    // The indexes below go up to 3, and the last paragraph is taken separately; the form has six
    // in its body, the empty one between the tables among them.
    ASSERT_GE(paragraphs.size(), 5);
    EXPECT_EQ(paragraphs[0].toString(), u"Технологическая карта урока");
    EXPECT_EQ(paragraphs[1].toString(), QStringLiteral("Тип урока: ") + lesson.text(Meaning::LessonType));
    EXPECT_EQ(paragraphs[2].toString(), u"Цель урока:");
    // This paragraph was the empty one under «Цель урока:». The value goes there and leaves the
    // label's own paragraph as it was.
    EXPECT_EQ(paragraphs[3].toString(), lesson.text(Meaning::Aim));
    EXPECT_EQ(paragraphs.last().toString(), u"Учитель: Иванова М. П.");
    EXPECT_EQ(cells(read, 0, 0), (QStringList{QStringLiteral("Предмет"), QStringLiteral("Математика")}));
    EXPECT_EQ(cells(read, 0, 1), (QStringList{QStringLiteral("Класс"), QStringLiteral("5А")}));
    EXPECT_EQ(cells(read, 0, 2), (QStringList{QStringLiteral("Тема урока"), lesson.text(Meaning::Topic)}));
    EXPECT_EQ(cells(read, 0, 3),
              (QStringList{QStringLiteral("Домашнее задание"), QStringLiteral("§ 12 (по выбору)\n") + lesson.text(Meaning::Homework)}))
        << "the text written in the form stays, the value under it";
    EXPECT_EQ(cells(read, 1, 0).first(), u"Этап урока");
    EXPECT_EQ(cells(read, 1, 1).first(), u"1");
    // The columns here are name, minutes, teacher, pupils, learning actions and the school's own.
    // The last is empty because the first stage has no text under «Виды контроля».
    EXPECT_EQ(cells(read, 1, 2), (QStringList{lesson.stages[0].name, QStringLiteral("2"), lesson.stages[0].teacherActivity,
                                              lesson.stages[0].pupilsActivity, lesson.stages[0].learningActions, QString()}));
    // Row 4 is the third stage: two rows of headings and numbers, then stages 0, 1 and 2 in rows
    // 2, 3 and 4. The total, which stood right under the one empty row, has moved down to row 5.
    EXPECT_EQ(cells(read, 1, 4).last(), u"Самооценка") << "the school's own column";
    EXPECT_EQ(cells(read, 1, 5).first(), u"Итого") << "one row a stage, the total under them";
    EXPECT_EQ(testing::schemaFaults(map), QString());
}

TEST_F(BlankForm, LabelsHeadingARowAndATopicInTwoPlacesAreFilledInEach)
{
    saveInForm(labelsHeadingRowForm);
    const HandMadeMap opened = openAnyLessonMap(map, {}, nullptr, readSchoolForm(formFile, {}).get());
    for (const Meaning meaning : {Meaning::Subject, Meaning::Class, Meaning::Topic, Meaning::SubjectLinks, Meaning::Homework})
        EXPECT_EQ(opened.lesson.text(meaning), lesson.text(meaning)) << int(meaning);

    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    const QJsonObject read = readByPythonDocx(map);
    const QJsonArray paragraphs = read[u"paragraphs"].toArray();
    // Only the body's four paragraphs: the topic's line, the label for subject links, the empty
    // one under it and the homework line. The index 2 below is that empty one, now filled.
    ASSERT_EQ(paragraphs.size(), 4);
    EXPECT_EQ(paragraphs[0].toString(), QStringLiteral("Тема: ") + lesson.text(Meaning::Topic));
    EXPECT_EQ(paragraphs[2].toString(), lesson.text(Meaning::SubjectLinks));
    EXPECT_EQ(paragraphs[3].toString(), QStringLiteral("Домашнее задание: § 3\n") + lesson.text(Meaning::Homework))
        << "what the line held stays, the value on a line under it";
    // Row 0 keeps the labels and row 1 takes the values. The topic stands here and in the first
    // paragraph as well, so a label met twice is filled twice.
    EXPECT_EQ(cells(read, 0, 1), (QStringList{QStringLiteral("Математика"), QStringLiteral("5А"), lesson.text(Meaning::Topic)}));
    EXPECT_EQ(testing::schemaFaults(map), QString());
}

// A teacher's published map made a blank form at test time: its value cells, the topic after its
// label and all stage rows but one emptied, as the school's form stood before it was filled.
TEST_F(BlankForm, ARealMapsLayoutWithItsValuesClearedIsFilledAsSent)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    // The clearing empties runs but keeps them, with the first paragraph of each cell, so the
    // cells stay valid and keep their formatting. The topic's line may be split over several runs,
    // so all are emptied and the first gets the whole label and blank. Stage rows 0 and 1 are
    // headings, row 2 is emptied and the rest go; the rows are copied into a list first, as
    // removing them would upset the walk.
    if (!blankFormOfRealMap("tku10_label_table_7_columns.docx", QStringLiteral(R"(def clear(cell):
    for p in cell.paragraphs[1:]:
        p._p.getparent().remove(p._p)
    for r in cell.paragraphs[0].runs:
        r.text = ''
for p in d.paragraphs:
    if p.text.startswith('Тема:'):
        for r in p.runs:
            r.text = ''
        p.runs[0].text = 'Тема: ____________'
labels, stages = d.tables
for row in labels.rows:
    clear(row.cells[1])
for cell in stages.rows[2].cells:
    clear(cell)
for row in list(stages.rows)[3:]:
    row._tr.getparent().remove(row._tr)
)")))
        GTEST_SKIP() << "no published maps at " << VELUNOR_REAL_MAPS;
    const FormPlaces places = readSchoolForm(formFile, {})->places;
    const FormSummary summary = readFormSummary(startServer(u"Word.Application"), formFile, places);
    EXPECT_EQ(summary.stageRows, 1);
    // Headings are given as the map's table has them, in the order of its columns, the hyphen
    // inside one of them included.
    EXPECT_EQ(summary.ownColumns, (QStringList{QStringLiteral("Содержание урока"), QStringLiteral("Формы совзаимо-действия"),
                                               QStringLiteral("Виды контроля")}));
    EXPECT_FALSE(summary.withoutPlace.contains(u"Тип урока")) << summary.text().toStdString();
    EXPECT_FALSE(summary.withoutPlace.contains(u"Тема")) << summary.text().toStdString();

    map = save(formFile);
    const QJsonObject read = readByPythonDocx(map);
    // The form is read the same way as the map, so the labels are compared with what the form held
    // rather than with texts repeated here.
    const QJsonObject formRead = readByPythonDocx(formFile);
    const QJsonArray paragraphs = read[u"paragraphs"].toArray();
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("Тема: ") + lesson.text(Meaning::Topic)));
    const QJsonArray labels = read[u"tables"].toArray()[0].toArray();
    const QJsonArray formLabels = formRead[u"tables"].toArray()[0].toArray();
    ASSERT_EQ(labels.size(), formLabels.size());
    for (qsizetype row = 0; row < labels.size(); ++row)
        EXPECT_EQ(labels[row].toArray()[0], formLabels[row].toArray()[0]) << "every label keeps its place";
    EXPECT_EQ(cells(read, 0, 2), (QStringList{QStringLiteral("Тип урока"), lesson.text(Meaning::LessonType)}));
    const QJsonArray stageRows = read[u"tables"].toArray()[1].toArray();
    // The two heading rows stay and the one empty row becomes a row for each stage: with three
    // stages, 2 + 3 = 5 rows.
    ASSERT_EQ(stageRows.size(), 2 + qsizetype(lesson.stages.size()));
    for (std::size_t stage = 0; stage < lesson.stages.size(); ++stage)
        EXPECT_EQ(stageRows[2 + qsizetype(stage)].toArray()[0].toString(), lesson.stages[stage].name);
    EXPECT_EQ(cells(read, 1, 4).last(), u"Самооценка");
    // The teacher's Word wrote markup of its own beside the schemas' (Word 2010's identities,
    // mc:Ignorable), which the map keeps as the form had it: no schema check here.

    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const HandMadeMap opened = laidOutAndOpenedBack();
    EXPECT_EQ(opened.lesson.text(Meaning::Topic), lesson.text(Meaning::Topic));
    EXPECT_EQ(opened.lesson.text(Meaning::LessonType), lesson.text(Meaning::LessonType));
    // The minutes cannot come back from a form that has nowhere to write them, so they are taken
    // out of a copy before the comparison; all else in the stages must match.
    std::vector<LessonStage> withoutMinutes = lesson.stages;
    for (LessonStage& stage : withoutMinutes)
        stage.minutes.reset();
    EXPECT_EQ(opened.lesson.stages, withoutMinutes) << "the form has no column for the minutes";
}

// Another published map made a blank form: its header fields as lines of one paragraph, the type
// and aim written twice, the lesson's tasks and results as labelled parts in cells under their
// block's heading, and a stage table of six columns, three of them the school's own.
TEST_F(BlankForm, AMapOfHeaderLinesWithItsValuesClearedIsFilledAsSent)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    // In keep_labels each line is cut after its first colon, so «Предмет: физика» would become
    // «Предмет: », and lines without a colon stay. The text is gathered into the first run and the
    // other runs are removed. Filled list items without a colon go, as they are values. The tasks
    // table keeps its heading row, and the stage table keeps its heading and one emptied row.
    if (!blankFormOfRealMap("math2_header_lines_6_columns.docx", QStringLiteral(R"(def keep_labels(paragraph):
    if ':' not in paragraph.text:
        return False
    text = '\n'.join(line.split(':')[0] + ': ' if ':' in line else line for line in paragraph.text.split('\n'))
    for run in paragraph.runs[1:]:
        run._r.getparent().remove(run._r)
    paragraph.runs[0].text = text
    return True
for p in list(d.paragraphs):
    if not keep_labels(p) and p.text.strip() and p.style.name.startswith('List'):
        p._p.getparent().remove(p._p)
tasks, stages = d.tables
for row in list(tasks.rows)[1:]:
    for cell in row.cells:
        for p in cell.paragraphs[1:]:
            p._p.getparent().remove(p._p)
        keep_labels(cell.paragraphs[0])
for cell in stages.rows[1].cells:
    for p in cell.paragraphs[1:]:
        p._p.getparent().remove(p._p)
    for r in cell.paragraphs[0].runs:
        r.text = ''
for row in list(stages.rows)[2:]:
    row._tr.getparent().remove(row._tr)
)")))
        GTEST_SKIP() << "no published maps at " << VELUNOR_REAL_MAPS;
    const FormSummary summary = readFormSummary(startServer(u"Word.Application"), formFile, readSchoolForm(formFile, {})->places);
    EXPECT_EQ(summary.stageRows, 1);
    EXPECT_EQ(summary.ownColumns, (QStringList{QStringLiteral("Методы и приёмы"), QStringLiteral("Форма организации"),
                                               QStringLiteral("Наглядность и дидактическое оснащение")}));

    map = save(formFile);
    const QJsonObject read = readByPythonDocx(map);
    const QJsonArray paragraphs = read[u"paragraphs"].toArray();
    const QString type = lesson.text(Meaning::LessonType);
    // The paragraph opens with a line break, so its label is on the second line; the value must
    // follow the label there and leave the empty line above it.
    EXPECT_EQ(paragraphs[0].toString(), QStringLiteral("\nТип урока: ") + type) << "a label under an empty line";
    // The header is looked for by its first label instead of by an index, as list paragraphs were
    // removed from the form. The ASSERT below keeps the end iterator from being dereferenced.
    const auto header = std::find_if(paragraphs.begin(), paragraphs.end(),
                                     [](const QJsonValue& paragraph) { return paragraph.toString().startsWith(u"Дата:"); });
    ASSERT_NE(header, paragraphs.end());
    // One paragraph holds all the header's fields, so it is split and each filled line is looked
    // for on its own, whatever its position.
    const QStringList lines = header->toString().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Предмет: ") + lesson.text(Meaning::Subject))) << header->toString().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Тема: ") + lesson.text(Meaning::Topic))) << header->toString().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Тип урока: ") + type)) << "the type in each of its places";
    EXPECT_EQ(cells(read, 0, 2).first(), QStringLiteral("Развивающие: ") + lesson.text(Meaning::DevelopmentTask));
    EXPECT_EQ(cells(read, 0, 3).first(), QStringLiteral("Воспитательные: ") + lesson.text(Meaning::UpbringingTask));
    const QJsonArray stageRows = read[u"tables"].toArray()[1].toArray();
    // This table has a single heading row, not two, so the first stage stands in row 1 and three
    // stages make 1 + 3 = 4 rows.
    ASSERT_EQ(stageRows.size(), 1 + qsizetype(lesson.stages.size()));
    for (std::size_t stage = 0; stage < lesson.stages.size(); ++stage)
        EXPECT_EQ(stageRows[1 + qsizetype(stage)].toArray()[1].toString(), lesson.stages[stage].teacherActivity);

    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const HandMadeMap opened = laidOutAndOpenedBack();
    for (const Meaning meaning : {Meaning::Topic, Meaning::LessonType, Meaning::Aim, Meaning::DevelopmentTask})
        EXPECT_EQ(opened.lesson.text(meaning), lesson.text(meaning)) << int(meaning);
    ASSERT_EQ(opened.lesson.stages.size(), lesson.stages.size());
    // Only the names are compared: the stage texts in the map were checked above through
    // python-docx, by the teacher's column.
    for (std::size_t stage = 0; stage < lesson.stages.size(); ++stage)
        EXPECT_EQ(opened.lesson.stages[stage].name, lesson.stages[stage].name);
}

}  // namespace
}  // namespace velunor
