#pragma once

#include "hand_made_map.h"

#include <QObject>

class QDockWidget;
class QListWidget;
class QMainWindow;

namespace velunor {

// "Не разобрано": what a map made by hand held that no field or stage took, each text under where
// it stood, and what the reading took on trust; the teacher copies a text (Enter, a double click,
// Ctrl+C) to put it where it belongs.
class UnplacedPanel : public QObject {
public:
    explicit UnplacedPanel(QMainWindow* window);

    // Shows what the map left, or hides the panel when it left nothing.
    void show(const HandMadeMap& map);

private:
    void copyCurrent();

    QDockWidget* panel = nullptr;
    QListWidget* list = nullptr;
};

}  // namespace velunor
