/*
 * Builds the window's menu bar and returns its actions for the caller to connect, since no handler
 * is attached here. Every action made here gets an object name first, and the shortcuts are then
 * assigned by those names from the key table.
 */
#include "form_menu.h"

#include "form_keys.h"
#include "form_layout.h"

#include <QMainWindow>
#include <QMenuBar>

namespace velunor {

FormMenu createFormMenu(QMainWindow* window, QAction* planPanel, bool spellCheck)
{
    FormMenu menu;
    menu.MainMenu1 = named(window->menuBar(), u"MainMenu1");
    QMenu* file = menu.N1 = named(menu.MainMenu1->addMenu(QStringLiteral("&Файл")), u"N1");
    // The letter after & opens the entry from the keyboard; a new entry needs a letter not yet
    // used in this menu.
    menu.openMapAction = named(file->addAction(QStringLiteral("&Открыть карту…")), u"openMapAction");
    menu.openPlanAction = named(file->addAction(QStringLiteral("Открыть К&ТП…")), u"openPlanAction");
    // Adding an existing action does not transfer its ownership, so planPanel stays with whoever
    // created it.
    file->addAction(planPanel);
    menu.N4 = named(file->addAction(QStringLiteral("&Сохранить")), u"N4");
    menu.savePdfAction = named(file->addAction(QStringLiteral("Сохранить &в PDF")), u"savePdfAction");
    menu.previewAction = named(file->addAction(QStringLiteral("Предварительный п&росмотр и печать…")), u"previewAction");
    menu.saveTemplateAction = named(file->addAction(QStringLiteral("Сохранить как &шаблон…")), u"saveTemplateAction");
    menu.reviewMapsAction = named(file->addAction(QStringLiteral("Проверить &карты…")), u"reviewMapsAction");
    menu.openPhraseFolderAction =
        named(file->addAction(QStringLiteral("Открыть папку с &заготовками")), u"openPhraseFolderAction");
    menu.settingsAction = named(file->addAction(QStringLiteral("&Настройки…")), u"settingsAction");
    menu.spellCheckAction = named(file->addAction(QStringLiteral("Проверять орфо&графию")), u"spellCheckAction");
    menu.spellCheckAction->setCheckable(true);
    // Set before the action is returned, so a handler connected later does not hear of this
    // initial state.
    menu.spellCheckAction->setChecked(spellCheck);
    // Qt menus do not show their actions' tooltips unless told to.
    file->setToolTipsVisible(true);
    menu.N5 = named(file->addAction(QStringLiteral("В&ыход")), u"N5");
    menu.N2 = named(menu.MainMenu1->addAction(QStringLiteral("&Справка")), u"N2");
    menu.N3 = named(menu.MainMenu1->addAction(QStringLiteral("&О программе")), u"N3");

    // Must follow the naming above: each MenuEntry row needs an action of that name under window,
    // and the result of the search is used directly.
    for (const FormKey& key : formKeys()) {
        if (key.bound == FormKey::Bound::MenuEntry)
            window->findChild<QAction*>(key.control.toString())->setShortcut(keySequence(key));
    }
    return menu;
}

}  // namespace velunor
