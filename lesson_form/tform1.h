#pragma once

#include "save_action.h"

#include <QDateTime>
#include <QMainWindow>
#include <QSize>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;

namespace velunor {

// What the main window takes from its surroundings.
struct FormEnvironment {
    QSize screenSize;
    std::function<QDateTime()> now;
    QString phraseFolder;
    QString outputRoot;
};

// The primary screen, the clock, the working directory and the home output root.
FormEnvironment desktopEnvironment();

// The main window: the 27 lesson fields, the Save button and the menu.
class TForm1 : public QMainWindow, private LessonFieldValues {
    Q_OBJECT

public:
    explicit TForm1(FormEnvironment environment, QWidget* parent = nullptr);

private:
    void createControls();
    void createMenu();
    void chainTabOrder();
    QWidget* boxOrContent(QStringView boxName) const;

    void FormCreate();
    void Button1Click();
    void N4Click();
    void N5Click();
    void N3Click();
    void N2Click();

    QString fieldText(QStringView controlName) const override;
    QDate lessonDate() const override;

    FormEnvironment environment;

    QWidget* content = nullptr;
    QPushButton* Button1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
};

}  // namespace velunor
