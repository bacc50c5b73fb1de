#pragma once

#include "file_stamp.h"
#include "form_map.h"
#include "hand_made_map.h"
#include "help_facts.h"
#include "lesson.h"
#include "lesson_history.h"
#include "lesson_review.h"
#include "lesson_values.h"
#include "map_run.h"
#include "plan_values.h"
#include "review_command.h"
#include "save_action.h"
#include "teacher_questions.h"
#include "year_plan.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velunor {

class KeptSettings;
class MapIndex;
class MapWordings;
class SpellChecker;
class TopicMaps;

// The title of what a run of maps from the plan shows and asks.
inline constexpr QStringView mapRunTitle = u"Создание карт";

// Who asks for the fill: the teacher with "Заполнить по типу урока", or the lesson type just chosen.
enum class FillAsked { ByButton, ByChoice };

// A fill by the lesson type that changed the form: the lesson it leaves there, and what the
// status line says of it.
struct TypeFill {
    Lesson lesson;
    QString note;
};

// The fields the teacher decides first when a lesson is begun, in the order the caret visits them.
inline constexpr Meaning decisions[] = {Meaning::Class, Meaning::Subject, Meaning::LessonType};
// Where the teacher decides next: the first decision still unfilled, else the first field but
// the date that is empty or holds its caption; nothing once every one is filled.
std::optional<Meaning> nextToDecide(const Lesson& lesson);

// What the status line calls a step taken back or again: "заполнение по типу урока".
QString stepName(const LessonStep& step);

// The lesson in the form and what happens to it, as the window asks: the school's form a map is
// made in, Save and the preview, the fill by lesson type, the plan lesson put into the form and
// held against it, the maps of a topic, a run of maps from the plan, what Help names. Questions
// go to the teacher through questions.
class LessonFlow {
public:
    LessonFlow(KeptSettings& settings, QString phraseFolder, std::function<QDateTime()> now, TeacherQuestions& questions);

    // Now, a day on: what a new lesson's date is.
    QDateTime tomorrow() const;

    // The settings' school form taken as the one the window shows, again after they changed.
    void takeFormInUse();
    // The columns of the school's own that the form taken has; a form that cannot be read adds
    // none (Save names what is wrong with it).
    QStringList schoolColumns() const;
    // The school's form the next map is made in. When it has gone (a shared folder offline, a
    // file moved), the teacher may make the map in the built-in form instead; else nothing is
    // made, and the form keeps everything typed.
    std::optional<MapForm> formForMap() const;
    // The school's form in the file, read once while it and the teacher's own wordings stay as
    // they are; nothing for no form (an empty path) and for one that cannot be read.
    std::shared_ptr<const SchoolForm> schoolForm(const QString& path) const;
    // What the form in the file holds, as the settings show it; throws AutomationError, with the
    // reason, for a form a map cannot be made in.
    FormSummary formSummary(const QString& path) const;

    // Fills by the lesson type. With a template of the lesson type, its texts go into the fields
    // that are empty and its stages into the course; without one, or when it cannot be read (the
    // teacher is told), the course gets the stages of the preset named by the lesson type, or,
    // from the button, of the one the teacher chooses. From the button, stages already in the
    // course are replaced only when the teacher agrees; on a choice of the lesson type, a course
    // with stages is left as it is, and so is everything when no preset has the type's name.
    // Nothing when nothing was filled. A template made in the school's form is read by its marks.
    std::optional<TypeFill> fillByType(const Lesson& form, FillAsked asked) const;

    // The year plan in the file, read by the columns the teacher pointed at, which are kept for
    // the file; without them, by those kept for it before: where they no longer hold its lessons
    // (the file was rewritten since), they are forgotten and the plan is read as any other.
    YearPlan readPlan(const QString& path, const std::optional<PlanColumns>& pointed = std::nullopt);
    // The plan of the last run, unless it has gone since: then it is forgotten without a word.
    // One that can no longer be read throws, and is forgotten too.
    std::optional<YearPlan> reopenPlan();

    // The work programme, given beside a plan whose file is none (only its thematic planning):
    // where the file holds results or content, kept in the settings when the teacher agrees.
    // Whether it was kept.
    bool keepProgrammeInstead(const QString& path);
    // What the plan's file (or the programme kept beside it) was found to hold as a programme;
    // empty where it is none.
    QString programmeNote() const;

    // The form's lesson with the plan's lesson in it (planSubject: the plan's subject among the
    // window's, empty where it names none), which it is held against from now on: the plan's own
    // columns and the programme's values in the fields the teacher has not typed in, each field's
    // source, the programme's items for its fields (offered first), and what the status line says.
    struct ChosenLesson {
        Lesson lesson;
        std::map<Meaning, QString> sources;
        std::map<Meaning, QStringList> items;
        QString note;
    };
    ChosenLesson choosePlanLesson(const Lesson& form, const PlanEntry& planLesson, const QString& planSubject);
    // The lesson as the plan put it, once filled: the maps of its topic are offered while the
    // form holds it.
    void planLessonShown(const Lesson& shown);
    // The lesson as the plan put it while the form still holds it: its topic's maps are offered
    // again as the index finds them.
    std::optional<Lesson> offeredFor(const Lesson& form) const;
    // The teacher took a map of the topic, sent the offer away or replaced the lesson.
    void offerEnded();
    // A step taken back or again: the offer ends, and the plan's lesson is no longer held
    // against the form when the step that put it there is taken back or again.
    void stepTaken(const LessonStep& step);
    // The plan lesson the form was last filled from; nothing once a map was opened in its place.
    std::optional<PlannedLesson> plannedLesson() const;
    // What the form's lesson is held against: the lesson's length, the plan's lesson, the
    // kinds the school does not want, with the speller and the school's columns the window has.
    ReviewContext reviewContext(SpellChecker* speller, const QStringList& schoolColumns) const;
    // What the maps of a review of many are held against: what the form's lesson is, but a plan
    // lesson, and the wordings maps made by hand are read by.
    MapReviewContext mapsReviewContext(SpellChecker* speller, MapWordings wordings) const;

    // The wordings by which a map made by hand is read: the usual ones and the teacher's own,
    // the subjects of the window's list, and the dictionary of checker where there is one.
    MapWordings wordings(const QStringList& subjects, SpellChecker* checker) const;
    // The map in the file opened into the form, in place of the plan's lesson; the note says,
    // of a map made by hand, what was read of it and what could not be placed.
    struct OpenedMap {
        HandMadeMap map;
        QString note;  // empty for a map of the program's own
    };
    OpenedMap openMap(const QString& path, const MapWordings& wordings);
    // The form's own fields over the map of its topic in the file.
    Lesson withTopicMap(const QString& path, const Lesson& form, const MapWordings& wordings) const;
    // Save: the lesson's map made in the form for it, saved (with a PDF copy where asked) and
    // shown; the letter of the class written for the plan's lesson is kept with the plan then.
    // Nothing when the teacher would not have the built-in form in place of one that has gone.
    struct SavedMap {
        QString file;
        QString form;  // the school's form it was made in; empty: the built-in map
    };
    std::optional<SavedMap> save(const Lesson& lesson, PdfCopy pdf);
    // The print preview of the lesson's map, in the form for it; nothing is saved.
    void preview(const Lesson& lesson) const;
    // Saved: the letter of the class written for the plan's lesson is kept with the plan.
    void saved(const Lesson& lesson);
    // What Help names: the folders in use, what the topics' index holds (nothing until it was
    // first read), the map form with the marks a form may hold, and the window's keys.
    HelpFolders helpFacts(const MapIndex* index, const QStringList& keys) const;
    // "Сохранить как шаблон…" in the form the map would be made in, an earlier template replaced
    // when the teacher agrees; in the built-in map where the school's form has no place for some
    // of what the template holds, which a template in it would lose. Nothing when none was saved.
    struct SavedTemplate {
        QString file;
        QStringList notInForm;  // what sent it to the built-in map, as the teacher is told it

        // "Шаблон сохранён: …", and why in the built-in map where it is.
        QString note() const;
    };
    std::optional<SavedTemplate> saveTemplate(const Lesson& lesson) const;

    // "Создать карты…": one map for each plan lesson chosen, each the form's lesson with the
    // plan's in it. When a map of its topic was found for any, the teacher is asked once whether
    // those lessons start from them (the newest of each); the maps already there are asked about
    // once for the run; at the end one summary tells what was made and what was not, and offers
    // to open the maps' folder. Nothing when the teacher cancelled before any map was made, or
    // chose no lesson (and is told to).
    std::optional<RunOutcome> makePlanMaps(const Lesson& form, const std::vector<PlanEntry>& chosen,
                                           const QString& planSubject, const TopicMaps& topicMaps,
                                           const ReviewContext& review, const MapWordings& wordings,
                                           const std::function<void(const QString& folder)>& openFolder);

private:
    QString formInUse() const;
    YearPlan readPlanFile(const QString& path, const std::optional<PlanColumns>& pointed);
    Lesson withPlanLesson(const Lesson& form, const PlanEntry& planLesson, const QString& planSubject) const;
    // What the programme gives the plan's lesson; nothing without a programme.
    std::optional<LessonValues> programmeValues(const PlanEntry& planLesson, const QString& className) const;
    // The form's lesson with the plan's lesson in it, and the plan's and the programme's values in
    // the fields free for them (givenBefore: what was given them last); the programme's values.
    struct PlanLessonFill {
        GivenFill fill;
        std::optional<LessonValues> values;
    };
    PlanLessonFill withPlanValues(const Lesson& form, const PlanEntry& planLesson, const QString& planSubject,
                                  const std::map<Meaning, QString>& givenBefore) const;

    KeptSettings& settings;
    QString phraseFolder;
    std::function<QDateTime()> now;
    TeacherQuestions& questions;
    // The school's form the settings gave at the start or when last changed: noticed when a
    // shared folder's form has gone since.
    QString formAtStart;
    // The plan lesson the form was last filled from, and the lesson as the plan put it, until
    // the teacher takes a map of its topic or sends the offer away.
    struct PlanChoice {
        PlannedLesson lesson;
        std::optional<Lesson> asPut = {};
    };
    std::optional<PlanChoice> plan;
    // The plan open in the window, and the work programme that goes with it.
    std::optional<YearPlan> openPlan;
    std::optional<WorkProgramme> programme;
    // What the plan and the programme gave the fields last: the teacher has not typed over a field
    // that still holds it.
    std::map<Meaning, QString> givenLast;
    // What a phrase file gave when last read, read again only when its time or size changes: the
    // review runs at every pause in typing.
    template <class Value>
    struct KeptRead {
        std::vector<std::pair<QString, FileStamp>> stamps;  // none until first asked
        std::shared_ptr<const Value> value;

        // Whether the files are not as when last asked (the first time, they are not): read them then.
        bool outdated(std::initializer_list<QString> paths)
        {
            std::vector<std::pair<QString, FileStamp>> now;
            for (const QString& path : paths)
                now.emplace_back(path, FileStamp::of(path));
            if (stamps == now)
                return false;
            stamps = std::move(now);
            return true;
        }
    };
    // The teacher's own words of the review; what is wrong in them is said once for each version.
    std::shared_ptr<const OwnReviewWords> ownReviewWords() const;
    mutable KeptRead<OwnReviewWords> reviewWords;
    // The stage presets the review holds a lesson's stages against.
    std::shared_ptr<const std::vector<StagePreset>> stagePresetsNow() const;
    mutable KeptRead<std::vector<StagePreset>> presets;
    // The school's form as read by the labels of the wordings, the teacher's own among them.
    mutable KeptRead<SchoolForm> keptForm;
};

// The maps of a run made, after the teacher was asked once about those there already, the
// teacher told of each as it is made, with one summary at the end (valuesNote after it: what the
// lessons took from the work programme); nothing when the teacher cancelled.
std::optional<RunOutcome> runMaps(const std::vector<PlannedMap>& maps, const MapsTarget& target,
                                  const OpenBasis& openBasis, TeacherQuestions& questions,
                                  const std::function<void(const QString& folder)>& openFolder,
                                  const QString& valuesNote = {});

}  // namespace velunor
