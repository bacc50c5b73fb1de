#pragma once

#include "lesson_flow.h"
#include "map_index.h"
#include "topic_maps.h"

#include <QFrame>

#include <functional>
#include <vector>

class QLabel;
class QMainWindow;
class QPushButton;
class QToolButton;

namespace velunor {

// The line above the form that offers a map of the chosen lesson's topic to start from: the
// newest in words, the others in a menu. Enter or a click takes it, Esc sends the line away.
class MapOffer : public QFrame {
    Q_OBJECT

public:
    explicit MapOffer(QWidget* parent = nullptr);

    // Shows the maps found, the newest first; the line takes the keyboard when asked to. With
    // none, a line shown goes: true when it had the keyboard then, for the caret to go on.
    bool offer(const std::vector<FoundMap>& found, Qt::FocusReason focus);
    bool isOffering() const { return !isHidden(); }
    // The window's central part: this line, and below it the form, which scrolls; the form's
    // own widget, empty.
    QWidget* placeAboveForm(QMainWindow* window);

Q_SIGNALS:
    void taken(const QString& path);
    // Esc or "Не нужно": the teacher goes on without.
    void dismissed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void take(const QString& path);

    QLabel* text;
    QPushButton* takeButton;
    QToolButton* othersButton;
    QString newest;
};

// The maps of the lesson's topic offered in the line: when a plan lesson is chosen, and again
// when the index finds more while the form holds that lesson as the plan put it, then without
// taking the keyboard from the teacher. Sent away, the caret goes where the teacher decides next.
class TopicMapsOffer : public QObject {
public:
    TopicMapsOffer(MapOffer* line, TopicMaps* index, LessonFlow& flow, std::function<Lesson()> formLesson,
                   std::function<void()> caretToDecision);

    void offer(const Lesson& planned, Qt::FocusReason focus);

private:
    MapOffer* line;
    TopicMaps* index;
    LessonFlow& flow;
    std::function<Lesson()> formLesson;
    std::function<void()> caretToDecision;
};

// How a found map is named to the teacher: "Математика_5Б_5.docx, 16.01.2026, Иванова М. П.".
QString mapInWords(const FoundMap& map);

}  // namespace velunor
