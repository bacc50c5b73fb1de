/*
 * Checks how the text of a preset file becomes lesson types with their stages, how a lesson type
 * typed by hand finds its preset, and how a grouped phrase list is ordered for one stage. Expected
 * stages are built with a small helper and compared as whole values, and PrintTo renders them when
 * a comparison fails. Apart from the last test, the input stands in the code itself; the last one
 * reads two files of the source tree, so an edit to those phrase files can fail it with no change
 * to the parser.
 */
#include "phrase_folder.h"
#include "phrase_lists.h"
#include "stage_presets.h"
#include "test_printing.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velunor {

// GoogleTest finds this by argument-dependent lookup, which ignores names of an unnamed namespace,
// so it has to stay in velunor and outside the block below.
void PrintTo(const StagePreset& preset, std::ostream* out)
{
    *out << '[' << preset.lessonType.toStdString() << "]";
    // A stage without minutes prints "-", which keeps it apart from one of 0 minutes. A stage
    // "Мотивация" of 2 minutes without activities prints as {Мотивация | 2 |  |  | }.
    for (const LessonStage& stage : preset.stages)
        *out << " {" << stage.name.toStdString() << " | " << (stage.minutes ? std::to_string(*stage.minutes) : "-")
             << " | " << stage.teacherActivity.toStdString() << " | " << stage.pupilsActivity.toStdString() << " | "
             << stage.learningActions.toStdString() << '}';
}

namespace {

using testing::cp1251;

// Left-out arguments mean what the parser gives for a missing part: no value for the minutes,
// which differs from 0, and empty text for the activities.
LessonStage stage(const char* name, std::optional<int> minutes = std::nullopt, const char* teacher = "",
                  const char* pupils = "", const char* learning = "")
{
    return {QString::fromUtf8(name), minutes, QString::fromUtf8(teacher), QString::fromUtf8(pupils),
            QString::fromUtf8(learning)};
}

// Each line is parsed alone under one header, so a case shows how that line reads without
// neighbours.
TEST(StagePresets, EveryLineIsAStageWithOrWithoutMinutesAndNeverAnError)
{
    struct Case {
        const char* line;
        LessonStage read;
    };
    // Minutes count when a tab or a dash with spaces on both sides stands between a name and a
    // number from 0 to 999. Where any of this is missing, as in "—5", "1000", "5 мин" or a dash
    // with no name before it, the whole trimmed line becomes the name. The last separator decides,
    // so "Мотивация - самоопределение — 2" keeps its first dash. After the minutes " | " parts the
    // activities, " // " inside one becomes a line break, and the third takes what is left, bars
    // included: "в | г".
    const Case cases[] = {
        {"Актуализация знаний — 6", stage("Актуализация знаний", 6)},
        {"Актуализация знаний – 6", stage("Актуализация знаний", 6)},
        {"Актуализация знаний - 6", stage("Актуализация знаний", 6)},
        {"Актуализация знаний\t6", stage("Актуализация знаний", 6)},
        {"Актуализация знаний \t 6  ", stage("Актуализация знаний", 6)},
        {"Рефлексия — 0", stage("Рефлексия", 0)},
        {"Рефлексия — 999", stage("Рефлексия", 999)},
        {"Рефлексия", stage("Рефлексия")},
        {"Мотивация - самоопределение — 2", stage("Мотивация - самоопределение", 2)},
        {"Рефлексия — 1000", stage("Рефлексия — 1000")},
        {"Рефлексия — 5 мин", stage("Рефлексия — 5 мин")},
        {"Рефлексия —5", stage("Рефлексия —5")},
        {"Этап 2", stage("Этап 2")},
        {"— 5", stage("— 5")},
        {"  ]]][[ ", stage("]]][[")},
        // The activities after the minutes.
        {"Мотивация — 2 | Приветствует класс | Приветствуют учителя | Личностные: самоопределение",
         stage("Мотивация", 2, "Приветствует класс", "Приветствуют учителя", "Личностные: самоопределение")},
        {"Мотивация\t2 | Приветствует класс | Приветствуют учителя | Личностные",
         stage("Мотивация", 2, "Приветствует класс", "Приветствуют учителя", "Личностные")},
        {"Мотивация — 2 | Задаёт вопрос // выслушивает ответы | Отвечают |",
         stage("Мотивация", 2, "Задаёт вопрос\nвыслушивает ответы", "Отвечают", "")},
        {"Мотивация — 2 | Приветствует класс", stage("Мотивация", 2, "Приветствует класс")},
        {"Мотивация — 2 |  | Читают", stage("Мотивация", 2, "", "Читают")},
        {"Мотивация — 2 |", stage("Мотивация", 2)},
        {"Мотивация — 2 | а | б | в | г", stage("Мотивация", 2, "а", "б", "в | г")},
        // A " | " before the minutes is the name's, as it always was; without minutes the line
        // is the name.
        {"Мотивация | настрой — 2", stage("Мотивация | настрой", 2)},
        {"Мотивация | настрой", stage("Мотивация | настрой")},
        {"Мотивация — 2 || а", stage("Мотивация — 2 || а")},
    };
    for (const Case& test : cases) {
        // The header is needed because stages ahead of the first lesson type are dropped.
        const std::vector<StagePreset> presets = stagePresets(QByteArray("[Тип]\n") + test.line + "\n");
        // A fatal check, since front() on an empty vector is undefined.
        ASSERT_EQ(presets.size(), 1u) << test.line;
        // Comparing the whole list, not its first item, also catches a line that was split into
        // two stages or taken for a header.
        EXPECT_EQ(presets.front().stages, std::vector{test.read}) << test.line;
    }
}

TEST(StagePresets, AFileInEitherEncodingGivesItsPresetsInOrder)
{
    // The text mixes what a parser could trip over: Windows line ends, a stage before the first
    // type, comments, lines that are empty or hold spaces, a header padded inside its brackets,
    // and a last line without a line end.
    const char* text = "# Заготовки этапов\r\n"
                       "Этап до первого типа\r\n"
                       "\r\n"
                       "[Урок «открытия» нового знания]\r\n"
                       "Мотивация — 2\r\n"
                       "# пропущенная строка\r\n"
                       "   \r\n"
                       "Рефлексия\t4\r\n"
                       "[ Комбинированный урок ]\r\n"
                       "[]\r\n"
                       "Домашнее задание — 2";
    // "[]" names no lesson type, so it does not open a preset but counts as a stage of the type
    // above it. The padded header loses its inner spaces.
    const std::vector<StagePreset> expected = {
        {QStringLiteral("Урок «открытия» нового знания"), {stage("Мотивация", 2), stage("Рефлексия", 4)}},
        {QStringLiteral("Комбинированный урок"), {stage("[]"), stage("Домашнее задание", 2)}},
    };
    // The same text goes in as three byte forms and has to give equal presets. Nothing but the
    // bytes is passed, so the encoding has to be told from them.
    EXPECT_EQ(stagePresets(cp1251(text)), expected) << "code page 1251";
    EXPECT_EQ(stagePresets(QByteArray(text)), expected) << "UTF-8";
    EXPECT_EQ(stagePresets(QByteArray("\xEF\xBB\xBF") + text), expected) << "UTF-8 with its mark";
    // No bytes give no presets, not one preset with an empty type.
    EXPECT_EQ(stagePresets(QByteArray()), std::vector<StagePreset>()) << "an empty file";
}

TEST(StagePresets, TheLessonTypeMatchesWhateverItsCaseQuotesOrNoneLetterЁSpacesAndFullStop)
{
    // The single stage of each preset serves as a label that tells which of the two was found.
    const std::vector<StagePreset> presets = {
        {QStringLiteral("Урок «открытия» нового знания"), {stage("первый")}},
        {QStringLiteral("Урок отработки умений и рефлексии"), {stage("второй")}},
    };
    // Case, the style or absence of quotes, ё against е, runs of spaces or tabs and a final full
    // stop make no difference. A missing word does: "Урок «открытия» нового" finds nothing, so a
    // beginning is not enough. A null second member stands for no match.
    const std::pair<const char*, const char*> cases[] = {
        {"Урок «открытия» нового знания", "первый"},
        {"урок \"открытия\" нового знания", "первый"},
        {"УРОК „открытия“ НОВОГО знания", "первый"},
        {"  Урок   “открытия”  нового\tзнания ", "первый"},
        {"Урок отработки умений и рефлексии", "второй"},
        {"Урок отработки умёний и рефлексии", "второй"},
        {"Урок открытия нового знания", "первый"},
        {"Урок открытия нового знания. ", "первый"},
        {"Урок «открытия нового знания", "первый"},
        {"Урок отработки «умений» и рефлексии", "второй"},
        {"Урок «открытия» нового", nullptr},
        {"", nullptr},
    };
    for (const auto& [lessonType, stageName] : cases) {
        const std::optional<StagePreset> found = presetOfLessonType(presets, QString::fromUtf8(lessonType));
        // The cases without a match leave the loop here, before the result is dereferenced below.
        if (!stageName) {
            EXPECT_FALSE(found) << lessonType;
            continue;
        }
        ASSERT_TRUE(found) << lessonType;
        EXPECT_EQ(found->stages.front().name, QString::fromUtf8(stageName)) << lessonType;
    }
}

TEST(StagePhrases, ACellOffersItsStagesPhrasesFirstThenTheRest)
{
    // The headers "[Мотивация]" and "[ мотивация ]" name one group despite case and spaces.
    // "Общая" stands before any header and so belongs to no stage, and "Приветствует" comes twice.
    const QStringList grouped = {"Общая", "[Мотивация]", "Приветствует", "", "[Рефлексия]", "Подводит итоги",
                                 "[ мотивация ]", "Настраивает", "Приветствует"};
    // For "Мотивация" both of its groups are joined first, giving "Приветствует" and
    // "Настраивает", and the rest follows in file order. The empty line and the repeated phrase
    // are gone. A stage without a group of its own, or an empty name, gets all phrases in file
    // order.
    const std::pair<const char*, QStringList> cases[] = {
        {"Мотивация", {"Приветствует", "Настраивает", "Общая", "Подводит итоги"}},
        {"Рефлексия", {"Подводит итоги", "Общая", "Приветствует", "Настраивает"}},
        {"Актуализация знаний", {"Общая", "Приветствует", "Подводит итоги", "Настраивает"}},
        {"", {"Общая", "Приветствует", "Подводит итоги", "Настраивает"}},
    };
    for (const auto& [stage, offered] : cases)
        EXPECT_EQ(phrasesForStage(grouped, QString::fromUtf8(stage)), offered) << stage;

    // Without a header nothing is regrouped, so even the blank entry and the second "а" stay.
    const QStringList ungrouped = {"а", "", "б", "а"};
    EXPECT_EQ(phrasesForStage(ungrouped, QStringLiteral("Мотивация")), ungrouped) << "a file without headers as it stands";
}

// The presets the program ships: the seven lesson types, each with the facts' stages, every
// stage with its three activities, and the minutes of each adding up to a lesson of 45 minutes.
TEST(StagePresets, TheShippedPresetsAreTheSevenLessonTypesOfFortyFiveMinutes)
{
    // The macro is a string literal joined to the path at compile time, so the test does not
    // depend on the directory it is started from.
    QFile file(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases/etapy.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<StagePreset> presets = stagePresets(file.readAll());
    ASSERT_EQ(presets.size(), 7u);
    for (const StagePreset& preset : presets) {
        int minutes = 0;
        for (const LessonStage& stage : preset.stages) {
            // Fatal because the next line dereferences the minutes.
            ASSERT_TRUE(stage.minutes) << stage.name.toStdString();
            minutes += *stage.minutes;
            EXPECT_FALSE(stage.teacherActivity.isEmpty()) << stage.name.toStdString();
            EXPECT_FALSE(stage.pupilsActivity.isEmpty()) << stage.name.toStdString();
            EXPECT_FALSE(stage.learningActions.isEmpty()) << stage.name.toStdString();
        }
        EXPECT_EQ(minutes, 45) << preset.lessonType.toStdString();
    }
    // The order is checked too: the first and the last type are fixed by name, and the first has
    // nine stages.
    EXPECT_EQ(presets.front().lessonType, u"Урок «открытия» нового знания");
    EXPECT_EQ(presets.front().stages.size(), 9u);
    EXPECT_EQ(presets.back().lessonType, u"Комбинированный урок");

    QFile types(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases/tipur.txt"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    const QStringList listed = phraseLines(types.readAll());
    // Membership in this list is exact, stricter than presetOfLessonType, so a difference in
    // quotes or ё between the two files fails here.
    for (const StagePreset& preset : presets)
        EXPECT_TRUE(listed.contains(preset.lessonType)) << preset.lessonType.toStdString() << " in tipur.txt";
}

}  // namespace
}  // namespace velunor
