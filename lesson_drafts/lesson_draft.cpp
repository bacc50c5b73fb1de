#include "lesson_draft.h"

#include "atomic_file.h"
#include "lesson_fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>

namespace velunor {
namespace {

constexpr int daysAnOldDraftIsOffered = 30;

// The lock of a draft at lockPath, held for as long as the process lives: a lock left by a
// process that is gone is taken over. Nothing while another window holds it.
std::unique_ptr<QLockFile> takeLock(const QString& lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

// Where a draft keeps its fields, by meaning; drafts of earlier versions kept them under
// "fields", by the names of the form's controls.
const QString lessonKey = QStringLiteral("lesson");

std::optional<Meaning> storedMeaning(const QString& name, bool byControlName)
{
    if (!byControlName)
        return meaningOfKey(name);
    for (const LessonField& field : lessonFields()) {
        if (field.name == name)
            return field.meaning;
    }
    return std::nullopt;
}

// The stages of the lesson's course, each as an object of its columns' texts; the minutes a
// number, or absent; the columns of a school's form in an object of their own, by name.
const QString stagesKey = QStringLiteral("stages");
const QString schoolColumnsKey = QStringLiteral("school's columns");

QJsonArray stagesJson(const std::vector<LessonStage>& stages)
{
    QJsonArray array;
    for (const LessonStage& stage : stages) {
        QJsonObject object;
        for (const StageColumn& column : stageColumns()) {
            if (column.text)
                object.insert(column.key.toString(), stage.*column.text);
            else if (stage.minutes)
                object.insert(column.key.toString(), *stage.minutes);
        }
        if (!stage.ownTexts.empty()) {
            QJsonObject own;
            for (const auto& [name, text] : stage.ownTexts)
                own.insert(name, text);
            object.insert(schoolColumnsKey, own);
        }
        array.append(object);
    }
    return array;
}

// Nothing when a stage is not an object of texts and a minutes number.
std::optional<std::vector<LessonStage>> stagesOfJson(const QJsonValue& json)
{
    std::vector<LessonStage> stages;
    for (const QJsonValue& value : json.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject object = value.toObject();
        LessonStage stage;
        for (const StageColumn& column : stageColumns()) {
            const QJsonValue part = object.value(column.key.toString());
            if (part.isUndefined())
                continue;
            if (column.text && part.isString())
                stage.*column.text = part.toString();
            else if (!column.text && part.isDouble()) {
                if (const int minutes = part.toInt(-1); minutes >= 0 && minutes <= longestStageMinutes)
                    stage.minutes = minutes;
            } else {
                return std::nullopt;
            }
        }
        if (const QJsonValue own = object.value(schoolColumnsKey); !own.isUndefined()) {
            if (!own.isObject())
                return std::nullopt;
            const QJsonObject texts = own.toObject();
            for (auto text = texts.begin(); text != texts.end(); ++text) {
                if (!text.value().isString())
                    return std::nullopt;
                if (!text.value().toString().isEmpty())
                    stage.ownTexts[text.key()] = text.value().toString();
            }
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

}  // namespace

std::optional<LessonDraft> readDraft(const QString& path, QString* setAsideAs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = json.object();
    const bool byControlName = !root.contains(lessonKey);
    const QJsonObject fields = root.value(byControlName ? QStringLiteral("fields") : lessonKey).toObject();
    LessonDraft draft;
    draft.written = QDateTime::fromString(root.value(QStringLiteral("written")).toString(), Qt::ISODate);
    draft.saved = root.value(QStringLiteral("saved")).toBool();
    bool whole = json.isObject() && draft.written.isValid();
    for (auto field = fields.begin(); whole && field != fields.end(); ++field) {
        whole = field.value().isString();
        const std::optional<Meaning> meaning = storedMeaning(field.key(), byControlName);
        if (!whole || !meaning)
            continue;  // a field this version does not know is passed over
        if (*meaning == Meaning::Date)
            draft.lesson.date = QDate::fromString(field.value().toString(), Qt::ISODate);
        else
            draft.lesson.texts[*meaning] = field.value().toString();
    }
    std::optional<std::vector<LessonStage>> stages = stagesOfJson(root.value(stagesKey));
    whole = whole && stages;
    if (whole)
        draft.lesson.stages = std::move(*stages);
    if (!whole) {
        file.close();
        const QString setAside = setAsideDamaged(path);
        if (setAsideAs)
            *setAsideAs = setAside;
        return std::nullopt;
    }
    return draft;
}

void writeDraft(const QString& path, const LessonDraft& draft)
{
    QJsonObject fields{{meaningKey(Meaning::Date).toString(), draft.lesson.date.toString(Qt::ISODate)}};
    for (const auto& [meaning, text] : draft.lesson.texts)
        fields.insert(meaningKey(meaning).toString(), text);
    const QJsonObject root{{QStringLiteral("written"), draft.written.toString(Qt::ISODateWithMs)},
                           {QStringLiteral("saved"), draft.saved},
                           {lessonKey, fields},
                           {stagesKey, stagesJson(draft.lesson.stages)}};
    writeFileAtomically(path, QJsonDocument(root).toJson(), MissingFolder::IsCreated);
}

WindowDraft::WindowDraft(const QString& folder)
    : file([&] {
          static std::atomic<int> windowsOpened = 0;
          return QDir(folder).filePath(QStringLiteral("draft-%1-%2-%3.json")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(QDateTime::currentMSecsSinceEpoch())
                                           .arg(++windowsOpened));
      }()),
      lock([&] {
          QDir().mkpath(folder);
          return takeLock(file + QStringLiteral(".lock"));
      }())
{
}

void WindowDraft::remove() const
{
    QFile::remove(file);
}

void LeftDraft::remove()
{
    QFile::remove(path);
    lock->unlock();
}

LeftDrafts leftDrafts(const QString& folder, const QDateTime& now)
{
    LeftDrafts left;
    std::vector<LeftDraft>& drafts = left.unsaved;
    const QDir directory(folder);
    // "draft.json" is the one draft of earlier versions, which no window locks.
    for (const QString& name : directory.entryList({QStringLiteral("draft*.json")}, QDir::Files)) {
        const QString path = directory.filePath(name);
        std::unique_ptr<QLockFile> lock = takeLock(path + QStringLiteral(".lock"));
        if (!lock)
            continue;  // its window is open
        QString setAside;
        std::optional<LessonDraft> draft = readDraft(path, &setAside);
        if (!setAside.isEmpty())
            left.setAside.append(setAside);
        if (!draft)
            continue;
        if (draft->saved) {
            QFile::remove(path);
            continue;
        }
        if (draft->written.daysTo(now) > daysAnOldDraftIsOffered) {
            directory.mkpath(QStringLiteral("old"));
            QFile::rename(path, directory.filePath(QStringLiteral("old/") + name));
            continue;
        }
        drafts.push_back({path, std::move(*draft), std::move(lock)});
    }
    // The lock of a window that ended before it wrote a draft, or was killed as it removed it.
    for (const QString& name : directory.entryList({QStringLiteral("draft*.json.lock")}, QDir::Files | QDir::Hidden)) {
        if (QFile::exists(directory.filePath(name.chopped(5))))
            continue;
        takeLock(directory.filePath(name));  // and, let go at once, removed with its file
    }
    std::stable_sort(drafts.begin(), drafts.end(),
                     [](const LeftDraft& one, const LeftDraft& other) { return one.draft.written > other.draft.written; });
    return left;
}

}  // namespace velunor
