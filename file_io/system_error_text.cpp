/*
 * Turns a system error number into a short Russian explanation by searching a fixed table from the
 * top; a number the table lacks yields a phrase that carries the number itself.
 */
#include "system_error_text.h"

#include <cerrno>

namespace velunor {
namespace {

struct SystemErrorText {
    int errorNumber;
    const char16_t* text;
};

// Several numbers may share one text, as EACCES and EPERM do, but the search stops at the first
// entry with the number, so a second entry for it would go unused.
constexpr SystemErrorText texts[] = {
    {ENAMETOOLONG, u"имя слишком длинное для файловой системы"},
    {ENOSPC, u"на диске не осталось места"},
#ifdef EDQUOT  // not on every system
    {EDQUOT, u"исчерпана дисковая квота"},
#endif
    {EFBIG, u"файл превысил допустимый размер"},
    {EACCES, u"нет прав на запись"},
    {EPERM, u"нет прав на запись"},
    {EROFS, u"диск доступен только для чтения"},
    {EEXIST, u"на месте папки находится файл с тем же именем"},
    {ENOTDIR, u"на месте папки находится файл с тем же именем"},
    {EISDIR, u"на месте файла находится папка"},
    {ENOENT, u"папка не существует"},
    {EIO, u"ошибка чтения или записи на диске"},
    {EMFILE, u"открыто слишком много файлов"},
    {ENFILE, u"открыто слишком много файлов"},
};

}  // namespace

QString systemErrorText(int errorNumber)
{
    for (const SystemErrorText& entry : texts) {
        if (entry.errorNumber == errorNumber)
            return QString::fromUtf16(entry.text);
    }
    return QStringLiteral("системная ошибка %1").arg(errorNumber);
}

}  // namespace velunor
