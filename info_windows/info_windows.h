#pragma once

#include "help_facts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace velunor {

// The Help text: 33 lines, each followed by one carriage return. Line 2 names the output
// folder as the teacher reads it.
QString helpText(const QString& outputFolderLine);

// After an empty line, the lines that name the phrase folders in use, the map folders, what the
// topics' index holds, the map form with its marks and how a form without marks is filled, and the
// settings file, then the keys after an empty line; each line followed by a carriage return.
QString foldersText(const HelpFolders& folders);

QString aboutText();
QString contactText();

// "Справка": where the maps are stored and which phrase file fills which field.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    TForm5(QWidget* owner, HelpFolders folders);

    const HelpFolders& shownFolders() const { return folders; }
    // Names the folders as they are now; the window may be shown again after they changed.
    void setFolders(HelpFolders folders);

private:
    void FormCreate();

    HelpFolders folders;
    QLabel* Label1 = nullptr;
};

// "О программе": what the program is for and whom to write to.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* owner);

private:
    void FormCreate();
    void fitLabelsToWidth();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};

// Each window is created on first use, owned by the main window, and shown modally; later
// calls show the same instance again, Help with its texts set anew only when the folders changed.
void showHelpWindow(QWidget* owner, const HelpFolders& folders);
void showAboutWindow(QWidget* owner);

}  // namespace velunor
