#pragma once

#include "lesson.h"
#include "review_words.h"
#include "stage_presets.h"
#include "spell_checker.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace velunor {

// What a methodist sends a map back for.
enum class FindingKind {
    EmptyField,
    CaptionOnly,
    MinutesTotal,
    StageGap,
    RepeatedActivity,
    FewStages,
    Misspelt,
    NotAsPlanned,
    UncheckableAim,
    ResultNotAction,
    MissingStage,
    PassivePupils,
    UncheckedResults,
    NoDynamicPause,
    LoneCommunication,
    TypeStagesMissing,
};

// A kind of finding: its name in the settings file, and what it is for the teacher.
struct FindingKindEntry {
    FindingKind kind;
    QStringView key;
    QStringView title;
};

// Every kind, in the order they are listed to the teacher.
std::span<const FindingKindEntry> findingKinds();

// A cell of the course: the stage, from 0, and the column, an index of stageColumns(), or past
// them one of the school's columns in the order the review was given them.
struct StageCell {
    int stage;
    int column;

    bool operator==(const StageCell&) const = default;
};

// Where the teacher mends a finding: a field of the form, or a cell of the course.
using FindingPlace = std::variant<Meaning, StageCell>;

struct Finding {
    FindingKind kind;
    QString sentence;
    FindingPlace place;
    std::optional<WordSpan> word = {};  // a misspelt word's first place in the field's or cell's text

    bool operator==(const Finding&) const = default;
};

// The lesson of the year plan that the form was filled from.
struct PlannedLesson {
    QString topic;
    std::optional<QDate> date;  // nothing: the plan gives none
    QString grade = {};         // empty: the plan does not name it
};

// What a lesson is held against besides itself.
struct ReviewContext {
    int lessonLength = 45;                 // minutes
    std::optional<PlannedLesson> planned;  // nothing: the lesson is not from the plan
    SpellChecker* speller = nullptr;       // nothing: words are not checked
    QStringList kindsOff = {};             // keys of the kinds the school does not want
    // The columns the school's form adds to the stage table after the five, as the window shows
    // them: their words are checked, and a stage with text only there is not empty.
    QStringList schoolColumns = {};
    // The teacher's or school's own words for what the review looks for; none: the table's only.
    std::shared_ptr<const OwnReviewWords> ownWords = {};
    // The stages of each lesson type, as "Заполнить по типу урока" fills them; none: a lesson's
    // stages are not held against its type.
    std::shared_ptr<const std::vector<StagePreset>> presets = {};
};

// The minutes of the stages added up, a stage without them counted as none; complete when every
// stage has its minutes. The course's line shows the total, the review holds only a complete one
// against the lesson's length.
struct StageMinutes {
    int total = 0;
    bool complete = true;

    bool operator==(const StageMinutes&) const = default;
};
StageMinutes stageMinutes(const std::vector<LessonStage>& stages);

// The length the lesson's stages are held against: a first grade's 35 minutes from September to
// December and 40 from January, as the sanitary rules step them; the settings' length for other
// grades.
int lessonLengthFor(const Lesson& lesson, int settingsLength);

// What a reviewer would send the map back for, in the order of the form: its fields from the
// top, then the course stage by stage.
std::vector<Finding> reviewLesson(const Lesson& lesson, const ReviewContext& context);

}  // namespace velunor
