/*
 * Turns the flow's messages into message boxes, its choice of preset into a pop-up menu, and a run
 * of map making into a modal progress dialog. The three message methods share box(). choosePreset
 * opens under the fill button, so setFillButton has to be called before it. The progress dialog is
 * made by the first runGoesOn of a run and kept until runEnded, which therefore has to close each
 * run before the next one starts.
 */
#include "window_questions.h"

#include "error_box.h"
#include "lesson_flow.h"

#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

namespace velunor {
namespace {

MessageBoxRequest box(const TeacherMessage& message)
{
    static const std::pair<TeacherMessage::Kind, QMessageBox::Icon> icons[] = {
        {TeacherMessage::Kind::Information, QMessageBox::Information},
        {TeacherMessage::Kind::Warning, QMessageBox::Warning},
        {TeacherMessage::Kind::Question, QMessageBox::Question},
    };
    // The entry found is used directly, so a new message kind needs its own row in the table
    // above.
    const auto icon = std::find_if(std::begin(icons), std::end(icons), [&](const auto& kind) { return kind.first == message.kind; });
    return {icon->second, message.title, message.text};
}

QString madeOf(int made, int total)
{
    return QStringLiteral("Создано %1 из %2").arg(made).arg(total);
}

}  // namespace

WindowQuestions::WindowQuestions(QWidget* window) : window(window) {}

// Defined here, where QProgressDialog is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
WindowQuestions::~WindowQuestions() = default;

void WindowQuestions::tell(const TeacherMessage& message)
{
    VelunorApplication::showMessage(box(message));
}

bool WindowQuestions::ask(const TeacherMessage& question)
{
    return VelunorApplication::ask(box(question));
}

Reply WindowQuestions::askOrCancel(const TeacherMessage& question)
{
    switch (VelunorApplication::askOrCancel(box(question))) {
    case Answer::Yes:
        return Reply::Yes;
    case Answer::No:
        return Reply::No;
    case Answer::Cancel:
        break;
    }
    return Reply::Cancel;
}

std::optional<std::size_t> WindowQuestions::choosePreset(const std::vector<StagePreset>& presets)
{
    QMenu menu(fillButton);
    menu.setObjectName(QStringLiteral("PresetMenu"));
    for (const StagePreset& preset : presets)
        menu.addAction(preset.lessonType)->setData(int(&preset - presets.data()));
    // Each action carries its preset's index, so the third preset returns 2; closing the menu
    // without a choice gives a null action and an empty result.
    const QAction* chosen = menu.exec(fillButton->mapToGlobal(QPoint(0, fillButton->height())));
    return chosen ? std::optional(std::size_t(chosen->data().toInt())) : std::nullopt;
}

bool WindowQuestions::runGoesOn(int done, int made, int total)
{
    if (!progress) {
        progress = std::make_unique<QProgressDialog>(madeOf(0, total), QStringLiteral("Отмена"), 0, total, window);
        progress->setObjectName(QStringLiteral("MapsProgress"));
        progress->setWindowTitle(mapRunTitle.toString());
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);  // shown at once, so that the window takes no input meanwhile
    }
    progress->setLabelText(madeOf(made, total));
    // For a modal dialog setValue also processes pending events, so a click on the cancel button
    // is seen by wasCanceled just below.
    progress->setValue(done);
    return !progress->wasCanceled();
}

void WindowQuestions::runEnded()
{
    progress.reset();
}

}  // namespace velunor
