#pragma once

#include "form_year_plan.h"
#include "settings_dialog.h"

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace velunor {

// What the main window takes from its surroundings: the desktop's in the program, a test's own
// folders, clock and dialogs in the tests.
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
    // What makes the maps, said in the status line as the window opens; empty: nothing to say.
    QString mapMaker = {};
    ChooseFiles chooseFiles = [](const QString&, const QString&, const QString&) { return QStringList(); };
    ChooseSaveFile chooseSaveFile = [](const QString&, const QString&, const QString&) { return QString(); };
};

}  // namespace velunor
