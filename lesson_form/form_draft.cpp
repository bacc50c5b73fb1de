/*
 * Keeps one window's lesson in a draft on disk, driven by a single-shot timer and the unsaved
 * flag. Each change sets the flag and restarts the timer, whose timeout ends in write(); the other
 * events write at once, or skip or remove the draft depending on the flag. own and timer are
 * created together or not at all, so a null own means a window without drafts and turns every disk
 * step into a no-op.
 */
#include "form_draft.h"

#include "atomic_file.h"
#include "error_box.h"

#include <QDir>
#include <QLocale>

#include <QTimer>

#include <chrono>
#include <utility>

namespace velunor {
namespace {

constexpr std::chrono::seconds draftDelay{1};
constexpr QStringView unsavedMapTitle = u"Несохранённая карта";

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
    // Starting a running timer restarts it: changes at 0.0, 0.6 and 1.2 s give one write at about
    // 2.2 s.
    if (timer)
        timer->start();
}

void FormDraft::saved()
{
    // Cleared before write(), which stores !unsaved in the draft; in the other order the file
    // would still count as unsaved.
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

void FormDraft::offerLeft(const std::function<void(const LessonDraft& draft, int restoredBefore)>& restore) const
{
    LeftDrafts drafts = own ? leftDrafts(folder, now()) : LeftDrafts();
    if (!drafts.setAside.isEmpty()) {
        QStringList files;
        for (const QString& file : drafts.setAside)
            files.append(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(file)));
        VelunorApplication::showMessage(
            {QMessageBox::Warning, unsavedMapTitle.toString(),
             QStringLiteral("Несохранённую карту восстановить нельзя: её черновик повреждён. Он отложен как %1.")
                 .arg(files.join(QStringLiteral(", ")))});
    }
    // Counts accepted drafts only: with three left and the second declined, restore gets 0 and
    // then 1.
    int restored = 0;
    for (LeftDraft& left : drafts.unsaved) {
        if (VelunorApplication::ask(
                {QMessageBox::Question, unsavedMapTitle.toString(),
                 QStringLiteral("Карта, которую вы заполняли %1, не была сохранена. Восстановить её?")
                     .arg(QLocale::system().toString(left.draft.written, QLocale::ShortFormat))}))
            restore(left.draft, restored++);
        // Runs after either answer, but only once restore has returned, so an accepted draft's
        // file outlasts the handover.
        left.remove();
    }
}

void FormDraft::write()
{
    if (!own)
        return;
    // A direct write already holds what the pending timeout would store, so that timeout is
    // dropped.
    timer->stop();
    // A draft that cannot be written leaves the window as it is; the teacher can still save.
    try {
        writeDraft(own->path(), {lesson(), now(), !unsaved});
    } catch (const FileWriteError& error) {
        // exchange sets the flag before the message is shown, so a second failure meanwhile stays
        // silent, as do later ones.
        if (!std::exchange(toldUnwritten, true))
            VelunorApplication::showMessage(
                {QMessageBox::Warning, unsavedMapTitle.toString(),
                 QStringLiteral("Черновик карты не сохраняется (%1), поэтому несохранённое не восстановится после "
                                "сбоя. Сохраните карту, когда она будет готова.")
                     .arg(error.message())});
    }
}

}  // namespace velunor
