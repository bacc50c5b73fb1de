/*
 * Holds the fixed table of the lesson's fields and hands it out in two views without copying: the
 * whole of it, and the part whose rows name a phrase file. Both views point into one compile-time
 * array, so they stay valid for the whole run and share its order. The second view is cut by
 * position alone, so the order of the rows matters as much as what they hold.
 */
#include "lesson_fields.h"

namespace velunor {
namespace {

constexpr auto Edit = FieldKind::Edit;
constexpr auto DropDown = FieldKind::DropDown;

// The control name tells the rows apart; the text in the fifth place does not, as "Личностные"
// stands both at ComboBox4 and at ComboBox9. An empty string means the row has no such entry:
// ComboBox1 has a phrase file but no group box. The array's size is written out, so 27 has to
// change together with the rows.
constexpr std::array<LessonField, 27> fields{{
    {u"Edit1", Edit, u"", u"lesson number", u"", u""},
    {u"DateTimePicker1", FieldKind::DatePicker, u"", u"lesson date", u"", u""},
    {u"Edit2", Edit, u"", u"class", u"", u""},
    {u"ComboBox1", DropDown, u"", u"subject", u"", u"predm.txt"},
    {u"ComboBox2", DropDown, u"GroupBox1", u"lesson topic", u"Тема", u"temaur.txt"},
    {u"ComboBox3", DropDown, u"GroupBox1", u"lesson aim", u"Цель урока", u"celur.txt"},
    {u"ComboBox4", DropDown, u"GroupBox2", u"personal learning actions to form", u"Личностные", u"lich_uud.txt"},
    {u"ComboBox5", DropDown, u"GroupBox2", u"regulative learning actions to form", u"Регулятивные", u"reg_uud.txt"},
    {u"ComboBox6", DropDown, u"GroupBox2", u"communicative learning actions to form", u"Коммуникативные", u"kom_uud.txt"},
    {u"ComboBox7", DropDown, u"GroupBox2", u"cognitive learning actions to form", u"Познавательные", u"poz_uud.txt"},
    {u"ComboBox8", DropDown, u"GroupBox3", u"planned subject results", u"Предметные", u"pl_predm.txt"},
    {u"ComboBox9", DropDown, u"GroupBox3", u"planned personal results", u"Личностные", u"pl_lich.txt"},
    {u"ComboBox10", DropDown, u"GroupBox3", u"planned meta-subject results", u"Метапредметные", u"pl_metapredm.txt"},
    {u"ComboBox11", DropDown, u"GroupBox3", u"planned regulative results", u"Регулятивные", u"pl_reg.txt"},
    {u"ComboBox12", DropDown, u"GroupBox3", u"planned communicative results", u"Коммуникативные", u"pl_kom.txt"},
    {u"ComboBox13", DropDown, u"GroupBox3", u"planned cognitive results", u"Познавательные", u"pl_poz.txt"},
    {u"ComboBox14", DropDown, u"GroupBox5", u"lesson task: educational", u"Образовательные", u"zobr.txt"},
    {u"ComboBox15", DropDown, u"GroupBox5", u"lesson task: development", u"Способствовать развитию:", u"zrazv.txt"},
    {u"ComboBox16", DropDown, u"GroupBox5", u"lesson task: upbringing", u"Воспитывать:", u"zvosp.txt"},
    {u"ComboBox17", DropDown, u"GroupBox4", u"lesson type", u"Тип урока", u"tipur.txt"},
    {u"ComboBox18", DropDown, u"GroupBox4", u"teaching and learning materials set", u"Учебно-методический комплекс", u"umk.txt"},
    {u"ComboBox19", DropDown, u"GroupBox6", u"basic concepts", u"Основные понятия", u"osnp.txt"},
    {u"ComboBox20", DropDown, u"GroupBox6", u"organisation of the space", u"Организация пространства", u"orgpr.txt"},
    {u"ComboBox21", DropDown, u"GroupBox6", u"links with other subjects", u"Межпредметные связи", u"mezpr.txt"},
    {u"ComboBox22", DropDown, u"GroupBox6", u"learners' activities", u"Действия обучающихся", u"dobuch.txt"},
    {u"ComboBox23", DropDown, u"GroupBox6", u"diagnostics of the lesson's results", u"Диагностика результатов урока", u"diagn.txt"},
    {u"ComboBox24", DropDown, u"GroupBox6", u"homework", u"Домашнее задание", u"dz.txt"},
}};

// The index of ComboBox1, the first row after the lesson's number, date and class, which have no
// phrase file. 27 rows less these 3 leave 24 for phraseFields(); a row put in before ComboBox1
// must raise the number.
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

}  // namespace velunor
