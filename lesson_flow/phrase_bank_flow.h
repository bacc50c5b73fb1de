#pragma once

#include "teacher_questions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velunor {

// A teacher's phrase file changed by "Добавить в заготовки" or "Удалить из заготовок": the file,
// and its list afterwards, the shared folders' phrases after the teacher's own.
struct PhraseFileChange {
    QString path;
    QStringList phrases;
};

// The phrase becomes a new line of the teacher's phrase file of that name in phraseFolder, under
// its stage's header where the file groups its phrases by stage (stage: empty for a drop-down's).
// A file in Windows-1251 without the phrase's letters becomes UTF-8 only when the teacher agrees;
// nothing when the phrase was not added. The file is read again first, under its lock, so an edit
// made meanwhile in a text editor or by another program is kept.
std::optional<PhraseFileChange> addToPhrases(const QString& phraseFolder, const QStringList& sharedFolders,
                                             QStringView fileName, const QString& phrase, const QString& stage,
                                             TeacherQuestions& questions);

// Every line that is the phrase leaves the teacher's phrase file. A phrase that only a shared
// folder holds stays, and the teacher is told where it can be removed: nothing then.
std::optional<PhraseFileChange> removeFromPhrases(const QString& phraseFolder, const QStringList& sharedFolders,
                                                  QStringView fileName, const QString& phrase,
                                                  TeacherQuestions& questions);

}  // namespace velunor
