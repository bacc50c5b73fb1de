// Replays the calls one Save makes (the sequence the map tests hold) through the bridge into
// the recording COM server, and compares what arrived with the sequence, call by call.

#include "com_bridge.h"
#include "recorded_object_kinds.h"
#include "recording_server_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace velunor::com {
namespace {

using velunor::testing::recordedObjectKind;
using velunor::testing::recordedText;
using velunor::testing::wide;

// An argument that names an object of the sequence: the last one of that kind the replay met.
struct ObjectOfKind {
    // The key the replay looks up in its table of objects, and the word written after VT_DISPATCH
    // in the expected record.
    std::u16string kind;
};
using SequenceValue = std::variant<bool, std::int32_t, std::u16string, ObjectOfKind>;

struct SequenceArgument {
    // An unnamed argument must come before the named ones, since the replay sorts them into two
    // lists and the order between the lists is lost.
    std::u16string name;  // empty for a positional argument
    SequenceValue value;
};

// Read and Method are recorded with the same flags, METHOD|PROPERTYGET; only Write changes the
// record and the way the call is made.
enum class SequenceKind { Read, Write, Method };

// A read carries no arguments, and a write carries exactly one, unnamed: the value to be put. The
// replay relies on that when it takes the first positional value.
struct SequenceCall {
    std::u16string receiver;
    std::u16string member;
    SequenceKind kind;
    std::vector<SequenceArgument> arguments;
};

std::u16string utf16(const std::string& text)
{
    // The first call only measures, the second fills. The length is passed explicitly, so no
    // terminating NUL is counted, and an empty text gives length 0 and an empty result.
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    // wchar_t is a UTF-16 unit on Windows, so copying unit by unit keeps surrogate pairs whole.
    return std::u16string(wide.begin(), wide.end());
}

// Tells the type from the spelling: quotes make a text, True and False a boolean, a leading digit
// or minus an integer, and any other word the kind of an object. The text must not be empty,
// because its first character is read unchecked.
SequenceValue parseValue(std::u16string_view text)
{
    if (text.front() == u'"') {
        std::u16string unquoted;
        for (std::size_t index = 1; index + 1 < text.size(); ++index) {
            // The bound keeps the closing quote from being taken as an escaped character. After a
            // backslash, r and n become CR and LF, and another character stands for itself, so two
            // backslashes give one.
            if (text[index] == u'\\' && index + 2 < text.size()) {
                const char16_t escaped = text[++index];
                unquoted += escaped == u'r' ? u'\r' : escaped == u'n' ? u'\n' : escaped;
            } else {
                unquoted += text[index];
            }
        }
        return unquoted;
    }
    // Must come before the last return, which would take the bare words for kinds of object.
    if (text == u"True" || text == u"False")
        return text == u"True";
    if (text.front() == u'-' || (text.front() >= u'0' && text.front() <= u'9'))
        return std::int32_t(std::stol(std::string(text.begin(), text.end())));
    return ObjectOfKind{std::u16string(text)};
}

// "Object.Member" (a read), "Object.Member = value" (a write), "Object.Member(a, b, Name:=c)".
SequenceCall parseCall(std::u16string_view line)
{
    // The first dot ends the receiver, so dots inside arguments, as in a file name, do no harm. In
    // "Tables.Add(Range, 15, 2)" the dot is at 6 and the bracket at 10, which leaves the three
    // characters of "Add".
    const std::size_t dot = line.find(u'.');
    const std::size_t memberEnd = line.find_first_of(u" (", dot);
    SequenceCall call{std::u16string(line.substr(0, dot)), std::u16string(line.substr(dot + 1, memberEnd - dot - 1)),
                      SequenceKind::Read, {}};
    if (memberEnd == std::u16string_view::npos)
        return call;
    if (line[memberEnd] == u' ') {
        call.kind = SequenceKind::Write;
        // Skips the three characters " = ". In "Word.Visible = True" the member ends at 12 and the
        // value starts at 15.
        call.arguments.push_back({{}, parseValue(line.substr(memberEnd + 3))});
        return call;
    }
    call.kind = SequenceKind::Method;
    // Drops the opening bracket and the line's last character, which must therefore be the closing
    // bracket.
    const std::u16string_view list = line.substr(memberEnd + 1, line.size() - memberEnd - 2);
    std::size_t start = 0;
    bool quoted = false;
    // Runs one step past the last character, so that the final argument, which no comma follows,
    // is cut off too. A comma between quotes does not separate: a path such as "C:/карты/5А, 6Б/x"
    // stays one argument.
    for (std::size_t index = 0; index <= list.size(); ++index) {
        if (index < list.size() && list[index] == u'"')
            quoted = !quoted;
        if (index < list.size() && (quoted || list[index] != u','))
            continue;
        std::u16string_view argument = list.substr(start, index - start);
        // Steps over the comma and the space after it, so the separator must be exactly these two
        // characters. In "Range, 15, 2" the commas at 5 and 9 make the next arguments start at 7
        // and 11.
        start = index + 2;
        // An empty list still passes through the loop once; this keeps "Documents.Add()" free of
        // arguments.
        if (argument.empty())
            continue;
        // A positional text may itself contain ":=", so an argument that opens with a quote is not
        // searched for a name.
        const std::size_t assignment = argument.front() == u'"' ? std::u16string_view::npos : argument.find(u":=");
        if (assignment == std::u16string_view::npos)
            call.arguments.push_back({{}, parseValue(argument)});
        else
            call.arguments.push_back({std::u16string(argument.substr(0, assignment)), parseValue(argument.substr(assignment + 2))});
    }
    return call;
}

// Searches again from the start after each replacement until the placeholder is gone, so a value
// must not contain its own placeholder, or the loop would not end.
std::u16string replaced(std::u16string text, const std::map<std::u16string, std::u16string>& placeholders)
{
    for (const auto& [placeholder, value] : placeholders) {
        for (std::size_t at; (at = text.find(placeholder)) != std::u16string::npos;)
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

std::vector<SequenceCall> saveSequence(const char* path)
{
    // Binary mode leaves the bytes as they are, so lines must end in LF alone; a CR would stay on
    // the line and be parsed with it.
    std::ifstream file(path, std::ios::binary);
    // Does not stop the reading: a file that cannot be opened gives an empty sequence, which the
    // callers' ASSERT_GT then rejects.
    EXPECT_TRUE(file) << path;
    std::stringstream content;
    content << file.rdbuf();
    const std::map<std::u16string, std::u16string> lesson = {
        {u"{date}", u"16.12.2026"},  {u"{number}", u"12"}, {u"{class}", u"5А"},
        {u"{subject}", u"Математика"}, {u"{root}", u"C:/Технологические карты"},
        {u"{form}", u"C:/Формы/Форма карты.docx"},
        // Where a school form's filled aim ends: 410 characters before the date, and the date's 10.
        {u"{aim end}", u"420"},
    };
    // Placeholders are filled in before parsing, so a value gets its type from what it becomes: an
    // unquoted {aim end} is read as the integer 420.
    const std::u16string text = replaced(utf16(content.str()), lesson);
    std::vector<SequenceCall> calls;
    // A line counts only when a line feed ends it, so the last one needs its own. Empty lines are
    // skipped.
    for (std::size_t start = 0, end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1) {
        if (end > start)
            calls.push_back(parseCall(std::u16string_view(text).substr(start, end - start)));
    }
    return calls;
}

// The call as the recording server writes it down when it arrives as COM wants it.
std::wstring expectedRecord(const SequenceCall& call)
{
    // A read and a method without arguments look alike here: "Range.End" gives "Range.End
    // METHOD|PROPERTYGET ()".
    std::wstring record = wide(call.receiver) + L'.' + wide(call.member) + L' '
                          + (call.kind == SequenceKind::Write ? L"PROPERTYPUT" : L"METHOD|PROPERTYGET") + L" (";
    for (const SequenceArgument& argument : call.arguments) {
        if (&argument != &call.arguments.front())
            record += L", ";
        // COM wants the value of a property put passed as an argument named DISPID_PROPERTYPUT,
        // although the sequence line gives it no name.
        if (call.kind == SequenceKind::Write)
            record += L"DISPID_PROPERTYPUT:=";
        else if (!argument.name.empty())
            record += wide(argument.name) + L":=";
        // COM's true is -1, not 1.
        if (const auto* flag = std::get_if<bool>(&argument.value))
            record += *flag ? L"VT_BOOL -1" : L"VT_BOOL 0";
        else if (const auto* number = std::get_if<std::int32_t>(&argument.value))
            record += L"VT_I4 " + std::to_wstring(*number);
        else if (const auto* text = std::get_if<std::u16string>(&argument.value))
            record += L"VT_BSTR " + recordedText(wide(*text));
        else
            record += L"VT_DISPATCH " + wide(std::get<ObjectOfKind>(argument.value).kind);
    }
    return record + L')';
}

// Makes the call as the automation layer does: by identifier when every argument is
// positional, else by name together with the argument names.
Value replay(const SequenceCall& call, const std::map<std::u16string, Object>& objects)
{
    // Throws when the sequence uses a kind of object that no earlier call has returned, so a gap
    // in the sequence cannot go unnoticed.
    const Object& receiver = objects.at(call.receiver);
    Values positional;
    NamedValues named;
    for (const SequenceArgument& argument : call.arguments) {
        Value value = std::visit(
            [&objects](const auto& held) -> Value {
                // Only an object needs translating, from its kind to the live object held for it;
                // the other types are passed on as they are.
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, ObjectOfKind>)
                    return objects.at(held.kind);
                else
                    return held;
            },
            argument.value);
        if (argument.name.empty())
            positional.push_back(std::move(value));
        else
            named.push_back({argument.name, std::move(value)});
    }
    if (!named.empty())
        return receiver.invoke(call.member, positional, named);
    const std::optional<std::int32_t> member = receiver.memberId(call.member);
    EXPECT_TRUE(member);
    // A put returns nothing, so the empty value tells the caller that there is no object to keep.
    if (call.kind == SequenceKind::Write) {
        receiver.put(*member, positional.front());
        return {};
    }
    return receiver.invoke(*member, positional);
}

class ComBridgeSaveSequence : public velunor::testing::RecordingServerTest {
protected:
    void replaysWhole(const std::vector<SequenceCall>& sequence);
};
// Runs the suite's TEST_P cases, including those defined below, once against each of the two
// servers.
VELUNOR_WITH_RECORDING_SERVERS(ComBridgeSaveSequence);

TEST_P(ComBridgeSaveSequence, TheRecordedSaveArrivesCallByCall)
{
    const std::vector<SequenceCall> sequence = saveSequence(VELUNOR_SAVE_CALLS);
    // Guards against an empty or cut-off file, with which the comparison would pass after checking
    // little or nothing.
    ASSERT_GT(sequence.size(), 300u);
    replaysWhole(sequence);
}

// The calls that fill a school's form: Documents.Add with the form as Template, the tables'
// counts and cells, Find.Execute with ReplaceWith and Replace, Rows.Add before the stage row,
// a cell's Range.Text.
TEST_P(ComBridgeSaveSequence, TheRecordedSaveInASchoolsFormArrivesCallByCall)
{
    const std::vector<SequenceCall> sequence = saveSequence(VELUNOR_FORM_SAVE_CALLS);
    ASSERT_GT(sequence.size(), 150u);
    replaysWhole(sequence);
}

void ComBridgeSaveSequence::replaysWhole(const std::vector<SequenceCall>& sequence)
{
    // Throws away what was recorded so far, so that the comparison below sees the replay alone.
    takeRecordedCalls();
    {
        // Lives in a block of its own: the references must be released before the live objects are
        // counted. Word is put in by hand because no call of the sequence returns it.
        std::map<std::u16string, Object> objects{{u"Word", Object::start(GetParam())}};
        for (const SequenceCall& call : sequence) {
            const Value result = replay(call, objects);
            // A newer object replaces the older one of its kind, so later lines that name the kind
            // reach the latest, as the sequence means them.
            if (const Object* given = std::get_if<Object>(&result))
                objects[std::u16string(recordedObjectKind(call.receiver, call.member))] = *given;
        }
        std::vector<std::wstring> expected;
        for (const SequenceCall& call : sequence)
            expected.push_back(expectedRecord(call));
        // Compares whole lists, so a missing, additional or misplaced call fails as well as a
        // wrong argument.
        EXPECT_EQ(takeRecordedCalls(), expected);
    }
    // Zero shows that the bridge gave back its references, those to objects passed as arguments
    // included.
    EXPECT_EQ(otherLiveObjects(), 0);
}

// The replay's reading of the sequence, on the lines that carry each kind of value.
TEST(ComBridgeSaveSequenceReading, SequenceLinesAreReadAsTheyAreMeant)
{
    // The comma and space inside the quotes must not split the path into two arguments.
    const SequenceCall save = parseCall(u"Document.SaveAs(FileName:=\"C:/карты/5А, 6Б/x\")");
    ASSERT_EQ(save.arguments.size(), 1u);
    EXPECT_EQ(save.arguments[0].name, u"FileName");
    EXPECT_EQ(std::get<std::u16string>(save.arguments[0].value), u"C:/карты/5А, 6Б/x");
    const SequenceCall add = parseCall(u"Tables.Add(Range, 15, 2)");
    EXPECT_EQ(expectedRecord(add), L"Tables.Add METHOD|PROPERTYGET (VT_DISPATCH Range, VT_I4 15, VT_I4 2)");
    const SequenceCall visible = parseCall(u"Word.Visible = True");
    EXPECT_EQ(expectedRecord(visible), L"Word.Visible PROPERTYPUT (DISPID_PROPERTYPUT:=VT_BOOL -1)");
    // The doubled backslashes are C++ escapes: the line itself holds a backslash and a letter,
    // which the parser turns into CR and LF.
    const SequenceCall text = parseCall(u"Range.Text = \"a\\r\\nb\"");
    EXPECT_EQ(std::get<std::u16string>(text.arguments[0].value), u"a\r\nb");
    EXPECT_EQ(parseCall(u"Range.End").kind, SequenceKind::Read);
    EXPECT_TRUE(parseCall(u"Documents.Add()").arguments.empty());
}

}  // namespace
}  // namespace velunor::com
