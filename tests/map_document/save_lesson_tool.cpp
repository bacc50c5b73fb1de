// Saves lesson maps through the real engine, for the fault tests that must watch a save from
// outside: killed part way, or with texts too large for a test process to hold twice.
//
//   save_lesson ROOT [--loop] [--pdf] [--lesson=NUMBER] [--stages=COUNT[:LENGTH]]
//               [--form=FILE] [FIELD=LENGTH | FIELD=pasted]...
//
// Lesson 12 of 5А, "Математика"; every drop-down holds "поле N" unless given (FIELD names its
// control in the form): LENGTH characters of generatedText(FIELD), or "pasted", a text as it
// comes from other documents. --stages: COUNT stages, the sample stages over and over, each
// name preceded by its number ("7. Рефлексия"); with LENGTH, each text cell LENGTH characters
// of generatedText(its column's title). With --loop, saves lessons 1 to 3 over and over until
// killed; with --pdf, writes the PDF copy too; with --form, the map is made in that school's
// form, its teacher "Иванова Мария Петровна" of "МБОУ СОШ № 1".
#include "lesson_fields.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "word_application.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

using namespace velunor;

// The field's name and a phrase, repeated to the length; generated_text.py makes the same.
QString generatedText(const QString& field, qsizetype length)
{
    const QString unit = field + QStringLiteral(": работа в парах, задание по учебнику; ");
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

// Tabs, control characters, noncharacters, an unpaired surrogate, emoji, right-to-left text
// and combining marks.
QString pastedText()
{
    QString text = QStringLiteral("Таблица:\tстолбец\x01\x02\x1f\x7f конец ");
    text += QChar(0xFFFE);
    text += QChar(0xFFFF);
    text += QChar(0xD800);
    text += QStringLiteral(" 😀👩‍🏫 שלום עולם مرحبا e\u0301 й\u0306\r\nвторая строка\x0bперенос");
    return text;
}

}  // namespace

std::vector<LessonStage> numberedStages(int count, qsizetype length)
{
    const std::vector<LessonStage> samples = testing::sampleStages();
    std::vector<LessonStage> stages;
    for (int number = 1; number <= count; ++number) {
        LessonStage stage = samples[std::size_t(number - 1) % samples.size()];
        for (const StageColumn& column : stageColumns()) {
            if (column.text && length > 0)
                stage.*column.text = generatedText(column.title.toString(), length);
        }
        stage.name = QStringLiteral("%1. %2").arg(number).arg(stage.name);
        stages.push_back(std::move(stage));
    }
    return stages;
}

int main(int argc, char* argv[])
{
    // The PDF copy lays text out with fonts, which needs a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs("usage: save_lesson ROOT [--loop] [--pdf] [--lesson=NUMBER] [--stages=COUNT[:LENGTH]] "
                   "[--form=FILE] [FIELD=LENGTH | FIELD=pasted]...\n",
                   stderr);
        return 2;
    }
    const QString root = arguments.takeFirst();
    const bool loop = arguments.removeAll(QStringLiteral("--loop")) > 0;
    const PdfCopy pdf = arguments.removeAll(QStringLiteral("--pdf")) > 0 ? PdfCopy::Yes : PdfCopy::No;

    MapForm mapForm;
    Lesson form = testing::sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    for (const QString& argument : arguments) {
        if (argument.startsWith(u"--lesson=")) {
            form.texts[Meaning::LessonNumber] = argument.section(u'=', 1);
            continue;
        }
        if (argument.startsWith(u"--form=")) {
            mapForm = {argument.section(u'=', 1),
                       {QStringLiteral("Иванова Мария Петровна"), QStringLiteral("МБОУ СОШ № 1")},
                       45,
                       {}};
            continue;
        }
        if (argument.startsWith(u"--stages=")) {
            const QString stages = argument.section(u'=', 1);
            form.stages = numberedStages(stages.section(u':', 0, 0).toInt(), stages.section(u':', 1).toLongLong());
            continue;
        }
        const QString field = argument.section(u'=', 0, 0);
        const QString value = argument.section(u'=', 1);
        const auto control = std::find_if(lessonFields().begin(), lessonFields().end(),
                                          [&](const LessonField& known) { return known.name == field; });
        if (control == lessonFields().end()) {
            std::fprintf(stderr, "no field %s\n", qPrintable(field));
            return 2;
        }
        form.texts[control->meaning] = value == u"pasted" ? pastedText() : generatedText(field, value.toLongLong());
    }

    const ScopedServerRegistration word = registerWordApplication({});
    for (int lesson = 1;; lesson = lesson % 3 + 1) {
        if (loop)
            form.texts[Meaning::LessonNumber] = QString::number(lesson);
        try {
            std::puts(qPrintable(saveLessonMap(form, root, pdf, {}, MapDisplay::Shown, mapForm)));
            // At once, so that a process killed in its next save has told of this one.
            std::fflush(stdout);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        if (!loop)
            return 0;
    }
}
