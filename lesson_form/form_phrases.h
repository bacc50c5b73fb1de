#pragma once

#include "form_fields.h"
#include "phrase_bank_flow.h"
#include "phrase_watch.h"

#include <QStringList>

#include <optional>

namespace velunor {

struct Settings;

// The phrase lists of the window's drop-downs and stage cells: filled from the teacher's
// phrase files and the shared folders, added to and removed from by their context menus, and
// filled again when their files change elsewhere.
class FormPhrases : public QObject {
public:
    // settings are read at each use: the shared folders may change meanwhile.
    FormPhrases(QString phraseFolder, const Settings& settings, FormFields fields, LessonCourse* course,
                FieldSpelling* spelling, TeacherQuestions& questions, QObject* parent);

    // Every list from the teacher's files, in their order, each followed by the shared folders'
    // phrases (a column of a school's form: the file of its name, "<name>.txt"); the files are
    // watched from then on. A teacher's file that cannot be read stops
    // the reading, as at the start: the lists read so far are shown, and the error with them.
    void showLists();
    // Network folders often tell nothing of a change: their files are looked at whenever the
    // teacher comes back to the window.
    void showListsChangedElsewhere();

private:
    // The stage is that of the cell the phrase comes from; empty for a drop-down's.
    std::optional<QStringList> addToFile(QStringView fileName, const QString& phrase, const QString& stage);
    std::optional<QStringList> removeFromFile(QStringView fileName, const QString& phrase, const QString& stage);
    std::optional<QStringList> shown(const std::optional<PhraseFileChange>& change);

    QString phraseFolder;
    const Settings& settings;
    FormFields fields;
    LessonCourse* course;
    FieldSpelling* spelling;
    TeacherQuestions& questions;
    PhraseWatch* watch;
};

}  // namespace velunor
