#pragma once

#include "lesson.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velunor {

// The lesson fields as the teacher last left them, kept on disk as they are typed so that a
// window closed by mistake, a crash or a power cut loses nothing.
struct LessonDraft {
    Lesson lesson;
    QDateTime written;
    bool saved = false;  // the map was saved with these values
};

// The draft at path; nothing when there is none, or when the file cannot be read (it stays as it
// is). A file that is no draft is set aside under the name path + ".damaged-<time>", given in
// setAsideAs, and gives nothing, so it never stops a start. Drafts keep the fields by meaning;
// a draft of an earlier version, which kept them by the names of the form's controls, is read too.
std::optional<LessonDraft> readDraft(const QString& path, QString* setAsideAs = nullptr);

// Replaces the draft whole or not at all; throws FileWriteError where it cannot.
void writeDraft(const QString& path, const LessonDraft& draft);

// The draft of one window: a file of its own in the drafts' folder, named by the process and
// the time the window opened, and locked for as long as the window lives, so that no other
// window, of this program or of another one started beside it, offers or deletes it.
class WindowDraft {
public:
    explicit WindowDraft(const QString& folder);
    WindowDraft(const WindowDraft&) = delete;
    WindowDraft& operator=(const WindowDraft&) = delete;

    QString path() const { return file; }
    // Deletes the draft: the window closes with nothing unsaved.
    void remove() const;

private:
    QString file;
    std::unique_ptr<QLockFile> lock;
};

// A draft whose window is gone, held (locked) until it is restored or given up.
struct LeftDraft {
    QString path;
    LessonDraft draft;
    std::unique_ptr<QLockFile> lock;

    // Deletes the draft: restored into a window that keeps it on, or not wanted.
    void remove();
};

struct LeftDrafts {
    std::vector<LeftDraft> unsaved;
    QStringList setAside;  // the damaged drafts, as they are named now
};

// The unsaved drafts of windows that are gone, newest first, and the damaged ones set aside.
// Drafts of windows still open are left alone, and so are those that cannot be read; a saved
// one of a gone window is deleted, and one written more than 30 days before now is moved into
// the folder "old" inside the drafts' folder, not offered. Locks that gone windows left without
// a draft are removed.
LeftDrafts leftDrafts(const QString& folder, const QDateTime& now);

}  // namespace velunor
