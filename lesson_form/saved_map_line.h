#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QMainWindow;
class QTimer;

namespace velunor {

// A status line that appears for a while after a save, with the map's path as a link to its
// folder, so the teacher learns where the map went without a dialog to close.
class SavedMapLine : public QObject {
public:
    SavedMapLine(QMainWindow* window, std::function<void(const QString& folder)> openFolder);

    void show(const QString& file);

private:
    QMainWindow* window;
    QLabel* link;
    QTimer* timer;
    QString savedFile;
};

}  // namespace velunor
