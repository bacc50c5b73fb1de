#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>

class QLabel;
class QMainWindow;
class QTimer;

namespace velunor {

// A note in the status line for a while to say what a command did, without a dialog to close:
// after a save, the map's path as a link to its folder, so the teacher learns where it went, and
// the findings it was saved with as a link to their list.
class StatusLine : public QObject {
public:
    StatusLine(QMainWindow* window, std::function<void(const QString& folder)> openFolder,
               std::function<void()> showFindings);

    // form: the school's form the map was made in, named after the map; empty: the built-in one.
    void showSavedMap(const QString& file, std::size_t findings, const QString& form = {});
    void showNote(const QString& text);

private:
    // links: whether the keys' round takes in the note, for the links it holds.
    void showFor(const QString& richText, Qt::FocusPolicy links);

    QLabel* link;
    QTimer* timer;
    QString savedFile;
};

}  // namespace velunor
