#include "com_dispatch.h"
#include "fake_com_bridge.h"
#include "lesson_form_stub.h"
#include "recording_server.h"
#include "test_application.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::LessonFormStub;
using testing::RecordingServer;

// The calls one Save makes, with {date}, {number}, {class}, {subject} and {root} in place of
// the lesson's own texts.
QStringList expectedCalls(const LessonFormStub& form, const QString& root)
{
    QFile file(QStringLiteral(VELUNOR_SOURCE_DIR "/tests/map_document/save_calls.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("{date}"), QLocale::system().toString(form.lessonDate(), QLocale::ShortFormat))
        .replace(QStringLiteral("{number}"), form.texts.at(QStringLiteral("Edit1")))
        .replace(QStringLiteral("{class}"), form.texts.at(QStringLiteral("Edit2")))
        .replace(QStringLiteral("{subject}"), form.texts.at(QStringLiteral("ComboBox1")))
        .replace(QStringLiteral("{root}"), root);
    return text.split(u'\n', Qt::SkipEmptyParts);
}

TEST(SaveSequence, OneSaveMakesExactlyTheMapsCallsInOrder)
{
    const QString root = QStringLiteral("/nowhere/Технологические карты");
    const LessonFormStub forms[] = {
        {QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика")},
        {QString(), QString(), QString()},
    };
    for (const LessonFormStub& form : forms) {
        auto log = std::make_shared<QStringList>();
        const ScopedServerRegistration word(QStringLiteral("Word.Application"),
                                           [log] { return std::make_shared<RecordingServer>(log); });
        EXPECT_EQ(saveLessonMap(form, root).outcome, SaveOutcome::Saved);
        EXPECT_EQ(*log, expectedCalls(form, root));
        for (int number = 2; number <= 24; ++number)
            EXPECT_EQ(form.reads.at(QStringLiteral("ComboBox%1").arg(number)), 1) << number;
        for (const char* header : {"Edit1", "Edit2", "ComboBox1"})
            EXPECT_EQ(form.reads.at(QString::fromLatin1(header)), 1) << header;
    }
}

// The same Save into a COM server, as on Windows with Word: every call of the sequence reaches
// COM with its own kind (a read arrives as a call without arguments, as COM makes it).
TEST(SaveSequence, ASaveThroughComMakesTheSameCalls)
{
    const LessonFormStub form(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    const QString root = QStringLiteral("C:/Технологические карты");
    {
        const ScopedServerRegistration word(QStringLiteral("Word.Application"),
                                           comServerOr(std::u16string(com::fake::serverName), nullptr));
        EXPECT_EQ(saveLessonMap(form, root).outcome, SaveOutcome::Saved);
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
