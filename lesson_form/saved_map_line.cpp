/*
 * Shows the path of a saved map in the window's status bar and hides the whole bar ten seconds
 * later. show() stores the file, fills the label and starts the timer. A click on the link passes
 * the folder of the file stored last to the callback given at construction.
 */
#include "saved_map_line.h"

#include "error_box.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <chrono>

namespace velunor {
namespace {

constexpr std::chrono::seconds savedMapShownFor{10};

}  // namespace

SavedMapLine::SavedMapLine(QMainWindow* window, std::function<void(const QString& folder)> openFolder)
    : QObject(window), window(window), link(new QLabel(window)), timer(new QTimer(this))
{
    link->setObjectName(QStringLiteral("SavedMapLink"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // A long path must not widen the window: the line shows what fits.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(link, &QLabel::linkActivated, this,
            guarded([this, openFolder = std::move(openFolder)] { openFolder(QFileInfo(savedFile).path()); }));
    QStatusBar* line = window->statusBar();
    line->setObjectName(QStringLiteral("StatusBar1"));
    line->addWidget(link, 1);
    line->hide();

    timer->setObjectName(QStringLiteral("SavedMapTimer"));
    timer->setSingleShot(true);
    timer->setInterval(savedMapShownFor);
    connect(timer, &QTimer::timeout, line, &QWidget::hide);
}

void SavedMapLine::show(const QString& file)
{
    savedFile = file;
    // The label parses rich text, so the path is escaped: a folder named "5 & 6" has to show as
    // typed and not be read as markup.
    link->setText(QStringLiteral("Карта сохранена: <a href=\"folder\">%1</a>")
                      .arg(QDir::toNativeSeparators(file).toHtmlEscaped()));
    window->statusBar()->show();
    timer->start();
}

}  // namespace velunor
