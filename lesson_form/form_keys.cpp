/*
 * Holds the window's keys in one constant table and derives shortcuts, tooltips and Help's lines
 * from it, so that the three cannot disagree. A row bound to a menu entry or a button is found by
 * its control's name; a Nowhere row has an empty name and serves as Help text.
 */
#include "form_keys.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr auto Nowhere = FormKey::Bound::Nowhere;
constexpr auto MenuEntry = FormKey::Bound::MenuEntry;
constexpr auto Button = FormKey::Bound::Button;

// The order of rows is the order of Help's lines. Where a row names a control, its keys must be a
// text that keySequence() can parse; Nowhere rows are free to list several keys, as in "F4,
// Alt+↓".
constexpr FormKey keys[] = {
    {MenuEntry, u"N4", u"Ctrl+S", u"сохранить карту"},
    {MenuEntry, u"savePdfAction", u"Ctrl+Shift+S", u"сохранить карту и её копию в PDF"},
    {MenuEntry, u"previewAction", u"Ctrl+P", u"предварительный просмотр и печать"},
    {MenuEntry, u"openMapAction", u"Ctrl+O", u"открыть карту"},
    {MenuEntry, u"openPlanAction", u"Ctrl+Shift+O", u"открыть КТП"},
    {MenuEntry, u"N2", u"F1", u"справка"},
    {MenuEntry, u"N5", u"Ctrl+Q", u"выход"},
    {Nowhere, u"", u"Alt+Ф", u"меню «Файл» (подчёркнутые буквы — его команды)"},
    {Nowhere, u"", u"F6", u"из формы в панель КТП и обратно"},
    {Nowhere, u"", u"Ctrl+Z, Ctrl+Y",
     u"отменить и вернуть заполнение по типу урока, урок из КТП, карту темы, открытую карту, "
     u"удаление или перемещение этапа, заготовку из списка поля (набранное в поле — сначала в самом поле)"},
    {Button, u"reviewCount", u"F8", u"замечания к карте: открыть их список, перейти к следующему", u"Замечания к карте"},
    {Nowhere, u"", u"Enter", u"в списке замечаний: курсор — в поле или ячейку этапа, где замечание"},
    {Nowhere, u"", u"Enter",
     u"в панели КТП: урок — в форму, курсор — в поле, которое решать учителю: класс, предмет, тип урока, "
     u"первое незаполненное"},
    {Nowhere, u"", u"Enter", u"в полях класса, предмета и типа урока: курсор — к следующему, что решать учителю"},
    {Nowhere, u"", u"Enter, Esc", u"в строке «Взять за основу…»: взять найденную карту темы, отказаться"},
    {Nowhere, u"", u"F4, Alt+↓", u"все заготовки поля или ячейки этапа"},
    {Button, u"addStageButton", u"Alt+Insert", u"добавить этап после текущего"},
    {Button, u"removeStageButton", u"Alt+Delete", u"удалить текущий этап"},
    {Button, u"stageUpButton", u"Alt+Shift+↑", u"переместить этап выше"},
    {Button, u"stageDownButton", u"Alt+Shift+↓", u"переместить этап ниже"},
    {Nowhere, u"", u"Shift+Enter", u"новая строка в ячейке этапа"},
};

}  // namespace

std::span<const FormKey> formKeys()
{
    return keys;
}

const FormKey& formKeyOf(QStringView control)
{
    // control must be a name from the table, since the search result is dereferenced directly. The
    // reference stays valid for the whole run, as the table is static.
    return *std::find_if(std::begin(keys), std::end(keys), [control](const FormKey& key) { return key.control == control; });
}

// "Alt+Shift+↑" becomes "Alt+Shift+Up", while "Ctrl+S" passes through unchanged. The replacements
// work on a copy, so Help keeps its arrows.
QKeySequence keySequence(const FormKey& key)
{
    // Help draws the arrow keys; a key sequence names them.
    return QKeySequence(key.keys.toString().replace(u'↑', QStringLiteral("Up")).replace(u'↓', QStringLiteral("Down")));
}

QString keyTip(const FormKey& key)
{
    QString tip = key.tip.isEmpty() ? key.does.toString() : key.tip.toString();
    // Indexing the first letter relies on does being non-empty in every row without a tip. For
    // Ctrl+O, "открыть карту" gives "Открыть карту (Ctrl+O)"; the F8 row uses its own tip instead.
    tip[0] = tip[0].toUpper();
    return QStringLiteral("%1 (%2)").arg(tip, key.keys);
}

QStringList formKeyLines()
{
    QStringList lines{QStringLiteral("Клавиши:")};
    // Takes every row, Nowhere ones included, with does in its lower-case form: "  Ctrl+S —
    // сохранить карту".
    for (const FormKey& key : keys)
        lines.append(QStringLiteral("  %1 — %2").arg(key.keys, key.does));
    return lines;
}

}  // namespace velunor
