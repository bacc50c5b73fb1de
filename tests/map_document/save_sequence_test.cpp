#include "com_dispatch.h"
#include "fake_com_bridge.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "recording_server.h"
#include "test_application.h"

#include <QFile>
#include <QLocale>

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

// The calls one Save makes, with {date}, {number}, {class}, {subject} and {root} in place of
// the lesson's own texts.
QStringList expectedCalls(const Lesson& form, const QString& root)
{
    QFile file(QStringLiteral(VELUNOR_SOURCE_DIR "/tests/map_document/save_calls.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("{date}"), QLocale::system().toString(form.date, QLocale::ShortFormat))
        .replace(QStringLiteral("{number}"), form.text(Meaning::LessonNumber))
        .replace(QStringLiteral("{class}"), form.text(Meaning::Class))
        .replace(QStringLiteral("{subject}"), form.text(Meaning::Subject))
        .replace(QStringLiteral("{root}"), root);
    return text.split(u'\n', Qt::SkipEmptyParts);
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
