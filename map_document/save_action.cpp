/*
 * Carries out the whole job of making a map: check the lesson's texts, start the server, build the
 * document, then save or preview it. The three entry points share one builder, so a saved map and
 * its preview have the same content for the same lesson and author. They differ in where the file
 * goes, whether the server is shown and whether the document is closed afterwards.
 */
#include "save_action.h"

#include "lesson_texts.h"
#include "map_frame.h"
#include "map_output.h"
#include "map_rows.h"
#include "stage_table.h"
#include "word_members.h"

#include <QDir>

namespace velunor {

QString defaultOutputRoot()
{
    return QDir::homePath() + QStringLiteral("/Технологические карты");
}

namespace {

// The whole map of the lesson in a new document.
MapFrame buildLessonMap(const AutomationObject& word, const Lesson& lesson, const LessonTexts& texts,
                        const MapAuthor& author, MapDisplay display = MapDisplay::Shown)
{
    // The frame comes first because it creates the table to fill. The reader takes the map table
    // as the document's first, so anything added later has to stand after it.
    const MapFrame frame = buildMapFrame(word, texts, author, display);
    fillMapRows(frame.table, lesson);
    addStageTable(frame.document, lesson.stages);
    return frame;
}

}  // namespace

AutomationObject startWord()
{
    return startServer(u"Word.Application");
}

// Uses the same steps as the save to form the path, without starting the server, so the answer
// matches what saveLessonMap returns.
QString lessonMapFile(const Lesson& lesson, const QString& outputRoot)
{
    return mapLocation(outputRoot, readLessonTexts(lesson)).savedFile();
}

QString saveLessonMap(const Lesson& lesson, const QString& outputRoot, PdfCopy pdf, const MapAuthor& author,
                      MapDisplay display)
{
    const LessonTexts texts = readLessonTexts(lesson);
    const AutomationObject word = startWord();
    const MapFrame frame = buildLessonMap(word, lesson, texts, author, display);
    const MapLocation location = mapLocation(outputRoot, texts);
    saveMapDocument(word, frame.document, location);
    const QString saved = location.savedFile();
    if (pdf == PdfCopy::Yes) {
        // The .docx already exists here, so an export error is reworded to tell the teacher where
        // the saved map is.
        try {
            frame.document.call(u"ExportAsFixedFormat", {},
                                {{QStringLiteral("OutputFileName"), location.fullName() + QStringLiteral(".pdf")},
                                 {QStringLiteral("ExportFormat"), pdfExportFormat}});
        } catch (const AutomationError& error) {
            throw TeacherError(QStringLiteral("Карта сохранена в «%1», но её копию в PDF сохранить не удалось. %2")
                                   .arg(QDir::toNativeSeparators(saved), QString::fromUtf8(error.what())));
        }
    }
    // Closing comes after the export, which works on the open document. A shown map stays open.
    if (display == MapDisplay::Unseen)
        frame.document.call(u"Close");
    return saved;
}

QString saveLessonMapAs(const Lesson& lesson, const QString& folder, const QString& name)
{
    const LessonTexts texts = readLessonTexts(lesson);
    const AutomationObject word = startWord();
    const MapFrame frame = buildLessonMap(word, lesson, texts, {}, MapDisplay::Unseen);
    // With all three levels set to one folder, saveMapDocument makes it once and then finds it
    // there. Only that last level is created, so its parent must exist. If the name does not end
    // in _class_number, reading the map back takes this folder's name as the subject.
    const QString into = folder + u'/';
    const MapLocation location{into, into, into, name};
    saveMapDocument(word, frame.document, location);
    frame.document.call(u"Close");
    return location.savedFile();
}

void previewLessonMap(const Lesson& lesson, const MapAuthor& author)
{
    const LessonTexts texts = readLessonTexts(lesson);
    // The default display applies, so the server is made visible before the preview is switched
    // on.
    const MapFrame frame = buildLessonMap(startWord(), lesson, texts, author);
    frame.document.set(u"PrintPreview", true);
}

}  // namespace velunor
