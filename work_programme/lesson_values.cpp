/*
 * Suggests values for the fields of one lesson in a year plan from the school's work programme,
 * each with a Russian note of its source. The lesson is first placed: its grade, then its section,
 * found from the plan's section rows, else by counting hours, else by word stems shared with the
 * topic. That section and the topic then choose the programme's content, thematic and result
 * entries, which are ranked by shared stems and cut to a few items a field. Helpers pass around
 * pointers into the programme's own vectors, so the programme must stay unchanged while a lesson
 * is worked out.
 */
#include "lesson_values.h"

#include "lesson_names.h"
#include "programme_headings.h"
#include "word_stems.h"

#include <QRegularExpression>

#include <algorithm>

namespace velunor {
namespace {

// A few items a field, not the programme's whole list.
constexpr qsizetype resultsGiven = 3;
// Bounds only the concepts joined into the field's text; the full ranked list is still handed over
// beside it.
constexpr qsizetype conceptsGiven = 5;
// Longer phrases of the content are taken for sentences rather than terms and dropped.
constexpr qsizetype longestConceptWords = 6;

// The lesson types a plan's words tell (its topic, the works it counts it under), by the
// beginnings of the words' stems, with the shipped templates' names.
struct TypeWording {
    // Compared with the output of wordStems, so they must be written folded: lower case, and е for
    // ё, as in "зачет".
    std::vector<QStringView> stems;
    QStringView lessonType;
};

const std::vector<TypeWording>& typeWordings()
{
    // The order is a priority: a topic with both "обобщение" and "контрольная" gives the first
    // row's type, whichever word stands first.
    static const std::vector<TypeWording> wordings{
        {{u"контрольн", u"проверочн", u"зачет", u"диагностическ"}, u"Урок развивающего контроля"},
        {{u"практическ", u"лабораторн", u"практикум"}, u"Урок комплексного применения знаний и умений"},
        {{u"повторен"}, u"Урок рефлексии"},
        {{u"обобщ", u"итогов", u"систематизац"}, u"Урок общеметодологической направленности"},
    };
    return wordings;
}

QString typeOfWords(const QStringList& stems)
{
    // Wordings are the outer loop so that their order decides, not the order of the words in the
    // text.
    for (const TypeWording& wording : typeWordings()) {
        for (const QString& stem : stems) {
            if (std::any_of(wording.stems.begin(), wording.stems.end(), [&stem](QStringView start) { return stem.startsWith(start); }))
                return wording.lessonType.toString();
        }
    }
    return {};
}

// The type the plan tells: by the works it counts the lesson under, else by the topic's words;
// none where its own column names the type.
ProgrammeValue planTypeOf(const PlanEntry& lesson, const QStringList& topicStems)
{
    // The column's presence is enough, even with an empty text.
    if (lesson.texts.contains(Meaning::LessonType))
        return {};
    // The works a lesson is counted under are tried before its topic.
    if (const QString counted = typeOfWords(wordStems(lesson.countedUnder.join(u' '))); !counted.isEmpty())
        return {counted, {counted}, QStringLiteral("Из КТП: урок в столбце «%1»").arg(lesson.countedUnder.value(0))};
    if (const QString named = typeOfWords(topicStems); !named.isEmpty())
        return {named, {named}, QStringLiteral("Из КТП: тема урока «%1»").arg(lesson.topic)};
    return {};
}

// A section row of a plan that names a part of the year, not of the subject.
bool isPeriodOfYear(const QString& title)
{
    // Matches beginnings inside the folded title, so "I четверть" and "2 полугодие" are both found
    // whatever their case or ending.
    const QString words = folded(title);
    return words.contains(u"четверт") || words.contains(u"триместр") || words.contains(u"полугод");
}

struct ResultField {
    ResultKind kind;
    Meaning field;
    QStringView named;  // in the source's sentence
};

// One row for each result field that can be filled; lessonValues goes through them and skips a
// kind for which the programme has no results.
const ResultField resultFields[] = {
    {ResultKind::Subject, Meaning::PlannedSubjectResults, u"предметные результаты"},
    {ResultKind::Personal, Meaning::PlannedPersonalResults, u"личностные результаты"},
    {ResultKind::Metasubject, Meaning::PlannedMetaSubjectResults, u"метапредметные результаты"},
    {ResultKind::Regulative, Meaning::PlannedRegulativeResults, u"регулятивные УУД"},
    {ResultKind::Communicative, Meaning::PlannedCommunicativeResults, u"коммуникативные УУД"},
    {ResultKind::Cognitive, Meaning::PlannedCognitiveResults, u"познавательные УУД"},
};

// Builds the note shown with a value, such as "Из рабочей программы: предметные результаты, 5
// класс, раздел «Дроби»"; an empty grade or section leaves its part out.
QString sourceOf(QStringView part, const QString& grade, const QString& section)
{
    QString source = QStringLiteral("Из рабочей программы: ") + part.toString();
    if (!grade.isEmpty())
        source += QStringLiteral(", %1 класс").arg(grade);
    if (!section.isEmpty())
        source += QStringLiteral(", раздел «%1»").arg(section);
    return source;
}

// Those of the items of the lesson's grade, else of all grades where none is the grade's.
template <class Item>
std::vector<const Item*> ofGrade(const std::vector<Item>& items, const QString& grade, auto&& wanted)
{
    // For grade "5", an item of "5" shuts out those without a grade; with no item of "5", the
    // ungraded ones are returned, and one of "6" never is. An empty grade takes every wanted item.
    // The pointers refer into items.
    std::vector<const Item*> exact;
    std::vector<const Item*> general;
    for (const Item& item : items) {
        if (!wanted(item))
            continue;
        if (!grade.isEmpty() && item.grade == grade)
            exact.push_back(&item);
        else if (item.grade.isEmpty() || grade.isEmpty())
            general.push_back(&item);
    }
    return exact.empty() ? general : exact;
}

// The candidate sharing most stems with stems, the first of equals; nothing where none shares one.
template <class Item>
const Item* mostShared(const std::vector<const Item*>& candidates, const QStringList& stems)
{
    const Item* best = nullptr;
    int most = 0;
    for (const Item* candidate : candidates) {
        // The strict comparison keeps the first of equals, and starting from 0 means a candidate
        // sharing nothing is never chosen.
        if (const int shared = sharedStems(stems, candidate->stems); shared > most) {
            most = shared;
            best = candidate;
        }
    }
    return best;
}

// The items in the order of the stems they share with stems, most first, the programme's order
// among equals.
std::vector<const ProgrammeResult*> rankedByStems(std::vector<const ProgrammeResult*> items, const QStringList& stems)
{
    std::stable_sort(items.begin(), items.end(), [&stems](const ProgrammeResult* one, const ProgrammeResult* other) {
        return sharedStems(stems, one->stems) > sharedStems(stems, other->stems);
    });
    return items;
}

// Joins the first given items into the text and keeps all of them as the list of choices; a list
// shorter than given is joined whole.
ProgrammeValue valueOf(const QStringList& items, qsizetype given, const QString& separator, QString source)
{
    return {items.mid(0, given).join(separator), items, std::move(source)};
}

// The short phrases of the section's content, those naming the topic first, then those standing
// nearest the first of them.
QStringList conceptsOf(const ContentSection& section, const QStringList& topicStems)
{
    // The closing mark is captured with the phrase so that a question can be told from a statement
    // below.
    static const QRegularExpression phrase(QStringLiteral("[^.;:!?]+[.;:!?]?"));
    struct Concept {
        QString text;
        int shared;
        qsizetype at;
    };
    std::vector<Concept> concepts;
    for (const QString& paragraph : section.paragraphs) {
        for (auto match = phrase.globalMatch(paragraph); match.hasNext();) {
            QString text = match.next().captured().trimmed();
            if (text.endsWith(u'?'))
                continue;  // a question to the pupils
            // Drops closing marks and dashes, but keeps a bracket or quotation mark that ends the
            // term: "дроби (доли)." becomes "дроби (доли)".
            while (!text.isEmpty() && !text.back().isLetterOrNumber() && text.back() != u')' && text.back() != u'»')
                text.chop(1);
            if (text.isEmpty() || text.split(u' ', Qt::SkipEmptyParts).size() > longestConceptWords)
                continue;
            // The position counts kept phrases only, so skipped questions and long sentences add
            // no distance.
            concepts.push_back({text, sharedStems(topicStems, wordStems(text)), qsizetype(concepts.size())});
        }
    }
    // Must run before the sort, while the phrases are still in the programme's order. If only
    // phrase 2 of 0 to 4 shares a stem with the topic, the result is 2, 1, 3, 0, 4; if none does,
    // distances are taken from 0 and the order stays as it was.
    const auto named = std::find_if(concepts.begin(), concepts.end(), [](const Concept& term) { return term.shared > 0; });
    const qsizetype nearest = named == concepts.end() ? 0 : named->at;
    std::stable_sort(concepts.begin(), concepts.end(), [nearest](const Concept& one, const Concept& other) {
        if (one.shared != other.shared)
            return one.shared > other.shared;
        return std::abs(one.at - nearest) < std::abs(other.at - nearest);
    });
    QStringList texts;
    for (const Concept& term : concepts) {
        // Done after the sort, so a repeated phrase keeps its best place.
        if (!texts.contains(term.text))
            texts.append(term.text);
    }
    return texts;
}

// The lessons of the plan's table that holds the lesson: [first, end) in entries.
std::pair<std::size_t, std::size_t> tableOf(const YearPlan& plan, std::size_t lessonIndex)
{
    // Table entries part the plan; the one opening the lesson's table is left outside the range.
    std::size_t first = lessonIndex;
    while (first > 0 && plan.entries[first - 1].kind != PlanEntry::Kind::Table)
        --first;
    std::size_t end = lessonIndex;
    while (end < plan.entries.size() && plan.entries[end].kind != PlanEntry::Kind::Table)
        ++end;
    return {first, end};
}

// The thematic section whose hours, counted from the table's first lesson, cover the lesson;
// only when the hours of the grade's sections are as many as the table's lessons.
const ThematicSection* sectionByHours(const std::vector<const ThematicSection*>& sections, const YearPlan& plan,
                                      std::size_t lessonIndex)
{
    const auto [first, end] = tableOf(plan, lessonIndex);
    int lessons = 0;
    int ordinal = 0;
    // Section rows are passed over; ordinal is the lesson's number within the table, from 1.
    for (std::size_t at = first; at < end; ++at) {
        if (plan.entries[at].kind == PlanEntry::Kind::Lesson) {
            ++lessons;
            if (at == lessonIndex)
                ordinal = lessons;
        }
    }
    int hours = 0;
    for (const ThematicSection* section : sections)
        hours += section->hours;
    // Unequal sums mean that counting hours would drift from the plan's lessons, so no section is
    // guessed.
    if (hours == 0 || hours != lessons)
        return nullptr;
    int covered = 0;
    for (const ThematicSection* section : sections) {
        // With sections of 10 and 14 hours and 24 lessons, lesson 10 falls in the first and lesson
        // 11 in the second, as 11 is above 10 but within 24.
        covered += section->hours;
        if (ordinal <= covered)
            return section;
    }
    return nullptr;
}

}  // namespace

// An index past the end, or one of an entry that is not a lesson, gives an empty result. A field
// for which nothing is found gets no entry in values.
LessonValues lessonValues(const WorkProgramme& programme, const YearPlan& plan, std::size_t lessonIndex,
                          const QString& className)
{
    LessonValues result;
    if (lessonIndex >= plan.entries.size() || plan.entries[lessonIndex].kind != PlanEntry::Kind::Lesson)
        return result;
    const PlanEntry& lesson = plan.entries[lessonIndex];
    LessonPlace& place = result.place;
    // The plan's own grade goes before the one read from the class name; if both are empty,
    // entries of all grades are considered.
    place.grade = lesson.grade.isEmpty() ? classNameOf(className).grade : lesson.grade;
    const QStringList topicStems = wordStems(lesson.topic);

    const auto any = [](const auto&) { return true; };
    const std::vector<const ThematicSection*> thematic = ofGrade(programme.thematic, place.grade, any);
    const std::vector<const ContentSection*> content =
        ofGrade(programme.content, place.grade, [](const ContentSection& section) { return !section.name.isEmpty(); });

    const ThematicSection* thematicSection = nullptr;
    const ContentSection* contentSection = nullptr;
    const std::size_t tableStart = tableOf(plan, lessonIndex).first;
    // Walks up from the lesson to its table's start and stops at the nearest section row; a row
    // such as a quarter's title is passed, so the subject section above it still counts.
    for (std::size_t at = lessonIndex; at > tableStart && place.found == SectionFound::None; --at) {
        const PlanEntry& above = plan.entries[at - 1];
        if (above.kind == PlanEntry::Kind::Section && !isPeriodOfYear(above.topic)) {
            place.section = sectionName(above.topic);
            place.found = SectionFound::PlanSection;
        }
    }
    if (place.found == SectionFound::None) {
        // The section found by hours is kept, so the lookups by name below leave it alone.
        if ((thematicSection = sectionByHours(thematic, plan, lessonIndex))) {
            place.section = thematicSection->name;
            place.found = SectionFound::Hours;
        }
    }
    if (place.found == SectionFound::None) {
        // Both are matched to the topic independently and may differ; the content section's name
        // is the one given as the place.
        contentSection = mostShared(content, topicStems);
        thematicSection = mostShared(thematic, topicStems);
        if (contentSection || thematicSection) {
            place.section = contentSection ? contentSection->name : thematicSection->name;
            place.found = SectionFound::Stems;
        }
    }
    // The section's other parts by its name, else by the topic.
    const QStringList sectionStems = wordStems(place.section);
    // An empty place name has no stems and matches nothing, which leaves the topic to decide.
    // These lookups supply values only and do not change the place.
    if (!contentSection)
        contentSection = mostShared(content, sectionStems);
    if (!contentSection)
        contentSection = mostShared(content, topicStems);
    if (!thematicSection)
        thematicSection = mostShared(thematic, sectionStems);
    if (!thematicSection)
        thematicSection = mostShared(thematic, topicStems);

    const ProgrammeValue planType = planTypeOf(lesson, topicStems);
    const auto ownType = lesson.texts.find(Meaning::LessonType);
    // The plan's own type, where it has one, also helps to rank the results.
    const QStringList typeStems = wordStems(ownType == lesson.texts.end() ? planType.text : ownType->second);

    for (const ResultField& field : resultFields) {
        std::vector<const ProgrammeResult*> items =
            ofGrade(programme.results, place.grade, [&field](const ProgrammeResult& item) { return item.kind == field.kind; });
        if (items.empty())
            continue;
        // Results parted by sections: those of the section that the lesson's section and topic
        // name most.
        QString section;
        if (std::any_of(items.begin(), items.end(), [](const ProgrammeResult* item) { return !item->section.isEmpty(); })) {
            int most = 0;
            const QStringList namedBy = sectionStems + topicStems;
            for (const ProgrammeResult* item : items) {
                // The stems of the result's section are counted against both lists together, so a
                // stem standing in the section's name and in the topic counts once.
                if (const int shared = sharedStems(wordStems(item->section), namedBy); shared > most) {
                    most = shared;
                    section = item->section;
                }
            }
            // Where no section shares a stem, the results of all sections stay; where one does,
            // results without a section go too.
            if (!section.isEmpty())
                std::erase_if(items, [&section](const ProgrammeResult* item) { return item->section != section; });
        }
        QStringList ranked;
        for (const ProgrammeResult* item : rankedByStems(items, topicStems + typeStems))
            ranked.append(item->text);
        // There is still an item here: the one whose section was chosen survives the filter.
        const QString grade = items.front()->grade;
        result.values[field.field] = valueOf(ranked, resultsGiven, QStringLiteral("\n"), sourceOf(field.named, grade, section));
    }
    if (contentSection) {
        if (const QStringList concepts = conceptsOf(*contentSection, topicStems); !concepts.isEmpty())
            result.values[Meaning::BasicConcepts] = valueOf(concepts, conceptsGiven, QStringLiteral(", "),
                                                            sourceOf(u"содержание", contentSection->grade, contentSection->name));
    }
    // Activities are given whole, not cut to a few.
    if (thematicSection && !thematicSection->activities.isEmpty())
        result.values[Meaning::LearnersActivities] =
            valueOf(thematicSection->activities, thematicSection->activities.size(), QStringLiteral("\n"),
                    sourceOf(u"тематическое планирование", thematicSection->grade, thematicSection->name));
    // Resources written in the plan for this very lesson go before those of the thematic section.
    if (const auto own = lesson.texts.find(Meaning::MaterialsSet); own != lesson.texts.end() && !own->second.isEmpty())
        result.values[Meaning::MaterialsSet] = {own->second, {own->second}, QStringLiteral("Из КТП: ресурсы урока")};
    else if (thematicSection && !thematicSection->resources.isEmpty())
        result.values[Meaning::MaterialsSet] =
            valueOf(thematicSection->resources, thematicSection->resources.size(), QStringLiteral("\n"),
                    sourceOf(u"тематическое планирование", thematicSection->grade, thematicSection->name));
    // Empty where the plan has its own type column, so that column is never overridden.
    if (!planType.text.isEmpty())
        result.values[Meaning::LessonType] = planType;
    return result;
}

}  // namespace velunor
