/*
 * Holds the shipped lesson templates, the stage presets and the phrase files against one another
 * and against the program's own review, then checks how templates are named and what a lesson type
 * fills a lesson with. The review tests lay one lesson's own fields over each template with
 * withOwnFieldsOf, expecting no finding at first and then one planted fault at a time. Tests that
 * open or save maps begin by registering the Word application and hold that registration to their
 * end.
 */
#include "lesson_fields.h"
#include "lesson_review.h"
#include "lesson_templates.h"
#include "lesson_type_fill.h"
#include "map_reader.h"
#include "phrase_folder.h"
#include "phrase_lists.h"
#include "save_action.h"
#include "schema_check.h"
#include "spell_checker.h"
#include "stage_presets.h"
#include "test_application.h"
#include "word_application.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::cp1251;

// The templates the program ships: one for each preset's lesson type, every field but those of
// one lesson filled, the preset's stages with their three activities, 45 minutes; each a map the
// schemas pass and python-docx reads.
TEST(ShippedTemplates, EachLessonTypeHasACompleteTemplate)
{
    // The registration needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before a map is opened.
    const ScopedServerRegistration word = registerWordApplication({});
    QFile presetsFile(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases/etapy.txt"));
    ASSERT_TRUE(presetsFile.open(QIODevice::ReadOnly));
    const std::vector<StagePreset> presets = stagePresets(presetsFile.readAll());
    // Stops the test at once, since the loop below would pass without checking anything if the
    // file gave no presets.
    ASSERT_EQ(presets.size(), 7u);
    const QDir shippedTemplates(QDir(QStringLiteral(VELUNOR_SHIPPED_SAMPLES)).filePath(templatesFolder.toString()));
    const QStringList shipped = shippedTemplates.entryList({QStringLiteral("*.docx")}, QDir::Files);
    EXPECT_EQ(shipped.size(), 7);
    for (const StagePreset& preset : presets) {
        SCOPED_TRACE(preset.lessonType.toStdString());
        const std::optional<QString> file =
            templateOfLessonType(QStringLiteral(VELUNOR_SHIPPED_SAMPLES), {}, preset.lessonType);
        // The optional is dereferenced from here on, so a type without a template has to end the
        // test.
        ASSERT_TRUE(file);
        const Lesson lessonTemplate = openLessonMap(*file);
        for (const LessonField& field : lessonFields()) {
            if (!isLessonOwn(field.meaning)) {
                EXPECT_FALSE(isUnfilled(field, lessonTemplate.text(field.meaning))) << field.name.toString().toStdString();
            }
        }
        // The map heads these with "Способствовать развитию" and "Воспитывать": the texts go on from there.
        EXPECT_FALSE(lessonTemplate.text(Meaning::DevelopmentTask).startsWith(u"Способствовать"));
        EXPECT_FALSE(lessonTemplate.text(Meaning::UpbringingTask).startsWith(u"Воспитывать"));
        // The two lists must be equal in order as well as content, so a stage changed in etapy.txt
        // has to be changed in its template too.
        EXPECT_EQ(lessonTemplate.stages, preset.stages);
        // A stage without minutes adds nothing, so it shows as a total short of 45.
        int minutes = 0;
        for (const LessonStage& stage : lessonTemplate.stages)
            minutes += stage.minutes.value_or(0);
        EXPECT_EQ(minutes, 45);
        EXPECT_EQ(testing::schemaFaults(*file), QString());
#ifndef _WIN32
        // python-docx reads the file from Linux only: a Windows test program under Wine cannot run it.
        QProcess reader;
        // With -c, Python puts "-c" itself in sys.argv[0], so the map's path arrives as
        // sys.argv[1]. The index tables[1] is the second table of the document.
        reader.start(QStringLiteral(VELUNOR_SYSTEM_PYTHON),
                     {QStringLiteral("-c"),
                      QStringLiteral("import docx, sys\nprint(len(docx.Document(sys.argv[1]).tables[1].rows))"), *file});
        // This is false on a timeout and also when the interpreter cannot be started.
        ASSERT_TRUE(reader.waitForFinished(60'000));
        // The trimming takes off the newline that print adds. A script that fails before printing
        // leaves an empty string, which equals no number; a preset of six stages expects "7".
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), QString::number(preset.stages.size() + 1))
            << "python-docx reads the stage table, its header row and a row a stage";
#endif
    }
}

// What the program ships passes its own review with nothing but the dictionary and the school's
// words: each template, given one lesson's own fields, is a map ready to hand in, and no shipped
// phrase holds a word the speller does not know.
TEST(ShippedTexts, PassTheProgramsOwnReview)
{
    const ScopedServerRegistration word = registerWordApplication({});
    const std::unique_ptr<SpellChecker> speller = SpellChecker::load();
    ASSERT_TRUE(speller) << "the Russian dictionary (hunspell-ru) is installed by scripts/setup";
    ReviewContext context;
    // The context gets a bare pointer while the unique_ptr above keeps ownership, so the speller
    // has to outlive each review made with this context.
    context.speller = speller.get();
    // Each template is held against its own type's stages, as the window holds a lesson.
    context.presets = stagePresetsOfFolder(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases"));
    ASSERT_TRUE(context.presets);
    Lesson own;
    // The class matters to the outcome: a sixth class draws no finding here, while the test below
    // raises NoDynamicPause only by changing the class to 3Б.
    own.texts = {{Meaning::LessonNumber, QStringLiteral("7")}, {Meaning::Class, QStringLiteral("6А")},
                 {Meaning::Subject, QStringLiteral("Математика")}, {Meaning::Topic, QStringLiteral("Сложение дробей")}};
    own.date = QDate(2027, 1, 11);

    const QDir shippedTemplates(QDir(QStringLiteral(VELUNOR_SHIPPED_SAMPLES)).filePath(templatesFolder.toString()));
    const QStringList templates = shippedTemplates.entryList({QStringLiteral("*.docx")}, QDir::Files);
    // A folder that is missing or empty gives an empty list, and the loop would then pass unseen.
    EXPECT_EQ(templates.size(), 7);
    for (const QString& name : templates) {
        SCOPED_TRACE(name.toStdString());
        QStringList findings;
        for (const Finding& finding : reviewLesson(withOwnFieldsOf(openLessonMap(shippedTemplates.filePath(name)), own), context))
            findings.append(finding.sentence);
        // Comparing sentences rather than a count makes a failure print what the review objected
        // to.
        EXPECT_EQ(findings, QStringList());
    }

    const QDir phrases(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases"));
    for (const QString& name : phrases.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(phrases.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList unknown;
        for (const QString& phrase : phraseLines(file.readAll())) {
            // A span's start and length count within the phrase given to the speller, so the word
            // must be cut from that same string.
            for (const WordSpan& span : speller->misspelt(phrase))
                unknown.append(phrase.sliced(span.start, span.length));
        }
        EXPECT_EQ(unknown, QStringList()) << name.toStdString();
    }
}

// Each content kind finds its fault planted in every shipped template.
TEST(ShippedTexts, EachContentKindFindsItsFaultPlantedInATemplate)
{
    const ScopedServerRegistration word = registerWordApplication({});
    ReviewContext context;
    // The presets are needed by the TypeStagesMissing plant; no speller is set, as none of the
    // planted faults concerns spelling.
    context.presets = stagePresetsOfFolder(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases"));
    Lesson own;
    own.texts = {{Meaning::LessonNumber, QStringLiteral("7")}, {Meaning::Class, QStringLiteral("6А")},
                 {Meaning::Subject, QStringLiteral("Математика")}, {Meaning::Topic, QStringLiteral("Сложение дробей")}};
    own.date = QDate(2027, 1, 11);
    using Plant = void (*)(Lesson&);
    // The lambdas capture nothing, which lets them convert to the plain function pointer type
    // Plant.
    const struct {
        FindingKind kind;
        Plant plant;
    } faults[] = {
        {FindingKind::UncheckableAim, [](Lesson& lesson) { lesson.texts[Meaning::Aim] = QStringLiteral("Изучить тему"); }},
        {FindingKind::ResultNotAction,
         [](Lesson& lesson) { lesson.texts[Meaning::PlannedSubjectResults] = QStringLiteral("Знать правило"); }},
        {FindingKind::MissingStage, [](Lesson& lesson) { lesson.stages.erase(lesson.stages.begin(), lesson.stages.begin() + 2); }},
        {FindingKind::TypeStagesMissing,
         [](Lesson& lesson) {
             // The first and last stages keep their names. With five stages the loop renames
             // indexes 1 to 3 to "Работа 1" up to "Работа 3". Writing middle + 1 < size() avoids
             // subtracting from an unsigned size.
             for (std::size_t middle = 1; middle + 1 < lesson.stages.size(); ++middle)
                 lesson.stages[middle].name = QStringLiteral("Работа %1").arg(middle);
         }},
        {FindingKind::PassivePupils,
         [](Lesson& lesson) {
             for (LessonStage& stage : lesson.stages)
                 stage.pupilsActivity = QStringLiteral("Слушают учителя");
         }},
        {FindingKind::UncheckedResults,
         [](Lesson& lesson) {
             // Both the diagnostics text and the stages' wording are replaced; each stage keeps
             // its minutes, so the total is not disturbed.
             lesson.texts[Meaning::Diagnostics].clear();
             for (LessonStage& stage : lesson.stages)
                 stage = {QStringLiteral("Работа"), stage.minutes, QStringLiteral("Ведёт"), QStringLiteral("Работают"), QString()};
         }},
        {FindingKind::NoDynamicPause, [](Lesson& lesson) { lesson.texts[Meaning::Class] = QStringLiteral("3Б"); }},
        {FindingKind::LoneCommunication,
         [](Lesson& lesson) {
             // The stage's learning actions speak of communication while its pupils work on their
             // own, and it is this contradiction that is planted.
             lesson.stages[1].teacherActivity = QStringLiteral("Даёт задание");
             lesson.stages[1].pupilsActivity = QStringLiteral("Решают задачи самостоятельно");
             lesson.stages[1].learningActions = QStringLiteral("Коммуникативные: умение слушать");
         }},
        {FindingKind::MinutesTotal, [](Lesson& lesson) { lesson.stages.front().minutes = *lesson.stages.front().minutes + 10; }},
    };
    const QDir shippedTemplates(QDir(QStringLiteral(VELUNOR_SHIPPED_SAMPLES)).filePath(templatesFolder.toString()));
    for (const QString& name : shippedTemplates.entryList({QStringLiteral("*.docx")}, QDir::Files)) {
        const Lesson shipped = withOwnFieldsOf(openLessonMap(shippedTemplates.filePath(name)), own);
        // The plants erase the first two stages, write to stages[1] and rename the middle ones, so
        // a shorter list must end the test before they run.
        ASSERT_GE(shipped.stages.size(), 4u) << name.toStdString();
        for (const auto& fault : faults) {
            // Each fault gets a fresh copy, so one plant cannot cause the finding expected of the
            // next.
            Lesson planted = shipped;
            fault.plant(planted);
            const std::vector<Finding> findings = reviewLesson(planted, context);
            // Other findings are allowed beside the expected one, since a plant can have side
            // effects: erasing two stages, for instance, also takes their minutes away.
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const Finding& finding) { return finding.kind == fault.kind; }))
                << name.toStdString() << ": kind " << int(fault.kind);
        }
    }
}

TEST(TemplateNames, AreTheLessonTypeWithWhatNoFileNameMayHoldReplaced)
{
    EXPECT_EQ(templateName(QStringLiteral("Урок «открытия» нового знания")), u"Урок «открытия» нового знания");
    // The outer spaces go and the colon, slash and question mark each become one underscore, while
    // the spaces around them stay; the guillemets in the case above are kept.
    EXPECT_EQ(templateName(QStringLiteral("  Урок: практикум / лабораторная?  ")), u"Урок_ практикум _ лабораторная_");
}

// What a lesson type fills a lesson with: its template where one can be read, else the presets,
// with why the template found could not be read.
TEST(LessonTypeFills, TheTemplateWhereItCanBeReadElseThePresets)
{
    const ScopedServerRegistration word = registerWordApplication({});
    const testing::PhraseFolder phrases;
    phrases.write(u"etapy.txt", cp1251("[Урок рефлексии]\r\nЭтап заготовки — 45\r\n[Урок-игра]\r\nИгра — 40\r\n"));
    const QString templates = QDir(phrases.path()).filePath(templatesFolder.toString());
    Lesson lesson;
    lesson.texts = {{Meaning::LessonType, QStringLiteral("Урок рефлексии")}, {Meaning::Aim, QStringLiteral("Цель шаблона")}};
    // This comes before the damaged file is written, because QFile creates a file but not the
    // folder it lies in.
    saveLessonMapAs(lesson, templates, QStringLiteral("Урок рефлексии"));
    QFile damaged(QDir(templates).filePath(QStringLiteral("Урок-игра.docx")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a map");
    // Closing flushes the buffered bytes, so the reading below meets the damaged content and not
    // an empty file.
    damaged.close();

    struct Case {
        const char* lessonType;
        const char* templateName;  // found, empty: none
        bool read;
        const char* preset;  // of the type, empty: none
    };
    // The first type differs from its template's name in case and in a doubled space and must
    // still find it. The second finds a file that is no map and falls back to its preset. The
    // third has neither template nor preset.
    const Case cases[] = {
        {"урок  рефлексии", "Урок рефлексии.docx", true, ""},
        {"Урок-игра", "Урок-игра.docx", false, "Урок-игра"},
        {"Урок-экскурсия", "", false, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.lessonType);
        const LessonTypeFill fill = lessonTypeFill(QString::fromUtf8(test.lessonType), phrases.path(), {}, {});
        EXPECT_EQ(QFileInfo(fill.templateFile).fileName(), QString::fromUtf8(test.templateName));
        EXPECT_EQ(fill.lessonTemplate.has_value(), test.read);
        if (test.read) {
            EXPECT_EQ(fill.lessonTemplate->text(Meaning::Aim), u"Цель шаблона");
            EXPECT_TRUE(fill.presets.empty()) << "no presets read for a template read";
            continue;
        }
        // A reason is given exactly when a template was found but not read: Урок-игра has both a
        // file and a reason, Урок-экскурсия has neither.
        EXPECT_EQ(fill.unreadable.isEmpty(), fill.templateFile.isEmpty()) << fill.unreadable.toStdString();
        // Both presets of the file come back even for a type that matches neither of them.
        EXPECT_EQ(fill.presets.size(), 2u);
        EXPECT_EQ(fill.preset ? fill.preset->lessonType : QString(), QString::fromUtf8(test.preset));
    }
}

}  // namespace
}  // namespace velunor
