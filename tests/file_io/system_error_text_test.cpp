/*
 * Holds the texts given for an errno value to a table of expected strings: the teacher's words for
 * a failed write and for a failed read, and the run-time library's message. One loop takes each
 * row through both functions, so a further number needs only a further row.
 */
#include "system_error_text.h"
#include "test_printing.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace velunor {
namespace {

// One number, its words for the teacher (of a write and of a read) and the run-time library's
// message a phrase file shows.
TEST(SystemErrorText, EachNumberHasItsTeachersTextAndItsRuntimeMessage)
{
    // The written and read texts differ only where access is refused: EACCES and EPERM give «нет
    // прав на запись» for a write and «нет прав на чтение» for a read.
    struct Case {
        int errorNumber;
        QString written;
        QString read;
        QString runtime;
    };
    // EINVAL and ENAMETOOLONG share a run-time message but not the teacher's text, so the grouping
    // of one function cannot be taken over by the other.
    const Case cases[] = {
        {ENOENT, QStringLiteral("папка не существует"), QStringLiteral("папка не существует"), QStringLiteral("File not found")},
        {ENAMETOOLONG, QStringLiteral("имя слишком длинное для файловой системы"),
         QStringLiteral("имя слишком длинное для файловой системы"), QStringLiteral("Invalid filename")},
        {EINVAL, QStringLiteral("системная ошибка %1").arg(EINVAL), QStringLiteral("системная ошибка %1").arg(EINVAL),
         QStringLiteral("Invalid filename")},
        {EMFILE, QStringLiteral("открыто слишком много файлов"), QStringLiteral("открыто слишком много файлов"),
         QStringLiteral("Too many open files")},
        {ENFILE, QStringLiteral("открыто слишком много файлов"), QStringLiteral("открыто слишком много файлов"),
         QStringLiteral("Too many open files")},
        {EACCES, QStringLiteral("нет прав на запись"), QStringLiteral("нет прав на чтение"), QStringLiteral("File access denied")},
        {EPERM, QStringLiteral("нет прав на запись"), QStringLiteral("нет прав на чтение"), QStringLiteral("File access denied")},
        {EIO, QStringLiteral("ошибка чтения или записи на диске"), QStringLiteral("ошибка чтения или записи на диске"),
         QStringLiteral("I/O error 5")},
        {ENOSPC, QStringLiteral("на диске не осталось места"), QStringLiteral("на диске не осталось места"),
         QStringLiteral("I/O error %1").arg(ENOSPC)},
        {ENXIO, QStringLiteral("системная ошибка %1").arg(ENXIO), QStringLiteral("системная ошибка %1").arg(ENXIO),
         QStringLiteral("I/O error 6")},
    };
    for (const Case& test : cases) {
        // Without an access given, the answer must be the one for a write. The number streamed
        // after each check names the row that failed.
        EXPECT_EQ(systemErrorText(test.errorNumber), test.written) << test.errorNumber;
        EXPECT_EQ(systemErrorText(test.errorNumber, FileAccess::Read), test.read) << test.errorNumber;
        EXPECT_EQ(runtimeErrorMessage(test.errorNumber), test.runtime) << test.errorNumber;
    }
}

}  // namespace
}  // namespace velunor
