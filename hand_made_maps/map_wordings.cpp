#include "map_wordings.h"

#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "lesson_names.h"
#include "phrase_lists.h"

#include <QRegularExpression>

#include <algorithm>

namespace velunor {
namespace {

constexpr auto Field = LabelTarget::Kind::Field;

struct WordingsOf {
    LabelTarget target;
    QStringView wordings;  // parted by "|"
};

// Labels as teachers write them in maps made by hand, the window's caption first.
const WordingsOf labelTable[] = {
    {{Field, Meaning::LessonNumber}, u"Номер урока|Урок №|№ урока"},
    {{Field, Meaning::Date}, u"Дата|Дата проведения|Дата урока"},
    {{Field, Meaning::Class}, u"Класс"},
    {{Field, Meaning::Subject}, u"Предмет|Учебный предмет|Дисциплина"},
    {{Field, Meaning::Topic}, u"Тема|Тема урока|Тема занятия"},
    {{Field, Meaning::Aim}, u"Цель урока|Цель|Цели|Цели урока|Цели деятельности учителя|Цель занятия"},
    {{Field, Meaning::PersonalActions}, u"Личностные УУД"},
    {{Field, Meaning::RegulativeActions}, u"Регулятивные УУД"},
    {{Field, Meaning::CommunicativeActions}, u"Коммуникативные УУД"},
    {{Field, Meaning::CognitiveActions}, u"Познавательные УУД"},
    {{Field, Meaning::PlannedSubjectResults}, u"Предметные результаты|Предметные"},
    {{Field, Meaning::PlannedPersonalResults}, u"Личностные результаты|Личностные"},
    {{Field, Meaning::PlannedMetaSubjectResults}, u"Метапредметные результаты|Метапредметные"},
    {{Field, Meaning::PlannedRegulativeResults}, u"Регулятивные результаты|Регулятивные"},
    {{Field, Meaning::PlannedCommunicativeResults}, u"Коммуникативные результаты|Коммуникативные"},
    {{Field, Meaning::PlannedCognitiveResults}, u"Познавательные результаты|Познавательные"},
    {{Field, Meaning::EducationalTask}, u"Образовательные задачи|Образовательная задача|Обучающие задачи"},
    {{Field, Meaning::DevelopmentTask}, u"Развивающие задачи|Развивающая задача"},
    {{Field, Meaning::UpbringingTask}, u"Воспитательные задачи|Воспитательная задача"},
    {{Field, Meaning::LessonType}, u"Тип урока|Вид урока"},
    {{Field, Meaning::MaterialsSet},
     u"Учебно-методический комплекс|УМК|Оборудование|Образовательные ресурсы|Ресурсы|Инвентарь|Оснащение|Оснащение урока"},
    {{Field, Meaning::BasicConcepts}, u"Основные понятия|Понятия|Ключевые понятия|Термины"},
    {{Field, Meaning::SpaceOrganisation},
     u"Организация пространства|Формы работы|Формы обучения|Методы и формы обучения|Формы и методы|Место проведения"},
    {{Field, Meaning::SubjectLinks}, u"Межпредметные связи"},
    {{Field, Meaning::LearnersActivities}, u"Действия обучающихся|Виды деятельности|Виды деятельности обучающихся"},
    {{Field, Meaning::Diagnostics}, u"Диагностика результатов урока|Диагностика|Формы контроля"},
    {{Field, Meaning::Homework}, u"Домашнее задание|Д/з"},
    {{LabelTarget::Kind::Teacher, Meaning::Topic}, u"Учитель|ФИО учителя|Ф.И.О. учителя|Ф.И.О. проводящего|Автор"},
};

// The line labels that part a block's value.
const WordingsOf partTable[] = {
    {{Field, Meaning::PersonalActions}, u"Личностные"},
    {{Field, Meaning::RegulativeActions}, u"Регулятивные"},
    {{Field, Meaning::CommunicativeActions}, u"Коммуникативные"},
    {{Field, Meaning::CognitiveActions}, u"Познавательные"},
    {{Field, Meaning::PlannedSubjectResults}, u"Предметные"},
    {{Field, Meaning::PlannedPersonalResults}, u"Личностные"},
    {{Field, Meaning::PlannedMetaSubjectResults}, u"Метапредметные"},
    {{Field, Meaning::PlannedRegulativeResults}, u"Регулятивные"},
    {{Field, Meaning::PlannedCommunicativeResults}, u"Коммуникативные"},
    {{Field, Meaning::PlannedCognitiveResults}, u"Познавательные"},
    {{Field, Meaning::EducationalTask}, u"Образовательные|Образовательная|Обучающие|Обучающая"},
    {{Field, Meaning::DevelopmentTask}, u"Развивающие|Развивающая"},
    {{Field, Meaning::UpbringingTask}, u"Воспитательные|Воспитательная|Воспитывающие"},
};

// A block is known by its first field.
Meaning firstFieldOf(const LessonBlock& block)
{
    const auto fields = lessonFields();
    return std::find_if(fields.begin(), fields.end(), [&block](const LessonField& field) { return field.parentBox == block.box; })->meaning;
}

bool inOneBlock(Meaning one, Meaning other)
{
    return fieldOf(one).parentBox == fieldOf(other).parentBox;
}

// Headings of the stage table's columns by the column's key; a heading is taken by the first
// column whose wording it holds ("Этапы урока, дозировка" is the stage's).
const std::pair<QStringView, QStringView> columnTable[] = {
    {u"stage", u"Этап урока|Этап|Этапы|Часть урока|Части урока|Структура урока|Ход урока"},
    {u"teacher's activity", u"Деятельность учителя|Деятельность педагога"},
    {u"pupils' activity",
     u"Деятельность обучающихся|Деятельность учащихся|Деятельность учащегося|Деятельность обучающегося|"
     u"Деятельность учеников|Деятельность ученика|Деятельность детей"},
    {u"learning actions formed", u"Формируемые УУД|УУД|Универсальные учебные действия"},
    {u"minutes", u"Время, мин|Время|Дозировка|Продолжительность|Мин|Минуты|Хронометраж"},
};

const StageColumn* columnOfKey(QStringView key)
{
    const auto columns = stageColumns();
    const auto found = std::find_if(columns.begin(), columns.end(), [key](const StageColumn& column) { return column.key == key; });
    return found != columns.end() ? &*found : nullptr;
}

// Whether the heading holds the wording: a wording of a few letters ("мин", "УУД") only as a
// word of its own.
bool holds(const QString& heading, const QString& wording)
{
    constexpr qsizetype shortWord = 3;
    const QString letters = labelLetters(wording);
    if (letters.size() > shortWord)
        return labelLetters(heading).contains(letters);
    static const QRegularExpression betweenWords(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = heading.toLower().split(betweenWords, Qt::SkipEmptyParts);
    return words.contains(letters);
}

void sortLongestFirst(std::vector<Wording>& wordings)
{
    std::stable_sort(wordings.begin(), wordings.end(), [](const Wording& one, const Wording& other) {
        return labelLetters(one.text).size() > labelLetters(other.text).size();
    });
}

}  // namespace

QString labelLetters(QStringView text)
{
    return folded(text, PassedOver::AllButLettersAndDigits);
}

MapWordings::MapWordings()
{
    for (const WordingsOf& entry : labelTable) {
        for (const QStringView text : entry.wordings.split(u'|'))
            fieldLabels.push_back({text.toString(), entry.target});
    }
    for (const LessonBlock& block : lessonBlocks()) {
        if (block.wordings.isEmpty())
            continue;
        for (const QStringView text : block.wordings.split(u'|'))
            fieldLabels.push_back({text.toString(), {LabelTarget::Kind::Block, firstFieldOf(block)}});
    }
    sortLongestFirst(fieldLabels);
    for (const WordingsOf& entry : partTable) {
        for (const QStringView text : entry.wordings.split(u'|'))
            parts.push_back({text.toString(), entry.target});
    }
    for (const auto& [key, wordings] : columnTable) {
        for (const QStringView text : wordings.split(u'|'))
            columns.push_back({text.toString(), columnOfKey(key)});
    }
}

MapWordings MapWordings::withOwnFile(const QString& folder)
{
    MapWordings wordings;
    const std::optional<QByteArray> bytes = readPhraseFile(phraseFilePath(folder, ownWordingsFile));
    if (!bytes)
        return wordings;
    for (const QString& line : phraseLines(*bytes)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            wordings.add(QStringView(line).left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return wordings;
}

void MapWordings::add(QStringView caption, const QString& wording)
{
    if (labelLetters(wording).isEmpty())
        return;
    const QString letters = labelLetters(caption);
    for (const LessonField& field : lessonFields()) {
        if (labelLetters(field.caption) == letters) {
            fieldLabels.push_back({wording, {Field, field.meaning}});
            sortLongestFirst(fieldLabels);
            return;
        }
    }
    for (const StageColumn& column : stageColumns()) {
        if (labelLetters(column.title) == letters) {
            columns.insert(columns.begin(), {wording, &column});
            return;
        }
    }
    if (letters == labelLetters(u"Учитель")) {
        fieldLabels.push_back({wording, {LabelTarget::Kind::Teacher, Meaning::Topic}});
        sortLongestFirst(fieldLabels);
    }
}

std::span<const Wording> MapWordings::lineLabels(Meaning block) const
{
    const auto first = std::find_if(parts.begin(), parts.end(), [block](const Wording& part) { return inOneBlock(part.target.meaning, block); });
    const auto last = std::find_if(first, parts.end(), [block](const Wording& part) { return !inOneBlock(part.target.meaning, block); });
    return {first, last};
}

const StageColumn* MapWordings::columnOf(const QString& heading) const
{
    for (const StageColumn& column : stageColumns()) {
        const bool named = std::any_of(columns.begin(), columns.end(), [&](const ColumnWording& wording) {
            return wording.column == &column && holds(heading, wording.text);
        });
        if (named)
            return &column;
    }
    return nullptr;
}

}  // namespace velunor
