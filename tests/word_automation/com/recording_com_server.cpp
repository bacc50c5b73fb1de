// A test-only COM server that accepts every member name and records each call as it arrives
// (member, call kind, each argument's type and value, which are named), so that tests see
// exactly what the bridge sent. Its objects are named by kind as the recorded save sequence
// names Word's objects. Built twice: as an in-process DLL, "Velunor.RecordingServer", and with
// VELUNOR_LOCAL_SERVER as a program of its own, "Velunor.RecordingServer.Local", which COM
// starts and calls across processes as it does Word.
//
// A few members serve the bridge's own tests instead of being recorded:
//   Return(type, text)  a result of that VARTYPE, converted from the text (VT_NULL: no text),
//                       E_INVALIDARG where the text does not convert;
//   Fail                DISP_E_EXCEPTION, its description filled in late (pfnDeferredFillIn)
//                       by the in-process server;
//   FailWith(code)      that HRESULT, as it is;
//   TakeRecordedCalls   the calls recorded since the last time asked, a line each;
//   LiveObjects         how many of the server's objects have a reference left.

#include "recorded_object_kinds.h"
#include "recording_com_server.h"

#include <oleauto.h>
#include <olectl.h>

#include <string>
#include <vector>

namespace {

using velunor::testing::recordedObjectKind;
using velunor::testing::recordedText;
using velunor::testing::wide;
using velunor::testing::recordingServerFailure;

#ifdef VELUNOR_LOCAL_SERVER
constexpr bool servesLocally = true;
constexpr std::u16string_view serverName = velunor::testing::localRecordingServer;
constexpr CLSID serverClass = velunor::testing::localRecordingServerClass;
#else
constexpr bool servesLocally = false;
constexpr std::u16string_view serverName = velunor::testing::inProcessRecordingServer;
constexpr CLSID serverClass = velunor::testing::inProcessRecordingServerClass;
#endif

// Knows the server's own objects among the arguments a call receives.
constexpr IID recordingObjectInterface = {0x3c8f5b21, 0x7d4e, 0x4a96, {0x8b, 0x13, 0x5e, 0x2f, 0x90, 0xa4, 0x6c, 0xd7}};

long liveObjects;
// DISPID n is memberNames[n - 1], whatever object was asked.
std::vector<std::wstring> memberNames;
std::wstring recordedCalls;

std::u16string_view utf16(const std::wstring& text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

DISPID idOfName(const wchar_t* name)
{
    for (std::size_t index = 0; index < memberNames.size(); ++index) {
        if (memberNames[index] == name)
            return DISPID(index + 1);
    }
    memberNames.emplace_back(name);
    return DISPID(memberNames.size());
}

std::wstring describe(const VARIANT& value);

class RecordingObject final : public IDispatch {
public:
    explicit RecordingObject(std::wstring kind) : kind(std::move(kind)) { ++liveObjects; }
    ~RecordingObject()
    {
        // A local server ends with its last object, as Word ends when its last client goes.
        if (--liveObjects == 0 && servesLocally)
            PostQuitMessage(0);
    }
    RecordingObject(const RecordingObject&) = delete;
    RecordingObject& operator=(const RecordingObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID requested, void** object) override
    {
        if (requested != IID_IUnknown && requested != IID_IDispatch && requested != recordingObjectInterface) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        for (UINT index = 0; index < count; ++index)
            ids[index] = idOfName(names[index]);
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT*) override;

    const std::wstring kind;

private:
    ULONG references = 1;
};

std::wstring describe(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY:
        return L"VT_EMPTY";
    case VT_BOOL:
        return L"VT_BOOL " + std::to_wstring(value.boolVal);
    case VT_I4:
        return L"VT_I4 " + std::to_wstring(value.lVal);
    case VT_BSTR:
        return L"VT_BSTR " + recordedText(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal)));
    case VT_DISPATCH: {
        IDispatch* ours = nullptr;
        if (!value.pdispVal || FAILED(value.pdispVal->QueryInterface(recordingObjectInterface, reinterpret_cast<void**>(&ours))))
            return L"VT_DISPATCH ?";
        const std::wstring kind = static_cast<RecordingObject*>(ours)->kind;
        ours->Release();
        return L"VT_DISPATCH " + kind;
    }
    default:
        return L"VT " + std::to_wstring(value.vt);
    }
}

std::wstring describeKind(WORD flags)
{
    switch (flags) {
    case DISPATCH_METHOD | DISPATCH_PROPERTYGET: return L"METHOD|PROPERTYGET";
    case DISPATCH_METHOD: return L"METHOD";
    case DISPATCH_PROPERTYGET: return L"PROPERTYGET";
    case DISPATCH_PROPERTYPUT: return L"PROPERTYPUT";
    default: return L"flags " + std::to_wstring(flags);
    }
}

std::wstring nameOfId(DISPID id)
{
    if (id == DISPID_PROPERTYPUT)
        return L"DISPID_PROPERTYPUT";
    return id >= 1 && std::size_t(id) <= memberNames.size() ? memberNames[id - 1] : L"#" + std::to_wstring(id);
}

// "Kind.Member FLAGS (first, second, Name:=value)": arguments in the caller's order, which
// COM gives last first with the named ones at the front.
void record(const std::wstring& receiver, const std::wstring& member, WORD flags, const DISPPARAMS& parameters)
{
    std::wstring line = receiver + L'.' + member + L' ' + describeKind(flags) + L" (";
    for (UINT index = parameters.cArgs; index-- > 0;) {
        if (index + 1 != parameters.cArgs)
            line += L", ";
        if (index < parameters.cNamedArgs)
            line += nameOfId(parameters.rgdispidNamedArgs[index]) + L":=";
        line += describe(parameters.rgvarg[index]);
    }
    recordedCalls += line + L")\n";
}

HRESULT STDAPICALLTYPE describeLate(EXCEPINFO* exception)
{
    exception->bstrDescription = SysAllocString(L"Документ занят другим пользователем.");
    exception->scode = recordingServerFailure;
    return S_OK;
}

// The members that serve the tests (see the top of this file).
bool answerTestMember(const std::wstring& member, const DISPPARAMS& parameters, VARIANT* result,
                      EXCEPINFO* exception, HRESULT& outcome)
{
    VARIANT* last = parameters.cArgs > 0 ? &parameters.rgvarg[0] : nullptr;
    if (member == L"Fail") {
        *exception = EXCEPINFO{};
        exception->bstrSource = SysAllocString(wide(serverName).c_str());
        // Wine hands a late fill-in across processes as it is, a pointer into this process that
        // the client then calls; Windows' stub calls it before the answer leaves. So a local
        // server fills the description in at once.
        if (servesLocally)
            describeLate(exception);
        else
            exception->pfnDeferredFillIn = describeLate;
        outcome = DISP_E_EXCEPTION;
        return true;
    }
    if (member == L"FailWith" && last && last->vt == VT_I4) {
        outcome = last->lVal;
        return true;
    }
    if (member == L"TakeRecordedCalls") {
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocStringLen(recordedCalls.data(), UINT(recordedCalls.size()));
        recordedCalls.clear();
        outcome = S_OK;
        return true;
    }
    if (member == L"LiveObjects") {
        result->vt = VT_I4;
        result->lVal = liveObjects;
        outcome = S_OK;
        return true;
    }
    if (member == L"Return" && parameters.cArgs == 2 && parameters.rgvarg[1].vt == VT_I4) {
        const VARTYPE type = VARTYPE(parameters.rgvarg[1].lVal);
        if (type == VT_NULL) {
            result->vt = VT_NULL;
            outcome = S_OK;
        } else {
            // A text that does not convert is the test's own mistake, told apart from a mismatch.
            outcome = SUCCEEDED(VariantChangeTypeEx(result, last, LOCALE_INVARIANT, 0, type)) ? S_OK : E_INVALIDARG;
        }
        return true;
    }
    return false;
}

STDMETHODIMP RecordingObject::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT*)
{
    if (member < 1 || std::size_t(member) > memberNames.size())
        return DISP_E_MEMBERNOTFOUND;
    const std::wstring& name = memberNames[member - 1];
    HRESULT outcome = S_OK;
    if (answerTestMember(name, *parameters, result, exception, outcome))
        return outcome;
    record(kind, name, flags, *parameters);
    if (flags == DISPATCH_PROPERTYPUT || !result)
        return S_OK;
    if (name == L"End") {
        result->vt = VT_I4;
        result->lVal = velunor::testing::recordedRangeEnd;
    } else {
        result->vt = VT_DISPATCH;
        result->pdispVal = new RecordingObject(wide(recordedObjectKind(utf16(kind), utf16(name))));
    }
    return S_OK;
}

class ClassFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID requested, void** object) override
    {
        if (requested != IID_IUnknown && requested != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The factory lives as long as the module.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID requested, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* application = new RecordingObject(L"Word");
        const HRESULT outcome = application->QueryInterface(requested, object);
        application->Release();
        return outcome;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

ClassFactory classFactory;

std::wstring classKey()
{
    wchar_t text[40];
    StringFromGUID2(serverClass, text, 40);
    return L"CLSID\\" + std::wstring(text);
}

bool setKeyText(const std::wstring& key, const wchar_t* valueName, const std::wstring& text)
{
    HKEY opened;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG written = RegSetValueExW(opened, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                        DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return written == ERROR_SUCCESS;
}

HRESULT registerServer(HMODULE module)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return SELFREG_E_CLASS;
    wchar_t classText[40];
    StringFromGUID2(serverClass, classText, 40);
    const std::wstring progId = wide(serverName);
    const std::wstring serverKey = classKey() + (servesLocally ? L"\\LocalServer32" : L"\\InprocServer32");
    const bool registered = setKeyText(progId + L"\\CLSID", nullptr, classText)
                            && setKeyText(classKey(), nullptr, L"Velunor test server that records calls")
                            && setKeyText(classKey() + L"\\ProgID", nullptr, progId)
                            && setKeyText(serverKey, nullptr, servesLocally ? L'"' + std::wstring(path) + L'"' : path)
                            && (servesLocally || setKeyText(serverKey, L"ThreadingModel", L"Apartment"));
    return registered ? S_OK : SELFREG_E_CLASS;
}

void unregisterServer()
{
    RegDeleteTreeW(HKEY_CLASSES_ROOT, wide(serverName).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey().c_str());
}

}  // namespace

#ifdef VELUNOR_LOCAL_SERVER

// "/RegServer" and "/UnregServer" as a local server takes them; started by COM ("-Embedding"),
// it serves until its last object goes.
int main(int argc, char* argv[])
{
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "/RegServer")
        return registerServer(nullptr) == S_OK ? 0 : 1;
    if (option == "/UnregServer") {
        unregisterServer();
        return 0;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    DWORD registration = 0;
    if (FAILED(CoRegisterClassObject(serverClass, &classFactory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &registration)))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    CoRevokeClassObject(registration);
    CoUninitialize();
    return 0;
}

#else

namespace {
HMODULE serverModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        serverModule = module;
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID server, REFIID requested, LPVOID* object)
{
    if (server != serverClass) {
        *object = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return classFactory.QueryInterface(requested, object);
}

STDAPI DllCanUnloadNow()
{
    return liveObjects == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    return registerServer(serverModule);
}

STDAPI DllUnregisterServer()
{
    unregisterServer();
    return S_OK;
}

#endif
