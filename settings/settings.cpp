/*
 * Turns an INI file into a Settings value and back. Reading goes by stages: a missing file gives
 * the defaults at once, then the raw bytes are tested, and text that passes goes through QSettings
 * into readValues; a failure becomes a message for the caller. Writing clears the store, puts the
 * values in under the same keys and syncs, and a failure is thrown as a warning. The keys and the
 * order of a plan's four columns are shared by both directions, so a change to either must be made
 * in reading and writing alike.
 */
#include "settings.h"

#include "atomic_file.h"
#include "system_error_text.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

#include <algorithm>

namespace velunor {
namespace {

const QString teacherNameKey = QStringLiteral("teacher/name");
const QString organisationKey = QStringLiteral("teacher/organisation");
const QString teacherInMapKey = QStringLiteral("teacher/inMap");
const QString lessonLengthKey = QStringLiteral("lesson/length");
const QString mapFolderKey = QStringLiteral("maps/folder");
const QString sharedFoldersKey = QStringLiteral("phrases/sharedFolders");
const QString sharedMapFoldersKey = QStringLiteral("maps/sharedFolders");
const QString earlierMapFoldersKey = QStringLiteral("maps/earlierFolders");
const QString spellCheckKey = QStringLiteral("spelling/check");
const QString reviewKindsOffKey = QStringLiteral("review/off");
const QString yearPlanKey = QStringLiteral("plan/file");
const QString programmeKey = QStringLiteral("plan/programme");
const QString planColumnsKey = QStringLiteral("planColumns");
const QString planFileKey = QStringLiteral("file");
const QString columnsKey = QStringLiteral("columns");
// A plan's columns are kept as four numbers: the table, the number, topic and date columns, -1
// for no date.
constexpr qsizetype columnsKept = 4;
constexpr int noDate = -1;
const QString planClassesKey = QStringLiteral("planClasses");
const QString letterKey = QStringLiteral("letter");
const QString mapFormKey = QStringLiteral("map/form");

enum class SettingsFileState { Text, Unreadable, Damaged };

// Whether the file can be read, and is text: an INI file is UTF-8 without NUL bytes. A file
// that cannot be read gives the system's reason.
SettingsFileState stateOf(const QString& path, QString& reason)
{
    const FileBytes file = readWholeFile(systemFileName(path));
    if (file.errorNumber != 0) {
        reason = systemErrorText(file.errorNumber, FileAccess::Read);
        return SettingsFileState::Unreadable;
    }
    const QByteArray& bytes = file.bytes;
    // NUL is valid in UTF-8, so the decoder would not object to it; it needs a test of its own.
    if (bytes.contains('\0'))
        return SettingsFileState::Damaged;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder gives back a lazy result, and the conversion to QString is what decodes the
    // bytes. Without text, which nothing reads, hasError would have nothing to report.
    const QString text = utf8(bytes);
    return utf8.hasError() ? SettingsFileState::Damaged : SettingsFileState::Text;
}

// Sets the file aside and words the message; an empty answer from setAsideDamaged drops the second
// sentence. Both parts go through one arg call, so a path that holds "%2" is not filled in as a
// placeholder.
QString damagedSettings(const QString& path)
{
    const QString setAside = setAsideDamaged(path);
    return QStringLiteral("Файл настроек «%1» повреждён, поэтому взяты настройки по умолчанию.%2")
        .arg(QDir::toNativeSeparators(path),
             setAside.isEmpty() ? QString()
                                : QStringLiteral(" Файл отложен как «%1».").arg(QDir::toNativeSeparators(setAside)));
}

void readValues(QSettings& stored, Settings& settings)
{
    settings.teacherName = stored.value(teacherNameKey).toString();
    settings.organisation = stored.value(organisationKey).toString();
    settings.teacherInMap = stored.value(teacherInMapKey, false).toBool();
    bool number = false;
    const int length = stored.value(lessonLengthKey).toInt(&number);
    // Text, 0 or 241 leaves lessonLength as it was, which is 45 when readSettings calls; 1 and 240
    // are taken. A missing key fails the number test too.
    if (number && length >= shortestLesson && length <= longestLesson)
        settings.lessonLength = length;
    settings.mapFolder = stored.value(mapFolderKey).toString();
    settings.sharedFolders = stored.value(sharedFoldersKey).toStringList();
    // A key with nothing after its "=" reads as a list of one empty string. As a folder that would
    // mean the working directory, and mapFormInUse could find a form there.
    settings.sharedFolders.removeAll(QString());
    settings.sharedMapFolders = stored.value(sharedMapFoldersKey).toStringList();
    settings.sharedMapFolders.removeAll(QString());
    settings.earlierMapFolders = stored.value(earlierMapFoldersKey).toStringList();
    settings.earlierMapFolders.removeAll(QString());
    settings.spellCheck = stored.value(spellCheckKey, true).toBool();
    settings.reviewKindsOff = stored.value(reviewKindsOffKey).toStringList();
    settings.reviewKindsOff.removeAll(QString());
    settings.yearPlan = stored.value(yearPlanKey).toString();
    settings.programme = stored.value(programmeKey).toString();
    settings.mapForm = stored.value(mapFormKey).toString();
    const int plans = stored.beginReadArray(planColumnsKey);
    for (int index = 0; index < plans; ++index) {
        stored.setArrayIndex(index);
        QList<int> kept;
        for (const QString& column : stored.value(columnsKey).toStringList())
            kept.append(column.toInt());
        // The size is tested first, since begin() + 3 would run past the end of a shorter list. 0,
        // 1, 3, -1 gives table 0, number column 1, topic column 3 and no date; -1 among the first
        // three drops the entry.
        if (kept.size() == columnsKept && std::all_of(kept.begin(), kept.begin() + 3, [](int value) { return value >= 0; }))
            settings.planColumns.insert(stored.value(planFileKey).toString(),
                                        {kept[0], kept[1], kept[2], kept[3] == noDate ? std::nullopt : std::optional(kept[3])});
    }
    // Leaving the array ends its key prefix; without this planClasses would be looked for inside
    // planColumns.
    stored.endArray();
    const int classes = stored.beginReadArray(planClassesKey);
    for (int index = 0; index < classes; ++index) {
        stored.setArrayIndex(index);
        // An entry without a letter is passed over; of two entries for one file the later wins.
        if (const QString letter = stored.value(letterKey).toString(); !letter.isEmpty())
            settings.planClassLetters.insert(stored.value(planFileKey).toString(), letter);
    }
    stored.endArray();
}

}  // namespace

QString mapFormInUse(const Settings& settings)
{
    // Must come before the next test, which would hand the name of the built-in choice back as if
    // it were a path.
    if (settings.mapForm == builtInMapForm)
        return {};
    // A form the settings name is returned without a look at the disk; the shared folders' forms
    // are tested to be files.
    if (!settings.mapForm.isEmpty())
        return settings.mapForm;
    for (const QStringList& folders : {settings.sharedFolders, settings.sharedMapFolders}) {
        for (const QString& folder : folders) {
            const QString form = QDir(folder).filePath(sharedMapFormName.toString());
            if (QFileInfo(form).isFile())
                return form;
        }
    }
    return {};
}

QString standardSettingsPath()
{
    // The object is made to ask Qt for the path; no value is set, so no file is written.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("velunor"), QStringLiteral("velunor"))
        .fileName();
}

Settings readSettings(const QString& path, QString* trouble)
{
    Settings settings;
    // Cleared before the first return, so a missing file leaves no message from an earlier call.
    if (trouble)
        trouble->clear();
    if (!QFileInfo::exists(path))
        return settings;
    QString told;
    QString reason;
    const SettingsFileState state = stateOf(path, reason);
    if (state == SettingsFileState::Unreadable)
        told = QStringLiteral("Файл настроек «%1» не удалось прочитать: %2. До следующего запуска взяты настройки по умолчанию.")
                   .arg(QDir::toNativeSeparators(path), reason);
    if (state == SettingsFileState::Damaged)
        told = damagedSettings(path);
    if (state == SettingsFileState::Text) {
        QSettings stored(path, QSettings::IniFormat);
        // Asked before a value is taken: bytes that are text may still not parse as INI, and then
        // settings keeps its defaults.
        if (stored.status() == QSettings::NoError)
            readValues(stored, settings);
        else
            told = damagedSettings(path);
    }
    if (trouble)
        *trouble = told;
    return settings;
}

void writeSettings(const QString& path, const Settings& settings)
{
    const auto fail = [&path](const QString& cause) {
        throw TeacherError(QStringLiteral("Настройки действуют, но сохранить их в файл «%1» не удалось: %2.")
                               .arg(QDir::toNativeSeparators(path), cause),
                           QStringLiteral("Настройки"), TeacherError::Kind::Warning);
    };
    if (!QDir().mkpath(QFileInfo(path).path()))
        fail(QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(QFileInfo(path).path())));
    // QSettings replaces its file through a temporary one, whole or not at all.
    QSettings stored(path, QSettings::IniFormat);
    stored.setAtomicSyncRequired(true);
    // Drops what the file held before. Without it, entries of a longer old array would stay, and
    // so would a programme or form since emptied, which is not written below.
    stored.clear();
    stored.setValue(teacherNameKey, settings.teacherName);
    stored.setValue(organisationKey, settings.organisation);
    stored.setValue(teacherInMapKey, settings.teacherInMap);
    stored.setValue(lessonLengthKey, settings.lessonLength);
    stored.setValue(mapFolderKey, settings.mapFolder);
    stored.setValue(sharedFoldersKey, settings.sharedFolders);
    stored.setValue(sharedMapFoldersKey, settings.sharedMapFolders);
    stored.setValue(earlierMapFoldersKey, settings.earlierMapFolders);
    stored.setValue(spellCheckKey, settings.spellCheck);
    stored.setValue(reviewKindsOffKey, settings.reviewKindsOff);
    stored.setValue(yearPlanKey, settings.yearPlan);
    if (!settings.programme.isEmpty())
        stored.setValue(programmeKey, settings.programme);
    if (!settings.mapForm.isEmpty())
        stored.setValue(mapFormKey, settings.mapForm);
    stored.beginWriteArray(planColumnsKey, int(settings.planColumns.size()));
    int index = 0;
    for (auto plan = settings.planColumns.cbegin(); plan != settings.planColumns.cend(); ++plan) {
        stored.setArrayIndex(index++);
        stored.setValue(planFileKey, plan.key());
        const PlanColumns& columns = plan.value();
        QStringList kept;
        // The order readValues expects: table 0, number 2, topic 3 without a date becomes "0",
        // "2", "3", "-1".
        for (const int column : {columns.table, columns.number, columns.topic, columns.date.value_or(noDate)})
            kept.append(QString::number(column));
        stored.setValue(columnsKey, kept);
    }
    stored.endArray();
    stored.beginWriteArray(planClassesKey, int(settings.planClassLetters.size()));
    index = 0;
    for (auto plan = settings.planClassLetters.cbegin(); plan != settings.planClassLetters.cend(); ++plan) {
        stored.setArrayIndex(index++);
        stored.setValue(planFileKey, plan.key());
        stored.setValue(letterKey, plan.value());
    }
    stored.endArray();
    // setValue changes values in memory; sync makes sure they are written, so the status is asked
    // after it.
    stored.sync();
    if (stored.status() != QSettings::NoError)
        fail(QStringLiteral("файл настроек не удалось записать"));
}

}  // namespace velunor
