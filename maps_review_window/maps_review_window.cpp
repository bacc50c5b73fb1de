/*
 * Shows a review as it goes on and lets its result be opened or saved. A choice of files or of a
 * folder leads to review, which hands the paths to MapsReview; that calls back listMap for a map
 * and reviewEnded at the end. Both the tree and the vector of reviewed maps grow with each listed
 * map and are not emptied between reviews, so the totals and the report cover all that the window
 * has listed.
 */
#include "maps_review_window.h"

#include "document_formats.h"
#include "error_box.h"
#include "review_report.h"
#include "save_action.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velunor {
namespace {

// The path as the review gave it, kept apart from the shown text, which has the platform's
// separators. A row without it cannot be opened.
constexpr int pathRole = Qt::UserRole;

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// The parameters hide the members of the same names and are moved from, so the body must not read
// them. MapsReview is made before the list, the bar and the buttons, as the members are declared;
// its callbacks use those and must not be called until the constructor has ended.
MapsReviewWindow::MapsReviewWindow(MapReviewContext context, QString startFolder, Choosers choose, OpenMap openMap,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      startFolder(std::move(startFolder)),
      choose(std::move(choose)),
      openMap(std::move(openMap)),
      maps(new MapsReview(
          std::move(context), [this](const ReviewedMap& map, int done, int total) { listMap(map, done, total); },
          [this] { reviewEnded(); }, this)),
      list(new QTreeWidget(this)),
      progress(new QProgressBar(this)),
      cancelButton(button(QStringLiteral("Отмена"), QStringLiteral("cancelReviewButton"), this)),
      reportButton(button(QStringLiteral("Сохранить отчёт…"), QStringLiteral("saveReportButton"), this)),
      summary(new QLabel(this))
{
    setObjectName(QStringLiteral("MapsReviewWindow"));
    setWindowTitle(QStringLiteral("Проверка карт"));
    // Closing destroys the window, and its children with it, so it has to be created with new and
    // not be used after it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
    list->setObjectName(QStringLiteral("reviewedMaps"));
    list->setHeaderLabels({QStringLiteral("Карта"), QStringLiteral("Учитель"), QStringLiteral("Сохранена"),
                           QStringLiteral("Замечаний")});
    list->setWordWrap(true);
    // A wrapped finding takes several lines, so the rows cannot share one height.
    list->setUniformRowHeights(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The last column would stretch by default; with that off, the spare width goes to the map's
    // column alone.
    list->header()->setStretchLastSection(false);
    summary->setObjectName(QStringLiteral("reviewSummary"));
    summary->setText(QStringLiteral("Выберите карты («Карты…») или папку с картами («Папка…»): её папки проверяются тоже."));
    progress->setObjectName(QStringLiteral("reviewProgress"));
    progress->hide();
    cancelButton->hide();
    reportButton->setEnabled(false);

    QPushButton* mapsButton = button(QStringLiteral("Карты…"), QStringLiteral("chooseMapsButton"), this);
    QPushButton* folderButton = button(QStringLiteral("Папка…"), QStringLiteral("chooseFolderButton"), this);
    auto* buttons = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(mapsButton), static_cast<QWidget*>(folderButton),
                             static_cast<QWidget*>(progress), static_cast<QWidget*>(cancelButton)})
        buttons->addWidget(control);
    buttons->addStretch();
    buttons->addWidget(reportButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(list, 1);
    column->addWidget(summary);

    connect(mapsButton, &QPushButton::clicked, this, guarded([this] { chooseMaps(); }));
    connect(folderButton, &QPushButton::clicked, this, guarded([this] { chooseFolder(); }));
    connect(cancelButton, &QPushButton::clicked, this, [this] { maps->cancel(); });
    connect(reportButton, &QPushButton::clicked, this, guarded([this] { saveReport(); }));
    connect(list, &QTreeWidget::itemActivated, this, guarded([this] { openChosen(); }));
    // Escape has two steps: during a review it only cancels, and pressed again once the review is
    // over it closes the window.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, [this] {
        if (maps->isReviewing())
            maps->cancel();
        else
            close();
    });
}

void MapsReviewWindow::review(const QStringList& paths)
{
    // The bar, the button and the text are set before the review starts, so that reviewEnded,
    // however soon it comes, has the last word on them.
    progress->setValue(0);
    progress->show();
    cancelButton->show();
    summary->setText(QStringLiteral("Карты проверяются…"));
    maps->review(paths);
}

void MapsReviewWindow::chooseMaps()
{
    const QStringList chosen = choose.maps(QStringLiteral("Проверить карты"), startFolder,
                                           fileDialogFilter(u"Технологические карты", lessonMapSuffixes));
    // An empty choice means that nothing was picked; the window then stays as it was.
    if (!chosen.isEmpty())
        review(chosen);
}

void MapsReviewWindow::chooseFolder()
{
    const QString chosen = choose.folder(QStringLiteral("Проверить карты папки"), startFolder);
    if (!chosen.isEmpty())
        review({chosen});
}

void MapsReviewWindow::listMap(const ReviewedMap& map, int done, int total)
{
    // The vector feeds the totals and the report, the tree only the screen, so a map has to be
    // added to both.
    reviewed.push_back(map);
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, QDir::toNativeSeparators(map.path));
    item->setToolTip(0, QDir::toNativeSeparators(map.path));
    item->setData(0, pathRole, map.path);
    item->setText(1, map.teacher);
    item->setText(2, map.saved.isValid() ? map.saved.toLocalTime().toString(u"dd.MM.yyyy") : QString());
    if (!map.unread.isEmpty()) {
        item->setText(3, QStringLiteral("не прочитана"));
        // The row with the reason gets no path, so activating it does nothing; the map's own row
        // above it still opens the file.
        auto* why = new QTreeWidgetItem(item, {map.unread});
        why->setFirstColumnSpanned(true);
        item->setForeground(3, Qt::red);
    } else {
        item->setText(3, QString::number(map.findings.size()));
        for (const Finding& finding : map.findings) {
            auto* line = new QTreeWidgetItem(item, {finding.sentence});
            line->setFirstColumnSpanned(true);
            // A finding's row carries its map's path, so openChosen needs no look at the parent
            // row.
            line->setData(0, pathRole, map.path);
        }
    }
    item->setTextAlignment(3, Qt::AlignCenter);
    // Only the first map is made current by itself; later ones leave the teacher's place in the
    // list alone.
    if (!list->currentItem())
        list->setCurrentItem(item);
    // The maximum goes first, since QProgressBar ignores a value beyond its range.
    progress->setMaximum(total);
    progress->setValue(done);
}

void MapsReviewWindow::reviewEnded()
{
    progress->hide();
    cancelButton->hide();
    int withFindings = 0;
    int findings = 0;
    int unread = 0;
    // Counted anew over the whole vector: maps with 0, 2 and 4 findings give 3 maps, 2 with
    // findings and 6 findings, whether they came from one review or several.
    for (const ReviewedMap& map : reviewed) {
        withFindings += map.findings.empty() ? 0 : 1;
        findings += int(map.findings.size());
        unread += map.unread.isEmpty() ? 0 : 1;
    }
    summary->setText(QStringLiteral("Карт: %1, с замечаниями: %2, замечаний: %3, не прочитано: %4")
                         .arg(reviewed.size())
                         .arg(withFindings)
                         .arg(findings)
                         .arg(unread));
    reportButton->setEnabled(!reviewed.empty());
    // With the focus in the list, Enter opens the current map at once.
    list->setFocus();
}

void MapsReviewWindow::openChosen()
{
    const QTreeWidgetItem* item = list->currentItem();
    if (!item)
        return;
    // A row without a path gives an invalid QVariant here, which turns into an empty string.
    const QString path = item->data(0, pathRole).toString();
    if (!path.isEmpty())
        openMap(path);
}

void MapsReviewWindow::saveReport()
{
    const QString start = QDir(startFolder).filePath(
        QStringLiteral("Проверка карт %1.docx").arg(QDate::currentDate().toString(u"dd.MM.yyyy")));
    const QString path = choose.report(QStringLiteral("Сохранить отчёт"), start, fileDialogFilter(u"Отчёт", {u"docx"}));
    if (path.isEmpty())
        return;
    // Word is started only once a path is chosen, so a cancelled dialog costs nothing. The summary
    // names the file only after the saving has returned without an exception.
    saveReviewReport(startWord(), reviewed, QDate::currentDate(), path);
    summary->setText(QStringLiteral("Отчёт сохранён: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace velunor
