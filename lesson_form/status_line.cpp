/*
 * Puts short notes into the window's status bar and clears them after ten seconds. Both kinds of
 * note pass through showFor(), which sets the text, decides whether Tab reaches it and restarts
 * the one timer. Clicked links come back by their href, which picks the callback to run.
 */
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
const QString findingsLink = QStringLiteral("findings");

}  // namespace

StatusLine::StatusLine(QMainWindow* window, std::function<void(const QString& folder)> openFolder,
                       std::function<void()> showFindings)
    : QObject(window), link(new QLabel(window)), timer(new QTimer(this))
{
    link->setObjectName(QStringLiteral("StatusText"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFocusPolicy(Qt::NoFocus);
    // A long path must not widen the window: the line shows what fits.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(link, &QLabel::linkActivated, this,
            [this, openFolder = std::move(openFolder), showFindings = std::move(showFindings)](const QString& target) {
                VelunorApplication::runGuarded([&] {
                    if (target == findingsLink)
                        showFindings();
                    else
                        openFolder(QFileInfo(savedFile).path());
                });
            });
    QStatusBar* line = window->statusBar();
    line->setObjectName(QStringLiteral("StatusBar1"));
    line->addWidget(link, 1);

    timer->setObjectName(QStringLiteral("StatusTimer"));
    timer->setSingleShot(true);
    timer->setInterval(savedMapShownFor);
    // The line stays; its note goes, and with it the link's place in the keys' round.
    connect(timer, &QTimer::timeout, link, [this] {
        link->clear();
        link->setFocusPolicy(Qt::NoFocus);
    });
}

void StatusLine::showSavedMap(const QString& file, std::size_t findings, const QString& form)
{
    // Kept because the link's href is only the word "folder"; the click handler takes the path
    // from here.
    savedFile = file;
    // The label reads rich text, so a name such as "A&B.docx" must be escaped to show as written.
    QString map = QStringLiteral("<a href=\"folder\">%1</a>").arg(QDir::toNativeSeparators(file).toHtmlEscaped());
    if (!form.isEmpty())
        map += QStringLiteral(" (форма «%1»)").arg(QFileInfo(form).fileName().toHtmlEscaped());
    // The path is put in last, so that a "%2" within a file name is not taken for a placeholder.
    showFor(findings == 0 ? QStringLiteral("Карта сохранена: ") + map
                          : QStringLiteral("Сохранено с замечаниями: <a href=\"%1\">%2</a> — %3")
                                .arg(findingsLink)
                                .arg(findings)
                                .arg(map),
            Qt::TabFocus);
}

void StatusLine::showNote(const QString& text)
{
    // Escaped for the rich text label; without links there is nothing for Tab to reach.
    showFor(text.toHtmlEscaped(), Qt::NoFocus);
}

void StatusLine::showFor(const QString& richText, Qt::FocusPolicy links)
{
    link->setText(richText);
    link->setFocusPolicy(links);
    // Starting a running timer begins its interval anew: a note shown 6 seconds after another
    // stays until second 16.
    timer->start();
}

}  // namespace velunor
