#pragma once

#include "lesson.h"
#include "lesson_fields.h"
#include "phrase_lists.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace velunor {

// A phrase list the window offers: a drop-down's (field) or a stage column's (column), the file
// it comes from, and its phrases, the shared folders' after the teacher's own.
struct PhraseListInUse {
    const LessonField* field = nullptr;
    StageColumn column;
    QString file;
    QStringList phrases;
};

struct PhrasesInUse {
    // In the order of the files: every phrase field's, every stage column's with a file, then
    // the file of each school column ("<name>.txt").
    std::vector<PhraseListInUse> lists;
    // Every file a list comes from, in the teacher's folder and in the shared ones.
    QStringList watched;
    // A teacher's file that could not be read stops the reading, as at the start: the lists
    // stop at the one it was read into, and its error is here.
    std::optional<PhraseFileError> unread;
    QStringList schoolColumns;  // the school columns' titles view their names here

    // Every phrase offered and the fields' own first texts ("Метапредметные"): the program's
    // words, which spelling takes as correct.
    QStringList words() const;
};

PhrasesInUse readPhrasesInUse(const QString& phraseFolder, const QStringList& sharedFolders,
                              const QStringList& schoolColumns);

}  // namespace velunor
