#include "status_line.h"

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

StatusLine::StatusLine(QMainWindow* window, std::function<void(const QString& folder)> openFolder)
    : QObject(window), window(window), link(new QLabel(window)), timer(new QTimer(this))
{
    link->setObjectName(QStringLiteral("StatusText"));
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

    timer->setObjectName(QStringLiteral("StatusTimer"));
    timer->setSingleShot(true);
    timer->setInterval(savedMapShownFor);
    connect(timer, &QTimer::timeout, line, &QWidget::hide);
}

void StatusLine::showSavedMap(const QString& file)
{
    savedFile = file;
    showFor(QStringLiteral("Карта сохранена: <a href=\"folder\">%1</a>").arg(QDir::toNativeSeparators(file).toHtmlEscaped()));
}

void StatusLine::showNote(const QString& text)
{
    showFor(text.toHtmlEscaped());
}

void StatusLine::showFor(const QString& richText)
{
    link->setText(richText);
    window->statusBar()->show();
    timer->start();
}

}  // namespace velunor
