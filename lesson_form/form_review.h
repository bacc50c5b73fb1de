#pragma once

#include "form_fields.h"
#include "lesson_review.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QDockWidget;
class QListWidget;
class QMainWindow;
class QPushButton;

namespace velunor {

class LessonCourse;

// A methodist's eye on the form as the teacher works: the count of findings in the status line
// at all times ("Карта готова", "Замечаний: 3"), and on a click or F8 their list beside the form,
// one line a finding; Enter or a double click on a line puts the caret where it is mended, F8
// goes on to the next. The findings follow the lesson within a moment of each change.
class FormReview : public QObject {
public:
    FormReview(QMainWindow* window, FormFields fields, LessonCourse* course, std::function<ReviewContext()> context);

    // The findings of the form as it is now.
    const std::vector<Finding>& findingsNow();
    // The list shown, the caret in it.
    void showList();
    // F8: the list, or with the list open, the caret at the next finding.
    void nextFinding();
    // The list shown, the caret at its first finding.
    void showFirstFinding();
    // Looked at again soon, after a change of the form or of what it is held against.
    void changed();

private:
    void review();
    void goTo(int row);

    QMainWindow* window;
    FormFields fields;
    LessonCourse* course;
    std::function<ReviewContext()> context;
    std::vector<Finding> findings;
    Finding visited{};
    QTimer soon;
    QPushButton* count;
    QDockWidget* panel = nullptr;
    QListWidget* list = nullptr;
};

}  // namespace velunor
