/*
 * Feeds paragraphs and tables built in memory to readHandMadeMap and checks which Meaning each
 * piece of text ends up under. A MapWordings object tells the reader which labels to know: the
 * default one in most tests, one with subjects added, and one extended from a file in a temporary
 * folder. What the reader can't place must turn up in the map's unplaced list, so several tests
 * check that list as well as the lesson's texts.
 */
#include "hand_made_map.h"
#include "map_wordings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace velunor {
namespace {

DocumentBlock paragraph(const char* text)
{
    // The braces fill the block by position, text third from the end and rows before the last
    // flag; a paragraph leaves the rows empty, just as a table leaves the text empty.
    return {DocumentBlock::Kind::Paragraph, QString::fromUtf8(text), {}, false};
}

DocumentBlock table(std::vector<QStringList> rows)
{
    return {DocumentBlock::Kind::Table, {}, std::move(rows), false};
}

// A map with a stage table, so that a lone field is read as a map's.
HandMadeMap readWith(std::vector<DocumentBlock> blocks, const MapWordings& wordings = MapWordings())
{
    // The stage table goes in after the caller's blocks, so the paragraph numbers in unplaced
    // texts still follow the caller's own order. The parameter is a copy, and the caller's list
    // stays as it was.
    blocks.push_back(table({{QStringLiteral("Этап урока"), QStringLiteral("Деятельность учителя")},
                            {QStringLiteral("Рефлексия"), QStringLiteral("Спрашивает")}}));
    return readHandMadeMap(QStringLiteral("map.docx"), blocks, wordings);
}

// Each wording of a label, as a paragraph "Label: value" and as a label/value table row.
TEST(MapWordings, EachWordingOfALabel)
{
    // Capitals, singular and plural, and longer forms of one label lead to the same meaning. Near
    // wordings must stay apart: "Личностные" alone is a planned result, while "Личностные УУД" is
    // a personal action, so matching on the first word would fail here.
    const std::pair<const char*, Meaning> cases[] = {
        {"Тема", Meaning::Topic}, {"ТЕМА УРОКА", Meaning::Topic}, {"Тема занятия", Meaning::Topic},
        {"Цель", Meaning::Aim}, {"Цели", Meaning::Aim}, {"Цель урока", Meaning::Aim}, {"Цели деятельности учителя", Meaning::Aim},
        {"Оборудование", Meaning::MaterialsSet}, {"Образовательные ресурсы", Meaning::MaterialsSet}, {"УМК", Meaning::MaterialsSet},
        {"Инвентарь", Meaning::MaterialsSet},
        {"Задачи", Meaning::EducationalTask}, {"Задачи деятельности учителя", Meaning::EducationalTask},
        {"Развивающие задачи", Meaning::DevelopmentTask}, {"Воспитательные задачи", Meaning::UpbringingTask},
        {"Планируемые результаты", Meaning::PlannedSubjectResults}, {"Метапредметные", Meaning::PlannedMetaSubjectResults},
        {"Личностные", Meaning::PlannedPersonalResults}, {"Личностные УУД", Meaning::PersonalActions},
        {"Тип урока", Meaning::LessonType}, {"Домашнее задание", Meaning::Homework}, {"Д/з", Meaning::Homework},
        {"Основные понятия", Meaning::BasicConcepts}, {"Межпредметные связи", Meaning::SubjectLinks},
        {"Методы и формы обучения", Meaning::SpaceOrganisation}, {"Предмет", Meaning::Subject},
        {"Класс", Meaning::Class}, {"Номер урока", Meaning::LessonNumber},
    };
    for (const auto& [wording, meaning] : cases) {
        SCOPED_TRACE(wording);
        const QString label = QString::fromUtf8(wording);
        // A lesson number is tried with digits, the other labels with a plain word.
        const char* value = meaning == Meaning::LessonNumber ? "12" : "Значение";
        // A topic stands in front of each label, so the topic wordings meet a map that already has
        // one. The first topic wins: "Тема занятия : Значение" leaves "Дроби" in place. The blank
        // before the colon must not hinder the match.
        const HandMadeMap byParagraph = readWith({paragraph("Тема: Дроби"), paragraph((label + QStringLiteral(" : ") + QString::fromUtf8(value)).toUtf8())});
        EXPECT_EQ(byParagraph.lesson.text(meaning), meaning == Meaning::Topic ? QStringLiteral("Дроби") : QString::fromUtf8(value));
        // No topic comes before the table, so here the topic wordings give their own value. The
        // line break at the end of the label cell must be ignored.
        const HandMadeMap byTable = readWith({table({{label + QStringLiteral("\n"), QString::fromUtf8(value)}})});
        EXPECT_EQ(byTable.lesson.text(meaning), QString::fromUtf8(value));
        EXPECT_TRUE(byTable.unplaced.empty());
    }
}

// A block's value parted by its line labels; a label alone takes the paragraphs under it.
TEST(MapWordings, BlocksArePartedByTheirLineLabels)
{
    // The label cell is broken over three lines and still counts as one label. Each line of the
    // value cell then goes by its own label, and the note in brackets is not part of the value:
    // "Предметные (объём освоения): решают задачи" gives "решают задачи".
    const HandMadeMap results = readWith({table({{QStringLiteral("Планируемые\nобразовательные\nрезультаты"),
                                                   QStringLiteral("Предметные (объём освоения): решают задачи\nМетапредметные: планируют\nЛичностные: проявляют интерес")}})});
    EXPECT_EQ(results.lesson.text(Meaning::PlannedSubjectResults), u"решают задачи");
    EXPECT_EQ(results.lesson.text(Meaning::PlannedMetaSubjectResults), u"планируют");
    EXPECT_EQ(results.lesson.text(Meaning::PlannedPersonalResults), u"проявляют интерес");

    // "УУД:" has no value of its own, so the labelled paragraphs after it are read as its parts.
    const HandMadeMap actions = readWith({paragraph("УУД:"), paragraph("Регулятивные: ставят цель"), paragraph("Познавательные: ищут")});
    EXPECT_EQ(actions.lesson.text(Meaning::RegulativeActions), u"ставят цель");
    EXPECT_EQ(actions.lesson.text(Meaning::CognitiveActions), u"ищут");

    // Under "Задачи:" the short label "Образовательные" means a task. The last paragraph has no
    // label and follows an empty one, so it must not be joined to the upbringing task before it.
    const HandMadeMap tasks = readWith({paragraph("Задачи:"), paragraph("Образовательные: учить"), paragraph("Развивающие: развивать"),
                                        paragraph("Воспитательные: воспитывать"), paragraph(""), paragraph("Речь учителя")});
    EXPECT_EQ(tasks.lesson.text(Meaning::EducationalTask), u"учить");
    EXPECT_EQ(tasks.lesson.text(Meaning::DevelopmentTask), u"развивать");
    EXPECT_EQ(tasks.lesson.text(Meaning::UpbringingTask), u"воспитывать");
    // Ends the test here if the list is empty, as the next line reads its first element.
    ASSERT_EQ(tasks.unplaced.size(), 1U);
    // Paragraphs are counted from 1 and the empty one counts too: the heading is 1, the three
    // tasks are 2 to 4, the empty one is 5 and this text is 6.
    EXPECT_EQ(tasks.unplaced[0], (UnplacedText{QStringLiteral("абзац 6"), QStringLiteral("Речь учителя")}));
}

// The title tells the class, the topic, the lesson type and number where no label does.
TEST(MapWordings, TheTitleTellsWhatNoLabelDoes)
{
    // The title runs over three paragraphs. The number comes from "№ 7", the type from the words
    // before "в 5 классе", the class from the 5, and the topic from the third paragraph without
    // its quotation marks.
    const HandMadeMap map = readWith({paragraph("Технологическая карта урока № 7"), paragraph("Урок открытия нового знания в 5 классе по теме"),
                                      paragraph("«Сложение дробей»")});
    EXPECT_EQ(map.lesson.text(Meaning::Topic), u"Сложение дробей");
    EXPECT_EQ(map.lesson.text(Meaning::Class), u"5");
    EXPECT_EQ(map.lesson.text(Meaning::LessonNumber), u"7");
    EXPECT_EQ(map.lesson.text(Meaning::LessonType), u"Урок открытия нового знания");
    EXPECT_TRUE(map.unplaced.empty());

    MapWordings withSubjects;
    // "Технология" is in the list on purpose: it begins like "Технологическая карта", which the
    // second title below contains. "Физическая культура" has to be found although the title writes
    // it with other case endings.
    withSubjects.subjects = QStringList{QStringLiteral("Математика"), QStringLiteral("Технология"), QStringLiteral("Физическая культура")};
    EXPECT_EQ(readWith({paragraph("Урок по физической культуре в 4 классе. Тема урока: Бег")}, withSubjects).lesson.text(Meaning::Subject),
              u"Физическая культура");
    EXPECT_EQ(readWith({paragraph("Технологическая карта урока в 4 классе"), paragraph("Тема: Бег")}, withSubjects).lesson.text(Meaning::Subject),
              QString()) << "the map's kind is no subject";
}

// The teacher's own file of wordings adds to the usual ones, by the window's captions.
TEST(MapWordings, TheTeachersOwnFile)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath(ownWordingsFile.toString()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first three lines rename a lesson field, a stage table column and the teacher's name.
    // The fourth gives a caption that does not exist and the fifth has no equals sign; neither may
    // keep the good lines from working. Lines end in CR LF, which must not become part of a
    // wording.
    file.write("Цель урока = Замысел\r\nДеятельность учителя = Что делаю я\r\nУчитель = Составитель\r\nнет такого = Слово\r\nбез знака равенства\r\n");
    // Closing writes out what is buffered, so that withOwnFile finds the whole text.
    file.close();
    const MapWordings own = MapWordings::withOwnFile(folder.path());
    // readWith is not used, because it would add a table headed with the usual wording. Here the
    // only stage table has "Что делаю я" as its header, so the stage is found by the teacher's own
    // wording.
    const HandMadeMap map = readHandMadeMap(
        QStringLiteral("map.docx"),
        {paragraph("Замысел: научить"), paragraph("Составитель: Петрова А. А."),
         table({{QStringLiteral("Этап"), QStringLiteral("Что делаю я")}, {QStringLiteral("Начало"), QStringLiteral("Приветствую")}})},
        own);
    EXPECT_EQ(map.lesson.text(Meaning::Aim), u"научить");
    EXPECT_EQ(map.teacher, u"Петрова А. А.");
    // The header row is no stage, which leaves one.
    ASSERT_EQ(map.lesson.stages.size(), 1U);
    EXPECT_EQ(map.lesson.stages[0].teacherActivity, u"Приветствую");
    // The file's wordings are added to the usual labels and do not replace them.
    EXPECT_TRUE(MapWordings().labels().size() < own.labels().size());
}

}  // namespace
}  // namespace velunor
