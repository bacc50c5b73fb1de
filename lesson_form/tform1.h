#pragma once

#include "lesson_draft.h"
#include "lesson_fields.h"
#include "phrase_watch.h"
#include "save_action.h"
#include "settings.h"
#include "settings_dialog.h"

#include <QDateTime>
#include <QRect>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace velunor {

class FieldSpelling;
class LessonCourse;
class YearPlanPanel;
struct PlanEntry;
struct StagePreset;
struct YearPlan;

using ChooseFile = std::function<QString(const QString& title, const QString& startFolder, const QString& filter)>;

// What the main window takes from its surroundings.
struct FormEnvironment {
    QSize screenSize;
    std::function<QDateTime()> now;
    QString phraseFolder;
    QString outputRoot;
    std::function<void(const QString& folder)> openFolder = [](const QString&) {};
    QRect availableArea = {};  // of the screen, less panels; empty: the whole screen
    QString draftFolder = {};  // where each window keeps its fields as they are typed; empty: nowhere
    // Asks for a file to open (a saved map, a year plan), starting in a folder and showing the
    // files the filter names; empty: none chosen.
    ChooseFile chooseFile = [](const QString&, const QString&, const QString&) { return QString(); };
    QString settingsFile = {};  // where the settings are kept; empty: the defaults, for this run only
    ChooseFolder chooseFolder = [](const QString&, const QString&) { return QString(); };
    QString personalWordsFile = {};  // the words the teacher added to spelling; empty: for this run only
    QStringList dictionaryFolders = {};  // where Hunspell's dictionaries are; empty: the system's
};

// The primary screen, the clock, the working directory, the home output root, the desktop's
// file manager and file dialog, and the drafts in the user's application-data folder.
FormEnvironment desktopEnvironment();

// The main window: the 27 lesson fields, the Save button and the menu.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(FormEnvironment environment, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createMenu();
    void chainTabOrder();
    QWidget* boxOrContent(QStringView boxName) const;

    void createSavedMapLine();
    // A phrase list of the window: its file's name, and where its phrases are shown.
    struct PhraseList {
        QStringView file;
        std::function<void(const QStringList&)> show;
    };
    std::vector<PhraseList> phraseLists() const;
    void showPhraseLists();
    std::optional<QStringList> addToPhraseFile(QStringView fileName, const QString& phrase);
    std::optional<QStringList> removeFromPhraseFile(QStringView fileName, const QString& phrase);
    void addToPhrases(const LessonField& field);
    void removeFromPhrases(const LessonField& field);
    void addToStagePhrases(const StageColumn& column, const QString& phrase);
    void removeFromStagePhrases(const StageColumn& column, const QString& phrase);
    std::optional<StagePreset> choosePreset(const std::vector<StagePreset>& presets);
    void showSavedMap(const QString& file);
    void keepDraftOfChanges();
    void writeCurrentDraft();
    void offerLeftDrafts();
    void restoreDraft(const LessonDraft& draft);
    // The lesson as the fields hold it.
    Lesson lesson() const;
    void replaceLesson(const Lesson& lesson);
    // Puts the lesson's texts into their fields, and its date where it has one; fields the
    // lesson does not hold keep theirs.
    void showLesson(const Lesson& lesson);

    void FormCreate();
    void layOutForm();
    QString outputRoot() const;
    MapAuthor mapAuthor() const;
    void applySettings();
    void keepSettings();
    void attachSpelling();
    void Button1Click();
    void Button6Click();
    void N7Click();
    void N4Click();
    void N8Click();
    void N9Click();
    void saveWith(PdfCopy pdf);
    void showWordNotStarted();
    void N6Click();
    void N10Click();
    void N11Click();
    void N5Click();
    void N3Click();
    void N2Click();
    void N12Click();
    YearPlan readYearPlan(const QString& path);
    YearPlan readChosenPlan(const QString& path);
    void showYearPlan(YearPlan plan);
    void reopenYearPlan();
    void choosePlanLesson(const PlanEntry& planLesson);
    void switchToOrFromPlan();
    void makePlanMaps();
    QDate tomorrow() const;

    FormEnvironment environment;

    QWidget* content = nullptr;
    QPushButton* Button1 = nullptr;
    LessonCourse* course = nullptr;
    QLabel* savedMapLink = nullptr;
    QTimer* savedMapTimer = nullptr;
    QString savedMapFile;
    std::unique_ptr<WindowDraft> ownDraft;
    QTimer* draftTimer = nullptr;
    bool unsavedChanges = false;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    YearPlanPanel* planPanel = nullptr;
    QPointer<QWidget> caretInForm;
    FieldSpelling* spelling = nullptr;
    Settings settings;
    PhraseWatch* phraseWatch = nullptr;
};

}  // namespace velunor
