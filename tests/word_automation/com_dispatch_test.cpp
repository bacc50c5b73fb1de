// The layer's side of the COM bridge, run on Linux against stand-in COM objects.

#include "com_dispatch.h"
#include "fake_com_bridge.h"
#include "member_dispatch.h"
#include "word_members.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace velunor {
namespace {

namespace fake = com::fake;

// Taking the calls also empties the fake's list, so a second call returns only what came after the
// first. The length is passed along, so a NUL inside a call does not cut it short.
QStringList takeCalls()
{
    QStringList calls;
    for (const std::u16string& call : fake::takeCalls())
        calls.append(QString::fromUtf16(call.data(), qsizetype(call.size())));
    return calls;
}

// Returns the message of the AutomationError the call throws. An exception of another type passes
// through and fails the test, and a call that succeeds gives "no error", which then shows up in
// the failed comparison.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AutomationError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}

class ComDispatchTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Several tests do not look at their calls; dropping them here keeps them out of the next
        // test's list.
        fake::takeCalls();
        // Runs after the test body has ended and its local objects are gone, so an object still
        // alive here is a leaked reference.
        EXPECT_EQ(fake::liveObjects(), 0);
    }

    // Maps the layer's server name to the fake COM server for the life of one test. With no
    // fallback given, a failed start throws instead of being covered up by another server.
    const ScopedServerRegistration registration{QStringLiteral("Fake.Application"),
                                                comServerOr(std::u16string(fake::serverName), nullptr)};
};

TEST_F(ComDispatchTest, CallsArriveAsComCalls)
{
    // Each object comes from the call before it, so the list below also shows that returned
    // objects can be called in their turn.
    const AutomationObject word = startServer(u"Fake.Application");
    word.set(u"Visible", true);
    const AutomationObject documents = word.get(u"Documents").toObject();
    const AutomationObject document = documents.call(u"Add").toObject();
    document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), QStringLiteral("C:/карты/5А")}});
    // Mixes a positional argument with two named ones: the positional one must arrive first, and
    // the named ones in the order given.
    document.call(u"ExportAsFixedFormat", {1}, {{QStringLiteral("OutputFileName"), QStringLiteral("x.pdf")},
                                                 {QStringLiteral("ExportFormat"), 17}});
    EXPECT_EQ(takeCalls(), QStringList({
                               QStringLiteral("Word.Visible = True"),
                               QStringLiteral("Word.Documents()"),
                               QStringLiteral("Documents.Add()"),
                               QStringLiteral("Document.SaveAs(FileName:=\"C:/карты/5А\")"),
                               QStringLiteral("Document.ExportAsFixedFormat(1, OutputFileName:=\"x.pdf\", ExportFormat:=17)"),
                           }));
}

TEST_F(ComDispatchTest, ValuesComeBackAsTheyWent)
{
    const AutomationObject word = startServer(u"Fake.Application");
    // A NUL in the middle would end the text early if its length were lost on the way; the emoji
    // takes two UTF-16 units, and CR LF must not be changed.
    const QString unusual = QStringLiteral("до") + QChar(u'\0') + QStringLiteral("после 😀\r\n");
    EXPECT_EQ(word.call(u"Echo", {unusual}).toText(), unusual);
    EXPECT_TRUE(word.call(u"Echo", {true}).toBool());
    EXPECT_FALSE(word.call(u"Echo", {false}).toBool());
    // The smallest 32-bit integer, written as a difference because 2147483648 does not fit an int
    // before the minus is applied.
    EXPECT_EQ(word.call(u"Echo", {-2147483647 - 1}).toInt(), -2147483647 - 1);
    // An empty value must come back empty, not as 0, false or an empty text.
    EXPECT_TRUE(word.call(u"Echo", {Variant()}).isEmpty());

    const AutomationObject range = word.get(u"Range").toObject();
    const AutomationObject echoed = word.call(u"Echo", {range}).toObject();
    // Reaches through the layer's wrapper to the COM pointer underneath. The echoed object may
    // come back in a new wrapper, so only the pointers can show that it is the same object.
    const auto comObject = [](const AutomationObject& object) {
        return std::dynamic_pointer_cast<ComDispatch>(object.dispatch())->object().dispatch();
    };
    EXPECT_EQ(comObject(echoed), comObject(range));
}

TEST_F(ComDispatchTest, ErrorsBecomeTheLayersErrors)
{
    const AutomationObject word = startServer(u"Fake.Application");
    // Three sources of errors follow: a member the server does not know, a failure the server
    // describes itself, and a known member given an unknown argument name.
    EXPECT_EQ(errorOf([&] { word.get(u"Unknown"); }), QStringLiteral("Method 'Unknown' not supported by automation object"));
    EXPECT_EQ(errorOf([&] { word.call(u"Fail"); }), QString::fromUtf8(fake::failureDescription));
    EXPECT_EQ(errorOf([&] { word.call(u"SaveAs", {}, {{QStringLiteral("Unknown"), 1}}); }), QStringLiteral("Unknown name"));

    // An object that lives in the layer and has no COM object behind it, so there is nothing to
    // hand to a COM server, and the layer answers with a message of its own.
    class EngineObject : public MemberDispatch {};
    const AutomationObject engineObject(std::make_shared<EngineObject>());
    EXPECT_EQ(errorOf([&] { word.call(u"Echo", {engineObject}); }),
              QStringLiteral("Объект другого сервера автоматизации нельзя передать в COM"));
}

// A .doc plan or an .odt form becomes a .docx, a form's map a PDF, in a Word started for it and
// quit again; Word is given paths in the system's own form.
TEST_F(ComDispatchTest, WordConvertsADocumentAndQuits)
{
    // The conversion below is given the path with forward slashes, while the expected call holds
    // this native form. On Linux the two are the same.
    const QString source = QDir::toNativeSeparators(QStringLiteral("C:/tmp/план.doc"));
    struct Case {
        QString format;
        QString save;
    };
    // The format decides only the saving call; opening, closing and quitting are expected to be
    // the same for both. %1 is filled with the target path.
    const Case cases[] = {
        {QStringLiteral("docx"), QStringLiteral("Open.SaveAs2(FileName:=\"%1\", FileFormat:=16)")},
        {QStringLiteral("pdf"), QStringLiteral("Open.ExportAsFixedFormat(OutputFileName:=\"%1\", ExportFormat:=17)")},
    };
    for (const Case& conversion : cases) {
        const QString target = QStringLiteral("C:/tmp/document.") + conversion.format;
        // A newly started server is handed over each time, since the conversion ends by quitting
        // it.
        convertDocument(startServer(u"Fake.Application"), QStringLiteral("C:/tmp/план.doc"), target, conversion.format);
        // The exact list also fixes the order: the document is saved before it is closed, and
        // closed before Word quits. Because the calls are taken on each pass, the PDF case does
        // not see those of the docx case.
        EXPECT_EQ(takeCalls(), QStringList({
                                   QStringLiteral("Word.Documents()"),
                                   QStringLiteral("Documents.Open(FileName:=\"%1\", ConfirmConversions:=False, "
                                                  "ReadOnly:=True, AddToRecentFiles:=False, Visible:=False)")
                                       .arg(source),
                                   conversion.save.arg(QDir::toNativeSeparators(target)),
                                   QStringLiteral("Open.Close(SaveChanges:=0)"),
                                   QStringLiteral("Word.Quit(SaveChanges:=0)"),
                               }));
    }
}

TEST(ComServerOr, TheFallbackServesWhereNoComServerStartsAskedAtEveryStart)
{
    // Counts how often the fallback is asked, which shows whether the choice is made anew at each
    // start or remembered.
    int fallbacks = 0;
    const auto fallback = [&fallbacks] {
        ++fallbacks;
        return std::make_shared<MemberDispatch>();
    };
    {
        // Without a fallback the layer fails to start, and the Save says Word did not start.
        const ScopedServerRegistration word(QStringLiteral("Word.Application"), comServerOr(u"Word.Application", nullptr));
        EXPECT_THROW(startServer(u"Word.Application"), ServerStartFailure);
    }
    {
        const ScopedServerRegistration word(QStringLiteral("Word.Application"), comServerOr(u"Word.Application", fallback));
        // Two starts under one registration must ask the fallback twice, so the count equals the
        // number of the save: 1, then 2.
        for (int save = 1; save <= 2; ++save) {
            const AutomationObject application = startServer(u"Word.Application");
            // A null cast means that the object is not a COM one, so it came from the fallback.
            EXPECT_FALSE(std::dynamic_pointer_cast<ComDispatch>(application.dispatch()));
            EXPECT_EQ(fallbacks, save);
        }
    }
    // The same name now leads to a COM server that does start, so the fallback must stay unused
    // and the count remain 2.
    const ScopedServerRegistration word(QStringLiteral("Word.Application"), comServerOr(std::u16string(fake::serverName), fallback));
    // The started object is a temporary, released at the end of this statement, so the count of
    // live objects below can be zero.
    EXPECT_TRUE(std::dynamic_pointer_cast<ComDispatch>(startServer(u"Word.Application").dispatch()));
    EXPECT_EQ(fallbacks, 2);
    EXPECT_EQ(fake::liveObjects(), 0);
}

// Word installed but broken is told apart from Word not installed: only the first is worth a word
// to the teacher, and in both the fallback makes the map.
TEST(ComServerOr, AnInstalledServerThatDoesNotStartIsToldWhyBeforeTheFallbackServes)
{
    struct Case {
        std::u16string_view server;
        QStringList notices;
    };
    // The broken server gives one notice, the text for its failure code. A server that is not
    // there and one that starts both give none.
    const Case cases[] = {
        {fake::brokenServerName, {QString::fromStdString(com::failureText(fake::brokenServerCode))}},
        {u"Word.Application", {}},
        {fake::serverName, {}},
    };
    for (const Case& tried : cases) {
        QStringList notices;
        const ScopedServerRegistration word(
            QStringLiteral("Word.Application"),
            comServerOr(std::u16string(tried.server), [] { return std::make_shared<MemberDispatch>(); },
                        [&notices](const QString& failure) { notices.append(failure); }));
        // Holds in all three cases: the first two get the fallback's object, the last one the COM
        // server's.
        EXPECT_TRUE(startServer(u"Word.Application").dispatch());
        // Prints the server's name on failure, since the cases share this line.
        EXPECT_EQ(notices, tried.notices) << QString::fromStdU16String(std::u16string(tried.server)).toStdString();
    }
    EXPECT_EQ(fake::liveObjects(), 0);
}

}  // namespace
}  // namespace velunor
