/*
 * Builds a lesson's map in Word and saves, exports or previews it. Saving, saving under a chosen
 * name and previewing share buildLessonMap, which fills either the school's form or the built-in
 * frame. Each of them reads the lesson's texts before starting Word, so a text that is refused
 * leaves no document open behind it.
 */
#include "save_action.h"

#include "form_map.h"
#include "lesson_texts.h"
#include "map_frame.h"
#include "map_output.h"
#include "map_rows.h"
#include "stage_table.h"
#include "word_members.h"

#include <QDir>
#include <QStandardPaths>

namespace velunor {

QString defaultOutputRoot()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:/Технологические карты");
#else
    return QDir::homePath() + QStringLiteral("/Технологические карты");
#endif
}

QString fallbackOutputRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Технологические карты");
}

namespace {

// The whole map of the lesson in a new document, in the school's form when there is one.
AutomationObject buildLessonMap(const AutomationObject& word, const Lesson& lesson, const LessonTexts& texts,
                                const MapAuthor& author, MapDisplay display = MapDisplay::Shown,
                                const MapForm& form = {})
{
    // The author parameter is not passed on here: a form brings its own in form.author.
    if (!form.file.isEmpty())
        return buildFormMap(word, form, lesson, texts, display);
    // The frame comes first because it makes the table that fillMapRows writes into; the stage
    // table is added at the document's end and so goes last.
    const MapFrame frame = buildMapFrame(word, texts, author, display);
    fillMapRows(frame.table, lesson);
    addStageTable(frame.document, lesson.stages);
    return frame.document;
}

}  // namespace

AutomationObject startWord()
{
    return startServer(u"Word.Application");
}

QString lessonMapFile(const Lesson& lesson, const QString& outputRoot)
{
    // Uses the same mapLocation as saveLessonMap, so the two agree on the path; Word is not
    // started.
    return mapLocation(outputRoot, readLessonTexts(lesson)).savedFile();
}

QString saveLessonMap(const Lesson& lesson, const QString& outputRoot, PdfCopy pdf, const MapAuthor& author,
                      MapDisplay display, const MapForm& form)
{
    const LessonTexts texts = readLessonTexts(lesson);
    const AutomationObject word = startWord();
    const AutomationObject document = buildLessonMap(word, lesson, texts, author, display, form);
    const MapLocation location = mapLocation(outputRoot, texts);
    saveMapDocument(word, document, location);
    const QString saved = location.savedFile();
    if (pdf == PdfCopy::Yes) {
        try {
            document.call(u"ExportAsFixedFormat", {},
                          {{QStringLiteral("OutputFileName"), location.fullName() + QStringLiteral(".pdf")},
                           {QStringLiteral("ExportFormat"), pdfExportFormat}});
        } catch (const AutomationError& error) {
            // The export runs after the save, so the message can name the .docx that is already
            // there.
            throw TeacherError(QStringLiteral("Карта сохранена в «%1», но её копию в PDF сохранить не удалось. %2")
                                   .arg(QDir::toNativeSeparators(saved), error.message()));
        }
    }
    // A shown document stays open for the teacher; an unseen one has no window to close it from.
    if (display == MapDisplay::Unseen)
        document.call(u"Close");
    return saved;
}

QString saveLessonMapAs(const Lesson& lesson, const QString& folder, const QString& name, const MapForm& form)
{
    const LessonTexts texts = readLessonTexts(lesson);
    const AutomationObject word = startWord();
    const AutomationObject document = buildLessonMap(word, lesson, texts, {}, MapDisplay::Unseen, form);
    const QString into = folder + u'/';
    // All three levels are the same folder, so the first step of saveMapDocument makes it and the
    // other two find it there. Only one level is made: the parent of folder has to exist. For
    // "D:/x" and the name "n" the file is "D:/x/n.docx".
    const MapLocation location{into, into, into, name};
    saveMapDocument(word, document, location);
    document.call(u"Close");
    return location.savedFile();
}

void previewLessonMap(const Lesson& lesson, const MapAuthor& author, const MapForm& form)
{
    const LessonTexts texts = readLessonTexts(lesson);
    const AutomationObject document = buildLessonMap(startWord(), lesson, texts, author, MapDisplay::Shown, form);
    // Needs a document built as shown, since the preview is a view in Word's window.
    document.set(u"PrintPreview", true);
}

}  // namespace velunor
