/*
 * Keeps lessons as reusable maps found again by lesson type, and fills new lessons from them.
 * Saving strips what belongs to a single lesson and names the file by the type; looking up
 * compares the type with file names, the teacher's folder before the shared ones. Filling touches
 * only fields the teacher has left unfilled. The shipped templates go through the same stripping
 * and naming, with their stages taken from the presets.
 */
#include "lesson_templates.h"

#include "lesson_fields.h"
#include "lesson_names.h"
#include "save_action.h"
#include "stage_presets.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>


namespace velunor {
namespace {

std::optional<QString> templateIn(const QString& phraseFolder, const QString& lessonType)
{
    const QDir folder(QDir(phraseFolder).filePath(templatesFolder.toString()));
    // A folder that does not exist lists no files, so it simply has no template. Sorting by name
    // makes the choice repeatable when several files match.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name)) {
        // The complete base name drops only the last extension, so a type with a dot in it is
        // still compared whole.
        if (sameName(file.completeBaseName(), lessonType))
            return file.filePath();
    }
    return std::nullopt;
}

}  // namespace

QString templateName(const QString& lessonType)
{
    // Runs of whitespace, tabs and line breaks included, become single spaces first, so the loop
    // meets only the other control characters: "Урок:  контроль/оценка" becomes "Урок_
    // контроль_оценка".
    QString name = lessonType.simplified();
    for (QChar& ch : name) {
        if (QStringView(u"/\\:*?\"<>|").contains(ch) || ch.unicode() < 0x20)
            ch = u'_';
    }
    return name;
}

Lesson asTemplate(Lesson lesson)
{
    // A map keeps its subject only in its file's name, which for a template is its lesson type:
    // a template is of every subject.
    for (const LessonOwnField& field : lessonOwnFields())
        lesson.texts[field.meaning].clear();
    // The date is held apart from the texts, so clearing those does not reset it.
    lesson.date = {};
    return lesson;
}

std::optional<QString> saveAsTemplate(const Lesson& lesson, const QString& phraseFolder, const MapForm& form,
                                      const std::function<bool(const QString& name)>& replaceEarlier)
{
    constexpr QStringView title = u"Шаблон урока";
    const QString lessonType = lesson.text(Meaning::LessonType).trimmed();
    if (isUnfilled(fieldOf(Meaning::LessonType), lessonType))
        throw TeacherError(QStringLiteral("Укажите тип урока: шаблон называется по нему."), title.toString());
    const QString folder = QDir(phraseFolder).filePath(templatesFolder.toString());
    const QString name = templateName(lessonType);
    // The question is asked only when the file exists, and before anything is written; a refusal
    // leaves the earlier template as it was.
    if (QFileInfo::exists(QDir(folder).filePath(name + QStringLiteral(".docx"))) && !replaceEarlier(name))
        return std::nullopt;
    return saveLessonMapAs(asTemplate(lesson), folder, name, form);
}

std::optional<QString> templateOfLessonType(const QString& phraseFolder, const QStringList& sharedFolders,
                                            const QString& lessonType)
{
    if (lessonType.trimmed().isEmpty())
        return std::nullopt;
    for (const QString& folder : QStringList{phraseFolder} + sharedFolders) {
        if (std::optional<QString> found = templateIn(folder, lessonType))
            return found;
    }
    return std::nullopt;
}

TemplateFill withTemplate(Lesson lesson, const Lesson& lessonTemplate)
{
    int filled = 0;
    for (const LessonField& field : lessonFields()) {
        if (isLessonOwn(field.meaning))
            continue;
        const QString text = lessonTemplate.text(field.meaning);
        QString& own = lesson.texts[field.meaning];
        // Both tests are needed: the template must have a real text to give, and the lesson none
        // of its own. A field holding just "Цель урока" takes the template's aim, while an aim
        // already typed stays and is not counted.
        if (!isUnfilled(field, text) && isUnfilled(field, own)) {
            own = text;
            ++filled;
        }
    }
    return {std::move(lesson), filled};
}

void makeShippedTemplates(const QByteArray& texts, const QByteArray& presets, const QString& folder)
{
    // Texts that do not parse as a JSON object give an empty one, and no template is made.
    const QJsonObject lessonTypes = QJsonDocument::fromJson(texts).object();
    const std::vector<StagePreset> stagePresetsOfTypes = stagePresets(presets);
    for (auto type = lessonTypes.begin(); type != lessonTypes.end(); ++type) {
        Lesson lesson;
        lesson.texts[Meaning::LessonType] = type.key();
        const QJsonObject fields = type.value().toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            const std::optional<Meaning> meaning = meaningOfKey(field.key());
            if (!meaning)
                throw TeacherError(QStringLiteral("no field %1").arg(field.key()));
            lesson.texts[*meaning] = field.value().toString();
        }
        const std::optional<StagePreset> preset = presetOfLessonType(stagePresetsOfTypes, type.key());
        // Each template is saved before the next type is looked at, so a throw here or above
        // leaves the earlier ones in the folder.
        if (!preset)
            throw TeacherError(QStringLiteral("no preset for %1").arg(type.key()));
        lesson.stages = preset->stages;
        saveLessonMapAs(asTemplate(lesson), folder, templateName(type.key()));
    }
}

}  // namespace velunor
