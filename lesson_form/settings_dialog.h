#pragma once

#include "choosers.h"
#include "form_map.h"
#include "settings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace velunor {

class FolderList;


// Why a folder cannot serve today ("папка не найдена", "нет доступа"), or empty when it can.
QString folderProblem(const QString& folder);

// "Файл → Настройки…": the teacher and the organisation, the lesson's length, where maps go, the
// school's map form and the shared folders of phrases and of maps. A form is read when chosen:
// one that cannot be used is refused with the reason, and the form chosen before stays. A folder that is missing or cannot be read is shown
// grey with the reason, never refused: a network share may be offline today.
class SettingsDialog : public QDialog {
public:
    // What a school's form holds; throws AutomationError for one a map cannot be made in.
    using ReadMapForm = std::function<FormSummary(const QString& form)>;

    // defaultMapFolder: shown while the settings name no folder of their own.
    SettingsDialog(const Settings& settings, QString defaultMapFolder, ChooseFolder chooseFolder, ChooseFile chooseFile,
                   ReadMapForm readMapForm, QWidget* parent = nullptr);

    // The settings given, as the dialog shows them now.
    Settings settings() const;

private:
    void showMapFolderState();
    void chooseMapForm();
    void showMapForm();

    Settings shown;
    QString defaultMapFolder;
    ChooseFolder chooseFolder;
    ChooseFile chooseFile;
    ReadMapForm readMapForm;
    QString mapFormFile;
    QString mapFormSummary;
    QLabel* mapForm = nullptr;
    QLabel* mapFormFound = nullptr;
    QLineEdit* teacherName = nullptr;
    QLineEdit* organisation = nullptr;
    QCheckBox* teacherInMap = nullptr;
    QSpinBox* lessonLength = nullptr;
    QLineEdit* mapFolder = nullptr;
    QLabel* mapFolderState = nullptr;
    FolderList* sharedFolders = nullptr;
    FolderList* sharedMapFolders = nullptr;
    FolderList* earlierMapFolders = nullptr;
};

}  // namespace velunor
