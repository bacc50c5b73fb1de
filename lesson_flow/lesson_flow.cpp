/*
 * Carries a lesson between the form, the teacher's plan, templates, found maps and the saved map.
 * Reading a plan sets the plan and the work programme that later plan fills draw on; choosing a
 * lesson from it remembers what was put into the form, and opening a map or stepping back over
 * that choice forgets the choice. Each save, preview or run first settles which map form to use.
 * The teacher is asked through one interface, and a refusal comes back as an empty result that the
 * caller takes as "stop here".
 */
#include "lesson_flow.h"

#include "blank_form.h"
#include "document_formats.h"
#include "form_map.h"
#include "form_marks.h"
#include "hand_made_map.h"
#include "kept_settings.h"
#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "lesson_names.h"
#include "lesson_templates.h"
#include "lesson_type_fill.h"
#include "map_wordings.h"
#include "phrase_lists.h"
#include "plan_lesson.h"
#include "plan_values.h"
#include "spell_checker.h"
#include "topic_maps.h"
#include "work_programme.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace velunor {
namespace {

const QStringView courseTitle = lessonBlock(Block::Course).heading;

// The work programme that goes with a plan: the one kept beside it, else the plan's own file
// where it is a document that holds a programme's parts. A file that is none gives nothing.
std::optional<WorkProgramme> programmeBeside(const QString& planPath, const QString& kept)
{
    // A kept programme that no longer exists gives way to the plan's own file, so a moved file
    // does not end the filling as long as the plan holds the parts itself.
    const QString path = !kept.isEmpty() && QFileInfo::exists(kept) ? kept : planPath;
    // The suffix is checked before the file is read, in any letter case; a plan in another format
    // is never tried as a programme.
    if (!std::ranges::any_of(lessonMapSuffixes, [&](QStringView suffix) { return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0; }))
        return std::nullopt;
    try {
        WorkProgramme found = readWorkProgramme(path);
        if (found.results.empty() && found.content.empty() && found.thematic.empty())
            return std::nullopt;
        return found;
    } catch (const WorkProgrammeError&) {
        return std::nullopt;
    }
}

// What the status line says of the fields the programme filled: "Из рабочей программы (5 класс,
// раздел «Дроби»): Результаты предметные, Основные понятия. Ctrl+Z — отменить."; empty where it
// filled none.
QString programmeNoteOf(const LessonValues& values, const std::map<Meaning, QString>& sources)
{
    QStringList filled;
    for (const auto& [meaning, source] : sources) {
        const auto value = values.values.find(meaning);
        // A field counts only when the source recorded for it is the programme's own, so values
        // that the fill took from elsewhere are not credited to the programme.
        if (value != values.values.end() && value->second.source == source)
            filled.append(fieldOf(meaning).caption.toString());
    }
    if (filled.isEmpty())
        return {};
    QStringList place;
    if (!values.place.grade.isEmpty())
        place.append(QStringLiteral("%1 класс").arg(values.place.grade));
    if (!values.place.section.isEmpty())
        place.append(QStringLiteral("раздел «%1»").arg(values.place.section));
    const QString where = place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(place.join(QStringLiteral(", ")));
    return QStringLiteral("Из рабочей программы%1: %2. Ctrl+Z — отменить.").arg(where, filled.join(QStringLiteral(", ")));
}

// The letter of the teacher's class the plan in use is for ("А"), kept with the plan once the
// teacher has written the class of one of its lessons; empty until then.
QString planClassLetter(const Settings& values)
{
    return values.planClassLetters.value(values.yearPlan);
}

// Whether the course may take other stages: it has none, or the teacher agrees.
bool mayReplaceStages(const Lesson& form, TeacherQuestions& questions)
{
    // An empty course is replaced without a question, since nothing of the teacher's would be
    // lost.
    return form.stages.empty()
           || questions.ask({TeacherMessage::Kind::Question, courseTitle.toString(), QStringLiteral("Заменить этапы урока?")});
}

std::optional<TypeFill> fillByTemplate(const Lesson& form, const QString& file, const Lesson& lessonTemplate,
                                       TeacherQuestions& questions)
{
    TemplateFill fill = withTemplate(form, lessonTemplate);
    // The stages are decided apart from the fields: a teacher who refuses to replace them still
    // gets the template's fields, and the note then leaves the stages out.
    const bool stages = !lessonTemplate.stages.empty() && mayReplaceStages(form, questions);
    if (stages)
        fill.lesson.stages = lessonTemplate.stages;
    return TypeFill{fill.lesson, QStringLiteral("Заполнено по шаблону: %1, полей — %2%3.")
                                     .arg(QFileInfo(file).completeBaseName())
                                     .arg(fill.fieldsFilled)
                                     .arg(stages ? QStringLiteral(", этапов — %1").arg(lessonTemplate.stages.size()) : QString())};
}

std::optional<TypeFill> fillByPreset(const Lesson& form, const LessonTypeFill& fill, FillAsked asked,
                                     TeacherQuestions& questions)
{
    // After a mere choice of type, a type without a preset of its own ends here quietly. The
    // message and the list below are only for a teacher who asked for the fill.
    if (asked == FillAsked::ByChoice && !fill.preset)
        return std::nullopt;
    if (fill.presets.empty()) {
        questions.tell(
            {TeacherMessage::Kind::Information, courseTitle.toString(),
             QStringLiteral("Нет заготовок этапов: в папке заготовок нет файла «%1» или в нём нет ни одного типа урока.")
                 .arg(stagePresetsFile)});
        return std::nullopt;
    }
    std::optional<StagePreset> preset = fill.preset;
    if (!preset) {
        if (const std::optional<std::size_t> chosen = questions.choosePreset(fill.presets))
            preset = fill.presets[*chosen];
    }
    // The question about replacing comes last, once there is a preset to replace with; a list
    // closed without a choice asks nothing more.
    if (!preset || !mayReplaceStages(form, questions))
        return std::nullopt;
    Lesson filled = form;
    filled.stages = preset->stages;
    return TypeFill{filled, QStringLiteral("Этапы заполнены по заготовке: %1, этапов — %2.")
                                .arg(preset->lessonType)
                                .arg(preset->stages.size())};
}

}  // namespace

// Goes through the decisions first, in their own order, and only then through all the fields in
// the order of the window. The date is passed over in the second round, so an empty result does
// not mean that a date is set.
std::optional<Meaning> nextToDecide(const Lesson& lesson)
{
    for (const Meaning meaning : decisions) {
        if (isUnfilled(fieldOf(meaning), lesson.text(meaning)))
            return meaning;
    }
    for (const LessonField& field : lessonFields()) {
        if (field.meaning != Meaning::Date && isUnfilled(field, lesson.text(field.meaning)))
            return field.meaning;
    }
    return std::nullopt;
}

QString stepName(const LessonStep& step)
{
    using enum LessonStep::Kind;
    static const std::pair<LessonStep::Kind, QStringView> names[] = {
        {PlanLesson, u"урок из КТП"},
        {TopicMap, u"карта темы"},
        {OpenedMap, u"открытая карта"},
        {FillByType, u"заполнение по типу урока"},
        {StageRemoved, u"удаление этапа"},
        {StageMoved, u"перемещение этапа"},
        {PhraseChosen, u"заготовка в поле «%1»"},
    };
    // Each kind of step needs a row in the table: the row found is read without a check for the
    // end, so a kind added to LessonStep must be added here too.
    const QString name = std::find_if(std::begin(names), std::end(names), [&](const auto& named) {
                             return named.first == step.kind;
                         })->second.toString();
    return step.kind == PhraseChosen ? name.arg(fieldOf(step.field).caption) : name;
}

LessonFlow::LessonFlow(KeptSettings& settings, QString phraseFolder, std::function<QDateTime()> now,
                       TeacherQuestions& questions)
    : settings(settings), phraseFolder(std::move(phraseFolder)), now(std::move(now)), questions(questions)
{
    takeFormInUse();
}

QDateTime LessonFlow::tomorrow() const
{
    return now().addDays(1);
}

QString LessonFlow::formInUse() const
{
    return mapFormInUse(settings.values);
}

void LessonFlow::takeFormInUse()
{
    // A copy, not a view of the settings: the stage table's columns come from it, so they stay the
    // same when the settings change, until this is called again.
    formAtStart = formInUse();
}

QStringList LessonFlow::schoolColumns() const
{
    // No form, a missing file and one that cannot be read all give no columns, without a message;
    // a missing file is brought up when a map is to be made.
    if (formAtStart.isEmpty() || !QFileInfo(formAtStart).isFile())
        return {};
    try {
        return formSummary(formAtStart).ownColumns;
    } catch (const AutomationError&) {
        return {};
    }
}

// Settles the form for one save, preview or run. The form in the settings goes first, then the one
// taken at the start. If its file is gone the teacher chooses: agreeing clears the path, which
// stands for the built-in form, and refusing gives nothing, on which the callers stop before they
// write.
std::optional<MapForm> LessonFlow::formForMap() const
{
    QString file = formInUse();
    if (file.isEmpty())
        file = formAtStart;
    if (!file.isEmpty() && !QFileInfo(file).isFile()) {
        if (!questions.ask({TeacherMessage::Kind::Question, QStringLiteral("Форма карты"),
                            QStringLiteral("Форма карты «%1» не найдена: она удалена, перенесена или её "
                                           "папка сейчас недоступна.\n\nСохранить карту во встроенной форме?")
                                .arg(QDir::toNativeSeparators(file))}))
            return std::nullopt;
        file.clear();
    }
    const std::shared_ptr<const SchoolForm> form = schoolForm(file);
    return MapForm{file, {settings.values.teacherName, settings.values.organisation}, settings.values.lessonLength,
                   form ? form->places : FormPlaces()};
}

std::shared_ptr<const SchoolForm> LessonFlow::schoolForm(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    // The reading depends on the form and on the teacher's own wordings, so both files are
    // watched; without the second, an edited wording would not reach a form already read.
    if (keptForm.outdated({path, phraseFilePath(phraseFolder, ownWordingsFile)}))
        keptForm.value = readableSchoolForm(path, MapWordings::withOwnFile(phraseFolder));
    return keptForm.value;
}

FormSummary LessonFlow::formSummary(const QString& path) const
{
    const std::shared_ptr<const SchoolForm> form = schoolForm(path);
    return readFormSummary(startWord(), path, form ? form->places : FormPlaces());
}

std::optional<TypeFill> LessonFlow::fillByType(const Lesson& form, FillAsked asked) const
{
    const QString lessonType = form.text(Meaning::LessonType);
    // A fill that merely follows a choice of type must not disturb work already done: it goes on
    // only with an empty course and a type that is really filled in. An explicit request passes
    // this test in any case.
    if (asked == FillAsked::ByChoice && (!form.stages.empty() || isUnfilled(fieldOf(Meaning::LessonType), lessonType)))
        return std::nullopt;
    const LessonTypeFill fill = lessonTypeFill(lessonType, phraseFolder, settings.values.sharedFolders, schoolForm(formInUse()).get());
    // A template wins over a stage preset, because it can fill fields as well as stages. One that
    // cannot be read costs a warning, and the preset is tried in its place.
    if (fill.lessonTemplate)
        return fillByTemplate(form, fill.templateFile, *fill.lessonTemplate, questions);
    if (!fill.unreadable.isEmpty())
        questions.tell({TeacherMessage::Kind::Warning, courseTitle.toString(),
                        QStringLiteral("Шаблон «%1» не удалось прочитать, урок заполнен по заготовке этапов. %2")
                            .arg(QDir::toNativeSeparators(fill.templateFile), fill.unreadable)});
    return fillByPreset(form, fill, asked, questions);
}

YearPlan LessonFlow::readPlan(const QString& path, const std::optional<PlanColumns>& pointed)
{
    // If the reading throws, nothing below runs, and the plan opened before stays in use with its
    // programme. The local plan hides the member of that name, the lesson chosen last, which is
    // not touched here.
    YearPlan plan = readPlanFile(path, pointed);
    openPlan = plan;
    programme = programmeBeside(plan.path, settings.values.programme);
    // Texts given from the plan read before must not be taken for ones this plan gave.
    givenLast.clear();
    return plan;
}

bool LessonFlow::keepProgrammeInstead(const QString& path)
{
    // Nothing is passed as the kept programme, so the file itself is judged and not the one
    // already in the settings.
    std::optional<WorkProgramme> found = programmeBeside(path, {});
    if (!found)
        return false;
    if (!questions.ask({TeacherMessage::Kind::Question, QStringLiteral("КТП"),
                        QStringLiteral("%1\n\nВ файле «%2» нет поурочного планирования, но это рабочая программа. "
                                       "Брать её результаты и содержание для уроков КТП?")
                            .arg(foundPartsSentence(*found, false), QFileInfo(path).fileName())}))
        return false;
    settings.values.programme = path;
    settings.keep();
    // Without an open plan only the path is kept; readPlan reads the programme from it when a plan
    // is opened.
    if (openPlan)
        programme = std::move(found);
    return true;
}

QString LessonFlow::programmeNote() const
{
    // The second argument says whether the programme is the plan's own file or a separate one.
    return programme ? foundPartsSentence(*programme, openPlan && programme->path == openPlan->path) : QString();
}

YearPlan LessonFlow::readPlanFile(const QString& path, const std::optional<PlanColumns>& pointed)
{
    const QDate today = now().date();
    if (pointed) {
        YearPlan plan = openYearPlan(path, today, *pointed);
        // The columns are remembered only after the plan has opened with them, so a wrong pointing
        // that throws is not kept.
        settings.values.planColumns.insert(path, *pointed);
        return plan;
    }
    if (const auto kept = settings.values.planColumns.constFind(path); kept != settings.values.planColumns.cend()) {
        try {
            return openYearPlan(path, today, *kept);
        } catch (const YearPlanError&) {
            // Columns kept earlier may no longer fit a file that was changed. They are forgotten,
            // and the plan is then read as one nobody has pointed at; if that fails too, its error
            // reaches the caller.
            settings.values.planColumns.remove(path);
        }
    }
    return openYearPlan(path, today);
}

std::optional<YearPlan> LessonFlow::reopenPlan()
{
    // The path is taken out of the settings first and put back only when the plan has been read. A
    // missing or unreadable plan is therefore stored as no plan, and the next start does not try
    // it again. A missing file gives nothing, while a failed reading is thrown on after the
    // settings are kept.
    const QString path = std::exchange(settings.values.yearPlan, QString());
    if (path.isEmpty())
        return std::nullopt;
    if (!QFileInfo::exists(path)) {
        settings.keep();
        return std::nullopt;
    }
    try {
        YearPlan plan = readPlan(path);
        settings.values.yearPlan = path;
        return plan;
    } catch (const YearPlanError&) {
        settings.keep();
        throw;
    }
}

Lesson LessonFlow::withPlanLesson(const Lesson& form, const PlanEntry& planLesson, const QString& planSubject) const
{
    // The namespace is written out because the method hides the free function of the same name.
    return velunor::withPlanLesson(form, planLesson, tomorrow().date(), {planSubject, planClassLetter(settings.values)});
}

std::optional<LessonValues> LessonFlow::programmeValues(const PlanEntry& planLesson, const QString& className) const
{
    if (!programme || !openPlan)
        return std::nullopt;
    // The programme is asked by the lesson's place in the plan, not by its topic. An entry that is
    // not in the open plan gives nothing, and of equal entries the first one's place is used.
    const auto found = std::find(openPlan->entries.begin(), openPlan->entries.end(), planLesson);
    if (found == openPlan->entries.end())
        return std::nullopt;
    return lessonValues(*programme, *openPlan, std::size_t(found - openPlan->entries.begin()), className);
}

LessonFlow::PlanLessonFill LessonFlow::withPlanValues(const Lesson& form, const PlanEntry& planLesson,
                                                      const QString& planSubject,
                                                      const std::map<Meaning, QString>& givenBefore) const
{
    const Lesson placed = withPlanLesson(form, planLesson, planSubject);
    // The class is read from the lesson after the plan's entry is placed in it, not from the form,
    // which may still hold the class of another lesson.
    std::optional<LessonValues> values = programmeValues(planLesson, placed.text(Meaning::Class));
    GivenFill fill = withGivenValues(placed, givenValues(planLesson, values ? &*values : nullptr), givenBefore);
    return {std::move(fill), std::move(values)};
}

LessonFlow::ChosenLesson LessonFlow::choosePlanLesson(const Lesson& form, const PlanEntry& planLesson,
                                                      const QString& planSubject)
{
    // The texts given by the previous choice go in and those of this one replace them, so the next
    // choice can tell a value put here from one the teacher wrote.
    auto [fill, values] = withPlanValues(form, planLesson, planSubject, givenLast);
    givenLast = fill.texts;
    // A new choice starts without asPut, so nothing is on offer until planLessonShown is called.
    plan = PlanChoice{{planLesson.topic, planLesson.date, planLesson.grade}};
    std::map<Meaning, QStringList> items;
    if (values) {
        for (const auto& [meaning, value] : values->values) {
            if (!value.items.isEmpty())
                items[meaning] = value.items;
        }
    }
    return {std::move(fill.lesson), fill.sources, std::move(items), values ? programmeNoteOf(*values, fill.sources) : QString()};
}

void LessonFlow::planLessonShown(const Lesson& shown)
{
    // What the form really shows is kept, not what choosePlanLesson returned, because offeredFor
    // compares the whole form with it; a difference made by the showing alone would end the offer
    // at once.
    if (plan)
        plan->asPut = shown;
}

std::optional<Lesson> LessonFlow::offeredFor(const Lesson& form) const
{
    // The comparison is made anew at each call: an edit suspends the offer, and undoing that edit
    // by hand brings it back, unless offerEnded was called meanwhile.
    if (plan && plan->asPut && form == *plan->asPut)
        return plan->asPut;
    return std::nullopt;
}

void LessonFlow::offerEnded()
{
    // Only the offer ends; the planned lesson stays, and reviews still hold the form against it.
    if (plan)
        plan->asPut.reset();
}

void LessonFlow::stepTaken(const LessonStep& step)
{
    offerEnded();
    // Taken back or again, the plan's lesson is no longer what the form holds.
    if (step.kind == LessonStep::Kind::PlanLesson)
        plan.reset();
}

std::optional<PlannedLesson> LessonFlow::plannedLesson() const
{
    return plan ? std::optional(plan->lesson) : std::nullopt;
}

ReviewContext LessonFlow::reviewContext(SpellChecker* speller, const QStringList& schoolColumns) const
{
    return {settings.values.lessonLength, plannedLesson(), speller, settings.values.reviewKindsOff, schoolColumns,
            ownReviewWords(), stagePresetsNow()};
}

std::shared_ptr<const OwnReviewWords> LessonFlow::ownReviewWords() const
{
    // While the file is unchanged the kept words are returned without a word to the teacher, so a
    // warning comes once for each reading and not at each review.
    if (!reviewWords.outdated({phraseFilePath(phraseFolder, ownReviewWordsFile)}))
        return reviewWords.value;
    // Kept before the teacher is told: the review may run again while the message is open.
    const auto own = std::make_shared<const OwnReviewWords>(OwnReviewWords::ofFolder(phraseFolder));
    reviewWords.value = own;
    // Trouble with the file as a whole goes before the lines not understood, and only one of the
    // two is told.
    if (!own->trouble.isEmpty())
        questions.tell({TeacherMessage::Kind::Warning, QStringLiteral("Замечания"), own->trouble});
    else if (!own->unread.isEmpty())
        questions.tell({TeacherMessage::Kind::Warning, QStringLiteral("Замечания"),
                        QStringLiteral("В файле «%1» не поняты строки: %2.\n\nПишите по строке «список = слово»; списки: %3.")
                            .arg(ownReviewWordsFile.toString(), own->unread.join(QStringLiteral("; ")),
                                 reviewWordListNames().join(QStringLiteral(", ")))});
    return own;
}

std::shared_ptr<const std::vector<StagePreset>> LessonFlow::stagePresetsNow() const
{
    if (presets.outdated({phraseFilePath(phraseFolder, stagePresetsFile)}))
        presets.value = stagePresetsOfFolder(phraseFolder);
    return presets.value;
}

MapReviewContext LessonFlow::mapsReviewContext(SpellChecker* speller, MapWordings wordings) const
{
    MapReviewContext context{reviewContext(speller, {}), schoolForm(formInUse()), std::move(wordings)};
    context.review.planned.reset();  // each map is held against itself only
    return context;
}

MapWordings LessonFlow::wordings(const QStringList& subjects, SpellChecker* checker) const
{
    MapWordings wordings = MapWordings::withOwnFile(phraseFolder);
    wordings.subjects = subjects;
    // The checker is caught as a pointer, so it must outlive the wordings and each copy of them.
    if (checker)
        wordings.isWord = [checker](const QString& word) { return checker->isCorrect(word); };
    return wordings;
}

LessonFlow::OpenedMap LessonFlow::openMap(const QString& path, const MapWordings& wordings)
{
    bool handMade = false;
    // The opening comes before the plan's choice is dropped: a map that cannot be opened throws
    // and leaves the choice in place. The school's form is passed so that maps made in it can be
    // read.
    OpenedMap opened{openAnyLessonMap(path, wordings, &handMade, schoolForm(formInUse()).get()), {}};
    plan.reset();
    if (handMade)
        opened.note = QStringLiteral("Открыто: полей — %1, этапов — %2, не разобрано — %3")
                          .arg(opened.map.fieldsRead())
                          .arg(opened.map.lesson.stages.size())
                          .arg(opened.map.unplaced.size());
    return opened;
}

Lesson LessonFlow::withTopicMap(const QString& path, const Lesson& form, const MapWordings& wordings) const
{
    // The choice from the plan is kept here, unlike in openMap: the map is a start for the form's
    // lesson, not another lesson in its place.
    return withOwnFieldsOf(openAnyLessonMap(path, wordings, nullptr, schoolForm(formInUse()).get()).lesson, form);
}

std::optional<LessonFlow::SavedMap> LessonFlow::save(const Lesson& lesson, PdfCopy pdf)
{
    const std::optional<MapForm> form = formForMap();
    if (!form)
        return std::nullopt;
    SavedMap saved{saveLessonMap(lesson, settings.outputRoot(), pdf, settings.mapAuthor(), MapDisplay::Shown, *form), form->file};
    // Called only after the file is written, so a failed save teaches the plan nothing; this-> is
    // needed because the local result has the method's name.
    this->saved(lesson);
    return saved;
}

void LessonFlow::preview(const Lesson& lesson) const
{
    if (const std::optional<MapForm> form = formForMap())
        previewLessonMap(lesson, settings.mapAuthor(), *form);
}

// Learns the plan's class letter from a saved map. For a plan lesson of grade "5", a class "5а"
// stores "А" under the plan's path, and later lessons of that plan get it. A class "6А" belongs to
// another grade and "5" has no letter, so neither stores anything; a letter already known does not
// write the settings again.
void LessonFlow::saved(const Lesson& lesson)
{
    if (!plan)
        return;
    const ClassName written = classNameOf(lesson.text(Meaning::Class).trimmed());
    Settings& values = settings.values;
    if (plan->lesson.grade.isEmpty() || values.yearPlan.isEmpty() || written.grade != plan->lesson.grade
        || written.letter.isEmpty() || written.letter == planClassLetter(values))
        return;
    values.planClassLetters.insert(values.yearPlan, written.letter);
    settings.keep();
}

HelpFolders LessonFlow::helpFacts(const MapIndex* index, const QStringList& keys) const
{
    HelpFolders folders{settings.outputRoot(), phraseFolder, settings.values.sharedFolders, settings.values.sharedMapFolders,
                        settings.file(), keys, settings.values.earlierMapFolders};
    // Without an index the count stays 0 and the list of maps without a topic empty.
    if (index) {
        folders.indexedMaps = index->mapCount();
        folders.mapsWithoutTopic = index->mapsWithoutTopic();
    }
    folders.mapForm = formInUse();
    folders.formMarks = formMarkLines();
    folders.blankForm = blankFormLines();
    return folders;
}

QString LessonFlow::SavedTemplate::note() const
{
    const QString path = QDir::toNativeSeparators(file);
    if (notInForm.isEmpty())
        return QStringLiteral("Шаблон сохранён: %1").arg(path);
    return QStringLiteral("Шаблон сохранён во встроенной карте, чтобы в нём осталось всё (в форме школы нет места: %1): %2")
        .arg(notInForm.join(QStringLiteral(", ")), path);
}

std::optional<LessonFlow::SavedTemplate> LessonFlow::saveTemplate(const Lesson& lesson) const
{
    std::optional<MapForm> form = formForMap();
    if (!form)
        return std::nullopt;
    QStringList notInForm;
    if (!form->file.isEmpty()) {
        // What counts is whether the form has room for the lesson as a template, so parts that a
        // template does not hold cannot force the built-in form.
        notInForm = formSummary(form->file).lacking(asTemplate(lesson));
        if (!notInForm.isEmpty()) {
            form->file.clear();
            // The places belong to the form just dropped and must go with it.
            form->places = {};
        }
    }
    const std::optional<QString> saved = saveAsTemplate(lesson, phraseFolder, *form, [this](const QString& name) {
        return questions.ask({TeacherMessage::Kind::Question, QStringLiteral("Шаблон урока"),
                              QStringLiteral("Шаблон «%1» уже есть. Заменить его?").arg(name)});
    });
    if (!saved)
        return std::nullopt;
    return SavedTemplate{*saved, notInForm};
}

std::optional<RunOutcome> LessonFlow::makePlanMaps(const Lesson& form, const std::vector<PlanEntry>& chosen,
                                                   const QString& planSubject, const TopicMaps& topicMaps,
                                                   const ReviewContext& review, const MapWordings& wordings,
                                                   const std::function<void(const QString& folder)>& openFolder)
{
    if (chosen.empty()) {
        questions.tell({TeacherMessage::Kind::Information, QStringLiteral("КТП"),
                        QStringLiteral("Выберите в списке КТП уроки, для которых создать карты.")});
        return std::nullopt;
    }
    std::vector<PlannedMap> maps;
    int fromProgramme = 0;
    for (const PlanEntry& planLesson : chosen) {
        // No earlier texts are passed, and givenLast is not written: each map starts from the same
        // form, whatever the lesson before it was given, and the form's own choice is not
        // disturbed.
        auto [fill, values] = withPlanValues(form, planLesson, planSubject, {});
        fromProgramme += values && !programmeNoteOf(*values, fill.sources).isEmpty() ? 1 : 0;
        // The topic's maps are looked up with the filled lesson, before it is moved into the list;
        // of several maps found, the first is the basis.
        const std::vector<FoundMap> found = topicMaps.mapsOf(fill.lesson);
        maps.push_back({std::move(fill.lesson), found.empty() ? QString() : found.front().path});
    }
    const auto based = std::count_if(maps.begin(), maps.end(), [](const PlannedMap& map) { return !map.basis.isEmpty(); });
    if (based > 0) {
        // Refusing drops the found maps for the whole run, and every lesson then starts from the
        // form; cancelling ends it before a map is made.
        const Reply reply = questions.askOrCancel(
            {TeacherMessage::Kind::Question, mapRunTitle.toString(),
             QStringLiteral("Для %1 из %2 уроков найдены карты их тем. Начать эти уроки с найденных карт?")
                 .arg(based)
                 .arg(maps.size())});
        if (reply == Reply::Cancel)
            return std::nullopt;
        if (reply == Reply::No) {
            for (PlannedMap& map : maps)
                map.basis.clear();
        }
    }
    ReviewContext eachLesson = review;
    eachLesson.planned.reset();  // each map is its plan lesson's
    // The form is settled once for the whole run, so a missing file is asked about once and not
    // for each map.
    const std::optional<MapForm> mapForm = formForMap();
    if (!mapForm)
        return std::nullopt;
    return runMaps(
        maps, {settings.outputRoot(), settings.mapAuthor(), *mapForm, eachLesson},
        [&, form = schoolForm(formInUse())](const QString& basis) {
            return openAnyLessonMap(basis, wordings, nullptr, form.get()).lesson;
        },
        questions,
        openFolder,
        fromProgramme > 0 ? QStringLiteral("Значения из рабочей программы — у %1 из %2.").arg(fromProgramme).arg(maps.size())
                          : QString());
}

std::optional<RunOutcome> runMaps(const std::vector<PlannedMap>& maps, const MapsTarget& target,
                                  const OpenBasis& openBasis, TeacherQuestions& questions,
                                  const std::function<void(const QString& folder)>& openFolder, const QString& valuesNote)
{
    const MapRun run = mapRun(maps, target);
    bool replace = true;
    // The teacher is asked about existing maps once, before the first is made. With none there, no
    // question comes and replace stays true.
    if (const int existing = existingMaps(run); existing > 0) {
        const Reply reply = questions.askOrCancel(
            {TeacherMessage::Kind::Question, mapRunTitle.toString(), QStringLiteral("Заменить существующие карты (%1)?").arg(existing)});
        if (reply == Reply::Cancel)
            return std::nullopt;
        replace = reply == Reply::Yes;
    }
    const int total = int(maps.size());
    const RunOutcome outcome =
        makeMaps(run, replace, openBasis, [&](int done, int made) { return questions.runGoesOn(done, made, total); });
    // The end is reported before the closing message, so the progress is over while the teacher
    // reads it.
    questions.runEnded();
    const TeacherMessage::Kind kind = outcome.failures.empty() ? TeacherMessage::Kind::Information : TeacherMessage::Kind::Warning;
    const QString summary = valuesNote.isEmpty() ? runSummary(outcome) : runSummary(outcome) + u' ' + valuesNote;
    // With no map made there is no folder worth opening, so the summary is told without the
    // question.
    if (outcome.made == 0)
        questions.tell({kind, mapRunTitle.toString(), summary});
    else if (questions.ask({kind, mapRunTitle.toString(), summary + QStringLiteral("\n\nОткрыть папку с картами?")}))
        openFolder(outcome.folder);
    return outcome;
}

}  // namespace velunor
