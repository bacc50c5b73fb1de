/*
 * Starts COM servers and calls their members by name or identifier, translating between Value and
 * VARIANT on the way. A call resolves its names with GetIDsOfNames, then goes through
 * invokeMember, which lays out the arguments, calls Invoke and fetches the result. Failed HRESULTs
 * become CallError, or StartFailure while a server is starting, with a text from failureText or
 * from the server itself. References are counted by hand: Object owns one, and each VARIANT that
 * carries an object owns another.
 */
#include "com_bridge.h"

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace velunor::com {
namespace {

// The casts between wchar_t and char16_t pointers below rely on this equal size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "COM texts are UTF-16");

std::wstring wideText(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

std::string utf8(const wchar_t* text, int length)
{
    // WideCharToMultiByte reports an error for a zero length, so empty text is answered here; this
    // also covers a null BSTR, whose length is 0.
    if (length == 0)
        return {};
    // The first call only measures and the second converts. With an explicit length no terminating
    // NUL is counted, so the string gets exactly the converted bytes.
    std::string converted(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, converted.data(), int(converted.size()), nullptr, nullptr);
    return converted;
}

std::string utf8(std::u16string_view text)
{
    return utf8(reinterpret_cast<const wchar_t*>(text.data()), int(text.size()));
}

std::string quoted(std::u16string_view name)
{
    return "«" + utf8(name) + "»";
}

struct KnownFailure {
    HRESULT code;
    const char* text;
};

// The failures a teacher's machine meets; Word's own errors come with their description.
constexpr KnownFailure knownFailures[] = {
    {DISP_E_UNKNOWNNAME, "У объекта нет члена с таким именем"},
    {DISP_E_MEMBERNOTFOUND, "У объекта нет такого члена, или его нельзя так использовать"},
    {DISP_E_PARAMNOTFOUND, "Член объекта не знает аргумента с таким именем"},
    {DISP_E_TYPEMISMATCH, "Значение не того типа"},
    {DISP_E_BADPARAMCOUNT, "Неверное число аргументов"},
    {DISP_E_PARAMNOTOPTIONAL, "Не передан обязательный аргумент"},
    {DISP_E_NONAMEDARGS, "Член объекта не принимает именованных аргументов"},
    {DISP_E_BADVARTYPE, "Член объекта не принимает значений такого типа"},
    {DISP_E_OVERFLOW, "Значение вне допустимого диапазона"},
    {DISP_E_EXCEPTION, "Ошибка в сервере автоматизации"},
    {E_NOTIMPL, "Действие не поддерживается"},
    {E_NOINTERFACE, "Объект не поддерживает автоматизацию"},
    {E_POINTER, "Объекта нет (пустая ссылка)"},
    {E_OUTOFMEMORY, "Недостаточно памяти"},
    {E_INVALIDARG, "Неверный аргумент"},
    {E_ACCESSDENIED, "Доступ запрещён"},
    {E_FAIL, "Неуказанная ошибка"},
    {E_UNEXPECTED, "Непредвиденная ошибка"},
    {CO_E_CLASSSTRING, "Сервер автоматизации с таким именем не установлен"},
    {REGDB_E_CLASSNOTREG, "Сервер автоматизации не зарегистрирован"},
    {CO_E_SERVER_EXEC_FAILURE, "Сервер автоматизации не запустился"},
    {CO_E_NOTINITIALIZED, "COM не запущен в этом потоке"},
    {RPC_E_CHANGED_MODE, "COM уже запущен в этом потоке в другом режиме"},
    {RPC_E_CALL_REJECTED, "Сервер автоматизации занят и отклонил вызов (возможно, в нём открыто окно диалога)"},
    {RPC_E_SERVERCALL_RETRYLATER, "Сервер автоматизации занят, повторите позже"},
    {RPC_E_DISCONNECTED, "Связь с сервером автоматизации потеряна"},
    {RPC_E_SERVERFAULT, "Сбой в сервере автоматизации"},
    {HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), "Сервер автоматизации закрыт или недоступен"},
    {HRESULT_FROM_WIN32(RPC_S_CALL_FAILED), "Вызов сервера автоматизации не удался"},
};

// Frees the texts of an exception description however the caller leaves.
struct ExceptionInfo {
    EXCEPINFO info{};
    ExceptionInfo() = default;
    ExceptionInfo(const ExceptionInfo&) = delete;
    ExceptionInfo& operator=(const ExceptionInfo&) = delete;
    ~ExceptionInfo()
    {
        // SysFreeString ignores null, so fields the server left unfilled need no check.
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }
};

// The code is chosen in order: scode, then wCode, then the general exception code. With scode 0
// and wCode 1004 (0x3EC) the result is 0x800A03EC.
CallError serverException(ExceptionInfo& exception)
{
    EXCEPINFO& info = exception.info;
    // A server may postpone filling in the description until asked, so this must run before any
    // field is read.
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    // A server gives either an HRESULT or a 16-bit code of its own, which Visual Basic shows
    // with the control facility.
    const HRESULT code = info.scode != 0 ? info.scode
                         : info.wCode != 0 ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, info.wCode)
                                           : DISP_E_EXCEPTION;
    // SysStringLen gives 0 for a null BSTR, so a missing description falls back to the common text
    // of the code.
    const std::string description = utf8(info.bstrDescription, int(SysStringLen(info.bstrDescription)));
    return CallError(code, description.empty() ? failureText(code) : description);
}

// Arguments laid out for IDispatch::Invoke, or its result, cleared (texts freed, objects
// released) however the call ends.
class VariantArray {
public:
    explicit VariantArray(std::size_t count) : items(count)
    {
        // Slots start as VT_EMPTY, so the destructor can clear the whole array even when store
        // throws halfway through filling it.
        for (VARIANT& item : items)
            VariantInit(&item);
    }
    // A copy would hold the same BSTR and object pointers and free them a second time.
    VariantArray(const VariantArray&) = delete;
    VariantArray& operator=(const VariantArray&) = delete;
    ~VariantArray()
    {
        for (VARIANT& item : items)
            VariantClear(&item);
    }
    VARIANT& operator[](std::size_t index) { return items[index]; }
    VARIANT* data() { return items.data(); }

private:
    std::vector<VARIANT> items;
};

// Overwrites the slot without clearing it, so the slot must be freshly initialised. Texts and
// object references placed in it belong to the VARIANT from then on.
void store(const Value& value, VARIANT& into)
{
    std::visit(
        [&into](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                into.vt = VT_EMPTY;
            } else if constexpr (std::is_same_v<Held, bool>) {
                into.vt = VT_BOOL;
                // VARIANT_TRUE is -1, not 1, so the bool cannot simply be assigned.
                into.boolVal = held ? VARIANT_TRUE : VARIANT_FALSE;
            } else if constexpr (std::is_same_v<Held, std::int32_t>) {
                into.vt = VT_I4;
                into.lVal = held;
            } else if constexpr (std::is_same_v<Held, std::u16string>) {
                // Length-prefixed, so a NUL character inside the text stays in it.
                const BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(held.data()), UINT(held.size()));
                // The type is set only after the allocation succeeds; on a throw the slot is still
                // VT_EMPTY and clears without effect.
                if (!text)
                    throw CallError(E_OUTOFMEMORY, failureText(E_OUTOFMEMORY));
                into.vt = VT_BSTR;
                into.bstrVal = text;
            } else {
                // VariantClear will release this reference, so the VARIANT needs one of its own
                // besides that of the Value. An empty Object is passed as a null VT_DISPATCH.
                if (held.dispatch())
                    held.dispatch()->AddRef();
                into.vt = VT_DISPATCH;
                into.pdispVal = held.dispatch();
            }
        },
        value);
}

bool fitsInt32(double value)
{
    // NaN fails the first comparison and the infinities fail the range, so the casts in fetch see
    // only values that an int32 can hold.
    return std::trunc(value) == value && value >= std::numeric_limits<std::int32_t>::min()
           && value <= std::numeric_limits<std::int32_t>::max();
}

// The value of a result, which its VARIANT keeps owning.
Value fetch(const VARIANT& result)
{
    // Types that fit no case, and numbers that fail their check, break out of the switch to the
    // type mismatch at the end.
    switch (result.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_BOOL:
        return result.boolVal != VARIANT_FALSE;
    case VT_I4:
        return std::int32_t(result.lVal);
    case VT_I2:
        return std::int32_t(result.iVal);
    case VT_UI4:
        // 2147483647 still passes; 2147483648 would turn negative as an int32 and is refused
        // instead.
        if (result.ulVal <= ULONG(std::numeric_limits<std::int32_t>::max()))
            return std::int32_t(result.ulVal);
        break;
    // A Double must already be whole: 12.0 gives 12 and 12.5 is a type mismatch. The Single below
    // is rounded first, so there 12.5 gives 13.
    case VT_R8:
        if (fitsInt32(result.dblVal))
            return std::int32_t(result.dblVal);
        break;
    case VT_R4:
        // Word gives its measures (a cell's width) in points as a Single: read as whole points.
        if (fitsInt32(std::round(result.fltVal)))
            return std::int32_t(std::lround(result.fltVal));
        break;
    case VT_BSTR:
        // By COM convention a null BSTR means an empty text.
        if (!result.bstrVal)
            return std::u16string();
        // The length comes from the BSTR's own prefix, so the text is not cut at an inner NUL.
        return std::u16string(reinterpret_cast<const char16_t*>(result.bstrVal), SysStringLen(result.bstrVal));
    case VT_DISPATCH:
        // Object takes over a reference, while the result's VARIANT releases its own when cleared.
        // Without this AddRef the returned Object would hold a reference already given up.
        if (result.pdispVal)
            result.pdispVal->AddRef();
        return Object(result.pdispVal);
    default:
        break;
    }
    throw CallError(DISP_E_TYPEMISMATCH,
                    "Сервер автоматизации вернул значение, которого программа не принимает (тип " + std::to_string(result.vt) + ")");
}

// One IDispatch::Invoke; values in the caller's order, the named ones last, with their
// identifiers in the same order.
Value invokeMember(IDispatch* target, DISPID member, WORD kind,
                   const std::vector<const Value*>& values, std::vector<DISPID> namedIds)
{
    if (!target)
        throw CallError(E_POINTER, failureText(E_POINTER));
    // Values A, x=1, y=2 are stored as 2, 1, A. The identifiers are reversed from x, y to y, x
    // below, so that each still stands at the index of its value.
    const std::size_t count = values.size();
    VariantArray arguments(count);
    // COM takes the arguments last first, so the named ones come first.
    for (std::size_t index = 0; index < count; ++index)
        store(*values[count - 1 - index], arguments[index]);
    std::reverse(namedIds.begin(), namedIds.end());
    // DISPPARAMS only points into arguments and namedIds, so both must stay alive and unresized
    // until Invoke returns.
    DISPPARAMS parameters{arguments.data(), namedIds.data(), UINT(count), UINT(namedIds.size())};
    VariantArray result(1);
    ExceptionInfo exception;
    UINT wrongArgument = 0;
    // A property put passes no place for a result; the VARIANT then stays VT_EMPTY and the
    // function returns an empty Value.
    const HRESULT outcome = target->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                                           kind == DISPATCH_PROPERTYPUT ? nullptr : result.data(), &exception.info,
                                           &wrongArgument);
    // This code is itself a failed HRESULT, so it must be tested before the general check, which
    // would lose the server's description.
    if (outcome == DISP_E_EXCEPTION)
        throw serverException(exception);
    if (FAILED(outcome))
        throw CallError(outcome, failureText(outcome));
    return fetch(result[0]);
}

CallError unknownMember(std::u16string_view member)
{
    return CallError(DISP_E_UNKNOWNNAME, "У объекта нет члена " + quoted(member));
}

// A late-bound caller cannot tell a property read from a method without arguments, so both flags
// are passed and the server picks what the member is.
constexpr WORD readOrCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

}  // namespace

CallError::CallError(std::int32_t code, const std::string& description) : std::runtime_error(description), failure(code)
{
}

StartFailure::StartFailure(std::u16string_view programmaticName, std::int32_t code, bool installed)
    : std::runtime_error("Не удалось запустить сервер автоматизации " + quoted(programmaticName) + ": "
                         + failureText(code)),
      failure(code),
      registered(installed)
{
}

std::string failureText(std::int32_t code)
{
    char hex[16];
    // The cast through uint32_t keeps a negative code at eight digits: -2147352570 prints as
    // 0x80020006. With the prefix and the final NUL that takes 11 of the 16 characters.
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(static_cast<std::uint32_t>(code)));
    const auto known = std::find_if(std::begin(knownFailures), std::end(knownFailures),
                                    [code](const KnownFailure& failure) { return failure.code == code; });
    // A code missing from the table gets a general text, and the hex that follows still identifies
    // it.
    const std::string text = known != std::end(knownFailures) ? known->text : "Ошибка сервера автоматизации";
    return text + " (" + hex + ")";
}

Object::Object(const Object& other) : reference(other.reference)
{
    if (reference)
        reference->AddRef();
}

// The source is left null, so its destructor releases nothing and the count stays unchanged.
Object::Object(Object&& other) noexcept : reference(std::exchange(other.reference, nullptr))
{
}

// The parameter is already a copy or a moved value. The swap hands it the old reference, which its
// destructor releases, so self-assignment needs no check.
Object& Object::operator=(Object other) noexcept
{
    std::swap(reference, other.reference);
    return *this;
}

Object::~Object()
{
    if (reference)
        reference->Release();
}

namespace {

// COM on this thread, initialised the first time (apartment-threaded) and kept up until the end:
// the program starts its servers on the GUI thread only. RPC_E_CHANGED_MODE: the thread already
// runs COM multithreaded, which serves as well.
HRESULT initialiseCom()
{
    // The static runs once per process, not once per thread: a call from a second thread would get
    // the stored outcome without COM being initialised there.
    static const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return initialised == RPC_E_CHANGED_MODE ? S_OK : initialised;
}

}  // namespace

bool isInstalled(std::u16string_view programmaticName)
{
    CLSID server;
    // Only the name is looked up, and no server is started. A failure to initialise COM also
    // counts as not installed.
    return SUCCEEDED(initialiseCom()) && SUCCEEDED(CLSIDFromProgID(wideText(programmaticName).c_str(), &server));
}

Object Object::start(std::u16string_view programmaticName)
{
    HRESULT outcome = initialiseCom();
    // The name has not been looked up yet, so nothing is known of the server and installed is
    // reported as false.
    if (FAILED(outcome))
        throw StartFailure(programmaticName, outcome, false);
    CLSID server;
    outcome = CLSIDFromProgID(wideText(programmaticName).c_str(), &server);
    if (FAILED(outcome))
        throw StartFailure(programmaticName, outcome, false);
    IDispatch* application = nullptr;
    outcome = CoCreateInstance(server, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&application));
    // The name did resolve to a class, so from here on a failure means an installed server that
    // did not start.
    if (FAILED(outcome))
        throw StartFailure(programmaticName, outcome, true);
    // CoCreateInstance returns a reference already counted for the caller; Object takes it over
    // without another AddRef.
    return Object(application);
}

std::optional<std::int32_t> Object::memberId(std::u16string_view member) const
{
    if (!reference)
        throw CallError(E_POINTER, failureText(E_POINTER));
    // GetIDsOfNames takes pointers to non-const text, hence a writable, NUL-terminated copy.
    std::wstring name = wideText(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT outcome = reference->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // An unknown name is an ordinary answer here and gives nothing; other failures throw.
    if (outcome == DISP_E_UNKNOWNNAME)
        return std::nullopt;
    if (FAILED(outcome))
        throw CallError(outcome, failureText(outcome));
    return id;
}

Value Object::invoke(std::int32_t memberId, const Values& arguments) const
{
    // Pointers spare a copy of each text and object; the arguments outlive the call.
    std::vector<const Value*> values;
    for (const Value& argument : arguments)
        values.push_back(&argument);
    return invokeMember(reference, memberId, readOrCall, values, {});
}

Value Object::invoke(std::u16string_view member, const Values& arguments) const
{
    return invoke(member, arguments, {});
}

Value Object::invoke(std::u16string_view member, const Values& arguments, const NamedValues& named) const
{
    if (!reference)
        throw CallError(E_POINTER, failureText(E_POINTER));
    // GetIDsOfNames expects the member first and its argument names after it, so ids[0] is the
    // member and ids[i + 1] belongs to named[i].
    std::vector<std::wstring> names{wideText(member)};
    for (const NamedValue& argument : named)
        names.push_back(wideText(argument.name));
    // Pointers are taken only once names is complete, since growing the vector may move the
    // strings and leave earlier pointers dangling.
    std::vector<LPOLESTR> namePointers;
    for (std::wstring& name : names)
        namePointers.push_back(name.data());
    // The prefilled DISPID_UNKNOWN lets the code below tell an unknown member from an unknown
    // argument name.
    std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
    const HRESULT outcome =
        reference->GetIDsOfNames(IID_NULL, namePointers.data(), UINT(names.size()), LOCALE_USER_DEFAULT, ids.data());
    if (outcome == DISP_E_UNKNOWNNAME) {
        if (ids.front() == DISPID_UNKNOWN)
            throw unknownMember(member);
        const auto unknown = std::find(ids.begin() + 1, ids.end(), DISPID_UNKNOWN);
        const std::u16string_view argument = unknown == ids.end() ? u"" : named[unknown - ids.begin() - 1].name;
        throw CallError(outcome, "Член " + quoted(member) + " не знает аргумента " + quoted(argument));
    }
    if (FAILED(outcome))
        throw CallError(outcome, failureText(outcome));

    std::vector<const Value*> values;
    for (const Value& argument : arguments)
        values.push_back(&argument);
    // Named values go after the positional ones, in the order of their identifiers, as
    // invokeMember requires.
    for (const NamedValue& argument : named)
        values.push_back(&argument.value);
    return invokeMember(reference, ids.front(), readOrCall, values, std::vector<DISPID>(ids.begin() + 1, ids.end()));
}

void Object::put(std::int32_t memberId, const Value& value) const
{
    // A property put must pass the new value as an argument named DISPID_PROPERTYPUT, although the
    // caller gives it no name.
    invokeMember(reference, memberId, DISPATCH_PROPERTYPUT, {&value}, {DISPID_PROPERTYPUT});
}

void Object::put(std::u16string_view member, const Value& value) const
{
    const std::optional<std::int32_t> id = memberId(member);
    if (!id)
        throw unknownMember(member);
    put(*id, value);
}

}  // namespace velunor::com
