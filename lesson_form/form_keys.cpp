/*
 * Keeps the window's keys in one constant table and gives them out in two forms: the rows
 * themselves, for code that needs the actions and key texts, and the finished lines of Help. Both
 * come from the same rows in the same order, so a change to a row shows in both.
 */
#include "form_keys.h"

namespace velunor {
namespace {

constexpr FormKey keys[] = {
    {u"N4", u"Ctrl+S", u"сохранить карту"},
    {u"savePdfAction", u"Ctrl+Shift+S", u"сохранить карту и её копию в PDF"},
    {u"previewAction", u"Ctrl+P", u"предварительный просмотр и печать"},
    {u"openMapAction", u"Ctrl+O", u"открыть карту"},
    {u"openPlanAction", u"Ctrl+Shift+O", u"открыть КТП"},
    {u"N2", u"F1", u"справка"},
    {u"N5", u"Ctrl+Q", u"выход"},
    {u"", u"Alt+Ф", u"меню «Файл» (подчёркнутые буквы — его команды)"},
    {u"", u"F6", u"из формы в панель КТП и обратно"},
    {u"", u"Ctrl+Z, Ctrl+Y", u"отменить и вернуть заполнение по типу урока, урок из КТП, карту темы, открытую карту, "
                             u"удаление или перемещение этапа, заготовку из списка поля (набранное в поле — сначала в самом поле)"},
    {u"", u"F8", u"замечания к карте: открыть их список, перейти к следующему"},
    {u"", u"Enter", u"в списке замечаний: курсор — в поле или ячейку этапа, где замечание"},
    {u"", u"Enter", u"в панели КТП: урок — в форму, курсор — в поле, которое решать учителю: класс, предмет, тип урока, "
                    u"первое незаполненное"},
    {u"", u"Enter", u"в полях класса, предмета и типа урока: курсор — к следующему, что решать учителю"},
    {u"", u"Enter, Esc", u"в строке «Взять за основу…»: взять найденную карту темы, отказаться"},
    {u"", u"F4, Alt+↓", u"все заготовки поля или ячейки этапа"},
    {u"", u"Alt+Insert, Alt+Delete", u"добавить этап урока после текущего, удалить текущий"},
    {u"", u"Alt+Shift+↑, Alt+Shift+↓", u"переместить этап выше, ниже"},
    {u"", u"Shift+Enter", u"новая строка в ячейке этапа"},
};

}  // namespace

// The span looks straight into the static table, whose texts are literals, so a caller may keep it
// for the whole run.
std::span<const FormKey> formKeys()
{
    return keys;
}

QStringList formKeyLines()
{
    QStringList lines{QStringLiteral("Клавиши:")};
    // Both texts go in with one arg call, so a "%1" inside a row's text would stay as written. The
    // first row gives "  Ctrl+S — сохранить карту".
    for (const FormKey& key : keys)
        lines.append(QStringLiteral("  %1 — %2").arg(key.keys, key.does));
    return lines;
}

}  // namespace velunor
