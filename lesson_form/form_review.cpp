/*
 * Holds the form against the review's rules and leads the teacher through what is found. review()
 * builds the lesson from the fields, compares the findings with those already shown, and refills
 * the count and the list only on a difference. Changes reach it through a short timer; the methods
 * that need fresh findings call it directly. goTo() takes a row of the list, which is also an
 * index into findings, so the two must be filled together.
 */
#include "form_review.h"

#include "error_box.h"
#include "form_keys.h"
#include "lesson_course.h"
#include "side_list.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>

#include <chrono>

namespace velunor {
namespace {

// Often enough to follow the teacher, seldom enough never to slow typing.
constexpr std::chrono::milliseconds reviewDelay{300};

}  // namespace

FormReview::FormReview(QMainWindow* window, FormFields fields, LessonCourse* course,
                       std::function<ReviewContext()> context)
    : QObject(window),
      window(window),
      fields(fields),
      course(course),
      context(std::move(context)),
      count(new QPushButton(window))
{
    const SideList side = addSideList(window, QStringLiteral("Замечания"), u"reviewPanel", u"reviewList");
    panel = side.panel;
    list = side.list;
    soon.setSingleShot(true);
    soon.setInterval(reviewDelay);
    connect(&soon, &QTimer::timeout, this, guarded([this] { review(); }));

    count->setObjectName(QStringLiteral("reviewCount"));
    count->setFlat(true);
    count->setFocusPolicy(Qt::NoFocus);
    const FormKey& key = formKeyOf(count->objectName());
    count->setToolTip(keyTip(key));
    connect(count, &QPushButton::clicked, this, guarded([this] { showList(); }));
    window->statusBar()->addPermanentWidget(count);

    connect(list, &QListWidget::itemActivated, this, guarded([this] { goTo(list->currentRow()); }));

    connect(new QShortcut(keySequence(key), window), &QShortcut::activated, this,
            guarded([this] { nextFinding(); }));
    review();
}

// The reference is to the member itself: a later review may replace what it holds, so a caller
// that keeps findings longer must copy them.
const std::vector<Finding>& FormReview::findingsNow()
{
    review();
    return findings;
}

void FormReview::changed()
{
    // A running timer is not started over, so steady typing cannot put the review off. Changes at
    // 0, 100 and 250 ms give one review at about 300 ms; one at 310 ms starts the next wait.
    if (!soon.isActive())
        soon.start();
}

void FormReview::review()
{
    // This run covers whatever change the timer was waiting to look at.
    soon.stop();
    const Lesson lesson = fields.lesson();
    const ReviewContext held = context();
    // The course's total shows the length its stages are reviewed against: a first grade's by the month.
    course->setLessonLength(lessonLengthFor(lesson, held.lessonLength));
    std::vector<Finding> now = reviewLesson(lesson, held);
    // Unchanged findings leave the list alone, with its current row and scrolling. The test for an
    // empty count text lets the first review through: with no findings then, both vectors are
    // empty and equal, yet the button has no text.
    if (now == findings && list->count() == int(findings.size()) && !count->text().isEmpty())
        return;
    findings = std::move(now);
    count->setText(findings.empty() ? QStringLiteral("Карта готова")
                                    : QStringLiteral("Замечаний: %1").arg(findings.size()));
    // Read before clear() loses it. With row 4 current and three findings left, the clamp gives
    // row 2; with no current row, -1 becomes 0.
    const int current = list->currentRow();
    list->clear();
    for (const Finding& finding : findings)
        list->addItem(finding.sentence);
    if (!findings.empty())
        list->setCurrentRow(std::clamp(current, 0, int(findings.size()) - 1));
}

void FormReview::showList()
{
    review();
    panel->show();
    panel->raise();
    list->setFocus(Qt::ShortcutFocusReason);
}

void FormReview::nextFinding()
{
    if (!panel->isVisible()) {
        showList();
        return;
    }
    review();
    if (findings.empty())
        return;
    // After the finding visited last; where the teacher mended it, at the one that took its line.
    int next = std::max(list->currentRow(), 0);
    if (!list->hasFocus()) {
        // Equality finds the visited finding even if its row has moved. The remainder wraps round
        // the end: after row 2 of three, (2 + 1) % 3 is 0. With the focus in the list this is
        // skipped, and the current row itself is opened.
        const auto last = std::find(findings.begin(), findings.end(), visited);
        if (last != findings.end())
            next = (int(last - findings.begin()) + 1) % int(findings.size());
    }
    list->setCurrentRow(next);
    goTo(next);
}

void FormReview::showFirstFinding()
{
    showList();
    if (findings.empty())
        return;
    list->setCurrentRow(0);
    goTo(0);
}

void FormReview::goTo(int row)
{
    if (row < 0 || row >= int(findings.size()))
        return;
    // A copy, because the next review may replace findings, and nextFinding() still has to look
    // for this one.
    visited = findings[std::size_t(row)];
    QWidget* target = nullptr;
    if (const auto* field = std::get_if<Meaning>(&visited.place)) {
        target = fields.control(fieldOf(*field));
        target->setFocus(Qt::OtherFocusReason);
        if (QLineEdit* edit = fields.textEdit(fieldOf(*field)); edit && visited.word)
            edit->setSelection(int(visited.word->start), int(visited.word->length));
    } else {
        const StageCell cell = std::get<StageCell>(visited.place);
        QTableWidget* grid = course->grid();
        // A stage past the last row leads to the last row: stage 5 in a grid of five rows gives
        // row 4. An empty grid gives -1, which is no cell.
        const int row = std::min(cell.stage, grid->rowCount() - 1);
        target = grid;
        if (visited.word) {
            course->selectInCell(row, cell.column, visited.word->start, visited.word->length);
        } else {
            grid->setCurrentCell(row, cell.column);
            grid->setFocus(Qt::OtherFocusReason);
        }
    }
    if (auto* scrollArea = window->findChild<QScrollArea*>(QStringLiteral("ScrollArea")))
        scrollArea->ensureWidgetVisible(target);
}

}  // namespace velunor
