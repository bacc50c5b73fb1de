/*
 * Checks a lesson plan for gaps, inconsistencies and weak wording, and returns findings that each
 * hold a sentence for the teacher and the place it concerns. reviewLesson builds a Review for one
 * call; its findings() goes through the form's fields first and then, if the course has stages,
 * through the stages. The checks report through add(), which drops the kinds switched off in the
 * context, and the result is sorted into the order of the form. The wording checks compare word
 * stems with the lists of ReviewWords, not whole phrases. stageMinutes and lessonLengthFor feed
 * the minutes check and can also be called on their own.
 */
#include "lesson_review.h"

#include "lesson_fields.h"
#include "lesson_names.h"
#include "review_words.h"
#include "word_stems.h"
#include "spell_checker.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace velunor {
namespace {

using enum FindingKind;

// A finding kind needs a row here before add() can report it, because add() uses the row it finds
// without a fallback. The middle value is the key compared with the context's kindsOff, so
// changing it changes which switched-off kinds are recognised.
constexpr FindingKindEntry kinds[] = {
    {EmptyField, u"empty", u"Незаполненное поле"},
    {CaptionOnly, u"caption", u"В поле только подпись или заголовок без текста"},
    {MinutesTotal, u"minutes", u"Минуты этапов не сходятся с длительностью урока"},
    {StageGap, u"stage", u"У этапа нет названия, времени или одной из деятельностей"},
    {RepeatedActivity, u"repeated", u"Одна и та же деятельность в трёх этапах и более"},
    {FewStages, u"few-stages", u"Меньше трёх этапов"},
    {Misspelt, u"spelling", u"Ошибка в слове"},
    {NotAsPlanned, u"plan", u"Тема или дата не такие, как в КТП"},
    {UncheckableAim, u"aim", u"Цель не называет действий обучающихся и терминов темы"},
    {ResultNotAction, u"results", u"Результат без наблюдаемого действия («знать», «понимать»)"},
    {MissingStage, u"stages", u"Урок не начинается с мотивации или не кончается рефлексией"},
    {TypeStagesMissing, u"type-stages", u"Нет этапов, которыми идёт урок этого типа"},
    {PassivePupils, u"listening", u"Обучающиеся в большинстве этапов только слушают и смотрят"},
    {UncheckedResults, u"diagnostics", u"Результаты урока ничем не проверяются"},
    {NoDynamicPause, u"pause", u"В уроке начальной школы нет динамической паузы"},
    {LoneCommunication, u"uud", u"Коммуникативные УУД при индивидуальной работе"},
};

// Columns are looked up by key rather than by a fixed number, so the places in findings follow the
// column table if its order changes.
const int nameColumn = stageColumnIndex(u"stage");
const int minutesColumn = stageColumnIndex(u"minutes");
// repeatedActivities reads both of these through the column's text member pointer, so a column
// added here must have one.
const int activityColumns[] = {stageColumnIndex(u"teacher's activity"), stageColumnIndex(u"pupils' activity")};
const int pupilsColumn = stageColumnIndex(u"pupils' activity");
const int actionsColumn = stageColumnIndex(u"learning actions formed");
constexpr Meaning resultFields[] = {Meaning::PlannedSubjectResults, Meaning::PlannedPersonalResults,
                                    Meaning::PlannedMetaSubjectResults, Meaning::PlannedRegulativeResults,
                                    Meaning::PlannedCommunicativeResults, Meaning::PlannedCognitiveResults};
// The stages at either end where the lesson's start and end are looked for.
constexpr int endStages = 2;
constexpr int lastPrimaryGrade = 4;
constexpr int timesRepeated = 3;
// Also the least number of stages with a pupils' activity filled in before reviewPupilsActivity
// judges the balance of the lesson.
constexpr int fewestStages = 3;
constexpr qsizetype quotedLength = 60;

// Collapses line breaks and runs of spaces so that a quotation stays on one line. Text of up to 60
// characters is kept whole; longer text is cut to 59 plus an ellipsis, with any space before the
// ellipsis trimmed.
QString quoted(const QString& text)
{
    const QString line = text.simplified();
    return u'«' + (line.size() > quotedLength ? line.left(quotedLength - 1).trimmed() + u'…' : line) + u'»';
}

// Removes a single trailing colon, so that a caption typed as "Тема:" compares equal to "Тема".
// The callers pass the result on to comparableName.
QString withoutColon(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(u':') ? trimmed.chopped(1) : trimmed;
}

// "2, 3 и 5".
QString numbersText(const std::vector<int>& numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    // Needs at least two numbers: an empty list has no last element, and a single 5 would come out
    // as " и 5". Both callers ensure this, one by requiring three repeats, the other by requiring
    // more than half of at least three stages.
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

// Numbers stages from 1 for the teacher: index 0 named "Рефлексия" gives "Этап 1 «Рефлексия»", and
// a stage without a name gives just "Этап 1".
QString stageTitle(const LessonStage& stage, int index)
{
    const QString number = QStringLiteral("Этап %1").arg(index + 1);
    return stage.name.trimmed().isEmpty() ? number : number + u' ' + quoted(stage.name);
}

// Where a place stands in the form: its fields from the top, then the course stage by stage.
int formOrderOf(const FindingPlace& place)
{
    // Stages are numbered on from the last field: with 27 fields, the stage at index 2 gets 29.
    // The column is left out, so findings within one stage compare as equal and their order is
    // left to the stable sort.
    const auto fields = lessonFields();
    if (const auto* cell = std::get_if<StageCell>(&place))
        return int(fields.size()) + cell->stage;
    return int(std::find_if(fields.begin(), fields.end(),
                            [&place](const LessonField& field) { return field.meaning == std::get<Meaning>(place); })
               - fields.begin());
}

// One pass over one lesson. It keeps references to the lesson and the context, so both must
// outlive it, and findings() is meant to be called once because it gives its list away.
class Review {
public:
    Review(const Lesson& lesson, const ReviewContext& context) : lesson(lesson), context(context) {}

    std::vector<Finding> findings()
    {
        for (const LessonField& field : lessonFields())
            reviewField(field);
        reviewAim();
        reviewResults();
        reviewDiagnostics();
        // The checks below place findings at a stage and some index the first or last one, so they
        // need at least one. A course without stages therefore gets no stage findings, not even
        // the one about too few stages.
        if (!lesson.stages.empty()) {
            reviewCourse();
            reviewStartAndEnd();
            reviewTypeStages();
            reviewPupilsActivity();
            reviewDynamicPause();
        }
        // Stability matters: findings at the same place keep the order in which the checks ran, so
        // a stage's gaps come before its spelling mistakes.
        std::stable_sort(found.begin(), found.end(), [](const Finding& one, const Finding& other) {
            return formOrderOf(one.place) < formOrderOf(other.place);
        });
        // Moved because returning a member would otherwise copy it; the list is not to be read
        // after this.
        return std::move(found);
    }

private:
    // The one place where switched-off kinds are filtered: a check still runs in full and its
    // finding is dropped here. The word span is given by the spelling check; the other checks
    // leave it empty.
    void add(FindingKind kind, QString sentence, FindingPlace place, std::optional<WordSpan> word = {})
    {
        const auto entry = std::find_if(std::begin(kinds), std::end(kinds), [kind](const auto& e) { return e.kind == kind; });
        if (!context.kindsOff.contains(entry->key))
            found.push_back({kind, std::move(sentence), place, word});
    }

    void reviewField(const LessonField& field)
    {
        // The date is not text, so the text checks below are skipped. It is compared only when the
        // plan gives a date, and an unset date in the lesson then counts as a mismatch too.
        if (field.meaning == Meaning::Date) {
            if (context.planned && context.planned->date && lesson.date != *context.planned->date)
                add(NotAsPlanned,
                    QStringLiteral("Дата не та, что в КТП: %1.")
                        .arg(QLocale().toString(*context.planned->date, QLocale::ShortFormat)),
                    field.meaning);
            return;
        }
        const QString text = lesson.text(field.meaning);
        const QString name = QStringLiteral("«%1»").arg(field.caption);
        // Returning here keeps an empty field to one finding from this method; an empty topic, for
        // instance, is not also reported as differing from the plan.
        if (text.trimmed().isEmpty()) {
            add(EmptyField, QStringLiteral("Не заполнено поле %1.").arg(name), field.meaning);
            return;
        }
        // The whole text is compared with the caption and with the text the field starts with,
        // colons aside, so a field nobody has added to is not taken for a filled one.
        const QString bare = comparableName(withoutColon(text));
        if (bare == comparableName(field.caption.toString())
            || (!field.initialText.isEmpty() && bare == comparableName(withoutColon(field.initialText.toString())))) {
            add(CaptionOnly, QStringLiteral("В поле %1 только его подпись: %2.").arg(name, quoted(text)), field.meaning);
        } else if (text.trimmed().endsWith(u':')) {
            // Only the last line is quoted: "Оборудование: доска" followed by a line "Литература:"
            // is reported for "Литература:", the label with nothing after it.
            const QString label = text.trimmed().section(u'\n', -1).trimmed();
            add(CaptionOnly, QStringLiteral("В поле %1 после %2 ничего нет.").arg(name, quoted(label)), field.meaning);
        }
        if (field.meaning != Meaning::LessonNumber)
            reviewWords(text, QStringLiteral("поле %1").arg(name), field.meaning);
        if (field.meaning == Meaning::Topic && context.planned && !sameName(text, context.planned->topic))
            add(NotAsPlanned, QStringLiteral("Тема не та, что в КТП: %1.").arg(quoted(context.planned->topic)),
                field.meaning);
    }

    QStringList stemsOf(Meaning field) const { return wordStems(lesson.text(field)); }

    // Whether the stems name an entry of the list, the teacher's own words for it included.
    bool says(const QStringList& stems, ReviewWords list) const { return mentions(stems, list, context.ownWords.get()); }

    // Everything a stage says: its name, activities and learning actions, the school's columns.
    QStringList stemsOf(const LessonStage& stage) const
    {
        // School columns are kept by name in ownTexts, apart from the built-in columns, so both
        // sources have to be read. Joining with a space keeps the last word of one cell from
        // running into the first word of the next.
        QStringList texts;
        for (const StageColumn& column : stageColumns())
            texts.append(stageText(stage, column));
        for (const auto& [name, text] : stage.ownTexts)
            texts.append(text);
        return wordStems(texts.join(u' '));
    }

    // One sign is enough for an aim to pass: a word for what pupils do, or a single stem shared
    // with the topic. An aim without words is skipped, since an empty field is already reported by
    // reviewField.
    void reviewAim()
    {
        const QStringList aim = stemsOf(Meaning::Aim);
        if (aim.isEmpty() || says(aim, ReviewWords::PupilsActions) || sharedStems(aim, stemsOf(Meaning::Topic)) > 0)
            return;
        add(UncheckableAim,
            QStringLiteral("Цель урока не проверяема: назовите, что сделают обучающиеся (например, «найдут…», "
                           "«объяснят…»), и термины темы."),
            Meaning::Aim);
    }

    // Reports a result only when it has a knowing verb and no observable action, so one that names
    // both passes. An empty result has no knowing verb and passes as well.
    void reviewResults()
    {
        for (const Meaning meaning : resultFields) {
            const QStringList result = stemsOf(meaning);
            if (!says(result, ReviewWords::KnowingVerbs) || says(result, ReviewWords::PupilsActions))
                continue;
            add(ResultNotAction,
                QStringLiteral("В поле «%1» результат не наблюдаем: %2. Напишите, что обучающиеся сделают "
                               "(называют, объясняют, решают, сравнивают…).")
                    .arg(fieldOf(meaning).caption, quoted(lesson.text(meaning))),
                meaning);
        }
    }

    // Either of two things satisfies this check: any text in the diagnostics field, or one stage
    // that mentions control anywhere in its cells, not just in its name.
    void reviewDiagnostics()
    {
        if (!lesson.text(Meaning::Diagnostics).trimmed().isEmpty())
            return;
        if (std::any_of(lesson.stages.begin(), lesson.stages.end(),
                        [this](const LessonStage& stage) { return says(stemsOf(stage), ReviewWords::ControlStage); }))
            return;
        add(UncheckedResults,
            QStringLiteral("Результаты урока ничем не проверяются: заполните «Диагностика результатов урока» или "
                           "добавьте этап контроля или самопроверки."),
            Meaning::Diagnostics);
    }

    // Every lesson starts with the pupils' motivation and ends with their reflection.
    // The stages the lesson's type goes by, as its preset names them, that no stage of the
    // lesson names: a stage counts as there when its name shares one of the preset's first two
    // words of its own (not "урок", "учебный", "деятельность", "знания").
    void reviewTypeStages()
    {
        if (!context.presets)
            return;
        // A lesson type that matches no preset has no expected stages to compare with, so the
        // check ends without a finding.
        const std::optional<StagePreset> preset = presetOfLessonType(*context.presets, lesson.text(Meaning::LessonType));
        if (!preset)
            return;
        // Built with the same wordStems as the stage names, since the comparison is stem against
        // stem; left in, these common words would make unrelated stages look alike.
        static const QStringList generic = wordStems(u"урок учебный учебной деятельность деятельности знаний знания этап на в по с");
        const auto ownStems = [](const QString& name) {
            QStringList stems = wordStems(name);
            stems.removeIf([](const QString& stem) { return generic.contains(stem); });
            return stems;
        };
        // The lesson's own stage names keep all their remaining stems; only the preset's names are
        // cut to two below. That lets the teacher put the telling word anywhere in the name.
        std::vector<QStringList> named;
        for (const LessonStage& stage : lesson.stages)
            named.push_back(ownStems(stage.name));
        QStringList missing;
        for (const LessonStage& expected : preset->stages) {
            // The words that name a stage come first ("Выявление места и причины затруднения");
            // a word further on ("затруднения") is often another stage's too.
            const QStringList stems = ownStems(expected.name).mid(0, 2);
            // For the preset stage "Выявление места и причины затруднения" the stems of
            // "Выявление" and "места" count, so a lesson stage called "Поиск причины затруднения"
            // does not stand for it.
            const bool there = std::any_of(named.begin(), named.end(),
                                           [&stems](const QStringList& name) { return sharedStems(stems, name) > 0; });
            // A preset name made up of common words alone has no stems left and could match
            // nothing, so it is not reported as missing.
            if (!there && !stems.isEmpty())
                missing.append(quoted(expected.name));
        }
        if (missing.isEmpty())
            return;
        // All missing stages go into one finding. They have no cells of their own, so it is placed
        // at the first stage.
        add(TypeStagesMissing,
            QStringLiteral("Урок типа %1 идёт этапами, которых здесь нет: %2. Добавьте их или выберите другой тип урока.")
                .arg(quoted(preset->lessonType), missing.join(QStringLiteral(", "))),
            StageCell{0, nameColumn});
    }

    void reviewStartAndEnd()
    {
        const int stages = int(lesson.stages.size());
        // Looks at stage names only, in the range from "from" up to but not including "to",
        // clamped to the course. With five stages the start is stages 1 and 2 and the end 4 and 5;
        // with a single stage the end range begins at -1, becomes 0, and that stage serves for
        // both.
        auto named = [this](int from, int to, ReviewWords words) {
            for (int index = std::max(from, 0); index < std::min(to, int(lesson.stages.size())); ++index) {
                if (says(wordStems(lesson.stages[std::size_t(index)].name), words))
                    return true;
            }
            return false;
        };
        if (!named(0, endStages, ReviewWords::MotivationStage))
            add(MissingStage,
                QStringLiteral("Урок начинается не с мотивации (самоопределения) к учебной деятельности: добавьте "
                               "этот этап в начало."),
                StageCell{0, nameColumn});
        if (!named(stages - endStages, stages, ReviewWords::ReflectionStage))
            add(MissingStage,
                QStringLiteral("Урок кончается без рефлексии учебной деятельности: добавьте этот этап в конец."),
                StageCell{stages - 1, nameColumn});
    }

    // Pupils who in most stages only listen, look and write down; and communicative learning
    // actions named where the stage's work is individual only.
    void reviewPupilsActivity()
    {
        // Holds numbers counted from 1, ready for the sentence, which is why the cell below
        // subtracts 1 again.
        std::vector<int> passive;
        int filled = 0;
        for (int index = 0; index < int(lesson.stages.size()); ++index) {
            const LessonStage& stage = lesson.stages[std::size_t(index)];
            const QStringList pupils = wordStems(stage.pupilsActivity);
            if (!pupils.isEmpty()) {
                ++filled;
                // Listening combined with an action of the pupils' own does not make a stage
                // passive.
                if (says(pupils, ReviewWords::PassiveActivity) && !says(pupils, ReviewWords::PupilsActions))
                    passive.push_back(index + 1);
            }
            if (says(wordStems(stage.learningActions), ReviewWords::CommunicativeActions) && worksAlone(stage))
                add(LoneCommunication,
                    QStringLiteral("%1: коммуникативные УУД при индивидуальной работе — их формирует работа в паре "
                                   "или группе.")
                        .arg(stageTitle(stage, index)),
                    StageCell{index, actionsColumn});
        }
        // More than half of the filled stages must be passive, and blank ones are not counted: 2
        // of 4 gives 4 > 4 and passes, 3 of 4 gives 6 > 4 and is reported. With at least three
        // filled this means two or more passive stages, as numbersText needs.
        if (filled >= fewestStages && 2 * int(passive.size()) > filled)
            add(PassivePupils,
                QStringLiteral("Обучающиеся в большинстве этапов только слушают, смотрят или записывают (этапы %1): "
                               "дайте им действовать самим.")
                    .arg(numbersText(passive)),
                StageCell{passive.front() - 1, pupilsColumn});
    }

    // A stage that says its work is individual and names no work together; the whole stage is
    // read only where its learning actions call for that.
    bool worksAlone(const LessonStage& stage) const
    {
        // A stage that says nothing about how the pupils work gives false, so it is not reported
        // on a guess.
        const QStringList all = stemsOf(stage);
        return says(all, ReviewWords::IndividualWork) && !says(all, ReviewWords::JointWork);
    }

    void reviewDynamicPause()
    {
        // A class without a readable number, or one outside grades 1 to 4, is left alone, since
        // the pause is asked for in primary school only.
        bool numbered = false;
        const int grade = classNameOf(lesson.text(Meaning::Class).trimmed()).grade.toInt(&numbered);
        if (!numbered || grade < 1 || grade > lastPrimaryGrade)
            return;
        if (std::any_of(lesson.stages.begin(), lesson.stages.end(),
                        [this](const LessonStage& stage) { return says(stemsOf(stage), ReviewWords::DynamicPause); }))
            return;
        // Points at the middle of the course, where the pause is to be added: index 2, the third
        // stage, for both four and five stages.
        add(NoDynamicPause,
            QStringLiteral("В уроке %1 класса нет динамической паузы (физкультминутки): добавьте её в середину урока.")
                .arg(grade),
            StageCell{int(lesson.stages.size()) / 2, nameColumn});
    }

    void reviewWords(const QString& text, const QString& where, FindingPlace place)
    {
        if (!context.speller)
            return;
        // Reports a word once per text, at its first occurrence. The comparison is case-sensitive,
        // so a capitalised form is a word of its own, and the same mistake in another field or
        // cell is reported again there.
        QStringList words;
        for (const WordSpan& span : context.speller->misspelt(text)) {
            const QString word = text.sliced(span.start, span.length);
            if (words.contains(word))
                continue;
            words.append(word);
            add(Misspelt, QStringLiteral("Возможна ошибка в слове «%1» (%2).").arg(word, where), place, span);
        }
    }

    void reviewCourse()
    {
        // findings() has already ruled out an empty course, so the count in this sentence is 1 or
        // 2, and the two word forms below cover both.
        const int stages = int(lesson.stages.size());
        if (stages < fewestStages)
            add(FewStages,
                QStringLiteral("В ходе урока только %1 %2: обычно их не меньше трёх.")
                    .arg(stages)
                    .arg(stages == 1 ? QStringLiteral("этап") : QStringLiteral("этапа")),
                StageCell{0, nameColumn});
        reviewMinutes();
        // Worked out once for the whole course and keyed by stage index, so that the loop can
        // report each repetition along with the stage where it first appears.
        const std::multimap<int, Finding> repeated = repeatedActivities();
        const auto columns = stageColumns();
        for (int index = 0; index < stages; ++index) {
            const LessonStage& stage = lesson.stages[std::size_t(index)];
            reviewStageGaps(stage, index);
            const auto [first, last] = repeated.equal_range(index);
            // repeatedActivities only collects; passing its findings through add() is what lets
            // the teacher's switched-off kinds apply to them.
            for (auto finding = first; finding != last; ++finding)
                add(finding->second.kind, finding->second.sentence, finding->second.place);
            for (int column = 0; column < int(columns.size()); ++column) {
                // A column without a text member pointer is not held as plain text in the stage
                // and has nothing to spell-check here.
                if (columns[std::size_t(column)].text)
                    reviewWords(stage.*columns[std::size_t(column)].text,
                                QStringLiteral("этап %1, «%2»").arg(index + 1).arg(columns[std::size_t(column)].title),
                                StageCell{index, column});
            }
            // School columns are numbered on from the built-in ones: if there are six of those,
            // the second school column becomes column 7. Code that reads a StageCell has to count
            // the same way.
            for (qsizetype own = 0; own < context.schoolColumns.size(); ++own) {
                const QString& name = context.schoolColumns[own];
                reviewWords(stageText(stage, schoolColumn(name)), QStringLiteral("этап %1, «%2»").arg(index + 1).arg(name),
                            StageCell{index, int(columns.size() + std::size_t(own))});
            }
        }
    }

    // Only a course whose every stage has its minutes can be added up; a stage without them is
    // a finding of its own.
    void reviewMinutes()
    {
        // The length may differ from the one in the settings, because lessonLengthFor has its own
        // values for the first grade.
        const StageMinutes minutes = stageMinutes(lesson.stages);
        const int length = lessonLengthFor(lesson, context.lessonLength);
        if (!minutes.complete || minutes.total == length)
            return;
        const int total = minutes.total;
        const int difference = std::abs(total - length);
        // With 40 minutes in the stages and a lesson of 45 the sentence says that 5 are lacking;
        // with 50 it says that 5 are extra. The difference is absolute because the words already
        // tell the direction.
        add(MinutesTotal,
            QStringLiteral("Этапы занимают %1 мин, а урок длится %2 мин: %3 %4 мин.")
                .arg(total)
                .arg(length)
                .arg(total < length ? QStringLiteral("не хватает") : QStringLiteral("лишних"))
                .arg(difference),
            StageCell{0, minutesColumn});
    }

    void reviewStageGaps(const LessonStage& stage, int index)
    {
        const auto columns = stageColumns();
        // Text in a school column alone is enough for the stage not to count as blank.
        const bool blank = std::all_of(columns.begin(), columns.end(), [&stage](const StageColumn& column) {
            return stageText(stage, column).trimmed().isEmpty();
        }) && std::all_of(context.schoolColumns.begin(), context.schoolColumns.end(), [&stage](const QString& name) {
            return stageText(stage, schoolColumn(name)).trimmed().isEmpty();
        });
        // A blank stage gets this single finding instead of one for each column it lacks.
        if (blank) {
            add(StageGap, QStringLiteral("Этап %1 пуст.").arg(index + 1), StageCell{index, nameColumn});
            return;
        }
        // Only columns with a "lack" wording are required. School columns are not looked at here,
        // so leaving one empty is no gap.
        for (int column = 0; column < int(columns.size()); ++column) {
            const StageColumn& stageColumn = columns[std::size_t(column)];
            if (!stageColumn.lack.isEmpty() && stageText(stage, stageColumn).trimmed().isEmpty())
                add(StageGap, QStringLiteral("%1: %2.").arg(stageTitle(stage, index), stageColumn.lack), StageCell{index, column});
        }
    }

    // The same activity pasted into many stages, found at the first of them.
    std::multimap<int, Finding> repeatedActivities() const
    {
        // A multimap, because a teacher's and a pupils' activity may both start repeating at the
        // same stage. Equal keys keep their order of insertion, so the teacher's comes first.
        std::multimap<int, Finding> repeated;
        for (const int column : activityColumns) {
            const StageColumn& stageColumn = stageColumns()[std::size_t(column)];
            std::map<QString, std::vector<int>> stagesOf;
            std::vector<QString> order;
            for (int index = 0; index < int(lesson.stages.size()); ++index) {
                // Texts are grouped by their comparable form, while the sentence quotes the
                // original from the first stage. Blank cells are skipped, or three empty
                // activities would count as a repetition.
                const QString text = comparableName(lesson.stages[std::size_t(index)].*stageColumn.text);
                if (text.isEmpty())
                    continue;
                auto& numbers = stagesOf[text];
                if (numbers.empty())
                    order.push_back(text);
                numbers.push_back(index + 1);
            }
            for (const QString& text : order) {
                const std::vector<int>& numbers = stagesOf[text];
                if (int(numbers.size()) < timesRepeated)
                    continue;
                // Stage numbers count from 1 and cells from 0: an activity in stages 2, 3 and 5 is
                // listed as "2, 3 и 5" and placed at index 1.
                const int first = numbers.front() - 1;
                repeated.emplace(
                    first, Finding{RepeatedActivity,
                                   QStringLiteral("«%1» одна и та же в этапах %2: %3.")
                                       .arg(stageColumn.title, numbersText(numbers),
                                            quoted(lesson.stages[std::size_t(first)].*stageColumn.text)),
                                   StageCell{first, column}});
            }
        }
        return repeated;
    }

    const Lesson& lesson;
    const ReviewContext& context;
    std::vector<Finding> found;
};

}  // namespace

// The span refers to the constant table above, so it stays valid for the whole run of the program.
std::span<const FindingKindEntry> findingKinds()
{
    return kinds;
}

StageMinutes stageMinutes(const std::vector<LessonStage>& stages)
{
    StageMinutes minutes;
    for (const LessonStage& stage : stages) {
        // A stage without minutes adds 0 and clears "complete" for good: 10, none and 15 give a
        // total of 25 that is marked incomplete. Check the flag before comparing the total with a
        // lesson's length.
        minutes.total += stage.minutes.value_or(0);
        minutes.complete = minutes.complete && stage.minutes;
    }
    return minutes;
}

// First-grade lessons are shorter and depend on the date, so for them the settings' length is
// overridden. Another grade, or a lesson without a valid date, uses the settings.
int lessonLengthFor(const Lesson& lesson, int settingsLength)
{
    constexpr int firstGradeAutumn = 35;
    constexpr int firstGradeFromJanuary = 40;
    if (classNameOf(lesson.text(Meaning::Class).trimmed()).grade != u"1" || !lesson.date.isValid())
        return settingsLength;
    // Months 9 to 12 count as autumn and 1 to 8 as the rest of the school year: a first-grade
    // lesson in October lasts 35 minutes, one in February 40.
    return lesson.date.month() >= 9 ? firstGradeAutumn : firstGradeFromJanuary;
}

std::vector<Finding> reviewLesson(const Lesson& lesson, const ReviewContext& context)
{
    return Review(lesson, context).findings();
}

}  // namespace velunor
