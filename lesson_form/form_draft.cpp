#include "form_draft.h"

#include "atomic_file.h"

#include <QTimer>

#include <chrono>
#include <utility>

namespace velunor {
namespace {

constexpr std::chrono::seconds draftDelay{1};

}  // namespace

FormDraft::FormDraft(const QString& folder, std::function<QDateTime()> now, std::function<Lesson()> lesson,
                     std::function<void(const QString& failure)> unwritten, QObject* parent)
    : QObject(parent), folder(folder), now(std::move(now)), lesson(std::move(lesson)), unwritten(std::move(unwritten))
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
    if (timer)
        timer->start();
}

void FormDraft::saved()
{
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

LeftDrafts FormDraft::left() const
{
    return own ? leftDrafts(folder, now()) : LeftDrafts();
}

void FormDraft::write()
{
    if (!own)
        return;
    timer->stop();
    // A draft that cannot be written leaves the window as it is; the teacher can still save.
    try {
        writeDraft(own->path(), {lesson(), now(), !unsaved});
    } catch (const FileWriteError& error) {
        if (!std::exchange(toldUnwritten, true))
            unwritten(error.message());
    }
}

}  // namespace velunor
