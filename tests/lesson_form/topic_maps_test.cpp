/*
 * Saves real lesson maps into temporary folders and checks how the window offers them as a
 * starting point for a lesson on the same topic. The fixture writes the folders into the settings,
 * opens the window on a filled form and a plan, and waits for the map index to settle. A test then
 * chooses a lesson, reads the offer line and accepts or dismisses it by keyboard, comparing the
 * form before and after. Choosing a lesson also starts a new look at the folders, so a change on
 * disk shows only after a choice followed by settleMapIndex. The last test makes a whole series of
 * maps and checks the questions asked and the files written.
 */
#include "lesson_fields.h"
#include "map_offer.h"
#include "map_reader.h"
#include "other_programs.h"
#include "plan_window.h"
#include "save_action.h"
#include "saved_properties.h"
#include "settings.h"
#include "test_application.h"
#include "topic_maps.h"
#include "typed_lesson.h"
#include "zipped.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace velunor {
namespace {

using testing::PlanInWindow;

const QString division = QStringLiteral("Деление");

// Maps of the topic of lesson 5 ("Деление") within the teacher's reach: this year's of the
// parallel class, last year's kept in a folder of its own, a damaged one, and a colleague's in
// a shared folder.
class TopicMapsInWindow : public PlanInWindow {
protected:
    // Only a path: the folder appears when a test saves a map in it, so the window may also start
    // with a configured folder that does not exist.
    QString shared() const { return folder.filePath(QStringLiteral("Карты МО")); }
    QString earlier() const { return folder.filePath(QStringLiteral("Мои карты до Velunor")); }

    // Hides the base fixture's function of the same name and writes the settings first, so that
    // the window finds both folders listed when it starts.
    FormEnvironment environment()
    {
        writeSettings(PlanInWindow::environment().settingsFile,
                      Settings{.sharedMapFolders = {shared()}, .earlierMapFolders = {earlier()}});
        return PlanInWindow::environment();
    }

    // A lesson whose every text says where it comes from, with a course of two stages.
    static Lesson sourceLesson(const QString& className, const QString& number, const QString& topic)
    {
        // The lesson's own date differs from the saving dates given to the colleague's and last
        // year's maps, so the offer line shows which of the two it uses.
        Lesson lesson{QDate(2026, 1, 16), {}, {}};
        // Each text names its class and control, such as "из карты 5Б: ComboBox3", so a value
        // found in the form later tells which map and which field it came from. The four texts set
        // after the loop replace theirs, as they have to be real values for the matching.
        for (const LessonField& field : lessonFields()) {
            if (field.meaning != Meaning::Date)
                lesson.texts[field.meaning] = QStringLiteral("из карты %1: %2").arg(className, field.name);
        }
        lesson.texts[Meaning::LessonNumber] = number;
        lesson.texts[Meaning::Class] = className;
        lesson.texts[Meaning::Subject] = QStringLiteral("Математика");
        lesson.texts[Meaning::Topic] = topic;
        // Two stages of 2 and 25 minutes, 27 together. The pupils' text contains the class, so the
        // courses of two source maps are never equal, and one text has a line break that has to
        // survive saving and reading.
        lesson.stages = {{QStringLiteral("Организационный момент"), 2, QStringLiteral("Приветствует"), QStringLiteral("Приветствуют"),
                          QStringLiteral("Личностные")},
                         {QStringLiteral("Деление с остатком"), 25, QStringLiteral("Объясняет\nпоказывает на доске"),
                          QStringLiteral("Решают ") + className, QStringLiteral("Познавательные")}};
        return lesson;
    }

    // Saved under root by the engine, then given the date and author Word would have written.
    static QString saveMap(const QString& root, const Lesson& lesson, const QDateTime& saved, const QString& teacher = {})
    {
        QDir().mkpath(root);
        const QString path = saveLessonMap(lesson, root, PdfCopy::No, {teacher, {}}, MapDisplay::Unseen);
        // Every map gets the same author. The offer line names the teacher written in the map if
        // there is one, and this author otherwise, as the map of 5А shows.
        EXPECT_TRUE(testing::setSavedProperties(path, saved, QStringLiteral("Петрова А. А.")));
        return path;
    }

    static QDateTime day(int year, int month, int dayOfMonth) { return QDateTime(QDate(year, month, dayOfMonth), QTime(12, 0)); }

    // Three readable maps, with the colleague's the newest (1 February 2026), then the parallel
    // class's (16 January 2026), then last year's (20 January 2025). The order in which they are
    // offered follows these dates.
    void saveTheTopicsMaps()
    {
        parallel = saveMap(root(), sourceLesson(QStringLiteral("5Б"), QStringLiteral("5"), division), day(2026, 1, 16),
                           QStringLiteral("Иванова М. П."));
        // Another lesson number, and a topic in quotes, in small letters and with a full stop: it
        // has to match "Деление" by its words, not by its number or exact spelling.
        lastYear = saveMap(root() + QStringLiteral("/2025-2026"), sourceLesson(QStringLiteral("5А"), QStringLiteral("7"), QStringLiteral("«деление».")),
                           day(2025, 1, 20));
        colleagues = saveMap(shared(), sourceLesson(QStringLiteral("5Г"), QStringLiteral("5"), division), day(2026, 2, 1),
                             QStringLiteral("Сидоров П. П."));
        // Named and placed like a map, but its content is plain text and not a zip archive, so it
        // cannot be opened.
        const QString damaged = root() + QStringLiteral("/5В/Математика/Математика_5В_5.docx");
        QDir().mkpath(QFileInfo(damaged).path());
        QFile file(damaged);
        file.open(QIODevice::WriteOnly);
        file.write("повреждён");
    }

    static void chooseLesson(const TForm1& window, const QString& number)
    {
        // Making the row current does not choose the lesson yet; the Return key does.
        lessonList(window)->setCurrentItem(lessonRow(window, number));
        QTest::keyClick(lessonList(window), Qt::Key_Return);
    }

    static MapOffer* offer(const TForm1& window) { return window.findChild<MapOffer*>(QStringLiteral("MapOffer")); }
    static QString offered(const TForm1& window)
    {
        // A hidden offer gives an empty string, so a text left in the label from an earlier offer
        // is not taken for a current one.
        return offer(window)->isVisible() ? window.findChild<QLabel*>(QStringLiteral("MapOfferText"))->text() : QString();
    }

    std::unique_ptr<TForm1> start()
    {
        auto window = std::make_unique<TForm1>(environment());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        fillForm(*window);
        openPlan(*window);
        // Without this wait, whether a lesson chosen next gets its offer at once would depend on
        // how far the index had come.
        settleMapIndex(*window);
        return window;
    }

    // Paths of the maps saved by saveTheTopicsMaps, empty in tests that do not call it or set them
    // themselves.
    QString parallel;
    QString lastYear;
    QString colleagues;
};

TEST_F(TopicMapsInWindow, TheNewestMapOfTheTopicIsOfferedEscLeavesTheFormAndEnterFillsIt)
{
    saveTheTopicsMaps();
    auto window = start();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("map_index.json")))) << "kept beside the settings";

    chooseLesson(*window, QStringLiteral("5"));
    EXPECT_EQ(offered(*window), u"Взять за основу: Математика_5Г_5.docx, 01.02.2026, Сидоров П. П.?");
    // The focus is on the accepting button, so Enter takes the map and Esc refuses it without the
    // mouse.
    EXPECT_EQ(window->focusWidget(), window->findChild<QPushButton*>(QStringLiteral("TakeMapButton")));
    auto* others = window->findChild<QToolButton*>(QStringLiteral("OtherMapsButton"));
    // Three readable maps less the one offered leave two, listed with the newest first.
    EXPECT_EQ(others->text(), u"Другие (2)");
    QStringList otherMaps;
    for (const QAction* item : others->menu()->actions())
        otherMaps.append(item->text());
    EXPECT_EQ(otherMaps, (QStringList{QStringLiteral("Математика_5Б_5.docx, 16.01.2026, Иванова М. П."),
                                      QStringLiteral("Математика_5А_7.docx, 20.01.2025, Петрова А. А.")}))
        << "the damaged map is passed over";

    // Taken after the choice has filled the form and before the offer is answered, so it is the
    // state that Esc has to leave alone.
    const auto chosen = testing::lessonValues(*window);
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(offer(*window)->isVisible());
    EXPECT_EQ(testing::lessonValues(*window), chosen) << "Esc leaves the form as the plan filled it";
    EXPECT_EQ(window->focusWidget()->objectName(), u"Button1") << "every field is filled: on to Save";

    // The shared folder goes offline: the newest map within reach is offered.
    ASSERT_TRUE(QDir(shared()).removeRecursively());
    // Choosing another lesson makes the index look at the folders again and miss the shared one;
    // only after that does lesson 5 get a fresh offer.
    chooseLesson(*window, QStringLiteral("4"));
    settleMapIndex(*window);
    chooseLesson(*window, QStringLiteral("5"));
    EXPECT_EQ(offered(*window), u"Взять за основу: Математика_5Б_5.docx, 16.01.2026, Иванова М. П.?");
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(offer(*window)->isVisible());

    // Built with the same arguments as the map of 5Б, so its texts and stages are what the form
    // should receive.
    const Lesson source = sourceLesson(QStringLiteral("5Б"), QStringLiteral("5"), division);
    const auto filled = testing::lessonValues(*window);
    for (const LessonField& field : lessonFields()) {
        const QString name = field.name.toString();
        // The number, date, topic, class and subject belong to the lesson being planned and must
        // stay: the class remains 5А although the map is for 5Б. The other fields take the map's
        // text.
        const QString kept = field.meaning == Meaning::LessonNumber ? QStringLiteral("5")
                             : field.meaning == Meaning::Date       ? QStringLiteral("2027-01-20")
                             : field.meaning == Meaning::Topic      ? division
                             : field.meaning == Meaning::Class      ? QStringLiteral("5А")
                             : field.meaning == Meaning::Subject    ? QStringLiteral("Математика")
                                                                    : source.text(field.meaning);
        EXPECT_EQ(filled.at(name), kept) << name.toStdString();
    }
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
              QStringLiteral("За основу взята карта: ") + QDir::toNativeSeparators(parallel));
    EXPECT_EQ(window->focusWidget(), window->findChild<QPushButton*>(QStringLiteral("Button1")));

    // Saved, the map has the course of the map it was taken from.
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(testing::messages().shown.empty());
    const QString saved = mapOf(5);
    // The form's fields do not hold the stages, so the saved file is read back to see that the
    // course came along, line breaks included.
    EXPECT_EQ(openLessonMap(saved).stages, source.stages);
    // Placed last, so that a machine without these programs still runs the checks above.
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx");
    // Reads the file with an independent library. Row 2 of the second table is the second stage,
    // below the heading row and the first stage.
    const QString read = testing::pythonOutput(QStringLiteral("import docx, sys\nd = docx.Document(sys.argv[1])\n"
                                                              "print(d.tables[0].cell(1, 1).text + '|' + d.tables[1].cell(2, 0).text)"),
                                               {saved});
    EXPECT_EQ(read.trimmed(), division + QStringLiteral("|Деление с остатком"));
}

// A map the teacher made by hand before, kept in "Мои прежние карты", is offered for its topic
// and fills the form with what it holds, its course included.
TEST_F(TopicMapsInWindow, AMapMadeByHandIsOfferedForItsTopic)
{
    // Laid out as a person might do it: a title, the topic in a line of text, a table of labels
    // and values, and a table of stages with the minutes in brackets after the name.
    const QByteArray body =
        "<w:p><w:r><w:t>Технологическая карта урока математики в 5 классе</w:t></w:r></w:p>"
        "<w:p><w:r><w:t xml:space='preserve'>Тема урока: «Деление»</w:t></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Цель урока</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>научить делить</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Этапы урока</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Деятельность учителя</w:t></w:r></w:p></w:tc></w:tr>"
        "<w:tr><w:tc><w:p><w:r><w:t>1. Начало (2 мин)</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Приветствует</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    QDir().mkpath(earlier());
    QFile map(earlier() + QStringLiteral("/деление.docx"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // The archive holds the document's text alone, with no saved date or author, which is why only
    // the beginning of the offer line is compared below.
    map.write(testing::zipped({{"word/document.xml", "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body>"
                                                         + body + "</w:body></w:document>"}}));
    // Closed before the window starts, so that the whole file is on disk when the index reads it.
    map.close();
    auto window = start();
    chooseLesson(*window, QStringLiteral("5"));
    EXPECT_TRUE(offered(*window).startsWith(u"Взять за основу: деление.docx")) << offered(*window).toStdString();
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    // The value beside the label "Цель урока" lands in the field for the aim, while the topic
    // keeps the plan's wording, without the quotes of the map.
    EXPECT_EQ(testing::lessonValues(*window).at(QStringLiteral("ComboBox3")), u"научить делить");
    EXPECT_EQ(testing::lessonValues(*window).at(QStringLiteral("ComboBox2")), division);
}

TEST_F(TopicMapsInWindow, AMapFoundLaterIsOfferedWithoutTheKeysAndAReplacedOneIsNoticed)
{
    auto window = start();
    chooseLesson(*window, QStringLiteral("5"));
    // Waits for the index before checking that there is no offer, or the check could pass only
    // because the look was not over.
    settleMapIndex(*window);
    EXPECT_FALSE(offer(*window)->isVisible()) << "no map of the topic: the form is filled as the plan has it";

    // Saved by a colleague meanwhile: found by the look the next choice starts, and offered
    // without taking the keys, which stay where the choice put them.
    colleagues = saveMap(shared(), sourceLesson(QStringLiteral("5Г"), QStringLiteral("5"), division), day(2026, 2, 1));
    chooseLesson(*window, QStringLiteral("5"));
    // Remembered before the index settles, to compare with the focus once the late offer has
    // appeared.
    QWidget* caret = window->focusWidget();
    EXPECT_FALSE(offer(*window)->isVisible());
    settleMapIndex(*window);
    EXPECT_EQ(offered(*window), u"Взять за основу: Математика_5Г_5.docx, 01.02.2026, Петрова А. А.?");
    EXPECT_EQ(window->focusWidget(), caret);
    // Enter on "Не нужно" sends the line away, as Esc does.
    const auto chosen = testing::lessonValues(*window);
    auto* dismiss = window->findChild<QPushButton*>(QStringLiteral("DismissMapButton"));
    dismiss->setFocus();
    QTest::keyClick(dismiss, Qt::Key_Return);
    EXPECT_FALSE(offer(*window)->isVisible());
    EXPECT_EQ(testing::lessonValues(*window), chosen);

    // Replaced by a map of another topic: the offer goes once the index has noticed.
    QFile::remove(colleagues);
    saveMap(shared(), sourceLesson(QStringLiteral("5Г"), QStringLiteral("5"), QStringLiteral("Умножение")), day(2026, 2, 2));
    chooseLesson(*window, QStringLiteral("5"));
    settleMapIndex(*window);
    EXPECT_FALSE(offer(*window)->isVisible());

    // Nor is a map offered to a form the teacher has begun to change.
    saveMap(root(), sourceLesson(QStringLiteral("5Б"), QStringLiteral("5"), division), day(2026, 1, 16));
    chooseLesson(*window, QStringLiteral("5"));
    // Typed between the choice and the end of the look: by the time the map is found the form is
    // no longer as the plan filled it, and an offer could cost the teacher the new text.
    window->findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setEditText(QStringLiteral("набрано учителем"));
    settleMapIndex(*window);
    EXPECT_FALSE(offer(*window)->isVisible());
}

TEST_F(TopicMapsInWindow, ASeriesStartsTheLessonsWhoseTopicsHaveMapsFromThemWhenTheTeacherSaysSo)
{
    // Maps of another class for the topics of lessons 3 and 5 only; lessons 1, 2 and 6 have
    // nothing to start from in the first run.
    saveMap(root(), sourceLesson(QStringLiteral("5Б"), QStringLiteral("3"), QStringLiteral("Вычитание")), day(2026, 1, 10));
    saveMap(root(), sourceLesson(QStringLiteral("5Б"), QStringLiteral("5"), division), day(2026, 1, 16));
    auto window = start();
    const QStringList lessons{u"1"_qs, u"2"_qs, u"3"_qs, u"5"_qs, u"6"_qs};

    struct Case {
        const char* question;
        Answer answer;
        const char* summary;
        bool fromMaps;
    };
    // The order matters: both cases use one window and one folder, and the second counts the five
    // maps written by the first.
    const Case cases[] = {
        // The maps of the topics have two stages of 27 minutes: those lessons have findings.
        {"Для 2 из 5 уроков найдены карты их тем. Начать эти уроки с найденных карт?", Answer::Yes,
         "Создано карт: 5. Из них по картам их тем: 2. С замечаниями: 2 — Математика_5А_3.docx, "
         "Математика_5А_5.docx.\n\nОткрыть папку с картами?",
         true},
        // Now each lesson has its own map of the first run.
        {"Для 5 из 5 уроков найдены карты их тем. Начать эти уроки с найденных карт?", Answer::No,
         "Создано карт: 5.\n\nОткрыть папку с картами?", false},
    };
    for (const Case& test : cases) {
        // The second question can say five of five only when the index has taken in the maps just
        // made.
        settleMapIndex(*window);
        selectLessons(*window, lessons);
        testing::messages() = {};
        // The answers are used up in order: the first goes to the question about starting from the
        // maps found, the second to the one about replacing.
        testing::messages().threeWayAnswers = {test.answer, Answer::Yes};  // the maps of the first run are replaced
        makeMaps(*window);
        const std::vector<MessageBoxRequest>& asked = testing::messages().asked;
        // The first question is about the maps and the last is the summary; others, such as the
        // one about replacing, may stand between them, so only the two ends are compared.
        ASSERT_GE(asked.size(), 2u);
        EXPECT_EQ(asked.front().text, QString::fromUtf8(test.question));
        EXPECT_EQ(asked.back().text, QString::fromUtf8(test.summary));

        // The topic, class and number come from the plan in both runs; the aim and the stages show
        // where the rest came from. Started from the map, the lesson has its two stages and the
        // aim "из карты 5Б: ComboBox3"; from the form, no stages and the form's aim.
        const Lesson third = openLessonMap(mapOf(3));
        EXPECT_EQ(third.text(Meaning::Topic), u"Вычитание");
        EXPECT_EQ(third.text(Meaning::Class), u"5А");
        EXPECT_EQ(third.text(Meaning::LessonNumber), u"3");
        EXPECT_EQ(third.text(Meaning::Aim), test.fromMaps ? u"из карты 5Б: ComboBox3"_qs : testing::lessonValues(*window).at(u"ComboBox3"_qs));
        EXPECT_EQ(third.stages.size(), test.fromMaps ? 2u : 0u);
        EXPECT_EQ(openLessonMap(mapOf(1)).text(Meaning::Aim), testing::lessonValues(*window).at(u"ComboBox3"_qs))
            << "a lesson without a map of its topic is made from the form";
    }
}

}  // namespace
}  // namespace velunor
