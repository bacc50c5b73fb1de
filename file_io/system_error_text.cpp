#include "system_error_text.h"

#include <cerrno>

namespace velunor {
namespace {

// The run-time library's codes of the errors it names.
enum RuntimeCode { noRuntimeCode = 0, fileNotFound = 2, invalidFilename = 3, tooManyOpenFiles = 4, fileAccessDenied = 5 };

struct SystemError {
    int errorNumber;
    RuntimeCode runtimeCode;
    const char16_t* text;            // nullptr: the number is all there is to say
    const char16_t* readText = nullptr;  // where a failed read says otherwise
};

constexpr SystemError errors[] = {
    {ENAMETOOLONG, invalidFilename, u"имя слишком длинное для файловой системы"},
    {EINVAL, invalidFilename, nullptr},
    {ENOSPC, noRuntimeCode, u"на диске не осталось места"},
#ifdef EDQUOT  // not on every system
    {EDQUOT, noRuntimeCode, u"исчерпана дисковая квота"},
#endif
    {EFBIG, noRuntimeCode, u"файл превысил допустимый размер"},
    {EACCES, fileAccessDenied, u"нет прав на запись", u"нет прав на чтение"},
    {EPERM, fileAccessDenied, u"нет прав на запись", u"нет прав на чтение"},
    {EROFS, noRuntimeCode, u"диск доступен только для чтения"},
    {EEXIST, noRuntimeCode, u"на месте папки находится файл с тем же именем"},
    {ENOTDIR, noRuntimeCode, u"на месте папки находится файл с тем же именем"},
    {EISDIR, noRuntimeCode, u"на месте файла находится папка"},
    {ENOENT, fileNotFound, u"папка не существует"},
    {EIO, noRuntimeCode, u"ошибка чтения или записи на диске"},
    {EMFILE, tooManyOpenFiles, u"открыто слишком много файлов"},
    {ENFILE, tooManyOpenFiles, u"открыто слишком много файлов"},
};

const SystemError* errorOf(int errorNumber)
{
    for (const SystemError& error : errors) {
        if (error.errorNumber == errorNumber)
            return &error;
    }
    return nullptr;
}

}  // namespace

QString systemErrorText(int errorNumber, FileAccess access)
{
    const SystemError* error = errorOf(errorNumber);
    if (!error || !error->text)
        return QStringLiteral("системная ошибка %1").arg(errorNumber);
    return QString::fromUtf16(access == FileAccess::Read && error->readText ? error->readText : error->text);
}

QString runtimeErrorMessage(int errorNumber)
{
    const SystemError* error = errorOf(errorNumber);
    switch (error ? error->runtimeCode : noRuntimeCode) {
    case fileNotFound:
        return QStringLiteral("File not found");
    case invalidFilename:
        return QStringLiteral("Invalid filename");
    case tooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case fileAccessDenied:
        return QStringLiteral("File access denied");
    case noRuntimeCode:
        break;
    }
    return QStringLiteral("I/O error %1").arg(errorNumber);
}

}  // namespace velunor
