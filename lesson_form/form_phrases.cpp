#include "form_phrases.h"

#include "error_box.h"
#include "field_spelling.h"
#include "form_controls.h"
#include "lesson_course.h"
#include "phrase_lists.h"
#include "settings.h"


#include <vector>

namespace velunor {
namespace {

// A phrase list of the window: its file's name, and where its phrases are shown.
struct PhraseList {
    QStringView file;
    std::function<void(const QStringList&)> show;
};

}  // namespace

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
    for (const LessonField& field : phraseFields()) {
        PhraseComboBox* comboBox = fields.dropDown(field);
        auto change = [this, &field, comboBox](auto changeFile) {
            return guarded([this, &field, comboBox, changeFile] {
                if (const std::optional<QStringList> phrases =
                        (this->*changeFile)(field.phraseFile, comboBox->currentText(), QString()))
                    comboBox->setPhrases(*phrases);
            });
        };
        comboBox->setPhraseBankActions(change(&FormPhrases::addToFile), change(&FormPhrases::removeFromFile));
    }
    auto changeStage = [this](auto changeFile) {
        return [this, changeFile](const StageColumn& column, const QString& phrase, const QString& stage) {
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
    std::vector<PhraseList> lists;
    for (const LessonField& field : phraseFields()) {
        PhraseComboBox* comboBox = fields.dropDown(field);
        lists.push_back({field.phraseFile, [comboBox](const QStringList& phrases) { comboBox->setPhrases(phrases); }});
    }
    for (const StageColumn& column : stageColumns()) {
        if (!column.phraseFile.isEmpty())
            lists.push_back({column.phraseFile, [this, &column](const QStringList& phrases) {
                                 course->setPhrases(column, phrases);
                             }});
    }
    schoolColumnFiles.clear();
    for (const QString& name : course->schoolColumns()) {
        const QString file = phraseFileOf(schoolColumn(name));
        if (file.isEmpty())
            continue;
        schoolColumnFiles.push_back(file);
        lists.push_back({schoolColumnFiles.back(), [this, name](const QStringList& phrases) {
                             course->setPhrases(schoolColumn(name), phrases);
                         }});
    }
    std::vector<QStringView> fileNames;
    for (const PhraseList& list : lists)
        fileNames.push_back(list.file);
    // Each folder is searched once for all its files.
    QStringList watched = phraseFilePaths(phraseFolder, fileNames);
    std::vector<QStringList> sharedFiles(lists.size());
    for (const QString& shared : settings.sharedFolders) {
        const QStringList paths = phraseFilePaths(shared, fileNames);
        for (std::size_t index = 0; index < lists.size(); ++index)
            sharedFiles[index].append(paths[qsizetype(index)]);
        watched += paths;
    }
    watch->watch(watched);
    std::vector<QStringList> own(lists.size());
    std::size_t read = 0;
    auto show = [&] {
        // The fields' own first texts ("Метапредметные") are the program's words too.
        QStringList inUse;
        for (const LessonField& field : lessonFields())
            inUse.append(field.initialText.toString());
        for (std::size_t index = 0; index < read; ++index) {
            const QStringList phrases = withPhrasesOfFiles(own[index], sharedFiles[index]);
            lists[index].show(phrases);
            inUse += phrases;
        }
        spelling->setPhrases(inUse);
    };
    try {
        loadPhraseFiles(phraseFolder, fileNames, [&](std::size_t index, const QStringList& phrases) {
            own[index] = phrases;
            read = index + 1;
        });
        read = lists.size();
    } catch (const PhraseFileError&) {
        show();
        throw;
    }
    show();
}

void FormPhrases::showListsChangedElsewhere()
{
    if (watch->changedSinceWatched())
        showLists();
}

}  // namespace velunor
