#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace velunor {

// The Help text: 33 lines, each followed by one carriage return. Line 2 names the output
// folder as the teacher reads it.
QString helpText(const QString& outputFolderLine);

QString aboutText();
QString contactText();

// "Справка": where the maps are stored and which phrase file fills which field.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    TForm5(QWidget* owner, QString outputFolderLine);

private:
    void FormCreate();

    QString outputFolderLine;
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
// calls show the same instance again.
void showHelpWindow(QWidget* owner, const QString& outputFolder);
void showAboutWindow(QWidget* owner);

}  // namespace velunor
