#pragma once

#include "read_school_form.h"

#include <QDateTime>
#include <QString>


namespace velunor {

// What the index keeps of a saved map.
struct MapFacts {
    QString subject;
    QString topic;
    QString className;
    QString lessonNumber;
    QString author;   // the teacher the heading names, else whoever saved the document last
    QDateTime saved;  // as the document says, else the file's time

    bool operator==(const MapFacts&) const = default;
};

// Reads the heading, the topic row and the document's properties straight from the package,
// no further into the document than the topic; a map not laid out so, but as the school's form
// mapForm (none: no form) lays out its maps, by the form's marks. Throws PackageError
// for a file that is no readable .docx, NotALessonMap for another document, or a map whose
// heading or table was changed beyond recognition.
MapFacts readMapFacts(const QString& path, const SchoolForm* mapForm = nullptr);

}  // namespace velunor
