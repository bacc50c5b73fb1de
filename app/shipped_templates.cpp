// Makes the lesson templates the program ships, one map a lesson type, from their texts and the
// stages of the lesson type's preset, so that each template's course is the preset's.
//   shipped_templates TEXTS.json PRESETS.txt FOLDER
#include "lesson_templates.h"
#include "save_action.h"
#include "stage_presets.h"
#include "word_application.h"

#include <QGuiApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <exception>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void makeTemplates(const QString& textsFile, const QString& presetsFile, const QString& folder)
{
    using namespace velunor;
    const QJsonObject texts = QJsonDocument::fromJson(contents(textsFile)).object();
    const std::vector<StagePreset> presets = stagePresets(contents(presetsFile));
    const ScopedServerRegistration word = registerWordApplication({});
    for (auto type = texts.begin(); type != texts.end(); ++type) {
        Lesson lesson;
        lesson.texts[Meaning::LessonType] = type.key();
        const QJsonObject fields = type.value().toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            const std::optional<Meaning> meaning = meaningOfKey(field.key());
            if (!meaning)
                throw std::runtime_error("no field " + field.key().toStdString());
            lesson.texts[*meaning] = field.value().toString();
        }
        const std::optional<StagePreset> preset = presetOfLessonType(presets, type.key());
        if (!preset)
            throw std::runtime_error("no preset for " + type.key().toStdString());
        lesson.stages = preset->stages;
        saveLessonMapAs(asTemplate(lesson), folder, templateName(type.key()));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // The engine lays text out with fonts, which needs a GUI platform, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 3) {
        std::fputs("usage: shipped_templates TEXTS.json PRESETS.txt FOLDER\n", stderr);
        return 2;
    }
    try {
        makeTemplates(arguments[0], arguments[1], arguments[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "shipped_templates: %s\n", error.what());
        return 1;
    }
    return 0;
}
