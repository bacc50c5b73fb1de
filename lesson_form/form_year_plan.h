#pragma once

#include "choosers.h"
#include "year_plan.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QWidget;

namespace velunor {

class KeptSettings;
class LessonFlow;
class YearPlanPanel;


// The teacher's year plan beside the form: its panel, opened from the menu or again at the
// start, and the caret moved between it and the form.
class FormYearPlan : public QObject {
public:
    // tell: what the status line says of the plan opened (the work programme found with it).
    FormYearPlan(QMainWindow* window, KeptSettings& settings, LessonFlow& flow, ChooseFile chooseFile,
                 std::function<void(const QString& note)> tell);

    YearPlanPanel* panel() const { return planPanel; }
    // Shows the panel again once it was closed; disabled until a plan is opened.
    QAction* panelAction() const { return showPanel; }

    // "Открыть КТП…": the plan's lessons in the panel, and the plan opened again at the next start;
    // a work programme with only its thematic planning is kept beside the plan when the teacher
    // agrees.
    void open();
    // The plan of the last run, unless it has gone since: then it is forgotten without a word.
    // One that can no longer be read is said once, and forgotten too.
    void reopen();
    // The plan's subject among subjects; empty where the plan does not name one.
    QString subject(const QStringList& subjects) const;
    // The caret from the form to the panel, at the lesson chosen last, and back to where it was
    // in the form (to firstField when it was nowhere there).
    void switchCaret(QWidget* firstField);

private:
    YearPlan readChosen(const QString& path);
    void show(YearPlan plan);

    QMainWindow* window;
    KeptSettings& settings;
    LessonFlow& flow;
    ChooseFile chooseFile;
    std::function<void(const QString& note)> tell;
    YearPlanPanel* planPanel;
    QAction* showPanel;
    QPointer<QWidget> caretInForm;
    QStringList titles;  // of the plan shown
};

}  // namespace velunor
