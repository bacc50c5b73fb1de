#pragma once

#include "year_plan.h"

#include <QDockWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velunor {

// The "КТП" panel beside the form: the plan's file name and its lessons (number, date, topic)
// with the sections' headings greyed between them. A lesson is chosen by a double click or
// Enter; several are chosen for "Создать карты…".
class YearPlanPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit YearPlanPanel(QWidget* parent = nullptr);

    void showPlan(YearPlan plan);
    const YearPlan& plan() const { return shown; }
    // The lessons selected in the list, in the plan's order.
    std::vector<PlanEntry> selectedLessons() const;

Q_SIGNALS:
    void lessonChosen(const velunor::PlanEntry& lesson);
    void makeMapsAsked();

private:
    QLabel* fileName = nullptr;
    QTreeWidget* lessons = nullptr;
    QPushButton* makeMaps = nullptr;
    YearPlan shown;
};

}  // namespace velunor
