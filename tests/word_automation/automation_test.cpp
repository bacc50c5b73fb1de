/*
 * Checks calls by name, errors, reference release and server start against a small server in the
 * same process. Its members are lambdas that read their arguments by position or name, and what
 * they throw reaches the caller as an AutomationError. The live-object count is shared by the
 * tests, so a test that expects an exact count needs the earlier ones to have released their
 * servers.
 */
#include "automation.h"
#include "member_dispatch.h"
#include "test_printing.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A small server that counts its live objects.
class CountingServer : public MemberDispatch {
public:
    static inline int alive = 0;

    CountingServer()
    {
        ++alive;
        addProperty(QStringLiteral("Value"), [this] { return Variant(value); },
                    [this](const Variant& set) { value = set.toInt(); });
        // A new server at each call, which the parent does not keep, so the caller's reference
        // alone holds it alive.
        addProperty(QStringLiteral("Child"), [] { return Variant(AutomationObject(std::make_shared<CountingServer>())); });
        addMethod(QStringLiteral("Add"), [](const Arguments& arguments, const NamedArguments&) {
            return Variant(argument(arguments, 0).toInt() + argument(arguments, 1).toInt());
        });
        // Name is taken by its name or from position 0.
        addMethod(QStringLiteral("Greet"), [](const Arguments& arguments, const NamedArguments& named) {
            return Variant(QStringLiteral("Здравствуйте, ") + argument(arguments, named, u"Name", 0).toText());
        });
        addMethod(QStringLiteral("Fail"), [](const Arguments&, const NamedArguments&) -> Variant {
            throw AutomationError(QStringLiteral("Документ занят другим пользователем."));
        });
    }
    ~CountingServer() override { --alive; }

private:
    int value = 0;
};

// The message of the error a call raises, decoded from UTF-8; empty when it raises none, so a test
// that needs an error must check the text.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AutomationError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

TEST(Automation, EveryCallKindReachesTheServerByName)
{
    const AutomationObject server(std::make_shared<CountingServer>());
    server.set(u"Value", 41);
    EXPECT_EQ(server.get(u"value").toInt(), 41) << "names match without regard to case";
    EXPECT_EQ(server.call(u"Add", {2, 3}).toInt(), 5);
    EXPECT_EQ(server.call(u"Greet", {}, {{QStringLiteral("Name"), u"Мария Ивановна"}}).toText(),
              u"Здравствуйте, Мария Ивановна");
    EXPECT_EQ(server.call(u"Greet", {u"Пётр"}).toText(), u"Здравствуйте, Пётр");
}

TEST(Automation, ErrorsCarryTheMemberNameOrTheServersDescription)
{
    const AutomationObject server(std::make_shared<CountingServer>());
    EXPECT_EQ(errorOf([&] { server.get(u"Documents"); }), u"Method 'Documents' not supported by automation object");
    EXPECT_EQ(errorOf([&] { server.call(u"Fail"); }), u"Документ занят другим пользователем.");
    // One of two arguments is given, so reading position 1 raises the error inside Add.
    EXPECT_EQ(errorOf([&] { server.call(u"Add", {1}); }), u"Argument not optional");
    EXPECT_EQ(errorOf([&] { server.set(u"Value", u"двенадцать"); }), u"Type mismatch");
}

TEST(Automation, EveryReferenceIsReleasedAfterACallSequenceAndAfterAnError)
{
    {
        const AutomationObject server(std::make_shared<CountingServer>());
        const AutomationObject child = server.get(u"Child").toObject();
        // The grandchild is a third live object until the statement ends; then the count falls
        // from 3 to 2.
        child.get(u"Child").toObject().set(u"Value", 1);
        EXPECT_EQ(CountingServer::alive, 2) << "a reference taken within one statement goes with it";
        EXPECT_FALSE(errorOf([&] { child.get(u"Child").toObject().call(u"Fail"); }).isEmpty());
    }
    EXPECT_EQ(CountingServer::alive, 0);
}

TEST(Automation, ServersStartByTheirRegisteredName)
{
    EXPECT_THROW(startServer(u"Word.Application"), ServerStartFailure);
    {
        // A factory that gives a null server is a start failure too, like a name with no
        // registration.
        const ScopedServerRegistration failing(QStringLiteral("Word.Application"), [] { return nullptr; });
        EXPECT_THROW(startServer(u"Word.Application"), ServerStartFailure);
        {
            // Registering the same name again hides the outer factory until this scope ends.
            const ScopedServerRegistration working(QStringLiteral("Word.Application"),
                                                   [] { return std::make_shared<CountingServer>(); });
            EXPECT_EQ(startServer(u"Word.Application").call(u"Add", {1, 1}).toInt(), 2);
        }
        EXPECT_THROW(startServer(u"Word.Application"), ServerStartFailure) << "the failing server is back";
    }
    EXPECT_THROW(startServer(u"Word.Application"), ServerStartFailure);
    EXPECT_EQ(CountingServer::alive, 0);
}

}  // namespace
}  // namespace velunor
