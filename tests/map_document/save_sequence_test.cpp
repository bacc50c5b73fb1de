#include "com_dispatch.h"
#include "fake_com_bridge.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "recording_server.h"
#include "school_form.h"
#include "test_application.h"
#include "word_application.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::RecordingServer;

// The sample lesson with the sample stages: the sequence builds both tables.
Lesson sampleLesson(const QString& lessonNumber, const QString& className, const QString& subject)
{
    Lesson lesson = testing::sampleLesson(lessonNumber, className, subject);
    lesson.stages = testing::sampleStages();
    return lesson;
}

// The calls one Save makes, as the file of the sequence has them, with {date}, {number},
// {class}, {subject}, {root} and {form} in place of the lesson's own texts and the form's file,
// and {aim end} in place of where a school form's filled aim ends, which the date's length
// before it moves.
QStringList expectedCalls(const Lesson& form, const QString& root, const char* sequence = "save_calls.txt",
                          const QString& mapForm = {})
{
    QFile file(QStringLiteral(VELUNOR_SOURCE_DIR "/tests/map_document/") + QString::fromLatin1(sequence));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    const QString date = QLocale::system().toString(form.date, QLocale::ShortFormat);
    constexpr qsizetype aimEndBeforeTheDate = 410;
    text.replace(QStringLiteral("{aim end}"), QString::number(aimEndBeforeTheDate + date.size()))
        .replace(QStringLiteral("{date}"), date)
        .replace(QStringLiteral("{number}"), form.text(Meaning::LessonNumber))
        .replace(QStringLiteral("{class}"), form.text(Meaning::Class))
        .replace(QStringLiteral("{subject}"), form.text(Meaning::Subject))
        .replace(QStringLiteral("{root}"), root)
        .replace(QStringLiteral("{form}"), mapForm);
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The calls a Save in the form makes, each passed through to the engine, whose answers lead the
// Save as Word's would.
QStringList recordedSave(const Lesson& lesson, const QString& root, const MapForm& form)
{
    const ScopedServerRegistration engine = registerWordApplication({});
    const AutomationObject real = startServer(u"Word.Application");
    auto log = std::make_shared<QStringList>();
    const ScopedServerRegistration word(QStringLiteral("Word.Application"), [log, real] {
        return std::make_shared<RecordingServer>(log, QStringLiteral("Word"), real);
    });
    EXPECT_NO_THROW(saveLessonMap(lesson, root, PdfCopy::No, {}, MapDisplay::Unseen, form));
    return *log;
}

TEST(SaveSequence, OneSaveMakesExactlyTheMapsCallsInOrder)
{
    const QString root = QStringLiteral("/nowhere/Технологические карты");
    const Lesson forms[] = {
        sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика")),
        sampleLesson(QString(), QString(), QString()),
    };
    for (const Lesson& form : forms) {
        auto log = std::make_shared<QStringList>();
        const ScopedServerRegistration word(QStringLiteral("Word.Application"),
                                           [log] { return std::make_shared<RecordingServer>(log); });
        EXPECT_NO_THROW(saveLessonMap(form, root));
        EXPECT_EQ(*log, expectedCalls(form, root));
    }
}

// A Save in a school's form asks as it goes (how many tables, rows and cells, what a cell holds,
// whether a header is there): every call passes through to the engine, whose answers lead the
// Save as Word's would, and the calls are those of the form's sequence, in order.
TEST(SaveSequence, ASaveInASchoolsFormMakesTheFormsCallsInOrder)
{
    const QTemporaryDir folder;
    const QString mapForm = folder.filePath(QStringLiteral("форма.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(mapForm, testing::formBody(testing::classicSchoolForm)));
    Lesson lesson = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    lesson.stages[0].ownTexts[QStringLiteral("Виды контроля")] = QStringLiteral("Устный опрос");
    lesson.texts[Meaning::Aim] = QString(300, u'ц') + QStringLiteral("\n^вторая строка");
    const QString root = folder.filePath(QStringLiteral("карты"));

    EXPECT_EQ(recordedSave(lesson, root, {mapForm, {QStringLiteral("Иванова М. П."), QStringLiteral("МБОУ СОШ № 1")}, 40, {}}),
              expectedCalls(lesson, root, "form_save_calls.txt", mapForm));
}

// A Save in a form without marks first puts a mark in each of its places with Word's own members
// (a label's line found and the range after its colon or under it given the mark, a cell's text
// set), then fills the marks as in a marked form.
TEST(SaveSequence, ASaveInABlankFormPutsItsMarksWithWordsMembers)
{
    const QTemporaryDir folder;
    const QString mapForm = folder.filePath(QStringLiteral("бланк.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(mapForm, testing::formBody(
        R"(<w:p><w:r><w:t xml:space="preserve">Тип урока: ____</w:t></w:r></w:p><w:p><w:r><w:t>Цель урока:</w:t></w:r></w:p><w:p/>)"
        "<w:tbl><w:tr>" + testing::formCell("Тема") + "<w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>")));
    const auto place = [](BlankPlace::Kind kind, const char* mark, const char* line, int labelLength = 0) {
        BlankPlace place;
        place.kind = kind;
        place.mark = QString::fromUtf8(mark);
        place.line = QString::fromUtf8(line);
        place.labelLength = labelLength;
        return place;
    };
    FormPlaces places;
    places.places = {place(BlankPlace::Kind::AfterLabel, "{{Тип урока}}", "Тип урока: ____", 10),
                     place(BlankPlace::Kind::UnderLabel, "{{Цель урока}}", "Цель урока:"),
                     place(BlankPlace::Kind::Cell, "{{Тема}}", "")};
    places.places.back().cell = 1;
    const Lesson lesson = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    const QString root = folder.filePath(QStringLiteral("карты"));

    EXPECT_EQ(recordedSave(lesson, root, {mapForm, {}, 45, places}),
              expectedCalls(lesson, root, "blank_form_save_calls.txt", mapForm));
}

// The same Save into a COM server, as on Windows with Word: every call of the sequence reaches
// COM with its own kind (a read arrives as a call without arguments, as COM makes it).
TEST(SaveSequence, ASaveThroughComMakesTheSameCalls)
{
    const Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    const QString root = QStringLiteral("C:/Технологические карты");
    {
        const ScopedServerRegistration word(QStringLiteral("Word.Application"),
                                           comServerOr(std::u16string(com::fake::serverName), nullptr));
        EXPECT_NO_THROW(saveLessonMap(form, root));
    }
    QStringList expected;
    for (const QString& call : expectedCalls(form, root))
        expected.append(call.contains(u'(') || call.contains(QStringLiteral(" = ")) ? call : call + QStringLiteral("()"));
    QStringList arrived;
    for (const std::u16string& call : com::fake::takeCalls())
        arrived.append(QString::fromUtf16(call.data(), qsizetype(call.size())));
    EXPECT_EQ(arrived, expected);
    EXPECT_EQ(com::fake::liveObjects(), 0);
}

}  // namespace
}  // namespace velunor
