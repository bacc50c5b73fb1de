/*
 * Keeps one table with a row for each field of the lesson and answers questions about the fields
 * from it. A row ties a control's name and kind to its Meaning, the group box around it, its
 * phrase file and the wordings it goes by. Through the group box a field finds its block in the
 * table of blocks, and through the Meaning its text in a Lesson. The table is constant, so the
 * spans and references handed out stay valid while the program runs.
 */
#include "lesson_fields.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr auto Edit = FieldKind::Edit;
constexpr auto DropDown = FieldKind::DropDown;

// The rows follow the order of Meaning, and helpText lists the phrase files in this order too. The
// group box names must be spelled as in the table of blocks, or blockOfBox finds no block and the
// field is listed without a heading. Some names occur twice: "Личностные" stands in GroupBox2 for
// the learning actions and in GroupBox3 for the planned results, so only the block tells such
// fields apart.
constexpr std::array<LessonField, 27> fields{{
    {u"Edit1", Edit, u"", Meaning::LessonNumber, u"", u"", u"Номер урока", u"", u"Номер урока|Урок №|№ урока", u""},
    {u"DateTimePicker1", FieldKind::DatePicker, u"", Meaning::Date, u"", u"", u"Дата", u"", u"Дата|Дата проведения|Дата урока", u""},
    {u"Edit2", Edit, u"", Meaning::Class, u"", u"", u"Класс", u"", u"Класс", u""},
    {u"ComboBox1", DropDown, u"", Meaning::Subject, u"", u"predm.txt", u"Предмет", u"", u"Предмет|Учебный предмет|Дисциплина", u""},
    {u"ComboBox2", DropDown, u"GroupBox1", Meaning::Topic, u"Тема", u"temaur.txt", u"Тема", u"Тема", u"Тема|Тема урока|Тема занятия", u""},
    {u"ComboBox3", DropDown, u"GroupBox1", Meaning::Aim, u"Цель урока", u"celur.txt", u"Цель урока", u"Цель",
     u"Цель урока|Цель|Цели|Цели урока|Цели деятельности учителя|Цель занятия", u""},
    {u"ComboBox4", DropDown, u"GroupBox2", Meaning::PersonalActions, u"Личностные", u"lich_uud.txt", u"УУД личностные",
     u"Личностные: ", u"Личностные УУД", u"Личностные"},
    {u"ComboBox5", DropDown, u"GroupBox2", Meaning::RegulativeActions, u"Регулятивные", u"reg_uud.txt", u"УУД регулятивные",
     u"Регулятивные УУД: ", u"Регулятивные УУД", u"Регулятивные"},
    {u"ComboBox6", DropDown, u"GroupBox2", Meaning::CommunicativeActions, u"Коммуникативные", u"kom_uud.txt",
     u"УУД коммуникативные", u"Коммуникативные УУД: ", u"Коммуникативные УУД", u"Коммуникативные"},
    {u"ComboBox7", DropDown, u"GroupBox2", Meaning::CognitiveActions, u"Познавательные", u"poz_uud.txt", u"УУД познавательные",
     u"Познавательные УУД: ", u"Познавательные УУД", u"Познавательные"},
    {u"ComboBox8", DropDown, u"GroupBox3", Meaning::PlannedSubjectResults, u"Предметные", u"pl_predm.txt",
     u"Результаты предметные", u"Предметные: ", u"Предметные результаты|Предметные", u"Предметные"},
    {u"ComboBox9", DropDown, u"GroupBox3", Meaning::PlannedPersonalResults, u"Личностные", u"pl_lich.txt",
     u"Результаты личностные", u"Личностные: ", u"Личностные результаты|Личностные", u"Личностные"},
    {u"ComboBox10", DropDown, u"GroupBox3", Meaning::PlannedMetaSubjectResults, u"Метапредметные", u"pl_metapredm.txt",
     u"Результаты метапредметные", u"Метапредметные: ", u"Метапредметные результаты|Метапредметные", u"Метапредметные"},
    {u"ComboBox11", DropDown, u"GroupBox3", Meaning::PlannedRegulativeResults, u"Регулятивные", u"pl_reg.txt",
     u"Результаты регулятивные", u"Регулятивные УУД: ", u"Регулятивные результаты|Регулятивные", u"Регулятивные"},
    {u"ComboBox12", DropDown, u"GroupBox3", Meaning::PlannedCommunicativeResults, u"Коммуникативные", u"pl_kom.txt",
     u"Результаты коммуникативные", u"Коммуникативные УУД: ", u"Коммуникативные результаты|Коммуникативные",
     u"Коммуникативные"},
    {u"ComboBox13", DropDown, u"GroupBox3", Meaning::PlannedCognitiveResults, u"Познавательные", u"pl_poz.txt",
     u"Результаты познавательные", u"Познавательные УУД: ", u"Познавательные результаты|Познавательные", u"Познавательные"},
    {u"ComboBox14", DropDown, u"GroupBox5", Meaning::EducationalTask, u"Образовательные", u"zobr.txt", u"Образовательные",
     u"Образовательные: ", u"Образовательные задачи|Образовательная задача|Обучающие задачи",
     u"Образовательные|Образовательная|Обучающие|Обучающая"},
    {u"ComboBox15", DropDown, u"GroupBox5", Meaning::DevelopmentTask, u"Способствовать развитию:", u"zrazv.txt",
     u"Способствовать развитию", u"Способствовать развитию ", u"Развивающие задачи|Развивающая задача", u"Развивающие|Развивающая"},
    {u"ComboBox16", DropDown, u"GroupBox5", Meaning::UpbringingTask, u"Воспитывать:", u"zvosp.txt", u"Воспитывать",
     u"Воспитывать ", u"Воспитательные задачи|Воспитательная задача", u"Воспитательные|Воспитательная|Воспитывающие"},
    {u"ComboBox17", DropDown, u"GroupBox4", Meaning::LessonType, u"Тип урока", u"tipur.txt", u"Тип урока", u"Тип урока",
     u"Тип урока|Вид урока", u""},
    {u"ComboBox18", DropDown, u"GroupBox4", Meaning::MaterialsSet, u"Учебно-методический комплекс", u"umk.txt",
     u"Учебно-методический комплекс", u"Учебно-методический комплекс",
     u"Учебно-методический комплекс|УМК|Оборудование|Образовательные ресурсы|Ресурсы|Инвентарь|Оснащение|Оснащение урока", u""},
    {u"ComboBox19", DropDown, u"GroupBox6", Meaning::BasicConcepts, u"Основные понятия", u"osnp.txt", u"Основные понятия",
     u"Основные понятия", u"Основные понятия|Понятия|Ключевые понятия|Термины", u""},
    {u"ComboBox20", DropDown, u"GroupBox6", Meaning::SpaceOrganisation, u"Организация пространства", u"orgpr.txt",
     u"Организация пространства", u"Организация пространства",
     u"Организация пространства|Формы работы|Формы обучения|Методы и формы обучения|Формы и методы|Место проведения", u""},
    {u"ComboBox21", DropDown, u"GroupBox6", Meaning::SubjectLinks, u"Межпредметные связи", u"mezpr.txt", u"Межпредметные связи",
     u"Межпредметные связи", u"Межпредметные связи", u""},
    {u"ComboBox22", DropDown, u"GroupBox6", Meaning::LearnersActivities, u"Действия обучающихся", u"dobuch.txt",
     u"Действия обучающихся", u"Действия обучающихся",
     u"Действия обучающихся|Виды деятельности|Виды деятельности обучающихся", u""},
    {u"ComboBox23", DropDown, u"GroupBox6", Meaning::Diagnostics, u"Диагностика результатов урока", u"diagn.txt",
     u"Диагностика результатов урока", u"Диагностика результатов урока (итог урока)",
     u"Диагностика результатов урока|Диагностика|Формы контроля", u""},
    {u"ComboBox24", DropDown, u"GroupBox6", Meaning::Homework, u"Домашнее задание", u"dz.txt", u"Домашнее задание",
     u"Домашнее задание", u"Домашнее задание|Д/з", u""},
}};

// The index of ComboBox1. The three rows before it, two edits and the date picker, have no phrases
// to offer; a row added among them must raise this number.
constexpr std::size_t firstDropDown = 3;

}  // namespace

std::span<const LessonField> lessonFields()
{
    return fields;
}

// Gives the tail of the table, 27 - 3 = 24 rows from the subject to the homework. This works only
// while the drop-downs stand together at the end.
std::span<const LessonField> phraseFields()
{
    return std::span(fields).subspan(firstDropDown);
}

// Searches by meaning and so does not depend on the order of the rows. The result is used without
// a check for not found, so a new Meaning must get its row here before anyone asks for it.
const LessonField& fieldOf(Meaning meaning)
{
    return *std::find_if(fields.begin(), fields.end(), [meaning](const LessonField& field) { return field.meaning == meaning; });
}

// Prefers the text the field starts with and takes the caption only where there is none. One
// closing colon is dropped, so "Способствовать развитию:" is shown as "Способствовать развитию".
// The view returned points into the field's own strings.
QStringView shownName(const LessonField& field)
{
    const QStringView shown = field.initialText.isEmpty() ? field.caption : field.initialText;
    return shown.endsWith(u':') ? shown.chopped(1) : shown;
}

// A field counts as unfilled while it is blank or still holds its initial text, which labels the
// field and is no answer. The comparison is exact: "Тема" left in the topic's field is unfilled,
// but "Тема" followed by a space counts as the teacher's text. Spaces alone are unfilled in any
// field.
bool isUnfilled(const LessonField& field, const QString& text)
{
    return text.trimmed().isEmpty() || text == field.initialText;
}

}  // namespace velunor
