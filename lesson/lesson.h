#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace velunor {

// What each field of a lesson holds, in the order of the form.
enum class Meaning {
    LessonNumber,
    Date,
    Class,
    Subject,
    Topic,
    Aim,
    PersonalActions,
    RegulativeActions,
    CommunicativeActions,
    CognitiveActions,
    PlannedSubjectResults,
    PlannedPersonalResults,
    PlannedMetaSubjectResults,
    PlannedRegulativeResults,
    PlannedCommunicativeResults,
    PlannedCognitiveResults,
    EducationalTask,
    DevelopmentTask,
    UpbringingTask,
    LessonType,
    MaterialsSet,
    BasicConcepts,
    SpaceOrganisation,
    SubjectLinks,
    LearnersActivities,
    Diagnostics,
    Homework,
};

// Every meaning, in the order of the form.
std::span<const Meaning> meanings();

// The meaning's name where a lesson is stored (drafts): "lesson number", "lesson topic", …;
// it stays when the form's controls are renamed.
QStringView meaningKey(Meaning meaning);
std::optional<Meaning> meaningOfKey(QStringView key);

// One stage of the lesson's course. Line breaks inside a text are "\n".
struct LessonStage {
    QString name;
    std::optional<int> minutes;  // 0–999; nothing: not given
    QString teacherActivity;
    QString pupilsActivity;
    QString learningActions;
    // The texts of the columns a school's map form adds to the stage table, by the column's name
    // as the form names it; a column left empty is not here.
    std::map<QString, QString> ownTexts = {};

    bool operator==(const LessonStage&) const = default;
};

inline constexpr int longestStageMinutes = 999;

// A column of the stage table, as the form shows it and the map writes it: its title, the
// phrase file its drop-down offers (none for the minutes), its width in the map, in points,
// the stage's text it holds (none for the minutes), and its name where a lesson is stored;
// its mark in the stage row of a school's map form ("{{Этап}}"), and the headings teachers
// give it in maps made by hand (parted by "|"), a heading taken by the first column, from the
// left, whose wording it holds ("Этапы урока, дозировка" is the stage's); and what a stage
// lacks where its cell is empty, none where the cell may stay so.
struct StageColumn {
    QStringView key;
    QStringView title;
    QStringView phraseFile;
    int mapWidth;
    QString LessonStage::*text;
    QStringView mark = {};
    QStringView wordings = {};
    QStringView lack = {};
    // A column of a school's form, its text among the stage's own texts under the title.
    bool schoolOwn = false;

    bool isMinutes() const { return !text && !schoolOwn; }
};

// A column a school's form adds to the stage table, named as the form names it: its text a
// stage's own text of that name. The column views the name, which must outlive it.
StageColumn schoolColumn(const QString& name);
// The phrase file whose phrases the column offers: one of the five's own; for a school's column
// the file of its name ("Формы работы.txt"), none where the name, which comes from the form,
// would lead outside the phrase folders.
QString phraseFileOf(const StageColumn& column);

// The five columns, left to right.
std::span<const StageColumn> stageColumns();
// The place of the column of the key among them.
int stageColumnIndex(QStringView key);

// The text of a stage's cell in the column, the minutes as their number or nothing.
QString stageText(const LessonStage& stage, const StageColumn& column);
// The cell's text put back into the stage; minutes only as a whole number 0–999, spaces around
// it allowed, else none.
void setStageText(LessonStage& stage, const StageColumn& column, const QString& text);
// A minutes text read back: a whole number 0–999, spaces around it allowed; else nothing.
std::optional<int> minutesOfText(QStringView text);

// A lesson as the teacher filled it: its date, the text of every other field by meaning
// (a field not set reads as empty), and the stages of its course, in order.
struct Lesson {
    QDate date;
    std::map<Meaning, QString> texts;
    std::vector<LessonStage> stages;

    QString text(Meaning meaning) const;
    bool operator==(const Lesson&) const = default;
};

// The fields that belong to one lesson only, never to the lessons of its type or its topic: its
// number, date and topic are always its own; its class and subject where it gives them (a lesson
// that names none may take another's).
enum class OwnWhen { Always, WhereGiven };
struct LessonOwnField {
    Meaning meaning;
    OwnWhen own;
};
std::span<const LessonOwnField> lessonOwnFields();
bool isLessonOwn(Meaning meaning);

// The lesson with what own has of its own fields: those own has always, the others where own
// gives them.
Lesson withOwnFieldsOf(Lesson lesson, const Lesson& own);

}  // namespace velunor
