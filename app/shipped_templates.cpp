// Makes the lesson templates the program ships, one map a lesson type, from their texts and the
// stages of the lesson type's preset, so that each template's course is the preset's.
//   shipped_templates TEXTS.json PRESETS.txt FOLDER
#include "lesson_templates.h"
#include "word_application.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw velunor::TeacherError(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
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
        const velunor::ScopedServerRegistration word = velunor::registerWordApplication({});
        velunor::makeShippedTemplates(contents(arguments[0]), contents(arguments[1]), arguments[2]);
    } catch (const velunor::TeacherError& error) {
        std::fprintf(stderr, "shipped_templates: %s\n", error.what());
        return 1;
    }
    return 0;
}
