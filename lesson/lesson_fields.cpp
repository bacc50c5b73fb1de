#include "lesson_fields.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr auto Edit = FieldKind::Edit;
constexpr auto DropDown = FieldKind::DropDown;

constexpr std::array<LessonField, 27> fields{{
    {u"Edit1", Edit, u"", Meaning::LessonNumber, u"", u""},
    {u"DateTimePicker1", FieldKind::DatePicker, u"", Meaning::Date, u"", u""},
    {u"Edit2", Edit, u"", Meaning::Class, u"", u""},
    {u"ComboBox1", DropDown, u"", Meaning::Subject, u"", u"predm.txt"},
    {u"ComboBox2", DropDown, u"GroupBox1", Meaning::Topic, u"Тема", u"temaur.txt"},
    {u"ComboBox3", DropDown, u"GroupBox1", Meaning::Aim, u"Цель урока", u"celur.txt"},
    {u"ComboBox4", DropDown, u"GroupBox2", Meaning::PersonalActions, u"Личностные", u"lich_uud.txt"},
    {u"ComboBox5", DropDown, u"GroupBox2", Meaning::RegulativeActions, u"Регулятивные", u"reg_uud.txt"},
    {u"ComboBox6", DropDown, u"GroupBox2", Meaning::CommunicativeActions, u"Коммуникативные", u"kom_uud.txt"},
    {u"ComboBox7", DropDown, u"GroupBox2", Meaning::CognitiveActions, u"Познавательные", u"poz_uud.txt"},
    {u"ComboBox8", DropDown, u"GroupBox3", Meaning::PlannedSubjectResults, u"Предметные", u"pl_predm.txt"},
    {u"ComboBox9", DropDown, u"GroupBox3", Meaning::PlannedPersonalResults, u"Личностные", u"pl_lich.txt"},
    {u"ComboBox10", DropDown, u"GroupBox3", Meaning::PlannedMetaSubjectResults, u"Метапредметные", u"pl_metapredm.txt"},
    {u"ComboBox11", DropDown, u"GroupBox3", Meaning::PlannedRegulativeResults, u"Регулятивные", u"pl_reg.txt"},
    {u"ComboBox12", DropDown, u"GroupBox3", Meaning::PlannedCommunicativeResults, u"Коммуникативные", u"pl_kom.txt"},
    {u"ComboBox13", DropDown, u"GroupBox3", Meaning::PlannedCognitiveResults, u"Познавательные", u"pl_poz.txt"},
    {u"ComboBox14", DropDown, u"GroupBox5", Meaning::EducationalTask, u"Образовательные", u"zobr.txt"},
    {u"ComboBox15", DropDown, u"GroupBox5", Meaning::DevelopmentTask, u"Способствовать развитию:", u"zrazv.txt"},
    {u"ComboBox16", DropDown, u"GroupBox5", Meaning::UpbringingTask, u"Воспитывать:", u"zvosp.txt"},
    {u"ComboBox17", DropDown, u"GroupBox4", Meaning::LessonType, u"Тип урока", u"tipur.txt"},
    {u"ComboBox18", DropDown, u"GroupBox4", Meaning::MaterialsSet, u"Учебно-методический комплекс", u"umk.txt"},
    {u"ComboBox19", DropDown, u"GroupBox6", Meaning::BasicConcepts, u"Основные понятия", u"osnp.txt"},
    {u"ComboBox20", DropDown, u"GroupBox6", Meaning::SpaceOrganisation, u"Организация пространства", u"orgpr.txt"},
    {u"ComboBox21", DropDown, u"GroupBox6", Meaning::SubjectLinks, u"Межпредметные связи", u"mezpr.txt"},
    {u"ComboBox22", DropDown, u"GroupBox6", Meaning::LearnersActivities, u"Действия обучающихся", u"dobuch.txt"},
    {u"ComboBox23", DropDown, u"GroupBox6", Meaning::Diagnostics, u"Диагностика результатов урока", u"diagn.txt"},
    {u"ComboBox24", DropDown, u"GroupBox6", Meaning::Homework, u"Домашнее задание", u"dz.txt"},
}};

constexpr std::size_t firstDropDown = 3;

}  // namespace

std::span<const LessonField> lessonFields()
{
    return fields;
}

std::span<const LessonField> phraseFields()
{
    return std::span(fields).subspan(firstDropDown);
}

const LessonField& fieldOf(Meaning meaning)
{
    return *std::find_if(fields.begin(), fields.end(), [meaning](const LessonField& field) { return field.meaning == meaning; });
}

bool isUnfilled(const LessonField& field, const QString& text)
{
    return text.trimmed().isEmpty() || text == field.initialText;
}

}  // namespace velunor
