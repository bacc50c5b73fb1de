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

SaveOutcome saveLessonMap(const LessonFieldValues& fields, const QString& outputRoot)
{
    const LessonTexts lesson = readLessonTexts(fields);
    AutomationObject word;
    try {
        word = startServer(u"Word.Application");
    } catch (const ServerStartFailure&) {
        return SaveOutcome::WordNotStarted;
    }
    const MapFrame frame = buildMapFrame(word, lesson);
    fillMapRows(frame.table, fields);
    saveMapDocument(word, frame.document, mapLocation(outputRoot, lesson));
    return SaveOutcome::Saved;
}

}  // namespace velunor
