/*
 * Keeps the phrase lists in the drop-downs, the stage table and the spelling check in line with
 * the phrase files. The constructor gives each control its add and remove actions; a choice there
 * changes one file, and the list that comes back goes to that control alone. showLists reads all
 * the lists again and renews what is watched: when the watch calls it, or on the teacher's return
 * if changedSinceWatched finds a difference.
 */
#include "form_phrases.h"

#include "error_box.h"
#include "field_spelling.h"
#include "form_controls.h"
#include "lesson_course.h"
#include "phrase_lists.h"
#include "phrases_in_use.h"
#include "settings.h"

namespace velunor {

FormPhrases::FormPhrases(QString phraseFolder, const Settings& settings, FormFields fields, LessonCourse* course,
                         FieldSpelling* spelling, TeacherQuestions& questions, QObject* parent)
    : QObject(parent),
      phraseFolder(std::move(phraseFolder)),
      settings(settings),
      fields(fields),
      course(course),
      spelling(spelling),
      questions(questions),
      watch(new PhraseWatch(guarded([this] { showLists(); }), this))
{
    // The actions made here keep a reference to field after the loop ends, so the elements of
    // phraseFields() must outlive the drop-downs.
    for (const LessonField& field : phraseFields()) {
        PhraseComboBox* comboBox = fields.dropDown(field);
        auto change = [this, &field, comboBox](auto changeFile) {
            return guarded([this, &field, comboBox, changeFile] {
                // The text is taken from the drop-down when the action runs, not when it is made.
                // An empty result leaves the list as it stands.
                if (const std::optional<QStringList> phrases =
                        (this->*changeFile)(field.phraseFile, comboBox->currentText(), QString()))
                    comboBox->setPhrases(*phrases);
            });
        };
        comboBox->setPhraseBankActions(change(&FormPhrases::addToFile), change(&FormPhrases::removeFromFile));
    }
    auto changeStage = [this](auto changeFile) {
        return [this, changeFile](const StageColumn& column, const QString& phrase, const QString& stage) {
            // Capturing by reference is enough here: runGuarded runs the lambda before column,
            // phrase and stage go out of scope.
            VelunorApplication::runGuarded([&] {
                if (const std::optional<QStringList> phrases = (this->*changeFile)(phraseFileOf(column), phrase, stage))
                    this->course->setPhrases(column, *phrases);
            });
        };
    };
    course->setPhraseBankActions(changeStage(&FormPhrases::addToFile), changeStage(&FormPhrases::removeFromFile));
}

std::optional<QStringList> FormPhrases::addToFile(QStringView fileName, const QString& phrase, const QString& stage)
{
    return shown(addToPhrases(phraseFolder, settings.sharedFolders, fileName, phrase, stage, questions));
}

// The stage goes unused; it is there so that both methods have one signature and the constructor
// can pass either as changeFile.
std::optional<QStringList> FormPhrases::removeFromFile(QStringView fileName, const QString& phrase, const QString&)
{
    return shown(removeFromPhrases(phraseFolder, settings.sharedFolders, fileName, phrase, questions));
}

// A file changed here is not read again as changed elsewhere.
std::optional<QStringList> FormPhrases::shown(const std::optional<PhraseFileChange>& change)
{
    if (!change)
        return std::nullopt;
    watch->changedHere(change->path);
    return change->phrases;
}

void FormPhrases::showLists()
{
    PhrasesInUse inUse = readPhrasesInUse(phraseFolder, settings.sharedFolders, course->schoolColumns());
    // Set before the lists are shown and before the throw below, so the watch is renewed even when
    // a file could not be read.
    watch->watch(inUse.watched);
    for (const PhraseListInUse& list : inUse.lists) {
        if (list.field)
            fields.dropDown(*list.field)->setPhrases(list.phrases);
        else
            course->setPhrases(list.column, list.phrases);
    }
    spelling->setPhrases(inUse.words());
    if (inUse.unread)
        throw *inUse.unread;
}

void FormPhrases::showListsChangedElsewhere()
{
    if (watch->changedSinceWatched())
        showLists();
}

}  // namespace velunor
