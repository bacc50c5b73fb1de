#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QMainWindow;
class QTimer;

namespace velunor {

// A status line that appears for a while to say what a command did, without a dialog to close:
// after a save, the map's path as a link to its folder, so the teacher learns where it went.
class StatusLine : public QObject {
public:
    StatusLine(QMainWindow* window, std::function<void(const QString& folder)> openFolder);

    void showSavedMap(const QString& file);
    void showNote(const QString& text);

private:
    void showFor(const QString& richText);

    QMainWindow* window;
    QLabel* link;
    QTimer* timer;
    QString savedFile;
};

}  // namespace velunor
