/*
 * Builds small .docx files in a temporary folder, reads them back as programmes and checks every
 * part of the outcome: results, content sections, thematic sections, the status sentence and the
 * refusal of a PDF. The fixture's read() joins the two steps, so most tests only describe a
 * document body and state what must come out. Two tests share the body from
 * constructorProgramme(), each looking at other parts of it, and the status test uses it once
 * more. A change to that body therefore touches all three.
 */
#include "programme_fixture.h"
#include "work_programme.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

class ProgrammeFile : public ::testing::Test {
protected:
    // Writes the body to a file and reads that file. The write is checked with EXPECT because
    // ASSERT returns without a value and would not compile in a function that returns one. Calls
    // with the default name share one path, so each case of a loop is written where the one before
    // it was.
    WorkProgramme read(const QByteArray& body, const char* name = "programme.docx")
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(testing::writeDocx(path, body));
        return readWorkProgramme(path);
    }

    // Each test has its own folder, which is deleted with its contents when the fixture goes.
    QTemporaryDir folder;
};

// Kind, grade and section together select results; texts lists all that must match them, in the
// order they were read.
struct ResultsCase {
    ResultKind kind;
    // Empty for results tied to no grade; a null QString compares equal to it as well.
    const char* grade;
    const char16_t* section;
    QStringList texts;
};

TEST_F(ProgrammeFile, ResultsAreReadByKindGradeAndSection)
{
    const WorkProgramme programme = read(testing::constructorProgramme());
    const ResultsCase cases[] = {
        {ResultKind::Personal, "", u"", {QStringLiteral("готовность к саморазвитию и самообразованию"), QStringLiteral("интерес к истории дробей и чисел")}},
        {ResultKind::Cognitive, "", u"", {QStringLiteral("выявлять и характеризовать существенные признаки математических объектов")}},
        {ResultKind::Communicative, "", u"", {QStringLiteral("воспринимать и формулировать суждения")}},
        {ResultKind::Regulative, "", u"", {QStringLiteral("составлять план решения задачи")}},
        {ResultKind::Subject, "5", u"Натуральные числа и нуль", {QStringLiteral("сравнивать натуральные числа"), QStringLiteral("выполнять сложение и вычитание натуральных чисел")}},
        {ResultKind::Subject, "5", u"Дроби", {QStringLiteral("сравнивать и упорядочивать дроби"), QStringLiteral("выполнять сложение и вычитание дробей")}},
        {ResultKind::Subject, "6", u"Положительные и отрицательные числа", {QStringLiteral("находить модуль числа")}},
    };
    // Sums the results claimed by the cases, 2 + 1 + 1 + 1 + 2 + 2 + 1 = 10, for the check after
    // the loop.
    std::size_t total = 0;
    for (const ResultsCase& given : cases) {
        QStringList texts;
        for (const ProgrammeResult& result : programme.results) {
            if (result.kind == given.kind && result.grade == QString::fromLatin1(given.grade) && result.section == QString::fromUtf16(given.section))
                texts.append(result.text);
        }
        EXPECT_EQ(texts, given.texts) << int(given.kind) << " " << given.grade;
        total += std::size_t(texts.size());
    }
    // The loop sees only the combinations it asks for. A result filed under another kind, grade or
    // section would match no case, and only this total would show it.
    EXPECT_EQ(programme.results.size(), total) << "no result read twice or elsewhere";
}

TEST_F(ProgrammeFile, ContentAndThematicSectionsAreReadByGrade)
{
    const WorkProgramme programme = read(testing::constructorProgramme());
    std::vector<std::pair<QString, QString>> content;
    for (const ContentSection& section : programme.content)
        content.emplace_back(section.grade, section.name);
    // The order counts too: the sections must come as they stand in the programme, grade 5 before
    // grade 6.
    EXPECT_EQ(content, (std::vector<std::pair<QString, QString>>{{QStringLiteral("5"), QStringLiteral("Натуральные числа и нуль")},
                                                                 {QStringLiteral("5"), QStringLiteral("Дроби")},
                                                                 {QStringLiteral("6"), QStringLiteral("Положительные и отрицательные числа")}}));
    // ASSERT, because the next line takes the second element.
    ASSERT_EQ(programme.thematic.size(), 2u) << "the lesson tables are no thematic table";
    const ThematicSection& fractions = programme.thematic[1];
    EXPECT_EQ(fractions.grade, QStringLiteral("5"));
    EXPECT_EQ(fractions.name, QStringLiteral("Дроби"));
    EXPECT_EQ(fractions.hours, 4) << "the total, not the control works";
    EXPECT_EQ(fractions.activities, QStringList{QStringLiteral("Сравнивать и складывать дроби")});
    EXPECT_EQ(fractions.resources, QStringList{QStringLiteral("Библиотека ЦОК 2")});
}

// Headings one after another name one section: the nearest, or two lines of one heading.
TEST_F(ProgrammeFile, HeadingsOneAfterAnotherNameOneSection)
{
    struct Case {
        QStringList headings;
        const char16_t* name;
    };
    // In the first case the numbered subheading replaces the heading above it. In the second, the
    // theme replaces the "Раздел" line, and the capitals after it are joined on with ". " as the
    // second line of the same heading. In the third, an unnumbered line replaces the heading
    // instead of being joined to it.
    const Case cases[] = {
        {{QStringLiteral("1. Физическое совершенствование"), QStringLiteral("1.1. Спортивно-оздоровительная деятельность")},
         u"Спортивно-оздоровительная деятельность"},
        {{QStringLiteral("Раздел I. Хозяйство России (20 ч)"), QStringLiteral("ТЕМА 1. ОБЩАЯ ХАРАКТЕРИСТИКА ХОЗЯЙСТВА."),
          QStringLiteral("ГЕОГРАФИЧЕСКОЕ РАЙОНИРОВАНИЕ (4 ч)")},
         u"ОБЩАЯ ХАРАКТЕРИСТИКА ХОЗЯЙСТВА. ГЕОГРАФИЧЕСКОЕ РАЙОНИРОВАНИЕ"},
        {{QStringLiteral("Раздел 2. Дроби (12 ч)"), QStringLiteral("Обыкновенные дроби")}, u"Обыкновенные дроби"},
    };
    for (const Case& given : cases) {
        // The content heading opens the part, the case's headings follow, and the closing sentence
        // is the plain text they stand over.
        const WorkProgramme programme =
            read(testing::paragraphsXml(QStringList{QStringLiteral("Содержание учебного предмета")} + given.headings
                                        + QStringList{QStringLiteral("Понятие хозяйства. Его структура.")}));
        ASSERT_EQ(programme.content.size(), 1u) << given.headings.join(u'/').toStdString();
        EXPECT_EQ(programme.content[0].name, QString::fromUtf16(given.name));
        // The section keeps every heading line unchanged, with numbers and hours, including those
        // that gave nothing to the name.
        EXPECT_EQ(programme.content[0].headings, given.headings);
    }
}

// A table "Раздел 1. …" across the table gathers the themes numbered below it and their hours.
TEST_F(ProgrammeFile, AThematicSectionAcrossTheTableGathersItsThemes)
{
    // The grade comes from the paragraph before the table. The number after "|" is how many
    // columns a cell spans, so that each row fills the four columns of the header: 4 alone, or 2 +
    // 1 + 1 in the row of totals.
    const QByteArray body = testing::paragraphsXml({QStringLiteral("Тематическое планирование"), QStringLiteral("7 класс")})
                            + testing::tableXml({
                                {QStringLiteral("№"), QStringLiteral("Тема"), QStringLiteral("Кол-во часов"), QStringLiteral("ЭОР")},
                                {QStringLiteral("Раздел 1. Механика (5 ч)|4")},
                                {QStringLiteral("1.1"), QStringLiteral("Движение"), QStringLiteral("3"), QStringLiteral("РЭШ 1")},
                                {QStringLiteral("1.2"), QStringLiteral("Силы"), QStringLiteral("2"), QStringLiteral("РЭШ 2")},
                                {QStringLiteral("Итого по разделу|2"), QStringLiteral("5"), QString()},
                                {QStringLiteral("2"), QStringLiteral("Повторение"), QStringLiteral("1"), QString()},
                            });
    const WorkProgramme programme = read(body);
    // Six rows make two sections: the header and the "Итого" row open none, 1.1 and 1.2 go into
    // section 1, and theme 2 stands by itself.
    ASSERT_EQ(programme.thematic.size(), 2u);
    EXPECT_EQ(programme.thematic[0].name, QStringLiteral("Механика"));
    // The heading says 5, the themes add up to 3 + 2 = 5 and the total row repeats 5; the hours
    // must not be added up from more than one of these.
    EXPECT_EQ(programme.thematic[0].hours, 5);
    EXPECT_EQ(programme.thematic[0].topics, (QStringList{QStringLiteral("Движение"), QStringLiteral("Силы")}));
    EXPECT_EQ(programme.thematic[0].resources, (QStringList{QStringLiteral("РЭШ 1"), QStringLiteral("РЭШ 2")}));
    EXPECT_EQ(programme.thematic[0].grade, QStringLiteral("7"));
    // Theme 2 follows the total row and must not be gathered into "Механика"; it becomes a section
    // named after itself.
    EXPECT_EQ(programme.thematic[1].name, QStringLiteral("Повторение"));
    EXPECT_EQ(programme.thematic[1].hours, 1);
}

// Results written as one paragraph list their items between semicolons, after a lead-in.
TEST_F(ProgrammeFile, ResultsInOneLongParagraphAreItemsBetweenSemicolons)
{
    // The six items together run to more than 340 characters, so the results stand in a really
    // long paragraph.
    QStringList items;
    for (int item = 1; item <= 6; ++item)
        items.append(QStringLiteral("умение работать с географической картой номер %1 и атласом").arg(item));
    const QByteArray body = testing::paragraphsXml({QStringLiteral("Личностные результаты обучения"),
                                                    QStringLiteral("Учащийся должен обладать: ") + items.join(QStringLiteral("; ")) + u'.'});
    QStringList texts;
    for (const ProgrammeResult& result : read(body).results)
        texts.append(result.text);
    // The first item must have lost the lead-in up to the colon and the last one its full stop, or
    // the lists differ.
    EXPECT_EQ(texts, items);
}

struct FoundCase {
    const char* what;
    QByteArray body;
    // Handed to foundPartsSentence beside the programme, which is why lesson planning counts as
    // found in the second case although its body has no table.
    bool lessons;
    const char16_t* sentence;
};

TEST_F(ProgrammeFile, TheStatusSaysWhatWasFoundAndWhatNot)
{
    // The first body has cognitive, communicative and regulative results but none of the plain
    // metasubject kind, and the sentence must still report metasubject results. With nothing found
    // at all, a short sentence replaces the list of missing parts.
    const FoundCase cases[] = {
        {"the constructor's", testing::constructorProgramme(), true,
         u"В программе найдены: поурочное планирование, тематическое планирование, личностные результаты, метапредметные "
         u"результаты, предметные результаты, содержание по разделам."},
        {"subject results alone", testing::paragraphsXml({QStringLiteral("Предметные результаты"), QStringLiteral("* читать карту;")}), true,
         u"В программе найдены: поурочное планирование, предметные результаты; не найдены: тематическое планирование, "
         u"личностные результаты, метапредметные результаты, содержание по разделам."},
        {"nothing of a programme", testing::paragraphsXml({QStringLiteral("Приказ по школе")}), false, u"В программе ничего не найдено."},
    };
    for (const FoundCase& given : cases)
        EXPECT_EQ(foundPartsSentence(read(given.body), given.lessons), QString::fromUtf16(given.sentence)) << given.what;
}

TEST_F(ProgrammeFile, APdfIsRefusedWithTheAdviceToSaveItAsDocx)
{
    const QString path = folder.filePath(QStringLiteral("programme.pdf"));
    // Leaves an empty file behind, as the temporary QFile closes at once. The file exists, so the
    // refusal cannot come from a missing one.
    QFile(path).open(QIODevice::WriteOnly);
    // Caught by hand, since the message is examined and not only the type; an exception of another
    // type leaves the body and fails the test.
    try {
        readWorkProgramme(path);
        FAIL() << "read";
    } catch (const WorkProgrammeError& error) {
        // The message has to name the file that was refused and the format to save it in.
        EXPECT_TRUE(error.message().contains(u"programme.pdf")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(u".docx")) << error.message().toStdString();
    }
}

}  // namespace
}  // namespace velunor
