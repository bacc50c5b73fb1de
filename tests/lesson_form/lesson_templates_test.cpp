/*
 * Saves a lesson as a template through the form's menu action, opens another form over the same
 * folders, fills it there, and checks the fields, the course, the status line, the messages and
 * the files. The fixture owns the temporary folders and the settings file, and its helpers reach
 * the controls by object name. Data passes from one window to the next through files on disk, so
 * the first window is usually closed before the second opens. Settings, school forms and
 * ready-made templates have to be written before opening the window that is to use them.
 */
#include "lesson_course.h"
#include "lesson_fields.h"
#include "lesson_templates.h"
#include "map_reader.h"
#include "phrase_folder.h"
#include "save_action.h"
#include "schema_check.h"
#include "school_form.h"
#include "stage_presets.h"
#include "settings.h"
#include "test_application.h"
#include "tform1.h"
#include "word_application.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velunor {
namespace {

using testing::cp1251;

// Every column is filled, so one lost on the way through a file shows when the vectors are
// compared; the line break in the second stage has to come back too. The minutes make 2 + 43 = 45.
// Having two stages also tells a template from the preset, which has one.
const std::vector<LessonStage> templateStages = {
    {QStringLiteral("Мотивация к коррекционной деятельности"), 2, QStringLiteral("Настраивает на работу над ошибками"),
     QStringLiteral("Настраиваются на работу"), QStringLiteral("Личностные: самоопределение")},
    {QStringLiteral("Рефлексия"), 43, QStringLiteral("Организует самооценку\nзадаёт домашнее задание"),
     QStringLiteral("Оценивают свою работу"), QStringLiteral("Регулятивные: рефлексия")},
};

// GoogleTest makes a new fixture for each test, so the folders start anew and a template saved by
// one test cannot be found by another.
class Templates : public ::testing::Test {
protected:
    Templates()
    {
        // The recorded messages are not a member of the fixture, so what an earlier test left in
        // them, the prepared answer included, is cleared here.
        testing::messages() = {};
        // A preset for the same lesson type that the templates use. Its single stage of 45 minutes
        // shows which source filled the course: one stage means the preset, two mean the template.
        phrases.write(u"etapy.txt", cp1251("[Урок рефлексии]\r\nЭтап заготовки — 45\r\n"));
        // The shared folder is set for every test. A test that needs a school form writes the
        // settings again with its own values before it opens a window.
        writeSettings(settingsFile(), Settings{.sharedFolders = {shared.path()}});
    }

    QString settingsFile() const { return data.filePath(QStringLiteral("velunor.ini")); }
    QString ownTemplates() const { return QDir(phrases.path()).filePath(templatesFolder.toString()); }
    // The same subfolder name as under the teacher's own folder, so a template of one lesson type
    // has the same relative path in both places.
    QString sharedTemplates() const { return QDir(shared.path()).filePath(templatesFolder.toString()); }

    // Each call builds a new form over the same folders and settings. Nothing typed in an earlier
    // window comes along, so what the new one shows beyond its initial texts was read from files.
    std::unique_ptr<TForm1> openWindow() const
    {
        // The clock is fixed, so the form does not depend on the day the tests run.
        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); },
                                    phrases.path(), data.filePath(QStringLiteral("maps"))};
        environment.settingsFile = settingsFile();
        auto window = std::make_unique<TForm1>(environment);
        window->show();
        return window;
    }

    // Writes as a program would, without key events, so no completion by typing takes part. The
    // last cast is unchecked: the meaning must belong to a drop-down or a line edit, not to the
    // date field.
    static void setText(const TForm1& window, Meaning meaning, const QString& text)
    {
        QWidget* control = window.findChild<QWidget*>(fieldOf(meaning).name.toString());
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            comboBox->setEditText(text);
        else
            static_cast<QLineEdit*>(control)->setText(text);
    }

    // The counterpart of setText, with the same limit on the meanings it takes. For a drop-down it
    // gives the text in the editor, which need not be an item of the list.
    static QString text(const TForm1& window, Meaning meaning)
    {
        QWidget* control = window.findChild<QWidget*>(fieldOf(meaning).name.toString());
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            return comboBox->currentText();
        return static_cast<QLineEdit*>(control)->text();
    }

    static LessonCourse* course(const TForm1& window) { return window.findChild<LessonCourse*>(QStringLiteral("LessonCourse")); }
    static QString status(const TForm1& window) { return window.findChild<QLabel*>(QStringLiteral("StatusText"))->text(); }

    static void fill(const TForm1& window)
    {
        // click() runs the connected slots before it returns, so the tests can look at the fields
        // on the next line.
        window.findChild<QPushButton*>(QStringLiteral("fillByTypeButton"))->click();
    }

    // "Урок рефлексии" with its aim, homework and course, saved as its template.
    static void saveReflectionTemplate(const TForm1& window)
    {
        // The lesson type names the file, here "Урок рефлексии.docx", so it has to be set before
        // saving.
        setText(window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
        setText(window, Meaning::Aim, QStringLiteral("Цель из шаблона"));
        setText(window, Meaning::Homework, QStringLiteral("Задание из шаблона"));
        course(window)->setStages(templateStages);
        saveTemplate(window);
    }

    static void saveTemplate(const TForm1& window)
    {
        // trigger() returns after the save is over. A question asked meanwhile is recorded in
        // testing::messages() and answered from its answer member, so nothing waits for a person.
        window.findChild<QAction*>(QStringLiteral("saveTemplateAction"))->trigger();
    }

    // Members are destroyed in reverse order, so the registration, declared first, lasts until the
    // folders below are gone.
    const ScopedServerRegistration word = registerWordApplication({});
    testing::PhraseFolder phrases;
    QTemporaryDir shared;
    QTemporaryDir data;
};

// Two windows in turn: the first saves, then tries to save again and is told no; the second has
// some fields typed and is filled. In between, the file itself is read, to tell a fault in saving
// from one in filling.
TEST_F(Templates, ASavedTemplateFillsTheEmptyFieldsAndTheCourseAndLeavesWhatWasTyped)
{
    {
        const auto teacher = openWindow();
        setText(*teacher, Meaning::LessonNumber, QStringLiteral("7"));
        setText(*teacher, Meaning::Class, QStringLiteral("5А"));
        setText(*teacher, Meaning::Subject, QStringLiteral("Математика"));
        setText(*teacher, Meaning::Topic, QStringLiteral("Сложение дробей"));
        setText(*teacher, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
        setText(*teacher, Meaning::Aim, QStringLiteral("Цель из шаблона"));
        setText(*teacher, Meaning::Homework, QStringLiteral("Задание из шаблона"));
        course(*teacher)->setStages(templateStages);
        saveTemplate(*teacher);
        EXPECT_TRUE(testing::messages().shown.empty());
        EXPECT_EQ(status(*teacher),
                  QDir::toNativeSeparators(QStringLiteral("Шаблон сохранён: %1/Урок рефлексии.docx").arg(ownTemplates())));

        // The aim is changed so that a replaced file would show: after the "no", the template read
        // below must still hold "Цель из шаблона".
        setText(*teacher, Meaning::Aim, QStringLiteral("Другая цель"));
        testing::messages().answer = false;
        saveTemplate(*teacher);
        ASSERT_EQ(testing::messages().asked.size(), 1u);
        EXPECT_EQ(testing::messages().asked.front().text, u"Шаблон «Урок рефлексии» уже есть. Заменить его?");
        // Drops the question just recorded and the prepared "no"; otherwise the check after the
        // fill, that nothing was asked, would see the old question.
        testing::messages() = {};
    }
    const Lesson kept = openLessonMap(ownTemplates() + QStringLiteral("/Урок рефлексии.docx"));
    for (const Meaning own : {Meaning::LessonNumber, Meaning::Class, Meaning::Topic})
        EXPECT_EQ(kept.text(own), QString()) << "the template keeps nothing of one lesson only";
    EXPECT_EQ(kept.stages, templateStages);
    EXPECT_EQ(kept.text(Meaning::Aim), u"Цель из шаблона");

    const auto window = openWindow();
    setText(*window, Meaning::LessonNumber, QStringLiteral("8"));
    // Typed on purpose in another way than the template was named: a small first letter and
    // quotation marks. The match has to look past both.
    setText(*window, Meaning::LessonType, QStringLiteral("урок «рефлексии»"));
    setText(*window, Meaning::Aim, QStringLiteral("Своя цель"));
    setText(*window, Meaning::Subject, QStringLiteral("Информатика"));
    fill(*window);
    EXPECT_TRUE(testing::messages().asked.empty()) << "an empty course is filled without a question";
    EXPECT_EQ(text(*window, Meaning::Aim), u"Своя цель") << "what the teacher typed stays";
    EXPECT_EQ(text(*window, Meaning::LessonNumber), u"8");
    EXPECT_EQ(text(*window, Meaning::Topic), u"Тема") << "the topic is never the template's";
    EXPECT_EQ(text(*window, Meaning::Homework), u"Задание из шаблона");
    EXPECT_EQ(text(*window, Meaning::Subject), u"Информатика") << "a template is of every subject";
    EXPECT_EQ(course(*window)->stages(), templateStages);
    // The number of filled fields stands between the two checked parts and is left open, so a
    // field added to the form does not break the test. The number of stages is checked: 2.
    EXPECT_TRUE(status(*window).startsWith(u"Заполнено по шаблону: Урок рефлексии, полей — ")) << status(*window).toStdString();
    EXPECT_TRUE(status(*window).endsWith(u", этапов — 2. Ctrl+Z — отменить.")) << status(*window).toStdString();
}

// A field filled is read from its beginning, as the teacher reads it; a field whose text stays
// keeps the teacher's caret.
TEST_F(Templates, AFilledFieldShowsItsBeginningAndTheTeachersCaretStays)
{
    // QLineEdit::setText leaves the caret at the end, which would scroll a long text to its last
    // words. That is why a long homework is used here.
    const QString homework = QStringLiteral("Выполнить задания из рабочей тетради, подготовить сообщение о дробях в истории "
                                            "математики и повторить правила сложения дробей с разными знаменателями");
    {
        const auto teacher = openWindow();
        setText(*teacher, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
        setText(*teacher, Meaning::Homework, homework);
        course(*teacher)->setStages(templateStages);
        saveTemplate(*teacher);
    }
    const auto window = openWindow();
    setText(*window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
    auto* aim = window->findChild<QComboBox*>(fieldOf(Meaning::Aim).name.toString())->lineEdit();
    aim->setText(QStringLiteral("Своя цель"));
    aim->setFocus();
    // Set after the text, since setText moves the caret. Position 4 is right after "Своя", neither
    // the start (0) nor the end (9), so a fill that touched the caret in either way would be
    // noticed.
    aim->setCursorPosition(4);
    fill(*window);
    auto* filled = window->findChild<QComboBox*>(fieldOf(Meaning::Homework).name.toString())->lineEdit();
    // Asserted first because an empty field also has its caret at 0 and would pass the next check
    // without having been filled.
    ASSERT_EQ(filled->text(), homework);
    EXPECT_EQ(filled->cursorPosition(), 0);
    EXPECT_FALSE(filled->hasSelectedText());
    EXPECT_EQ(aim->text(), u"Своя цель");
    EXPECT_EQ(aim->cursorPosition(), 4);
}

TEST_F(Templates, ASharedFoldersTemplateIsFoundAndTheTeachersOwnComesFirst)
{
    Lesson school;
    school.texts[Meaning::LessonType] = QStringLiteral("Урок рефлексии");
    school.texts[Meaning::Aim] = QStringLiteral("Цель методического объединения");
    school.stages = templateStages;
    // Written straight into the shared folder without a window, as if it had come from somebody
    // else. The teacher's own folder has no template yet.
    saveLessonMapAs(school, sharedTemplates(), QStringLiteral("Урок рефлексии"));
    {
        const auto window = openWindow();
        setText(*window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
        fill(*window);
        EXPECT_EQ(text(*window, Meaning::Aim), u"Цель методического объединения");
    }

    // Differs from the school's template in the aim alone, and is saved under the same name. Both
    // files exist from here on, so the aim tells which one was read.
    Lesson own = school;
    own.texts[Meaning::Aim] = QStringLiteral("Цель учителя");
    saveLessonMapAs(own, ownTemplates(), QStringLiteral("Урок рефлексии"));
    // A new window is needed: in the first one the aim is already filled, and a fill leaves such a
    // field as it is.
    const auto window = openWindow();
    setText(*window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
    fill(*window);
    EXPECT_EQ(text(*window, Meaning::Aim), u"Цель учителя");
}

// A school that prescribes its form has its templates in it too, read back by its marks.
TEST_F(Templates, InTheSchoolsFormATemplateIsSavedInItAndFillsAsAnyOther)
{
    using testing::formCell;
    const QString form = data.filePath(QStringLiteral("Форма карты.docx"));
    // The aim and the homework have marks in cells of one table, the lesson type in a paragraph,
    // and the stages in another table with a single row of marks. Two stages go in and two must
    // come back, so that one row has to serve for both.
    ASSERT_TRUE(testing::writeSchoolForm(
        form, testing::formBody(R"(<w:p><w:r><w:t>Тип: {{Тип урока}}</w:t></w:r></w:p><w:tbl><w:tr>)" + formCell("Цель")
                                + formCell("{{Цель урока}}") + "</w:tr><w:tr>" + formCell("Д/з") + formCell("{{Домашнее задание}}")
                                + "</w:tr></w:tbl><w:p/><w:tbl><w:tr>" + formCell("{{Этап}}") + formCell("{{Минуты}}")
                                + formCell("{{Деятельность учителя}}") + formCell("{{Деятельность обучающихся}}")
                                + formCell("{{УУД этапа}}") + "</w:tr></w:tbl><w:p/>")));
    writeSettings(settingsFile(), Settings{.sharedFolders = {shared.path()}, .mapForm = form});
    {
        const auto teacher = openWindow();
        saveReflectionTemplate(*teacher);
        EXPECT_TRUE(testing::messages().shown.empty());
    }
    // Reading the file as a built-in map must fail. Without this check the test would also pass if
    // the form were ignored and the built-in map used.
    EXPECT_THROW(openLessonMap(ownTemplates() + QStringLiteral("/Урок рефлексии.docx")), NotALessonMap)
        << "made in the school's form, not in the built-in map";

    const auto window = openWindow();
    setText(*window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
    fill(*window);
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_EQ(text(*window, Meaning::Aim), u"Цель из шаблона");
    EXPECT_EQ(text(*window, Meaning::Homework), u"Задание из шаблона");
    EXPECT_EQ(course(*window)->stages(), templateStages);
}

// A form with no place for some of what a template holds (a blank form's labels rarely cover
// every field) would lose it from the template: the template is kept in the built-in map then.
TEST_F(Templates, WhereTheSchoolsFormHasNoPlaceForSomeOfItATemplateIsKeptWhole)
{
    using testing::formCell;
    // This form finds its places by labels with an empty cell beside them, and has them for the
    // lesson type and the aim only. The homework and the course are left over, and the status line
    // must name exactly these two.
    const QString form = data.filePath(QStringLiteral("Бланк карты.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(
        form, testing::formBody("<w:tbl><w:tr>" + formCell("Тип урока") + formCell("") + "</w:tr><w:tr>" + formCell("Цель урока")
                                + formCell("") + "</w:tr></w:tbl><w:p/>")));
    writeSettings(settingsFile(), Settings{.mapForm = form});
    {
        const auto teacher = openWindow();
        saveReflectionTemplate(*teacher);
        EXPECT_TRUE(testing::messages().shown.empty());
        EXPECT_TRUE(status(*teacher).startsWith(
            u"Шаблон сохранён во встроенной карте, чтобы в нём осталось всё (в форме школы нет места: Домашнее задание, Ход урока): "))
            << status(*teacher).toStdString();
    }
    // That this call does not throw already shows the file to be a built-in map, the reverse of
    // the test with marks above.
    const Lesson kept = openLessonMap(ownTemplates() + QStringLiteral("/Урок рефлексии.docx"));
    EXPECT_EQ(kept.text(Meaning::Aim), u"Цель из шаблона");
    EXPECT_EQ(kept.text(Meaning::Homework), u"Задание из шаблона");
    EXPECT_EQ(kept.stages, templateStages);
}

// A stage table whose rows name the stages takes a map's course, but a template's would not read
// back from it whole: the template is kept in the built-in map, and fills as any other.
TEST_F(Templates, AFormWhoseStageRowsAreNamedKeepsTemplatesInTheBuiltInMap)
{
    using testing::formCell;
    const QString form = data.filePath(QStringLiteral("Бланк с этапами.docx"));
    // Unlike the blank form above, this one has a cell for the homework, so the course is the only
    // thing without a place. Its stage table has no columns for minutes, the pupils' work or the
    // stage's results, and its one row is already named.
    ASSERT_TRUE(testing::writeSchoolForm(
        form, testing::formBody("<w:tbl><w:tr>" + formCell("Тип урока") + formCell("") + "</w:tr><w:tr>" + formCell("Цель урока")
                                + formCell("") + "</w:tr><w:tr>" + formCell("Домашнее задание") + formCell("")
                                + "</w:tr></w:tbl><w:p/><w:tbl><w:tr>" + formCell("Этап урока") + formCell("Деятельность учителя")
                                + "</w:tr><w:tr>" + formCell("1. Рефлексия") + "<w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>")));
    writeSettings(settingsFile(), Settings{.mapForm = form});
    {
        const auto teacher = openWindow();
        saveReflectionTemplate(*teacher);
        EXPECT_TRUE(status(*teacher).contains(u"(в форме школы нет места: Ход урока)")) << status(*teacher).toStdString();
    }
    const auto window = openWindow();
    setText(*window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
    fill(*window);
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_EQ(text(*window, Meaning::Homework), u"Задание из шаблона");
    EXPECT_EQ(course(*window)->stages(), templateStages);
}

TEST_F(Templates, ADamagedTemplateGivesWayToThePresetAndTheTeacherIsTold)
{
    // No template has been saved yet, and QFile does not create missing folders, so the path is
    // made first.
    QDir().mkpath(ownTemplates());
    QFile damaged(ownTemplates() + QStringLiteral("/Урок рефлексии.docx"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a map");
    // Closing flushes the bytes to disk before the window reads the file.
    damaged.close();

    const auto window = openWindow();
    setText(*window, Meaning::LessonType, QStringLiteral("Урок рефлексии"));
    fill(*window);
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_EQ(testing::messages().shown.front().icon, QMessageBox::Warning);
    // Only the beginning is compared; whatever follows it in the message is left open.
    EXPECT_TRUE(testing::messages().shown.front().text.startsWith(
        QDir::toNativeSeparators(
            QStringLiteral("Шаблон «%1/Урок рефлексии.docx» не удалось прочитать, урок заполнен по заготовке этапов.")
                .arg(ownTemplates()))))
        << testing::messages().shown.front().text.toStdString();
    // Asserted, since front() of an empty vector is undefined. The single stage is the one the
    // fixture's constructor wrote into etapy.txt.
    ASSERT_EQ(course(*window)->stages().size(), 1u);
    EXPECT_EQ(course(*window)->stages().front().name, u"Этап заготовки");
}

// The lesson type is left as the form opens with it. Saving must stop with a message before it
// touches the disk: even the folder for templates may not appear.
TEST_F(Templates, WithoutALessonTypeNoTemplateIsSaved)
{
    const auto window = openWindow();
    saveTemplate(*window);
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    EXPECT_EQ(testing::messages().shown.front().text, u"Укажите тип урока: шаблон называется по нему.");
    EXPECT_FALSE(QFileInfo::exists(ownTemplates()));
}

}  // namespace
}  // namespace velunor
