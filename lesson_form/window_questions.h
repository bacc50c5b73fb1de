#pragma once

#include "teacher_questions.h"

#include <memory>

class QProgressDialog;
class QPushButton;
class QWidget;

namespace velunor {

// The flow's questions as the window puts them: message boxes through the application, the
// presets in a menu under the fill button, a run's progress in a dialog over the window that
// stops the run after the current map when cancelled.
class WindowQuestions : public TeacherQuestions {
public:
    explicit WindowQuestions(QWidget* window);
    ~WindowQuestions() override;

    // Where the presets' menu opens.
    void setFillButton(QPushButton* button) { fillButton = button; }

    void tell(const TeacherMessage& message) override;
    bool ask(const TeacherMessage& question) override;
    Reply askOrCancel(const TeacherMessage& question) override;
    std::optional<std::size_t> choosePreset(const std::vector<StagePreset>& presets) override;
    bool runGoesOn(int done, int made, int total) override;
    void runEnded() override;

private:
    QWidget* window;
    QPushButton* fillButton = nullptr;
    std::unique_ptr<QProgressDialog> progress;
};

}  // namespace velunor
