/*
 * Checks how a school's own Word form is understood and filled with a lesson. The first tests need
 * no Word: they cover the list of marks, how names compare, the scanning of text for marks and the
 * wording of a form's summary. The fixture tests write a form to a temporary folder, let
 * saveLessonMap fill it, and read the saved map back as a list of paragraphs, so the expected
 * lists follow the document in reading order.
 */
#include "form_map.h"
#include "form_marks.h"
#include "lesson_fields.h"
#include "lesson_names.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "school_form.h"
#include "test_application.h"
#include "word_application.h"
#include "word_members.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::formBody;
using testing::formCell;

TEST(FormMarks, EveryFieldHasItsCaptionAndNamesCompareAsCaptionsDo)
{
    for (const LessonField& field : lessonFields()) {
        const FormMark* mark = formMarkNamed(field.caption.toString());
        ASSERT_NE(mark, nullptr) << field.caption.toString().toStdString();
        EXPECT_EQ(mark->kind, MarkKind::Field);
        EXPECT_EQ(mark->field, field.meaning);
    }
    // Names are reduced to the form used for comparing before duplicates are removed. Two marks
    // differing only in case or spacing would shorten the list, and a typed name could then mean
    // either.
    QStringList names;
    for (const FormMark& mark : formMarks())
        names.append(comparableName(mark.name));
    names.removeDuplicates();
    EXPECT_EQ(names.size(), qsizetype(formMarks().size())) << "no two marks alike";

    struct Case {
        const char* typed;
        std::optional<Meaning> field;  // nothing: another kind, checked by name
        const char* name;
    };
    // Letter case, outer and doubled spaces, and ё written for е make no difference, yet the mark
    // found carries its proper name.
    const Case cases[] = {
        {"тема", Meaning::Topic, "Тема"},
        {"  ЦЕЛЬ   урока ", Meaning::Aim, "Цель урока"},
        {"УУД Личностные", Meaning::PersonalActions, "УУД личностные"},
        {"Результаты личностные", Meaning::PlannedPersonalResults, "Результаты личностные"},
        {"Домашнёе задание", Meaning::Homework, "Домашнее задание"},
        {"деятельность  учителя", std::nullopt, "Деятельность учителя"},
        {"учитель", std::nullopt, "Учитель"},
    };
    for (const Case& test : cases) {
        const FormMark* mark = formMarkNamed(QString::fromUtf8(test.typed));
        ASSERT_NE(mark, nullptr) << test.typed;
        EXPECT_EQ(mark->name, QString::fromUtf8(test.name)) << test.typed;
        if (test.field) {
            EXPECT_EQ(mark->field, *test.field) << test.typed;
        }
    }
    // A near miss is not guessed at, which is why a form holding this misspelling has it reported
    // as an unknown mark.
    EXPECT_EQ(formMarkNamed(QStringLiteral("Тема урка")), nullptr);
    EXPECT_EQ(formMarkNamed(QStringLiteral("Личностные")), nullptr) << "ambiguous: the mark names its block";
}

TEST(FormMarks, AreFoundAsTheyStandEachOnce)
{
    const QString longName(81, u'я');
    // The second {{Тема}} is dropped as a repeat, but {{ тема }} is kept because it is written
    // differently. The unclosed braces before {{Класс}} do not swallow it. Single braces, an empty
    // pair and the name of 81 letters give nothing.
    EXPECT_EQ(marksIn(QStringLiteral("{{Тема}} и {{ тема }}, {{Тема}}; {{ {{Класс}} {x} {{}} {{") + longName + QStringLiteral("}}")),
              (QStringList{QStringLiteral("{{Тема}}"), QStringLiteral("{{ тема }}"), QStringLiteral("{{Класс}}")}));
    // Only the braces are taken off; the spaces stay, and the comparing of names disregards them.
    EXPECT_EQ(markName(QStringLiteral("{{ Тема }}")), u" Тема ");
    const QStringList help = formMarkLines();
    EXPECT_TRUE(help.first().startsWith(u"  {{Номер урока}}, {{Дата}}, {{Класс}}, {{Предмет}}, {{Тема}}"));
    EXPECT_TRUE(help.contains(u"  {{Учитель}}, {{Организация}}, {{Длительность}}"));
    // Everything after the teacher's line must be these two lines. The first is 63 characters
    // long, and the next mark with its comma and space would make it 93, beyond the 72 allowed
    // below.
    EXPECT_EQ(help.mid(help.indexOf(u"  {{Учитель}}, {{Организация}}, {{Длительность}}") + 1),
              (QStringList{QStringLiteral("  строка этапов: {{Этап}}, {{Минуты}}, {{Деятельность учителя}}"),
                           QStringLiteral("  {{Деятельность обучающихся}}, {{УУД этапа}}")}));
    for (const QString& line : help)
        EXPECT_LE(line.size(), 72) << line.toStdString();
    EXPECT_EQ(help.join(QString()).count(u"{{"), qsizetype(formMarks().size())) << "every mark once";
}

// A form read by its labels names what has no place in it: a block none of whose fields has one
// once, by its heading as the window shows it, else each field.
TEST(FormSummaryText, NamesABlockWithoutAnyPlaceByItsHeadingAndElseEachField)
{
    struct Case {
        const char* what;
        QStringList withoutPlace;
        const char* missing;  // after "не нашлось места: "; none: the line says nothing of it
    };
    // A block's heading replaces its fields only when all of them lack a place. In the last two
    // cases Тип урока and the three tasks are missing; adding Учебно-методический комплекс
    // completes the outer block, so its heading alone is given. Without it, the inner block is
    // named by its heading and Тип урока by itself.
    const Case cases[] = {
        {"nothing missing", {}, nullptr},
        {"a whole block",
         {u"Образовательные"_qs, u"Способствовать развитию"_qs, u"Воспитывать"_qs, u"Межпредметные связи"_qs},
         "Задачи урока, Межпредметные связи"},
        {"part of a block", {u"Результаты личностные"_qs, u"Результаты метапредметные"_qs},
         "Результаты личностные, Результаты метапредметные"},
        {"fields outside any block and a whole block",
         {u"Номер урока"_qs, u"Дата"_qs, u"Результаты предметные"_qs, u"Результаты личностные"_qs, u"Результаты метапредметные"_qs,
          u"Результаты регулятивные"_qs, u"Результаты коммуникативные"_qs, u"Результаты познавательные"_qs},
         "Номер урока, Дата, Планируемые результаты"},
        {"a whole block with the block within it",
         {u"Образовательные"_qs, u"Способствовать развитию"_qs, u"Воспитывать"_qs, u"Тип урока"_qs, u"Учебно-методический комплекс"_qs},
         "Инструментальный блок"},
        {"the block within whole, its outer block not",
         {u"Образовательные"_qs, u"Способствовать развитию"_qs, u"Воспитывать"_qs, u"Тип урока"_qs}, "Задачи урока, Тип урока"},
    };
    for (const Case& test : cases) {
        FormSummary summary;
        summary.fields = 9;
        summary.stageRows = 1;
        // This adds "по подписям" to the sentence; the summary of a form read by its marks, tested
        // further down, goes without these words.
        summary.byLabels = true;
        summary.withoutPlace = test.withoutPlace;
        const QString start = QStringLiteral("Форма: полей по подписям — 9, строка этапов — 1 (столбцов своих — 0)");
        EXPECT_EQ(summary.text(), test.missing ? start + QStringLiteral("; не нашлось места: ") + QString::fromUtf8(test.missing) : start)
            << test.what;
    }
}

class SchoolFormMap : public ::testing::Test {
protected:
    // The file name is fixed, so a second call within a test overwrites the first form.
    // EXPECT_TRUE is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    QString form(const QByteArray& content)
    {
        const QString path = folder.filePath(QStringLiteral("Форма карты.docx"));
        EXPECT_TRUE(testing::writeSchoolForm(path, formBody(content)));
        return path;
    }

    // The saved map as the engine reads any .docx: its paragraphs and its tables' rows.
    QStringList savedTexts(const QString& map)
    {
        return readDocument(word, map, [](const AutomationObject& document) {
            QStringList texts;
            const AutomationObject paragraphs = part(document, u"Paragraphs");
            // Word numbers the members of its collections from 1, so the loop runs up to and
            // including Count.
            for (int number = 1; number <= paragraphs.get(u"Count").toInt(); ++number)
                texts.append(textWithoutEndMarks(part(paragraphs.call(u"Item", {number}).toObject(), u"Range")));
            return texts;
        });
    }

    // Members are built in the order declared and destroyed in reverse. The registration must
    // therefore stand before the server that is started through it, and the folder before both, so
    // that it is removed last.
    QTemporaryDir folder;
    const ScopedServerRegistration registration = registerWordApplication({});
    const AutomationObject word = startServer(u"Word.Application");
};

TEST_F(SchoolFormMap, WhenChosenTellsWhatItFound)
{
    EXPECT_EQ(readFormSummary(word, form(testing::classicSchoolForm), {}).text(),
              u"Форма: полей — 9, строка этапов — 1 (столбцов своих — 1); неизвестные метки: {{Тема урка}}");
    // A form with no place for anything would be saved back unfilled: it is refused.
    EXPECT_THROW(readFormSummary(word, form(R"(<w:p><w:r><w:t>Без меток</w:t></w:r></w:p>)"), {}), AutomationError);
}

// Every mark is filled: a field's with its text, an empty field's and an unknown one's with
// nothing; the stage row once per stage, the rows above and below it kept.
TEST_F(SchoolFormMap, FillsEveryMarkAndRepeatsTheStageRowOncePerStage)
{
    Lesson lesson = testing::sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    lesson.stages = testing::sampleStages();
    // The key is the heading of a column that the school added to the stage table. The other two
    // stages have no such text, so their cells in that column come out empty.
    lesson.stages[0].ownTexts[QStringLiteral("Виды контроля")] = QStringLiteral("Устный опрос");
    lesson.texts[Meaning::Homework].clear();
    // The text is longer than the 255 characters that Word's find and replace accepts, and it
    // holds a caret, which is a special sign there. Both must arrive unchanged, and the line break
    // must start a new paragraph.
    lesson.texts[Meaning::Aim] = QString(300, u'ц') + QStringLiteral("\n^вторая строка");
    const QString map = saveLessonMap(lesson, folder.filePath(QStringLiteral("карты")), PdfCopy::No, {}, MapDisplay::Unseen,
                                      {form(testing::classicSchoolForm), {QStringLiteral("Иванова М. П."), QStringLiteral("МБОУ СОШ № 1")}, 40, {}});
    // The expected date is formatted with the system locale, so the test does not depend on the
    // machine's regional settings.
    const QString date = QLocale::system().toString(QDate(2026, 12, 16), QLocale::ShortFormat);
    // Only the marks are replaced and the form's own words stay: a stage without minutes leaves "
    // мин", and " (5А)" follows the last line of the aim. The total shows the 40 minutes passed
    // in, not the 2 + 10 of the stages.
    EXPECT_EQ(savedTexts(map),
              (QStringList{QStringLiteral("Технологическая карта урока № 12, ") + date,
                           QStringLiteral("Иванова М. П., МБОУ СОШ № 1; урок 40 мин; "),
                           QStringLiteral("Тема"), QStringLiteral("поле 2"),
                           QStringLiteral("Цель"), QString(300, u'ц'), QStringLiteral("^вторая строка (5А)"),
                           QStringLiteral("Домашнее задание"), QString(),
                           QString(),
                           QStringLiteral("Этап"), QStringLiteral("Мин"), QStringLiteral("Учитель"), QStringLiteral("Виды контроля"),
                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("Организационный этап"), QStringLiteral("2 мин"), QStringLiteral("Приветствует учащихся"),
                           QStringLiteral("Устный опрос"),
                           QStringLiteral("Актуализация знаний"), QStringLiteral("Цель: вспомнить правило"), QStringLiteral("10 мин"),
                           QStringLiteral("Задаёт вопросы"), QString(),
                           QStringLiteral("Рефлексия"), QStringLiteral(" мин"), QString(), QString(),
                           QStringLiteral("Итого"), QStringLiteral("40 мин"), QString(), QString(),
                           QString()}));
}

TEST_F(SchoolFormMap, WithoutStagesTheStageRowStaysOnceWithoutItsMarks)
{
    Lesson lesson = testing::sampleLesson(QStringLiteral("3"), QStringLiteral("7Б"), QStringLiteral("Химия"));
    const QString map = saveLessonMap(lesson, folder.filePath(QStringLiteral("карты")), PdfCopy::No, {}, MapDisplay::Unseen,
                                      {form(testing::classicSchoolForm), {}, 45, {}});
    const QStringList texts = savedTexts(map);
    // The row of column numbers stands directly above the stage row, so its last cell, "4", marks
    // where the stage row begins.
    const qsizetype numbers = texts.indexOf(u"4");
    // A failed search gives -1, and mid(0) would then compare the whole document.
    ASSERT_GE(numbers, 0);
    EXPECT_EQ(texts.mid(numbers + 1), (QStringList{QString(), QStringLiteral(" мин"), QString(), QString(),
                                                   QStringLiteral("Итого"), QStringLiteral("45 мин"), QString(), QString(),
                                                   QString()}));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(u"{{")) << "no mark reaches a map: " << text.toStdString();
}

}  // namespace
}  // namespace velunor
