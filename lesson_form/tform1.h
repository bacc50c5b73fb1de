#pragma once

#include "form_environment.h"
#include "form_fields.h"
#include "form_menu.h"
#include "kept_settings.h"
#include "lesson_flow.h"
#include "window_questions.h"

#include <QMainWindow>

#include <optional>

class QPushButton;

namespace velunor {

class FieldSpelling;
class FormDraft;
class FormPhrases;
class FormReview;
class FormUndo;
class LessonCourse;
class MapOffer;
class MapWordings;
class StatusLine;
class TopicMaps;
class TopicMapsOffer;
class UnplacedPanel;
struct PlanEntry;

// The main window: the 27 lesson fields, the course of the lesson, the Save button and the
// menu, wired to the parts that do the work.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(FormEnvironment environment, QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createMenu();
    void layOut();

    void FormCreate();
    void Button1Click();
    void N4Click();
    void N5Click();
    void N3Click();
    void N2Click();
    void fillByType(FillAsked asked);
    void caretToDecision();
    void openMap();
    void openMapFile(const QString& path);
    // "Проверить карты…": each map opened from it in a window of its own, at its first finding.
    void reviewMaps();
    // A new window, cascaded steps from this one so that the teacher sees there is more than one.
    TForm1* windowBeside(int steps);
    void saveWith(PdfCopy pdf);
    void saveTemplate();
    void changeSettings();
    void switchSpellCheck();
    void choosePlanLesson(const PlanEntry& planLesson);
    void takeTopicMap(const QString& path);
    void makePlanMaps();

    void offerLeftDrafts();
    // The form's lesson replaced as one step that Ctrl+Z takes back.
    void replaceLesson(const Lesson& lesson, const LessonStep& step);
    void stepTaken(const LessonStep& step, bool back);
    void updateTopicMaps();
    ReviewContext reviewContext() const;
    MapWordings mapWordings() const;
    // The plan's subject among the window's; empty where the plan names none.
    QString planSubject() const;

    FormEnvironment environment;
    KeptSettings settings;
    WindowQuestions questions;
    LessonFlow flow;

    QWidget* content = nullptr;
    QPushButton* Button1 = nullptr;
    LessonCourse* course = nullptr;
    FormFields fields;
    FieldSpelling* spelling = nullptr;
    FormPhrases* phrases = nullptr;
    FormDraft* draft = nullptr;
    FormYearPlan* yearPlan = nullptr;
    StatusLine* statusLine = nullptr;
    FormReview* review = nullptr;
    UnplacedPanel* unplaced = nullptr;
    FormUndo* lessonUndo = nullptr;
    TopicMaps* topicMaps = nullptr;
    MapOffer* mapOffer = nullptr;
    TopicMapsOffer* topicMapsOffer = nullptr;

    FormMenu menu;
};

}  // namespace velunor
