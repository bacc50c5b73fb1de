/*
 * Takes back and repeats whole-form changes as pairs of lessons, before and after. Steps come from
 * three places: step(), phrases chosen in drop-downs, and the course's recorder of stages removed
 * or moved. undo() and redo() ask the history for a lesson, and show() puts it in the fields and
 * then tells the owner. The stepping flag is up while step() or show() changes the form, so that
 * the course's recorder adds no step of its own.
 */
#include "form_undo.h"

#include "error_box.h"
#include "form_controls.h"
#include "lesson_course.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcut>


namespace velunor {
namespace {

bool isUndoKey(const QKeyEvent& key)
{
    return key.matches(QKeySequence::Undo);
}

// The standard redo keys differ by platform and need not include Ctrl+Y, so it is tested by name.
bool isRedoKey(const QKeyEvent& key)
{
    return key.matches(QKeySequence::Redo) || (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier);
}

}  // namespace

FormUndo::FormUndo(QWidget* window, FormFields fields, LessonCourse* course,
                   std::function<void(const LessonStep& step, bool back)> taken)
    : QObject(window), fields(fields), taken(std::move(taken))
{
    // A drop-down has the keys and hands them to its line edit, past any filter of the edit's.
    for (const LessonField& field : lessonFields()) {
        // eventFilter relies on this choice of controls: whatever is not a combo box it casts to
        // QLineEdit without a check.
        QWidget* control = fields.control(field);
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control))
            control->installEventFilter(this);
        if (field.kind == FieldKind::DropDown)
            recordPhraseChoices(fields.dropDown(field), field);
    }
    // An editable text field with the focus claims these keys before a shortcut can fire;
    // eventFilter answers for it. The shortcuts serve the rest of the window.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo(); }},
    };
    for (const auto& [keys, action] : keys)
        connect(new QShortcut(keys, window), &QShortcut::activated, this, guarded(action));
    course->setStepRecorder([this](LessonStep::Kind kind, const std::vector<LessonStage>& before) {
        // A stage removed or moved inside step() is already part of that step; a second record
        // would make the teacher undo it twice.
        if (stepping)
            return;
        // The recorder is called once the table has changed, so the form gives the later lesson.
        // The earlier one differs in its stages alone.
        Lesson after = this->fields.lesson();
        Lesson earlier = after;
        earlier.stages = before;
        history.record({{kind}, std::move(earlier), std::move(after)});
    });
}

// A phrase chosen from a drop-down's list replaces the field's text whole, and the field keeps no
// undo of it: the text it replaced comes back as a step of the form.
void FormUndo::recordPhraseChoices(PhraseComboBox* comboBox, const LessonField& field)
{
    // The form already holds the chosen phrase here, so only this field's text is put back to make
    // the earlier lesson. The handler keeps a reference to field, which must outlive the
    // drop-down.
    comboBox->setPhraseChosenHandler([this, &field](const QString& replaced) {
        Lesson after = fields.lesson();
        Lesson before = after;
        before.texts[field.meaning] = replaced;
        history.record({{LessonStep::Kind::PhraseChosen, field.meaning}, std::move(before), std::move(after)});
    });
}

void FormUndo::step(const LessonStep& what, const std::function<void()>& change)
{
    const Lesson before = fields.lesson();
    {
        // The rollback lowers the flag even if change() throws; the exception then passes on and
        // nothing is recorded. A change that leaves the lesson equal makes no step either.
        const QScopedValueRollback inStep(stepping, true);
        change();
    }
    if (Lesson after = fields.lesson(); after != before)
        history.record({what, before, std::move(after)});
}

void FormUndo::undo()
{
    show(history.undo(fields.lesson()), true);
}

void FormUndo::redo()
{
    show(history.redo(fields.lesson()), false);
}

void FormUndo::show(const std::optional<std::pair<Lesson, LessonStep>>& step, bool back)
{
    if (!step)
        return;
    {
        const QScopedValueRollback inStep(stepping, true);
        fields.showLesson(step->first);
    }
    taken(step->second, back);
}

// A field's own typing is taken back first; the key passes to the form's steps once there is none.
bool FormUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto* comboBox = qobject_cast<const QComboBox*>(watched);
    const QLineEdit* edit = comboBox ? comboBox->lineEdit() : static_cast<const QLineEdit*>(watched);
    // With typing left to take back, the event goes on to the control. Otherwise the key is
    // swallowed, even when the history has no step to give.
    if (isUndoKey(*key) && !edit->isUndoAvailable()) {
        VelunorApplication::runGuarded([this] { undo(); });
        return true;
    }
    if (isRedoKey(*key) && !edit->isRedoAvailable()) {
        VelunorApplication::runGuarded([this] { redo(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velunor
