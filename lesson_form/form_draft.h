#pragma once

#include "lesson_draft.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace velunor {

// The draft of one window: every change to the lesson is kept a second after the teacher stops
// typing, and the draft is kept when the window closes unsaved. Without a drafts' folder the
// window keeps none. The first draft that cannot be written is told, with what failed and why;
// the window's work goes on without it.
class FormDraft : public QObject {
public:
    FormDraft(const QString& folder, std::function<QDateTime()> now, std::function<Lesson()> lesson, QObject* parent);

    // A field or the course has changed.
    void changed();
    // The lesson was saved as a map: the draft says so.
    void saved();
    // Another lesson comes into the window (a draft, a map, a plan's lesson): what was typed
    // until now, a cell being edited included, is in the draft first.
    void beforeReplacing();
    // The lesson of a left draft comes into the window: it is this window's draft at once, so
    // that it is never on disk in no draft at all.
    void restored();
    // The window closes: the draft stays when the lesson is unsaved, and goes when it is not.
    void close();

    // The work of windows that were closed without saving, by mistake, by a crash or a power
    // cut: the teacher decides for each, newest first, whether it comes back, through restore
    // with how many drafts came back before it. A damaged draft set aside is told of.
    void offerLeft(const std::function<void(const LessonDraft& draft, int restoredBefore)>& restore) const;

private:
    void write();

    QString folder;
    std::function<QDateTime()> now;
    std::function<Lesson()> lesson;
    std::unique_ptr<WindowDraft> own;
    QTimer* timer = nullptr;
    bool unsaved = false;
    bool toldUnwritten = false;
};

}  // namespace velunor
