/*
 * Saves lessons as Word maps through saveLessonMap, reads them back with openLessonMap, and
 * compares the texts and stages with the lesson that was saved. Between the two steps some tests
 * change the file: they edit its XML, move or rename it, or pass it through LibreOffice or
 * python-docx. Others write broken or foreign files by hand and check the message of the exception
 * thrown on opening. The fixture supplies a temporary folder and a registered Word application,
 * which saving needs, so opening is tested on files the program itself has produced.
 */
#include "sample_lesson.h"
#include "save_action.h"
#include "map_reader.h"
#include "other_programs.h"
#include "test_application.h"
#include "word_application.h"
#include "zipped.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::sampleLesson;
using testing::zipped;

// GoogleTest builds a new fixture for each test, so files never pass from one test to another.
// Within a test the folder is shared, and loops over cases must clear or overwrite what the
// previous case left.
class ReopenedMap : public ::testing::Test {
protected:
    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }

    QString save(const Lesson& form) { return saveLessonMap(form, root()); }

    // Gives the text of the exception that opening throws, or an empty string when the file opens.
    // A file wrongly accepted therefore fails the comparison with the expected message instead of
    // passing unseen.
    QString openError(const QString& path)
    {
        try {
            openLessonMap(path);
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    // The file is closed, and so flushed, by its destructor on return; callers can read the whole
    // content from the returned path. A second call with the same name would truncate the first
    // file, so names must differ within a test.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
};

TEST_F(ReopenedMap, GivesBackEveryFieldItWasSavedFrom)
{
    struct Case {
        const char* what;
        std::map<Meaning, QString> texts;  // over the sample's own
        std::vector<LessonStage> stages = {};
    };
    using enum Meaning;
    // Texts that could be mistaken for the map's own layout: labels and colons inside values, a
    // value that starts with the label of another line, underscores like those that separate the
    // parts of the file name, and spaces, tabs or breaks that must come back unchanged. In the
    // stages, a null cell may return as an empty one, since QString compares the two as equal.
    const Case cases[] = {
        {"plain lesson", {}},
        {"empty fields", {{LessonNumber, ""}, {Class, ""}, {Subject, ""}, {Topic, ""}, {Aim, ""},
                          {PersonalActions, ""}, {PlannedCognitiveResults, ""}, {EducationalTask, ""}, {UpbringingTask, ""}}},
        {"spaces at either end", {{Aim, "  цель  "}, {PlannedSubjectResults, " предметные"},
                                  {UpbringingTask, "воспитывать "}}},
        {"colons", {{Aim, "Цель: научить; задача: закрепить"}, {RegulativeActions, "Регулятивные: :"}}},
        {"texts that begin with a line label",
         {{Aim, "Формировать УУД: цель"}, {PersonalActions, "Личностные: интерес"},
          {PlannedPersonalResults, "Регулятивные УУД: план"}, {EducationalTask, "Способствовать развитию мышления"}}},
        {"tabs and line breaks", {{Topic, "Тема\tурока"}, {CommunicativeActions, "первая\r\nвторая"},
                                  {PlannedCommunicativeResults, "строка\x0bперенос"}, {PlannedSubjectResults, "в конце\r\n"}}},
        {"Cyrillic and Latin", {{Subject, "English language"}, {MaterialsSet, "Spotlight 5, Быкова Н. И."},
                                {LessonNumber, "12.1"}}},
        {"underscores in the name", {{Subject, "Русский_язык"}, {Class, "5_А"}, {LessonNumber, "1_2"}}},
        {"the lesson's course", {}, testing::sampleStages()},
        {"stages with empty cells, minutes 0 and 999, blank lines in a cell",
         {},
         {{QString(), 0, QString(), QString(), QString()},
          {QStringLiteral("Этап"), 999, QStringLiteral("\nпосле пустой строки\n\nи ещё"), QString(), QStringLiteral(" УУД ")}}},
    };
    for (const Case& test : cases) {
        Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
        for (const auto& [field, text] : test.texts)
            form.texts[field] = text;
        form.stages = test.stages;
        const QString saved = save(form);
        ASSERT_TRUE(QFile::exists(saved)) << test.what;
        const Lesson opened = openLessonMap(saved);
        EXPECT_EQ(opened.texts, form.texts) << test.what;
        EXPECT_EQ(opened.stages, form.stages) << test.what;
        EXPECT_FALSE(opened.date.isValid()) << "the map does not keep the date whole";
        // Takes the whole tree away, so that the file found by the next case can only be the one
        // it saved itself.
        QDir(root()).removeRecursively();
    }
}

// The teacher's and the organisation's lines before the date, one of them or both.
TEST_F(ReopenedMap, AMapHeadedByItsAuthorOpens)
{
    const Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    // The organisation of the last author begins with "Дата:", the label of the map's own date
    // line. The reader must still find the real heading lines after it and return the same texts.
    const MapAuthor authors[] = {
        {QStringLiteral("Иванова М. П."), QStringLiteral("МБОУ СОШ № 5")},
        {QStringLiteral("Иванова М. П."), QString()},
        {QString(), QStringLiteral("Дата: МБОУ СОШ № 5")},
    };
    for (const MapAuthor& author : authors) {
        // The lesson does not change, so each turn saves over the map of the turn before.
        const QString saved = saveLessonMap(form, root(), PdfCopy::No, author);
        EXPECT_EQ(openLessonMap(saved).texts, form.texts) << author.teacher.toStdString() << author.organisation.toStdString();
    }
}

// The map does not keep its subject: its file's name does, or the folder of the maps' tree it
// stands in, and nothing else does, also after its heading was edited elsewhere.
TEST_F(ReopenedMap, TheSubjectComesFromTheFileNameElseFromTheMapsTreeOnly)
{
    struct Case {
        const char* what;
        const char* classLine;  // as edited, or nullptr: as saved
        const char* folder;     // under the test's folder, or nullptr: where it was saved
        const char* name;       // the file's name, or nullptr: as saved
        const char* subject;
    };
    // The file name wins wherever the file stands: "Математика_6А_7.docx" gives "Математика" even
    // in "maps" or "bad". Under the name "моя карта.docx" only the tree can tell, and its class
    // folder must match the class in the map: 6А/Математика gives the subject, while 7Б/История
    // does not for a map of 6А, so the subject stays empty. The class lines with extra spaces
    // check that the class is still recognised, both in the text and in the file name.
    const Case cases[] = {
        {"as saved", nullptr, nullptr, nullptr, "Математика"},
        {"renamed in its subject's folder", nullptr, nullptr, "моя карта.docx", "Математика"},
        {"copied elsewhere", nullptr, "maps", nullptr, "Математика"},
        {"two spaces after the class label, copied elsewhere", "Класс:  6А", "maps", nullptr, "Математика"},
        {"spaces after the class, in a folder of another name", "Класс: 6А  ", "bad", nullptr, "Математика"},
        {"renamed and copied elsewhere", nullptr, "maps", "моя карта.docx", ""},
        {"renamed in a subject's folder of another class", nullptr, "Технологические карты/7Б/История", "моя карта.docx", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const QString saved = save(sampleLesson(QStringLiteral("7"), QStringLiteral("6А"), QStringLiteral("Математика")));
        if (test.classLine) {
            // The replacement has to succeed, or the case would go on to test the map as saved and
            // prove nothing about an edited heading.
            ASSERT_TRUE(testing::replacedInPart(testing::zipFileName(saved).constData(), "word/document.xml",
                                                "Класс: 6А", test.classLine));
        }
        const QString into = test.folder ? folder.filePath(QString::fromUtf8(test.folder)) : QFileInfo(saved).path();
        ASSERT_TRUE(QDir().mkpath(into));
        const QString moved = QDir(into).filePath(test.name ? QString::fromUtf8(test.name) : QFileInfo(saved).fileName());
        // Where neither folder nor name changes, the paths are equal and no rename is tried:
        // QFile::rename refuses a target that exists, which would fail the case.
        ASSERT_TRUE(moved == saved || QFile::rename(saved, moved));
        const Lesson opened = openLessonMap(moved);
        EXPECT_EQ(opened.text(Meaning::Subject), QString::fromUtf8(test.subject));
        EXPECT_EQ(opened.text(Meaning::Class), u"6А");
        // Frees the name for later cases. Two of them move a map to "maps/Математика_6А_7.docx",
        // and the second rename would fail if the first file were still there.
        QFile::remove(moved);
    }
}

TEST_F(ReopenedMap, AFileThatIsNoMapSaysWhatIsWrong)
{
    const QString saved = save(sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика")));
    QFile map(saved);
    map.open(QIODevice::ReadOnly);
    const QByteArray whole = map.readAll();
    // Has the date, class and title lines of a map and a table, but the first row of the table
    // reads "Цели" where "Целевой блок" is expected. The cases below copy it and spoil one thing
    // more, so that reading stops at an earlier check: without "Дата" the date line is missed, and
    // with the table tags renamed no table is found.
    const QByteArray otherDocument =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
        R"(<w:p><w:r><w:t>Дата: 1</w:t></w:r></w:p><w:p><w:r><w:t>Класс: 2</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>Технологическая карта урока № 3</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Цели</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:body></w:document>)";

    // All the files are written while this array is built, before the loop opens the first. The
    // cut file keeps half of a real map: it still begins as a zip archive but has lost the
    // directory that a zip keeps at its end. "%1" is left for the path, filled in by the loop.
    const std::pair<QString, QString> cases[] = {
        {writeFile(QStringLiteral("текст.docx"), "просто текст"),
         "Не удалось открыть документ «%1»: файл не является документом Word (.docx)"},
        {writeFile(QStringLiteral("обрезан.docx"), whole.left(whole.size() / 2)), "Не удалось открыть документ «%1»: файл повреждён"},
        {writeFile(QStringLiteral("пусто.docx"), zipped({{"word/other.xml", "<x/>"}})),
         "Не удалось открыть документ «%1»: файл повреждён"},
        {writeFile(QStringLiteral("пароль.docx"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, 0)),
         "Не удалось открыть документ «%1»: файл защищён паролем"},
        {writeFile(QStringLiteral("письмо.docx"), zipped({{"word/document.xml", QByteArray(otherDocument).replace("Дата", "Письмо")}})),
         "Файл «%1» не является технологической картой: нет строки «Дата:…»"},
        {writeFile(QStringLiteral("другая.docx"), zipped({{"word/document.xml", otherDocument}})),
         "Файл «%1» не является технологической картой: в строке 1 таблицы ожидалось «Целевой блок»"},
        {writeFile(QStringLiteral("без таблицы.docx"),
                   zipped({{"word/document.xml", QByteArray(otherDocument).replace(R"(<w:tbl>)", "<w:tblX>").replace("</w:tbl>", "</w:tblX>")}})),
         "Файл «%1» не является технологической картой: в нём нет таблицы карты"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(openError(path), expected.arg(QDir::toNativeSeparators(path)));
}

// A map saved again by another program: LibreOffice writes it anew, python-docx changes a cell
// and splits a run as an editor does.
TEST_F(ReopenedMap, AMapEditedInOtherProgramsOpens)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice and python-docx");
    Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    form.stages = testing::sampleStages();
    const QString saved = save(form);
    const QString byOffice = testing::savedByLibreOffice(saved, folder.path());
    ASSERT_TRUE(QFile::exists(byOffice));
    EXPECT_EQ(openLessonMap(byOffice).texts, form.texts) << "as LibreOffice saved it";
    EXPECT_EQ(openLessonMap(byOffice).stages, form.stages) << "as LibreOffice saved it";

    // The changed name no longer has the form the program gives, but the copy stays in the folder
    // 5А/Математика, which is where its subject has to come from.
    const QString byPython = QFileInfo(saved).dir().filePath(QStringLiteral("Математика_5А_12 (правка).docx"));
    // Rows and cells count from 0 and row 0 of the stages holds the headings, so row 1 is
    // stages[0] and row 3 is stages[2]. The topic is split into a plain run and a bold one, and
    // must be read as one text, "Дроби и проценты".
    testing::pythonOutput(QStringLiteral(R"(
import sys, docx
document = docx.Document(sys.argv[1])
cell = document.tables[0].cell(1, 1)
cell.paragraphs[0].runs[0].text = "Дроби"
cell.paragraphs[0].add_run(" и проценты").bold = True
document.paragraphs[0].add_run("")
document.core_properties.author = "учитель"
stages = document.tables[1]
stages.cell(1, 2).text = "Приветствует учащихся, проверяет готовность"
removed = stages.rows[3]._tr
removed.getparent().remove(removed)
added = stages.add_row().cells
added[0].text = "Домашнее задание"
added[1].text = " 3 "
added[2].paragraphs[0].add_run("Объясняет")
added[2].add_paragraph("Отвечает на вопросы")
added[4].text = "мин"
document.save(sys.argv[2])
)"), {saved, byPython});
    form.texts[Meaning::Topic] = QStringLiteral("Дроби и проценты");
    form.texts[Meaning::Subject] = QStringLiteral("Математика");  // from the folder: the name changed
    form.stages[0].teacherActivity = QStringLiteral("Приветствует учащихся, проверяет готовность");
    // The script deletes the row of stages[2] and appends a new one, which takes index 2 as the
    // last stage. Its minutes " 3 " are read as 3, its two paragraphs are joined by a line break,
    // and the cell it leaves unfilled comes back empty.
    form.stages[2] = {QStringLiteral("Домашнее задание"), 3, QStringLiteral("Объясняет\nОтвечает на вопросы"), QString(),
                      QStringLiteral("мин")};
    const Lesson opened = openLessonMap(byPython);
    EXPECT_EQ(opened.texts, form.texts);
    EXPECT_EQ(opened.stages, form.stages);
}

}  // namespace
}  // namespace velunor
