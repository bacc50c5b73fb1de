#include "tform1.h"

#include "error_box.h"
#include "field_spelling.h"
#include "form_controls.h"
#include "form_draft.h"
#include "form_keys.h"
#include "form_layout.h"
#include "form_phrases.h"
#include "form_review.h"
#include "form_undo.h"
#include "hand_made_map.h"
#include "info_windows.h"
#include "lesson_course.h"
#include "map_offer.h"
#include "maps_review_window.h"
#include "spell_checker.h"
#include "status_line.h"
#include "topic_maps.h"
#include "unplaced_panel.h"
#include "velunor_version.h"
#include "year_plan_panel.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace velunor {

TForm1::TForm1(FormEnvironment environment, QWidget* parent)
    : QMainWindow(parent), environment(std::move(environment)),
      settings(this->environment.settingsFile, this->environment.outputRoot), questions(this),
      flow(settings, this->environment.phraseFolder, this->environment.now, questions)
{
    setWindowTitle(QStringLiteral("Velunor %1   Генератор технологических карт").arg(QStringView(velunorVersion)));
    spelling = new FieldSpelling(this->environment.personalWordsFile, this);
    topicMaps = new TopicMaps(mapIndexFile(this->environment.settingsFile), this);
    createControls();
    course->setSchoolColumns(flow.schoolColumns());
    phrases = new FormPhrases(this->environment.phraseFolder, settings.values, fields, course, spelling, questions, this);
    draft = new FormDraft(this->environment.draftFolder, this->environment.now, [this] { return fields.lesson(); }, this);
    yearPlan = new FormYearPlan(this, settings, flow, this->environment.chooseFile,
                                [this](const QString& note) { statusLine->showNote(note); });
    connect(yearPlan->panel(), &YearPlanPanel::lessonChosen, this, guarded([this](const PlanEntry& lesson) { choosePlanLesson(lesson); }));
    connect(yearPlan->panel(), &YearPlanPanel::makeMapsAsked, this, guarded([this] { makePlanMaps(); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { yearPlan->switchCaret(fields.firstField()); });
    course->setLessonLength(settings.values.lessonLength);
    spelling->setEnabled(settings.values.spellCheck);
    createMenu();
    review = new FormReview(this, fields, course, [this] { return reviewContext(); });
    unplaced = new UnplacedPanel(this);
    spelling->attach([review = review] { review->changed(); });
    statusLine = new StatusLine(this, this->environment.openFolder, [review = review] { review->showList(); });
    fields.chainTabOrder(Button1);
    VelunorApplication::runGuarded([this] { FormCreate(); });
    VelunorApplication::runGuarded([this] { yearPlan->reopen(); });
    // Changes count from here on: filling the lists at the start is none of the teacher's. They
    // go to the draft and the review, not the window: as the window goes, a cell still open is
    // committed after the window's own part is gone, and both, created after the form, are still
    // there.
    fields.onChange([draft = draft, review = review] {
        draft->changed();
        review->changed();
    });
    review->changed();
}

// As the window goes, its fields lose the keyboard after the window's own part is gone: a lesson
// type left then must fill nothing.
TForm1::~TForm1()
{
    PhraseComboBox* lessonType = fields.dropDown(fieldOf(Meaning::LessonType));
    lessonType->disconnect(this);
    lessonType->lineEdit()->disconnect(this);
}

void TForm1::createControls()
{
    mapOffer = new MapOffer;
    topicMapsOffer = new TopicMapsOffer(mapOffer, topicMaps, flow, [this] { return fields.lesson(); }, [this] { caretToDecision(); });
    connect(mapOffer, &MapOffer::taken, this, guarded([this](const QString& path) { takeTopicMap(path); }));
    content = mapOffer->placeAboveForm(this);
    createFormControls(content);

    QWidget* box = courseBlock(content);
    course = named(new LessonCourse(box), u"LessonCourse");
    (new QVBoxLayout(box))->addWidget(course);
    course->setHeightChangeHandler([this] { layOut(); });
    questions.setFillButton(course->fillButton());
    connect(course->fillButton(), &QPushButton::clicked, this, guarded([this] { fillByType(FillAsked::ByButton); }));
    fields = FormFields(content, course);
    fields.attachSpelling(*spelling);
    fields.onDecided([this] { caretToDecision(); });
    lessonUndo = new FormUndo(this, fields, course, [this](const LessonStep& step, bool back) { stepTaken(step, back); });
    // A lesson type chosen from the list, or typed and left, fills what its template or preset
    // would into a form that has nothing there yet.
    PhraseComboBox* lessonType = fields.dropDown(fieldOf(Meaning::LessonType));
    connect(lessonType, &QComboBox::activated, this, guarded([this] { fillByType(FillAsked::ByChoice); }));
    connect(lessonType->lineEdit(), &QLineEdit::editingFinished, this, guarded([this] { fillByType(FillAsked::ByChoice); }));

    Button1 = createSaveButton(content);
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

void TForm1::createMenu()
{
    menu = createFormMenu(this, yearPlan->panelAction(), settings.values.spellCheck);
    const std::pair<QAction*, std::function<void()>> handlers[] = {
        {menu.openMapAction, [this] { openMap(); }},
        {menu.openPlanAction, [this] { yearPlan->open(); }},
        {menu.N4, [this] { N4Click(); }},
        {menu.savePdfAction, [this] { saveWith(PdfCopy::Yes); }},
        {menu.previewAction, [this] { flow.preview(fields.lesson()); }},
        {menu.saveTemplateAction, [this] { saveTemplate(); }},
        {menu.reviewMapsAction, [this] { reviewMaps(); }},
        {menu.openPhraseFolderAction, [this] { environment.openFolder(environment.phraseFolder); }},
        {menu.settingsAction, [this] { changeSettings(); }},
        {menu.spellCheckAction, [this] { switchSpellCheck(); }},
        {menu.N5, [this] { N5Click(); }},
        {menu.N3, [this] { N3Click(); }},
        {menu.N2, [this] { N2Click(); }},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, guarded(handler));
}

// Network folders often tell nothing of a change: their files are looked at whenever the
// teacher comes back to the window.
void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        VelunorApplication::runGuarded([this] { phrases->showListsChangedElsewhere(); });
}

// The first draft left comes back in this window, each further one in a window of its own.
void TForm1::offerLeftDrafts()
{
    draft->offerLeft([this](const LessonDraft& left, int restoredBefore) {
        TForm1* restoreInto = restoredBefore > 0 ? windowBeside(restoredBefore) : this;
        restoreInto->fields.showLesson(left.lesson);
        restoreInto->draft->restored();
    });
}

TForm1* TForm1::windowBeside(int steps)
{
    constexpr int cascade = 40;
    auto* window = new TForm1(environment);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->move(pos() + QPoint(cascade, cascade) * steps);
    window->show();
    return window;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    draft->close();
    QMainWindow::closeEvent(event);
}

void TForm1::FormCreate()
{
    placeWindow(this, environment.screenSize, environment.availableArea);
    static_cast<QDateTimeEdit*>(formControl(content, u"DateTimePicker1"))->setDateTime(flow.tomorrow());
    layOut();
    // Laid out again whenever the width given to the form changes: the window resized, the
    // plan's panel opened, closed or dragged.
    centralWidget()->installEventFilter(this);
    phrases->showLists();
    if (!environment.mapMaker.isEmpty())
        statusLine->showNote(environment.mapMaker);
    if (!settings.trouble.isEmpty())
        VelunorApplication::showMessage({QMessageBox::Warning, QStringLiteral("Настройки"), settings.trouble});
    offerLeftDrafts();
    fields.firstField()->setFocus();
    // The dictionaries and the maps are read once the window is up, so that they add nothing to
    // the start.
    QTimer::singleShot(0, this, [this] {
        spelling->loadDictionaries(environment.dictionaryFolders, menu.spellCheckAction);
        updateTopicMaps();
    });
}

void TForm1::layOut()
{
    // Before the window is first shown its parts have not been given their places yet.
    if (!isVisible())
        layout()->activate();
    course->setVisibleHeight(findChild<QScrollArea*>(QStringLiteral("ScrollArea"))->maximumViewportSize().height());
    layOutForm(content, Button1, centralWidget()->width());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The width lays the form out, the height the course's table.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layOut();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Button1Click()
{
    saveWith(PdfCopy::No);
}

void TForm1::N4Click()
{
    Button1->click();
}

void TForm1::N5Click()
{
    close();
}

void TForm1::N3Click()
{
    showAboutWindow(this);
}

void TForm1::N2Click()
{
    showHelpWindow(this, flow.helpFacts(topicMaps->indexNow(), formKeyLines()));
}

void TForm1::fillByType(FillAsked asked)
{
    std::optional<TypeFill> filled;
    lessonUndo->step({LessonStep::Kind::FillByType}, [&] {
        filled = flow.fillByType(fields.lesson(), asked);
        if (filled)
            fields.showLesson(filled->lesson);
    });
    if (!filled)
        return;
    statusLine->showNote(filled->note + QStringLiteral(" Ctrl+Z — отменить."));
    caretToDecision();
}

// Where the teacher decides next, its caption selected so that typing replaces it, as Tab leaves
// it; on Save once every field is filled.
void TForm1::caretToDecision()
{
    QWidget* next = fields.nextToDecide(fields.lesson());
    (next ? next : Button1)->setFocus(Qt::TabFocusReason);
}

void TForm1::saveTemplate()
{
    if (const std::optional<LessonFlow::SavedTemplate> saved = flow.saveTemplate(fields.lesson()))
        statusLine->showNote(saved->note());
}

void TForm1::saveWith(PdfCopy pdf)
{
    const std::size_t findings = review->findingsNow().size();
    const std::optional<LessonFlow::SavedMap> saved = flow.save(fields.lesson(), pdf);
    if (!saved)
        return;
    statusLine->showSavedMap(saved->file, findings, saved->form);
    draft->saved();
    updateTopicMaps();
}

void TForm1::openMap()
{
    const QString path = environment.chooseFile(QStringLiteral("Открыть карту"), settings.outputRoot(), lessonMapFileFilter());
    if (!path.isEmpty())
        openMapFile(path);
}

void TForm1::openMapFile(const QString& path)
{
    const LessonFlow::OpenedMap opened = flow.openMap(path, mapWordings());
    replaceLesson(opened.map.lesson, {LessonStep::Kind::OpenedMap});
    fields.showSources({});
    unplaced->show(opened.map);
    if (!opened.note.isEmpty())
        statusLine->showNote(opened.note);
}

void TForm1::reviewMaps()
{
    const auto atFirstFinding = [this](const QString& path) {
        TForm1* opened = windowBeside(1);
        opened->openMapFile(path);
        opened->review->showFirstFinding();
    };
    (new MapsReviewWindow(flow.mapsReviewContext(spelling->checkerInUse(), mapWordings()), settings.outputRoot(),
                          {environment.chooseFiles, environment.chooseFolder, environment.chooseSaveFile}, atFirstFinding, this))
        ->show();
}

// The settings chosen take effect at once, and are kept for the next start.
void TForm1::changeSettings()
{
    SettingsDialog dialog(settings.values, environment.outputRoot, environment.chooseFolder, environment.chooseFile,
                          [this](const QString& form) { return flow.formSummary(form); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.values = dialog.settings();
    flow.takeFormInUse();
    course->setSchoolColumns(flow.schoolColumns());
    course->setLessonLength(settings.values.lessonLength);
    review->changed();
    spelling->setEnabled(settings.values.spellCheck);
    phrases->showLists();
    updateTopicMaps();
    settings.keep();
}

// "Проверять орфографию": on or off at once, and so at the next start.
void TForm1::switchSpellCheck()
{
    settings.values.spellCheck = menu.spellCheckAction->isChecked();
    spelling->setEnabled(settings.values.spellCheck);
    settings.keep();
}

// The caret goes on to the field that is the teacher's to decide next; to the offer of a map of the
// lesson's topic, when there is one.
void TForm1::choosePlanLesson(const PlanEntry& planLesson)
{
    const LessonFlow::ChosenLesson chosen = flow.choosePlanLesson(fields.lesson(), planLesson, planSubject());
    replaceLesson(chosen.lesson, {LessonStep::Kind::PlanLesson});
    fields.showSources(chosen.sources, chosen.items);
    review->changed();
    if (chosen.sources.contains(Meaning::LessonType))
        fillByType(FillAsked::ByChoice);
    if (!chosen.note.isEmpty())
        statusLine->showNote(chosen.note);
    caretToDecision();
    flow.planLessonShown(fields.lesson());
    topicMapsOffer->offer(fields.lesson(), Qt::OtherFocusReason);
    // Maps saved, replaced or brought in since the last look are noticed, and offered then.
    updateTopicMaps();
}

void TForm1::takeTopicMap(const QString& path)
{
    replaceLesson(flow.withTopicMap(path, fields.lesson(), mapWordings()), {LessonStep::Kind::TopicMap});
    statusLine->showNote(QStringLiteral("За основу взята карта: %1").arg(QDir::toNativeSeparators(path)));
    Button1->setFocus(Qt::OtherFocusReason);
}

// "Создать карты…": one map for each lesson selected in the panel; the form stays as it is.
void TForm1::makePlanMaps()
{
    if (flow.makePlanMaps(fields.lesson(), yearPlan->panel()->selectedLessons(), planSubject(), *topicMaps, reviewContext(), mapWordings(),
                          environment.openFolder))
        updateTopicMaps();
}

void TForm1::replaceLesson(const Lesson& lesson, const LessonStep& step)
{
    mapOffer->hide();
    flow.offerEnded();
    draft->beforeReplacing();
    lessonUndo->step(step, [&] { fields.showLesson(lesson); });
}

void TForm1::stepTaken(const LessonStep& step, bool back)
{
    mapOffer->hide();
    flow.stepTaken(step);
    statusLine->showNote(back ? QStringLiteral("Отменено: %1. Ctrl+Y — вернуть.").arg(stepName(step))
                              : QStringLiteral("Возвращено: %1. Ctrl+Z — отменить.").arg(stepName(step)));
}

// The topics' index brought up to date with the folders, its maps in a school's form read by the
// form in use.
void TForm1::updateTopicMaps()
{
    topicMaps->update(settings.mapFolders(), flow.schoolForm(mapFormInUse(settings.values)));
}

ReviewContext TForm1::reviewContext() const
{
    return flow.reviewContext(spelling->checkerInUse(), course->schoolColumns());
}

QString TForm1::planSubject() const
{
    return yearPlan->subject(fields.dropDown(fieldOf(Meaning::Subject))->phrases());
}

MapWordings TForm1::mapWordings() const
{
    return flow.wordings(fields.dropDown(fieldOf(Meaning::Subject))->phrases(), spelling->checkerInUse());
}

}  // namespace velunor
