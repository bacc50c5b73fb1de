#pragma once

#include "form_fields.h"
#include "lesson_history.h"

#include <QObject>

#include <functional>

class QWidget;

namespace velunor {

class LessonCourse;
class PhraseComboBox;

// Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z too) for the changes that replace much of the form at once,
// each one step, a phrase chosen from a drop-down's list among them. A field that has typing of its own to take back takes the key first: only when
// it has none does the key reach the form's steps.
class FormUndo : public QObject {
public:
    // taken: after a step was taken back (back) or taken again, with what it did.
    FormUndo(QWidget* window, FormFields fields, LessonCourse* course,
             std::function<void(const LessonStep& step, bool back)> taken);

    // Runs change, and keeps what it did to the form as one step.
    void step(const LessonStep& what, const std::function<void()>& change);
    void undo();
    void redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recordPhraseChoices(PhraseComboBox* comboBox, const LessonField& field);
    void show(const std::optional<std::pair<Lesson, LessonStep>>& taken, bool back);

    FormFields fields;
    std::function<void(const LessonStep& step, bool back)> taken;
    LessonHistory history;
    bool stepping = false;
};

}  // namespace velunor
