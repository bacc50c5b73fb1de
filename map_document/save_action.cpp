#include "save_action.h"

#include "lesson_texts.h"
#include "map_frame.h"
#include "map_output.h"
#include "map_rows.h"

#include <QDir>

namespace velunor {

QString defaultOutputRoot()
{
    return QDir::homePath() + QStringLiteral("/Технологические карты");
}

SaveResult saveLessonMap(const LessonFieldValues& fields, const QString& outputRoot)
{
    const LessonTexts lesson = readLessonTexts(fields);
    AutomationObject word;
    try {
        word = startServer(u"Word.Application");
    } catch (const ServerStartFailure&) {
        return {SaveOutcome::WordNotStarted, {}};
    }
    const MapFrame frame = buildMapFrame(word, lesson);
    fillMapRows(frame.table, fields);
    const MapLocation location = mapLocation(outputRoot, lesson);
    saveMapDocument(word, frame.document, location);
    // Word saves in its default format, which adds the extension.
    return {SaveOutcome::Saved, location.fullName() + QStringLiteral(".docx")};
}

}  // namespace velunor
