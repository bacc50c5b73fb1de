#pragma once

#include "document_blocks.h"
#include "lesson.h"
#include "map_wordings.h"
#include "read_school_form.h"
#include "teacher_error.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velunor {

// A map in a format that cannot be read here; the message names the file and says what to do.
class MapFileError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// A text of the map that no field or stage took, and where it stood ("абзацы 12–30",
// "таблица 2, строка 4").
struct UnplacedText {
    QString where;
    QString text;

    bool operator==(const UnplacedText&) const = default;
};

// A lesson map a teacher made by hand, read by its labels and its stage table.
struct HandMadeMap {
    Lesson lesson;
    QString teacher;
    std::vector<UnplacedText> unplaced;
    // What the reader took on trust or could not find: a stage's time given as a range (its upper
    // bound taken) or not at all.
    QStringList remarks;

    int fieldsRead() const;
};

// Reads the blocks of a map made by hand: its fields from the places of their labels (a
// label/value table, a row of labels over their values, "Тема: …" paragraphs or lines, a label
// paragraph and the paragraphs under it) and from the title, its stages from the table whose
// header names stage columns. Throws NotALessonMap when the blocks hold neither a topic with
// other fields nor a stage table.
HandMadeMap readHandMadeMap(const QString& path, const std::vector<DocumentBlock>& blocks, const MapWordings& wordings);

// The map made by hand at path: a .docx, or a .doc, .rtf or .odt converted by LibreOffice.
// Throws PackageError for a file that is no readable document, MapFileError when it cannot be
// converted, NotALessonMap for another document.
HandMadeMap openHandMadeMap(const QString& path, const MapWordings& wordings);

// The lesson of a map the program saved, read whole: in its own layout, or in the school's form
// given (none: the built-in map only); else of a map made by hand, with what it left;
// handMade tells which.
HandMadeMap openAnyLessonMap(const QString& path, const MapWordings& wordings, bool* handMade = nullptr,
                             const SchoolForm* form = nullptr);

// The file dialog's filter of the maps the program opens.
QString lessonMapFileFilter();
// The name filters of the documents a map made by hand may be.
QStringList handMadeMapNameFilters();

}  // namespace velunor
