/*
 * Writes the window's lesson to its own draft, either a second after the last change or at once
 * when the lesson is saved, restored or about to be replaced. One flag for unsaved changes goes
 * into the draft and decides at closing whether it stays. With an empty folder there is neither
 * draft nor timer.
 */
#include "form_draft.h"

#include <QTimer>

#include <chrono>

namespace velunor {
namespace {

constexpr std::chrono::seconds draftDelay{1};

}  // namespace

FormDraft::FormDraft(const QString& folder, std::function<QDateTime()> now, std::function<Lesson()> lesson,
                     QObject* parent)
    : QObject(parent), folder(folder), now(std::move(now)), lesson(std::move(lesson))
{
    if (folder.isEmpty())
        return;
    own = std::make_unique<WindowDraft>(folder);
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("DraftTimer"));
    timer->setSingleShot(true);
    timer->setInterval(draftDelay);
    connect(timer, &QTimer::timeout, this, [this] { write(); });
}

void FormDraft::changed()
{
    unsaved = true;
    // Starting a running timer begins its second again, so steady typing puts the write off.
    if (timer)
        timer->start();
}

void FormDraft::saved()
{
    // The flag changes before write, which stores its opposite as the draft's saved mark.
    unsaved = false;
    write();
}

void FormDraft::beforeReplacing()
{
    if (unsaved)
        write();
}

void FormDraft::restored()
{
    unsaved = true;
    write();
}

void FormDraft::close()
{
    if (own && unsaved)
        write();
    else if (own)
        own->remove();
}

std::vector<LeftDraft> FormDraft::left() const
{
    return own ? leftDrafts(folder, now()) : std::vector<LeftDraft>();
}

void FormDraft::write()
{
    if (!own)
        return;
    // A direct write makes a pending timed one needless.
    timer->stop();
    // A draft that cannot be written leaves the window as it is; the teacher can still save.
    writeDraft(own->path(), {lesson(), now(), !unsaved});
}

}  // namespace velunor
