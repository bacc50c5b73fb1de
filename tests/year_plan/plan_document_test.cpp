#include "word_application.h"
#include "year_plan.h"
#include "docx_of_body.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// Decimal numbers with a dot at the first level; the second list starts again at 1.
const QByteArray numbering = R"(<?xml version="1.0" encoding="UTF-8"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:abstractNum w:abstractNumId="4"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>
<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="bullet"/><w:lvlText w:val="-"/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="4"/></w:num>
<w:num w:numId="2"><w:abstractNumId w:val="4"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num>
</w:numbering>)";

QByteArray cell(const QString& text, const QByteArray& properties = {}, int numId = 0)
{
    return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + testing::paragraphXml(text, numId) + "</w:tc>";
}

struct PlanRow {
    const char16_t* topic;
    const char* merge;  // the topic cell's w:vMerge: "restart", "continue" or none
};

// A table headed "№ | Тема урока" whose numbers are the list numbering of numId, not text.
QByteArray numberedTable(int numId, const std::vector<PlanRow>& rows)
{
    QByteArray table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"800\"/><w:gridCol w:w=\"6000\"/></w:tblGrid><w:tr>"
                       + cell(QStringLiteral("№")) + cell(QStringLiteral("Тема урока")) + "</w:tr>";
    for (const PlanRow& row : rows) {
        QByteArray merge;
        if (row.merge)
            merge = std::string_view(row.merge) == "continue" ? "<w:vMerge/>" : "<w:vMerge w:val=\"restart\"/>";
        table += "<w:tr>" + cell({}, {}, numId) + cell(row.merge && merge == "<w:vMerge/>" ? QString() : QString::fromUtf16(row.topic), merge) + "</w:tr>";
    }
    return table + "</w:tbl>";
}

QString writtenDocument(const QTemporaryDir& folder, const QByteArray& body, bool withNumbering)
{
    const QString path = folder.filePath(QStringLiteral("plan.docx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing::docxOfBody(body, withNumbering ? numbering : QByteArray()));
    return path;
}

std::vector<std::pair<QString, QString>> lessonsOf(const YearPlan& plan)
{
    std::vector<std::pair<QString, QString>> lessons;
    for (const PlanEntry& entry : plan.entries) {
        if (entry.kind == PlanEntry::Kind::Lesson)
            lessons.emplace_back(entry.number, entry.topic);
    }
    return lessons;
}

class PlanDocument : public ::testing::Test {
protected:
    const ScopedServerRegistration word = registerWordApplication({});
    QTemporaryDir folder;
};

const std::vector<PlanRow> twelveLessons = {
    {u"Натуральные числа", nullptr}, {u"Сложение", nullptr},   {u"Вычитание", "restart"},
    {u"", "continue"},               {u"Умножение", nullptr},  {u"Деление", nullptr},
    {u"Степень", nullptr},           {u"Задачи", nullptr},     {u"Дроби", nullptr},
    {u"Сравнение дробей", nullptr},  {u"Сложение дробей", nullptr}, {u"Повторение", nullptr},
};

// Word shows the numbers its list numbering gives the number cells; the text has none.
TEST_F(PlanDocument, LessonNumbersOfWordsListNumberingAreTheNumbersWordShows)
{
    const YearPlan plan = openYearPlan(writtenDocument(folder, numberedTable(1, twelveLessons), true));
    const auto lessons = lessonsOf(plan);
    ASSERT_EQ(lessons.size(), 12u);
    EXPECT_EQ(lessons.front(), std::pair(QStringLiteral("1"), QStringLiteral("Натуральные числа")));
    EXPECT_EQ(lessons.back(), std::pair(QStringLiteral("12"), QStringLiteral("Повторение")));
}

// A topic over two lessons is one cell merged down: the second lesson has the first's topic.
TEST_F(PlanDocument, ALessonMergedDownTakesTheTopicAbove)
{
    const auto lessons = lessonsOf(openYearPlan(writtenDocument(folder, numberedTable(1, twelveLessons), true)));
    ASSERT_EQ(lessons.size(), 12u);
    EXPECT_EQ(lessons[2], std::pair(QStringLiteral("3"), QStringLiteral("Вычитание")));
    EXPECT_EQ(lessons[3], std::pair(QStringLiteral("4"), QStringLiteral("Вычитание")));
    EXPECT_EQ(lessons[4], std::pair(QStringLiteral("5"), QStringLiteral("Умножение")));
}

// A second table's list that starts again counts from 1; one that goes on counts on.
TEST_F(PlanDocument, AListStartedAgainCountsFromItsStart)
{
    const std::vector<PlanRow> ten(twelveLessons.begin(), twelveLessons.begin() + 10);
    struct Case {
        int secondList;
        const char* firstOfSecond;
    };
    for (const Case& given : {Case{2, "1"}, Case{1, "11"}}) {
        const QByteArray body = testing::paragraphXml(QStringLiteral("5 класс")) + numberedTable(1, ten)
                                + testing::paragraphXml(QStringLiteral("6 класс")) + numberedTable(given.secondList, ten);
        const auto lessons = lessonsOf(openYearPlan(writtenDocument(folder, body, true)));
        ASSERT_EQ(lessons.size(), 20u) << given.secondList;
        EXPECT_EQ(lessons[10].first, QString::fromLatin1(given.firstOfSecond)) << given.secondList;
    }
}

// Without its numbering part the numbers are not shown, and the plan has no lessons.
TEST_F(PlanDocument, WithoutTheNumberingPartThereAreNoNumbers)
{
    EXPECT_THROW(openYearPlan(writtenDocument(folder, numberedTable(1, twelveLessons), false)), YearPlanError);
}

}  // namespace
}  // namespace velunor
