#pragma once

#include "automation.h"
#include "form_places.h"
#include "lesson.h"
#include "map_author.h"

#include <QString>
#include <QStringView>


namespace velunor {

// The school's own form a map is made in, a .docx or .dotx with marks, or without them its places
// found by its labels; no file: the built-in map.
struct MapForm {
    QString file;
    // For the form's {{Учитель}} and {{Организация}}, whether or not the built-in map names them.
    MapAuthor author;
    int lessonMinutes = 45;
    FormPlaces places;
};

// Whether Save also writes a PDF copy beside the .docx.
enum class PdfCopy { No, Yes };

// Whether the server shows the map it builds, as Save does, or builds it unseen and closes it
// once saved, as a run of many maps does.
enum class MapDisplay { Shown, Unseen };

// The application object of "Word.Application"; throws ServerStartFailure when the server does
// not start.
AutomationObject startWord();

// "Технологические карты" in the user's home folder; on Windows on drive C:, as teachers there
// know it.
QString defaultOutputRoot();
// "Технологические карты" in the user's Documents, for a computer whose default root gives the
// teacher no rights.
QString fallbackOutputRoot();

// The file Save writes the lesson's map to under outputRoot; throws as Save does for a lesson
// text that cannot name a folder or file.
QString lessonMapFile(const Lesson& lesson, const QString& outputRoot);

// Builds the lesson's map in a new document of "Word.Application" and saves it under
// outputRoot/class/subject/subject_class_number.docx. An automation error, or a lesson text
// that cannot name a folder or file, throws; nothing is built or made before the texts are checked.
// With a PDF copy, the server then exports the saved document as PDF under the same name with
// ".pdf"; when that fails the .docx stays saved and the error says so.
// The author, when given, heads the map. With a form's file, the map is made in that form.
// Returns the map's file.
QString saveLessonMap(const Lesson& lesson, const QString& outputRoot, PdfCopy pdf = PdfCopy::No,
                      const MapAuthor& author = {}, MapDisplay display = MapDisplay::Shown, const MapForm& form = {});

// Builds the lesson's map as Save does, unseen, in the form given, and saves it in folder (made
// when missing) under the name, the extension the server's; the file saved.
QString saveLessonMapAs(const Lesson& lesson, const QString& folder, const QString& name, const MapForm& form = {});

// Builds the map of the lesson in a new document exactly as Save does and shows the
// server's print preview of it; nothing is saved and no folder is made.
void previewLessonMap(const Lesson& lesson, const MapAuthor& author = {}, const MapForm& form = {});

}  // namespace velunor
