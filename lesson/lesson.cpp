/*
 * Holds the fixed tables that describe a lesson's meanings, stage columns and own fields, with the
 * functions that read and write a lesson through them. A stage cell is reached through its
 * StageColumn: a member pointer for the built-in texts, the column's title for a school's own, and
 * the minutes for what remains. stageText and setStageText must tell these three kinds apart in
 * the same way, or a text written to a cell would not be read back from it. The spans handed out
 * view static tables and stay valid while the program runs.
 */
#include "lesson.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velunor {
namespace {

using enum Meaning;

// meaningOfKey finds a meaning by the exact text, so a changed text no longer matches lessons
// stored under the former one. A new meaning needs an entry at its place in the enum and a larger
// array size.
constexpr std::array<std::pair<Meaning, QStringView>, 27> keys{{
    {LessonNumber, u"lesson number"},
    {Date, u"lesson date"},
    {Class, u"class"},
    {Subject, u"subject"},
    {Topic, u"lesson topic"},
    {Aim, u"lesson aim"},
    {PersonalActions, u"personal learning actions to form"},
    {RegulativeActions, u"regulative learning actions to form"},
    {CommunicativeActions, u"communicative learning actions to form"},
    {CognitiveActions, u"cognitive learning actions to form"},
    {PlannedSubjectResults, u"planned subject results"},
    {PlannedPersonalResults, u"planned personal results"},
    {PlannedMetaSubjectResults, u"planned meta-subject results"},
    {PlannedRegulativeResults, u"planned regulative results"},
    {PlannedCommunicativeResults, u"planned communicative results"},
    {PlannedCognitiveResults, u"planned cognitive results"},
    {EducationalTask, u"lesson task: educational"},
    {DevelopmentTask, u"lesson task: development"},
    {UpbringingTask, u"lesson task: upbringing"},
    {LessonType, u"lesson type"},
    {MaterialsSet, u"teaching and learning materials set"},
    {BasicConcepts, u"basic concepts"},
    {SpaceOrganisation, u"organisation of the space"},
    {SubjectLinks, u"links with other subjects"},
    {LearnersActivities, u"learners' activities"},
    {Diagnostics, u"diagnostics of the lesson's results"},
    {Homework, u"homework"},
}};

// meaningKey looks a meaning up by its number.
static_assert(
    [] {
        // Swapping two entries stops the build. So does an entry too few, as the array's last pair
        // would then be zero-filled and name LessonNumber again.
        for (std::size_t index = 0; index < keys.size(); ++index) {
            if (keys[index].first != Meaning(index))
                return false;
        }
        return true;
    }(),
    "the keys are in the order of the meanings");

constexpr std::array<Meaning, keys.size()> allMeanings = [] {
    std::array<Meaning, keys.size()> all{};
    for (std::size_t index = 0; index < keys.size(); ++index)
        all[index] = keys[index].first;
    return all;
}();

// The order is the columns' order from left to right, and stageColumnIndex counts by it. The
// minutes have no member pointer because they are a number, not a QString.
constexpr StageColumn columns[] = {
    {u"stage", u"Этап урока", u"etap.txt", 130, &LessonStage::name, u"Этап",
     u"Этап урока|Этап|Этапы|Часть урока|Части урока|Структура урока|Ход урока", u"нет названия"},
    {u"minutes", u"Время, мин", u"", 45, nullptr, u"Минуты", u"Время, мин|Время|Дозировка|Продолжительность|Мин|Минуты|Хронометраж",
     u"не указано время"},
    {u"teacher's activity", u"Деятельность учителя", u"deyat_uchit.txt", 225, &LessonStage::teacherActivity,
     u"Деятельность учителя", u"Деятельность учителя|Деятельность педагога", u"нет деятельности учителя"},
    {u"pupils' activity", u"Деятельность обучающихся", u"deyat_obuch.txt", 225, &LessonStage::pupilsActivity,
     u"Деятельность обучающихся",
     u"Деятельность обучающихся|Деятельность учащихся|Деятельность учащегося|Деятельность обучающегося|"
     u"Деятельность учеников|Деятельность ученика|Деятельность детей",
     u"нет деятельности обучающихся"},
    {u"learning actions formed", u"Формируемые УУД", u"etap_uud.txt", 165, &LessonStage::learningActions, u"УУД этапа",
     u"Формируемые УУД|УУД|Универсальные учебные действия"},
};

}  // namespace

std::span<const StageColumn> stageColumns()
{
    return columns;
}

// A key that no column has gives the number of columns, one past the last valid index, so the
// result needs a check before use as an index where the key may be unknown.
int stageColumnIndex(QStringView key)
{
    return int(std::find_if(std::begin(columns), std::end(columns), [key](const StageColumn& column) { return column.key == key; })
               - std::begin(columns));
}

// Key and title both view the caller's string. The schoolOwn flag is what keeps the column from
// passing for the minutes, which have no member pointer either.
StageColumn schoolColumn(const QString& name)
{
    // As wide in the map as the widest of the window's own text columns' share.
    constexpr int ownColumnWidth = 130;
    return {.key = name, .title = name, .phraseFile = {}, .mapWidth = ownColumnWidth, .text = nullptr, .schoolOwn = true};
}

QString phraseFileOf(const StageColumn& column)
{
    if (!column.schoolOwn)
        return column.phraseFile.toString();
    const QStringView name = column.title;
    // A name such as "Д/з" has no phrase file, since its slash would be read as a folder; the
    // leading dot rules out ".." as well.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return {};
    return name.toString() + QStringLiteral(".txt");
}

QString stageText(const LessonStage& stage, const StageColumn& column)
{
    if (column.text)
        return stage.*column.text;
    if (column.schoolOwn) {
        // Looks the text up without adding an entry; a column the stage has no text for reads as
        // empty.
        const auto own = stage.ownTexts.find(column.title.toString());
        return own == stage.ownTexts.end() ? QString() : own->second;
    }
    return stage.minutes ? QString::number(*stage.minutes) : QString();
}

void setStageText(LessonStage& stage, const StageColumn& column, const QString& text)
{
    if (column.text) {
        stage.*column.text = text;
    } else if (column.schoolOwn) {
        // An emptied cell loses its entry, so the stage compares equal to one whose cell was never
        // filled.
        if (text.isEmpty())
            stage.ownTexts.erase(column.title.toString());
        else
            stage.ownTexts[column.title.toString()] = text;
    } else {
        // A text that is no valid number clears the minutes the stage had before.
        stage.minutes = minutesOfText(text);
    }
}

std::optional<int> minutesOfText(QStringView text)
{
    text = text.trimmed();
    bool number = false;
    const int minutes = text.toInt(&number);
    // toInt also accepts a sign, so "+5" and "-5" are turned away here. An empty text passes this
    // test but fails toInt, as does a number too large for int. " 45 " gives 45, "007" gives 7 and
    // "1000" gives nothing.
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    if (!number || !digitsOnly || minutes > longestStageMinutes)
        return std::nullopt;
    return minutes;
}

std::span<const Meaning> meanings()
{
    return allMeanings;
}

QStringView meaningKey(Meaning meaning)
{
    // Indexes without a search, which the order asserted above makes possible.
    return keys[std::size_t(meaning)].second;
}

std::optional<Meaning> meaningOfKey(QStringView key)
{
    const auto found = std::find_if(keys.begin(), keys.end(), [key](const auto& entry) { return entry.second == key; });
    return found != keys.end() ? std::optional(found->first) : std::nullopt;
}

QString Lesson::text(Meaning meaning) const
{
    const auto found = texts.find(meaning);
    return found != texts.end() ? found->second : QString();
}

// Both isLessonOwn and withOwnFieldsOf go by this table, so a field added here is covered by both.
std::span<const LessonOwnField> lessonOwnFields()
{
    static constexpr LessonOwnField fields[] = {
        {Meaning::LessonNumber, OwnWhen::Always}, {Meaning::Date, OwnWhen::Always},
        {Meaning::Topic, OwnWhen::Always},        {Meaning::Class, OwnWhen::WhereGiven},
        {Meaning::Subject, OwnWhen::WhereGiven},
    };
    return fields;
}

bool isLessonOwn(Meaning meaning)
{
    const std::span<const LessonOwnField> fields = lessonOwnFields();
    return std::any_of(fields.begin(), fields.end(), [meaning](const LessonOwnField& field) { return field.meaning == meaning; });
}

// Works on its own copy of lesson and leaves the stages and all other fields as they were there.
// If own has no topic and a class of spaces only, the result has an empty topic but keeps the
// class of lesson.
Lesson withOwnFieldsOf(Lesson lesson, const Lesson& own)
{
    for (const LessonOwnField& field : lessonOwnFields()) {
        // The date is kept outside texts, so it needs its own branch. As it is always the lesson's
        // own, an invalid date in own replaces a valid one.
        if (field.meaning == Meaning::Date) {
            if (field.own == OwnWhen::Always || own.date.isValid())
                lesson.date = own.date;
        } else if (field.own == OwnWhen::Always || !own.text(field.meaning).trimmed().isEmpty()) {
            lesson.texts[field.meaning] = own.text(field.meaning);
        }
    }
    return lesson;
}

}  // namespace velunor
