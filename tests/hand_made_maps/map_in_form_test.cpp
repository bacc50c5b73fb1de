// A map saved in a school's form opens back whole, by the form's marks.
#include "docx_conversion.h"
#include "other_programs.h"
#include "hand_made_map.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "school_form.h"
#include "test_application.h"
#include "word_application.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace velunor {
namespace {

using testing::formCell;

// Only the row with marks stands for the stages: the row of column numbers above it and the total
// row below are fixed text and must not come back as stages. «{{Минуты}} мин» has fixed text after
// its mark, which reading back has to take off again. The last mark has extra spaces inside its
// braces and still has to match the stage text kept under «Виды контроля».
const QByteArray formContent =
    R"(<w:p><w:r><w:t xml:space="preserve">Урок № {{Номер урока}} в {{Класс}} классе</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t xml:space="preserve">Учитель: {{Учитель}}</w:t></w:r></w:p>)"
    "<w:tbl><w:tr>" + formCell("Тема") + formCell("{{Тема}}") + "</w:tr>"
    "<w:tr>" + formCell("Цель") + formCell("{{Цель урока}}") + "</w:tr>"
    "<w:tr>" + formCell("Тип урока") + formCell("{{Тип урока}}") + "</w:tr>"
    "<w:tr>" + formCell("Домашнее задание") + formCell("{{Домашнее задание}}") + "</w:tr></w:tbl><w:p/>"
    "<w:tbl><w:tr>" + formCell("Этап") + formCell("Время") + formCell("Учитель") + formCell("Ученики") + formCell("УУД")
    + formCell("Контроль") + "</w:tr>"
    "<w:tr>" + formCell("1") + formCell("2") + formCell("3") + formCell("4") + formCell("5") + formCell("6") + "</w:tr>"
    "<w:tr>" + formCell("{{Этап}}") + formCell("{{Минуты}} мин") + formCell("{{Деятельность учителя}}")
    + formCell("{{Деятельность обучающихся}}") + formCell("{{УУД этапа}}") + formCell("{{ Виды  контроля }}") + "</w:tr>"
    "<w:tr>" + formCell("Итого") + formCell("45 мин") + formCell("") + formCell("") + formCell("") + formCell("")
    + "</w:tr></w:tbl><w:p/>";

// Each test gets its own folder with a freshly written form, and a lesson cut down to what can
// come back from that form, so the lesson saved and the lesson opened can be compared whole.
class MapInForm : public ::testing::Test {
protected:
    MapInForm()
    {
        form = folder.filePath(QStringLiteral("Форма карты.docx"));
        // EXPECT, because a fatal assertion returns from its function and cannot be used in a
        // constructor.
        EXPECT_TRUE(testing::writeSchoolForm(form, testing::formBody(formContent),
                                             {{"_rels/.rels", testing::formPackageRelationships}}));
        lesson = testing::sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
        lesson.stages = testing::sampleStages();
        // The line break inside the value has to survive saving and opening too.
        lesson.stages[2].ownTexts[QStringLiteral("Виды контроля")] = QStringLiteral("Самооценка\nпо листу");
        // Emptied but not erased: the form has a place for homework, so a mark filled with nothing
        // is covered as well.
        lesson.texts[Meaning::Homework].clear();
        // The loop runs over meanings() and not over the texts, so erasing an entry does not
        // disturb it. The condition rests on the order of Meaning: Aim and all that is declared
        // before it are kept.
        for (const Meaning meaning : meanings()) {
            // The form has no place for these: they stay as a new lesson has them.
            if (meaning > Meaning::Aim && meaning != Meaning::LessonType && meaning != Meaning::Homework)
                lesson.texts.erase(meaning);
        }
    }

    // Uses whatever form names at the time of the call, so a test can put another form there
    // first.
    QString save(const Lesson& saved)
    {
        return saveLessonMap(saved, folder.filePath(QStringLiteral("карты")), PdfCopy::No, {}, MapDisplay::Unseen,
                             {form, {QStringLiteral("Иванова М. П."), {}}, 45, {}});
    }

    // The saved map's main part with one text changed, as the teacher changes it in Word.
    static void change(const QString& map, const QByteArray& from, const QByteArray& to)
    {
        int error = 0;
        zip_t* archive = zip_open(testing::zipFileName(map).constData(), 0, &error);
        ASSERT_NE(archive, nullptr);
        zip_stat_t status;
        ASSERT_EQ(zip_stat(archive, "word/document.xml", 0, &status), 0);
        // Has to live until zip_close: zip_source_buffer keeps only a pointer to these bytes, and
        // libzip reads them when the archive is closed.
        QByteArray part(qsizetype(status.size), Qt::Uninitialized);
        zip_file_t* entry = zip_fopen(archive, "word/document.xml", 0);
        zip_fread(entry, part.data(), status.size);
        zip_fclose(entry);
        // Without this a text that is not found would leave the map unchanged and the test would
        // go on with it. The search runs over the raw bytes of the XML, so the text must stand
        // there unbroken by tags.
        ASSERT_TRUE(part.contains(from));
        part.replace(from, to);
        zip_source_t* source = zip_source_buffer(archive, part.constData(), zip_uint64_t(part.size()), 0);
        ASSERT_GE(zip_file_add(archive, "word/document.xml", source, ZIP_FL_OVERWRITE), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }

    QTemporaryDir folder;
    QString form;
    Lesson lesson;
    const ScopedServerRegistration word = registerWordApplication({});
};

TEST_F(MapInForm, OpensBackAsTheLessonSaved)
{
    // The form read here is a temporary that lives to the end of the full statement, so the
    // pointer from get() stays valid throughout the call.
    const HandMadeMap opened = openAnyLessonMap(save(lesson), {}, nullptr, readSchoolForm(form, {}).get());
    EXPECT_EQ(opened.lesson.texts, lesson.texts);
    EXPECT_EQ(opened.lesson.stages, lesson.stages);
    EXPECT_TRUE(opened.unplaced.empty());
}

// A form kept as .odt is read as LibreOffice converts it, for the map and for reading it back.
TEST_F(MapInForm, AMapInAFormKeptAsOdtOpensBack)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    // Has to outlive every use of form, which is about to name a file in this folder.
    const QTemporaryDir converted;
    form = convertedByOffice(form, converted, u"odt");
    ASSERT_TRUE(form.endsWith(QStringLiteral(".odt")));
    // Starts as the opposite of the expected result, so the check below fails if the call leaves
    // it untouched.
    bool handMade = true;
    const HandMadeMap opened = openAnyLessonMap(save(lesson), {}, &handMade, readSchoolForm(form, {}).get());
    EXPECT_FALSE(handMade) << "read by the form's marks";
    EXPECT_EQ(opened.lesson.texts, lesson.texts);
    EXPECT_EQ(opened.lesson.stages, lesson.stages);
}

TEST_F(MapInForm, ACellChangedInWordAfterSavingOpensAsChanged)
{
    const QString map = save(lesson);
    change(map, "поле 2", "Сложение дробей");
    change(map, "Задаёт вопросы", "Показывает пример");
    const HandMadeMap opened = openAnyLessonMap(map, {}, nullptr, readSchoolForm(form, {}).get());
    EXPECT_EQ(opened.lesson.text(Meaning::Topic), u"Сложение дробей");
    ASSERT_EQ(opened.lesson.stages.size(), 3u);
    EXPECT_EQ(opened.lesson.stages[1].teacherActivity, u"Показывает пример");
}

TEST_F(MapInForm, WithoutStagesOrInAnotherLayoutIsReadAsAnyMap)
{
    Lesson withoutStages = lesson;
    withoutStages.stages.clear();
    EXPECT_TRUE(openAnyLessonMap(save(withoutStages), {}, nullptr, readSchoolForm(form, {}).get()).lesson.stages.empty());

    const QString map = save(lesson);
    // Changes a label of the form itself, where the test above changed only filled-in values. The
    // topic must still be found, now through «Тема» in the cell beside it.
    change(map, "Домашнее задание", "Задание на дом");
    bool handMade = false;
    const HandMadeMap opened = openAnyLessonMap(map, {}, &handMade, readSchoolForm(form, {}).get());
    EXPECT_TRUE(handMade) << "a label changed: not the form's layout, read by its labels";
    EXPECT_EQ(opened.lesson.text(Meaning::Topic), u"поле 2");
}

}  // namespace
}  // namespace velunor
