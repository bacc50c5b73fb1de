#pragma once

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>

namespace velunor {

// The lesson fields as the teacher last left them, kept on disk as they are typed so that a
// window closed by mistake, a crash or a power cut loses nothing.
struct LessonDraft {
    std::map<QString, QString> fields;  // by control name; the date as yyyy-MM-dd
    QDateTime written;
    bool saved = false;  // the map was saved with these values
};

// The draft at path; nothing when there is none. A file that cannot be read as a draft is set
// aside under the name path + ".damaged-<time>" and gives nothing, so it never stops a start.
std::optional<LessonDraft> readDraft(const QString& path);

// Replaces the draft whole or not at all. A draft that cannot be written gives false: it is a
// safety net, and the teacher's work in the window is not touched by it.
bool writeDraft(const QString& path, const LessonDraft& draft);

}  // namespace velunor
