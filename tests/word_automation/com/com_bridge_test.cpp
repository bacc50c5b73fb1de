/*
 * Exercises the COM bridge from starting a server to releasing its objects. The dictionary and XML
 * tests call Windows' own objects, and the start tests use names that are unregistered or whose
 * program is missing. The parameterised tests call the recording servers, which return a chosen
 * VARTYPE, fail with a chosen code or tell how many objects are alive. Results come back as a
 * Value, which the small helpers unpack, while failureOf turns an expected CallError into
 * something to compare.
 */
#include "com_bridge.h"
#include "recording_server_client.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velunor::com {
namespace {

using namespace std::string_literals;
using velunor::testing::recordingServerFailure;

// This and the helpers below unpack strictly: a Value of another kind makes std::get throw, which
// fails the test, so a number never passes for a boolean.
std::u16string text(const Value& value)
{
    return std::get<std::u16string>(value);
}

std::int32_t number(const Value& value)
{
    return std::get<std::int32_t>(value);
}

bool boolean(const Value& value)
{
    return std::get<bool>(value);
}

Object object(const Value& value)
{
    return std::get<Object>(value);
}

// The error a call raises; fails the test when it raises none.
CallError failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CallError& error) {
        return error;
    }
    // ADD_FAILURE does not leave the function, so an error must still be returned; its code 0
    // matches none of the failures expected here.
    ADD_FAILURE() << "the call succeeded";
    return CallError(0, {});
}

// Windows' own dictionary object, as scrrun.dll gives it.
TEST(ComBridgeDictionary, TextsGoThereAndBackWhole)
{
    const Object dictionary = Object::start(u"Scripting.Dictionary");
    // Set before the first Add, since a dictionary that holds keys refuses a new CompareMode.
    dictionary.put(u"CompareMode", 1);  // text comparison: keys match without regard to case
    EXPECT_EQ(number(dictionary.invoke(u"CompareMode", {})), 1);

    const std::u16string key = u"Технологическая карта";
    const std::u16string value = u"урок № 12, 5А"s;
    // The s suffix keeps the length; made from a bare pointer, the text would end at the NUL after
    // 2 units.
    const std::u16string unusual = u"до\0после 😀 конец"s;
    ASSERT_EQ(unusual.size(), 17u);  // the NUL and both halves of the surrogate pair
    dictionary.invoke(u"Add", {key, value});
    dictionary.invoke(u"Add", {u"😀"s, unusual});

    EXPECT_EQ(number(dictionary.invoke(u"Count", {})), 2);
    EXPECT_EQ(text(dictionary.invoke(u"Item", {key})), value);
    EXPECT_EQ(text(dictionary.invoke(u"Item", {u"😀"s})), unusual);
    // Kept as a Value first, to show that the answer is a boolean and not the number -1 that COM
    // uses for true.
    const Value exists = dictionary.invoke(u"Exists", {key});
    ASSERT_TRUE(std::holds_alternative<bool>(exists));
    EXPECT_TRUE(boolean(exists));
    EXPECT_FALSE(boolean(dictionary.invoke(u"Exists", {u"нет такого"s})));
    // Wine folds the case of Latin letters only; Windows folds Cyrillic too.
    dictionary.invoke(u"Add", {u"Lesson map"s, 3});
    EXPECT_TRUE(boolean(dictionary.invoke(u"Exists", {u"LESSON MAP"s})));
}

TEST(ComBridgeDictionary, NamedArgumentsArriveByName)
{
    const Object dictionary = Object::start(u"Scripting.Dictionary");
    // Given in the reverse of the declared order (Key, Item): only the names can pair them.
    dictionary.invoke(u"Add", {}, {{u"Item", u"значение"s}, {u"Key", u"ключ"s}});
    EXPECT_EQ(text(dictionary.invoke(u"Item", {u"ключ"s})), u"значение");
    // The positional text fills Key, the name fills Item.
    dictionary.invoke(u"Add", {u"второй"s}, {{u"Item", 2}});
    EXPECT_EQ(number(dictionary.invoke(u"Item", {u"второй"s})), 2);
}

TEST(ComBridgeDictionary, ErrorsNameTheirCause)
{
    const Object dictionary = Object::start(u"Scripting.Dictionary");
    EXPECT_EQ(dictionary.memberId(u"Сохранить"), std::nullopt);
    EXPECT_NE(dictionary.memberId(u"add"), std::nullopt);  // names match without regard to case

    const CallError unknownMember = failureOf([&] { dictionary.invoke(u"Сохранить", {}); });
    EXPECT_EQ(unknownMember.code(), DISP_E_UNKNOWNNAME);
    EXPECT_STREQ(unknownMember.what(), "У объекта нет члена «Сохранить»");
    const CallError unknownArgument = failureOf([&] { dictionary.invoke(u"Add", {}, {{u"Ключ", 1}, {u"Item", 2}}); });
    EXPECT_EQ(unknownArgument.code(), DISP_E_UNKNOWNNAME);
    EXPECT_STREQ(unknownArgument.what(), "Член «Add» не знает аргумента «Ключ»");

    // Adding this key again fails with 457, which is 0x1C9, the low word of the HRESULT expected
    // below.
    dictionary.invoke(u"Add", {u"ключ"s, 1});
    // Error 457, "This key is already associated with an element of this collection".
    EXPECT_EQ(failureOf([&] { dictionary.invoke(u"Add", {u"ключ"s, 2}); }).code(), HRESULT(0x800A01C9));
    // The refused Add must leave the first value in place.
    EXPECT_EQ(number(dictionary.invoke(u"Item", {u"ключ"s})), 1);
}

// Windows' own XML parser: objects returned by one call and called in turn.
TEST(ComBridgeXml, ObjectsReturnedCanBeCalled)
{
    const Object document = Object::start(u"MSXML2.DOMDocument.6.0");
    document.put(u"async", false);
    EXPECT_FALSE(boolean(document.invoke(u"async", {})));
    // A text that does not parse makes loadXML return false without an error, so the test stops
    // here before it asks for a root element.
    ASSERT_TRUE(boolean(document.invoke(u"loadXML", {u"<карта номер=\"12\"><строка>Тема урока</строка></карта>"s})));

    const Object root = object(document.invoke(u"documentElement", {}));
    EXPECT_EQ(text(root.invoke(u"nodeName", {})), u"карта");
    EXPECT_EQ(text(root.invoke(u"getAttribute", {u"номер"s})), u"12");
    EXPECT_EQ(number(object(root.invoke(u"childNodes", {})).invoke(u"length", {})), 1);
    const Object row = object(document.invoke(u"selectSingleNode", {u"/карта/строка"s}));
    EXPECT_EQ(text(row.invoke(u"text", {})), u"Тема урока");
    row.put(u"text", u"Новая тема"s);
    // The root's text gathers that of its descendants, so a change made through row shows up here.
    EXPECT_EQ(text(root.invoke(u"text", {})), u"Новая тема");
}

TEST(ComBridgeStart, AnUnregisteredServerIsAStartFailure)
{
    // The first name is Word's own, so this test holds only where Word is not installed.
    for (const std::u16string_view name : {u"Word.Application", u"Нет.Такого"}) {
        try {
            Object::start(name);
            ADD_FAILURE() << "started";
        } catch (const StartFailure& failure) {
            EXPECT_EQ(failure.code(), CO_E_CLASSSTRING);
            EXPECT_FALSE(failure.installed());
            EXPECT_FALSE(isInstalled(name));
            EXPECT_NE(std::strstr(failure.what(), "не установлен (0x800401F3)"), nullptr) << failure.what();
        }
    }
}

// A Word whose registration is left but whose program is gone, as a broken install leaves it
// (the prefix registers the name for a missing DLL).
TEST(ComBridgeStart, AServerRegisteredButMissingIsInstalledAndFailsToStart)
{
    constexpr std::u16string_view name = u"Velunor.Broken";
    EXPECT_TRUE(isInstalled(name));
    try {
        Object::start(name);
        ADD_FAILURE() << "started";
    } catch (const StartFailure& failure) {
        EXPECT_TRUE(failure.installed());
        // CO_E_CLASSSTRING would mean that the name was not found; here the name resolves and the
        // failure comes later.
        EXPECT_NE(failure.code(), CO_E_CLASSSTRING);
    }
}

class ComBridgeRecorded : public velunor::testing::RecordingServerTest {};
VELUNOR_WITH_RECORDING_SERVERS(ComBridgeRecorded);

// Results of the kinds Word may give where the program expects a number, a text or nothing.
TEST_P(ComBridgeRecorded, ResultsThatFitAreTakenOthersAreATypeMismatch)
{
    const Object& server = monitor;
    struct Case {
        VARTYPE type;
        std::u16string given;
        std::optional<Value> taken;  // nothing: a type mismatch
    };
    // Whole numbers are taken when they fit 32 signed bits: 2147483647 passes, 2147483648 does
    // not. A VT_R8 must be whole, so 2.5 is refused, while a VT_R4 is rounded, 56.7 to 57 and -0.4
    // to 0. VT_NULL and VT_EMPTY both become an empty Value. VT_I8 is refused by its type, even
    // for a 5 that would fit. The smallest number is written as a subtraction because 2147483648
    // is no int literal.
    const Case cases[] = {
        {VT_I4, u"-2147483648", std::int32_t(-2147483647 - 1)},
        {VT_I2, u"-7", -7},
        {VT_UI4, u"2147483647", 2147483647},
        {VT_UI4, u"2147483648", std::nullopt},
        {VT_R8, u"12", 12},
        {VT_R8, u"-0", 0},
        {VT_R8, u"2.5", std::nullopt},
        {VT_R8, u"3e10", std::nullopt},
        {VT_R4, u"56.7", 57},
        {VT_R4, u"-0.4", 0},
        {VT_R4, u"3e10", std::nullopt},
        {VT_BOOL, u"-1", true},
        {VT_BOOL, u"0", false},
        {VT_BSTR, u"текст", u"текст"s},
        {VT_NULL, u"", Value()},
        {VT_EMPTY, u"", Value()},
        {VT_I8, u"5", std::nullopt},
        {VT_DATE, u"12/15/2026", std::nullopt},
        {VT_CY, u"1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "VARTYPE " << c.type << ", " << std::string(c.given.begin(), c.given.end()));
        if (!c.taken) {
            const CallError mismatch = failureOf([&] { server.invoke(u"Return", {std::int32_t(c.type), c.given}); });
            EXPECT_EQ(mismatch.code(), DISP_E_TYPEMISMATCH);
            EXPECT_EQ(mismatch.what(), "Сервер автоматизации вернул значение, которого программа не принимает (тип "
                                           + std::to_string(c.type) + ")");
            continue;
        }
        const Value result = server.invoke(u"Return", {std::int32_t(c.type), c.given});
        // The kinds must agree before the values are unpacked below; for an empty Value this is
        // the whole check.
        ASSERT_EQ(result.index(), c.taken->index());
        if (std::holds_alternative<std::int32_t>(result)) {
            EXPECT_EQ(number(result), number(*c.taken));
        } else if (std::holds_alternative<bool>(result)) {
            EXPECT_EQ(boolean(result), boolean(*c.taken));
        } else if (std::holds_alternative<std::u16string>(result)) {
            EXPECT_EQ(text(result), text(*c.taken));
        }
    }
}

TEST_P(ComBridgeRecorded, ErrorsGiveTheServersDescriptionOrTheCommonTextWithTheCode)
{
    const Object& server = monitor;
    // The code expected is the one in the exception record, not DISP_E_EXCEPTION. The in-process
    // server fills that record only when its deferred function is called, so the bridge has to
    // call it to get the description.
    const CallError described = failureOf([&] { server.invoke(u"Fail", {}); });
    EXPECT_EQ(described.code(), recordingServerFailure);
    EXPECT_STREQ(described.what(), "Документ занят другим пользователем.");

    // FailWith returns a bare code without a description, so the bridge supplies the text: a
    // special one for this code, the common one for the next.
    const CallError closed = failureOf([&] { server.invoke(u"FailWith", {std::int32_t(0x800706BA)}); });
    EXPECT_EQ(closed.code(), HRESULT(0x800706BA));
    EXPECT_STREQ(closed.what(), "Сервер автоматизации закрыт или недоступен (0x800706BA)");
    const CallError other = failureOf([&] { server.invoke(u"FailWith", {std::int32_t(0x80041234)}); });
    EXPECT_STREQ(other.what(), "Ошибка сервера автоматизации (0x80041234)");
}

TEST_P(ComBridgeRecorded, EveryObjectIsReleasedOnEveryPath)
{
    {
        const Object server = Object::start(GetParam());
        const Object range = object(server.invoke(u"Range", {}));
        const Object copy = range;
        // Copying adds references to the one range, and moving hands a reference on and leaves
        // taken empty.
        Object taken = copy;
        const Object moved = std::move(taken);
        EXPECT_FALSE(taken);
        server.invoke(u"Tables", {range, moved, true});
        server.put(u"Cell", moved);
        server.invoke(u"SaveAs", {range}, {{u"FileName", u"карта"s}, {u"Range", copy}});
        // Failing calls with objects among their arguments release them as well.
        failureOf([&] { server.invoke(u"Fail", {range, copy}); });
        // FailWith reads its code from the last argument, so the object goes first.
        failureOf([&] { server.invoke(u"FailWith", {range, std::int32_t(E_FAIL)}); });
        // The objects that Tables and SaveAs returned were dropped at once, and the copies of
        // range are references, not objects.
        EXPECT_EQ(otherLiveObjects(), 2);  // server and range
    }
    EXPECT_EQ(otherLiveObjects(), 0);
}

TEST(ComBridgeReferences, ACallOnNoObjectIsAnError)
{
    const Object none;
    // An empty Object has no server to ask, yet the call must raise an ordinary CallError.
    EXPECT_EQ(failureOf([&] { none.invoke(u"Count", {}); }).code(), E_POINTER);
    EXPECT_EQ(failureOf([&] { none.put(u"Visible", true); }).code(), E_POINTER);
}

}  // namespace
}  // namespace velunor::com
