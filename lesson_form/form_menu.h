#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace velunor {

// The window's menu, its entries under the design's names, each with its keys from the keys'
// table; the caller connects them.
struct FormMenu {
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* openMapAction = nullptr;
    QAction* openPlanAction = nullptr;
    QAction* savePdfAction = nullptr;
    QAction* previewAction = nullptr;
    QAction* openPhraseFolderAction = nullptr;
    QAction* saveTemplateAction = nullptr;
    QAction* reviewMapsAction = nullptr;
    QAction* settingsAction = nullptr;
    QAction* spellCheckAction = nullptr;
};

// "Файл" with the plan's panel entry among its own, "Справка" and "О программе" in window's menu
// bar; "Проверять орфографию" checked as spellCheck says.
FormMenu createFormMenu(QMainWindow* window, QAction* planPanel, bool spellCheck);

}  // namespace velunor
