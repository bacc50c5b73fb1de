#pragma once

#include <QString>

namespace velunor {

// The phrase folder of a program started from the desktop menu: "Заготовки" in the output
// root, a folder the teacher can find and edit. The first start makes it, filled with the
// sample phrase files and the sample lesson templates (in "Шаблоны"); once it exists it is never touched again, so the teacher's files are
// never overwritten, not even by an update of the samples. Throws when it cannot be made.
QString teacherPhraseFolder(const QString& outputRoot, const QString& samplesFolder);

struct TeacherFolders {
    QString outputRoot;
    QString phraseFolder;
    QString fellBack;  // where the folder could not be made, and where the teacher's folders are instead
};

// The phrase folder in the output root, or where it cannot be made there (no rights on the
// drive), in the fallback root, which then holds the maps too. Throws when neither can be made.
TeacherFolders teacherFolders(const QString& outputRoot, const QString& fallbackRoot, const QString& samplesFolder);

}  // namespace velunor
