/*
 * Opens a year plan, shows it in a dock panel and moves the focus between panel and form. open()
 * and reopen() both end in show(), which takes the plan's titles for subject(), fills the panel
 * and makes its menu entry usable. Reading is left to the lesson flow, and its exceptions decide
 * the way: an unrecognised table leads to the columns dialog, a thematic plan alone to a question.
 */
#include "form_year_plan.h"

#include "kept_settings.h"
#include "lesson_flow.h"
#include "plan_names.h"
#include "plan_columns_dialog.h"
#include "year_plan_panel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <utility>

namespace velunor {
namespace {

constexpr int planPanelWidth = 440;

}  // namespace

FormYearPlan::FormYearPlan(QMainWindow* window, KeptSettings& settings, LessonFlow& flow, ChooseFile chooseFile,
                           std::function<void(const QString& note)> tell)
    : QObject(window),
      window(window),
      settings(settings),
      flow(flow),
      chooseFile(std::move(chooseFile)),
      tell(std::move(tell)),
      planPanel(new YearPlanPanel(window)),
      showPanel(planPanel->toggleViewAction())
{
    window->addDockWidget(Qt::RightDockWidgetArea, planPanel);
    planPanel->hide();
    showPanel->setObjectName(QStringLiteral("planPanelAction"));
    showPanel->setText(QStringLiteral("&Панель КТП"));
    // show() enables it with the first plan, and also reads this state to tell whether a plan was
    // shown before.
    showPanel->setEnabled(false);
}

QString FormYearPlan::subject(const QStringList& subjects) const
{
    return subjectOfPlan(titles, subjects);
}

void FormYearPlan::open()
{
    const QString last = settings.values.yearPlan.isEmpty() ? QDir::homePath() : QFileInfo(settings.values.yearPlan).path();
    const QString path = chooseFile(QStringLiteral("Открыть КТП"), last, yearPlanFileFilter());
    if (path.isEmpty())
        return;
    try {
        show(readChosen(path));
    } catch (const ThematicPlanOnly&) {
        // The bare throw passes the same exception on to the caller. If the programme is kept, the
        // return skips the lines below, so the path stored as the year plan stays the earlier one.
        if (!flow.keepProgrammeInstead(path))
            throw;
        tell(QStringLiteral("Рабочая программа взята для уроков КТП. ") + flow.programmeNote());
        return;
    }
    planPanel->setFocus();  // the arrows and Enter choose a lesson at once
    // Stored only after the plan was read and shown: a file that fails leaves the last good path
    // in the settings.
    settings.values.yearPlan = path;
    settings.keep();
}

void FormYearPlan::reopen()
{
    if (std::optional<YearPlan> plan = flow.reopenPlan())
        show(std::move(*plan));
}

void FormYearPlan::switchCaret(QWidget* firstField)
{
    if (planPanel->isAncestorOf(window->focusWidget())) {
        (caretInForm ? caretInForm.data() : firstField)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!planPanel->isVisible())
        return;
    // A QPointer turns null when its widget is deleted, as a table cell's editor is on closing;
    // the way back then leads to firstField.
    caretInForm = window->focusWidget();
    planPanel->setFocus(Qt::OtherFocusReason);
}

// A plan chosen to open: one whose lesson table is not recognised is shown for the teacher to
// point at, and the choice is kept for the file.
YearPlan FormYearPlan::readChosen(const QString& path)
{
    try {
        return flow.readPlan(path);
    } catch (const UnrecognisedPlan& unrecognised) {
        PlanColumnsDialog dialog(QFileInfo(path).fileName(), unrecognised.tables(), window);
        // A cancelled dialog throws the unrecognised plan on. An exception from the second reading
        // leaves this method too; the dialog is not shown again.
        if (dialog.exec() != QDialog::Accepted)
            throw;
        return flow.readPlan(path, dialog.columns());
    }
}

void FormYearPlan::show(YearPlan plan)
{
    // Copied before the plan is moved into the panel.
    titles = plan.titles;
    planPanel->showPlan(std::move(plan));
    if (const QString note = flow.programmeNote(); !note.isEmpty())
        tell(note);
    // The width is set for the first plan only, so one the teacher has dragged since is kept. The
    // test must come before setEnabled below.
    if (!showPanel->isEnabled())
        window->resizeDocks({planPanel}, {planPanelWidth}, Qt::Horizontal);  // wide enough for a topic to be read
    showPanel->setEnabled(true);
    planPanel->show();
}

}  // namespace velunor
