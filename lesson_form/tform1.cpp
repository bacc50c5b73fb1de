#include "tform1.h"

#include "error_box.h"
#include "field_spelling.h"
#include "form_controls.h"
#include "form_draft.h"
#include "form_keys.h"
#include "form_layout.h"
#include "form_map.h"
#include "form_marks.h"
#include "form_phrases.h"
#include "form_review.h"
#include "form_undo.h"
#include "hand_made_map.h"
#include "info_windows.h"
#include "lesson_course.h"
#include "lesson_templates.h"
#include "map_offer.h"
#include "map_reader.h"
#include "plan_lesson.h"
#include "spell_checker.h"
#include "status_line.h"
#include "topic_maps.h"
#include "unplaced_panel.h"
#include "velunor_version.h"
#include "year_plan_panel.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace velunor {
namespace {

constexpr int windowCascade = 40;

constexpr QStringView unsavedMapTitle = u"Несохранённая карта";

}  // namespace

TForm1::TForm1(FormEnvironment environment, QWidget* parent)
    : QMainWindow(parent), environment(std::move(environment)),
      settings(this->environment.settingsFile, this->environment.outputRoot), questions(this),
      flow(settings, this->environment.phraseFolder, this->environment.now, questions)
{
    setWindowTitle(QStringLiteral("Velunor %1   Генератор технологических карт").arg(QStringView(velunorVersion)));
    spelling = new FieldSpelling(this->environment.personalWordsFile, this);
    topicMaps = new TopicMaps(mapIndexFile(this->environment.settingsFile), this);
    connect(topicMaps, &TopicMaps::changed, this, [this] { offerAgain(); });
    createControls();
    course->setSchoolColumns(flow.schoolColumns());
    phrases = new FormPhrases(this->environment.phraseFolder, settings.values, fields, course, spelling, this);
    draft = new FormDraft(
        this->environment.draftFolder, this->environment.now, [this] { return fields.lesson(); },
        [](const QString& failure) {
            VelunorApplication::showMessage(
                {QMessageBox::Warning, unsavedMapTitle.toString(),
                 QStringLiteral("Черновик карты не сохраняется (%1), поэтому несохранённое не восстановится после "
                                "сбоя. Сохраните карту, когда она будет готова.")
                     .arg(failure)});
        },
        this);
    yearPlan = new FormYearPlan(this, settings, [this] { return this->environment.now().date(); },
                                this->environment.chooseFile);
    connect(yearPlan->panel(), &YearPlanPanel::lessonChosen, this,
            [this](const PlanEntry& planLesson) { VelunorApplication::runGuarded([&] { choosePlanLesson(planLesson); }); });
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
    chainTabOrder();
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
    auto* scrollArea = named(new QScrollArea, u"ScrollArea");
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    content = new QWidget;
    scrollArea->setWidget(content);
    mapOffer = new MapOffer;
    connect(mapOffer, &MapOffer::taken, this,
            [this](const QString& path) { VelunorApplication::runGuarded([&] { takeTopicMap(path); }); });
    connect(mapOffer, &MapOffer::dismissed, this, [this] { dismissTopicMaps(); });
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mapOffer);
    column->addWidget(scrollArea, 1);
    setCentralWidget(central);
    createFormControls(content);

    QWidget* box = courseBlock(content);
    course = named(new LessonCourse(box), u"LessonCourse");
    (new QVBoxLayout(box))->addWidget(course);
    course->setHeightChangeHandler([this] { layOut(); });
    questions.setFillButton(course->fillButton());
    connect(course->fillButton(), &QPushButton::clicked, this, guarded([this] { fillByTypeClicked(); }));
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
    MainMenu1 = named(menuBar(), u"MainMenu1");
    N1 = named(MainMenu1->addMenu(QStringLiteral("&Файл")), u"N1");
    openMapAction = named(N1->addAction(QStringLiteral("&Открыть карту…")), u"openMapAction");
    openPlanAction = named(N1->addAction(QStringLiteral("Открыть К&ТП…")), u"openPlanAction");
    N1->addAction(yearPlan->panelAction());
    N4 = named(N1->addAction(QStringLiteral("&Сохранить")), u"N4");
    savePdfAction = named(N1->addAction(QStringLiteral("Сохранить &в PDF")), u"savePdfAction");
    previewAction = named(N1->addAction(QStringLiteral("Предварительный п&росмотр и печать…")), u"previewAction");
    saveTemplateAction = named(N1->addAction(QStringLiteral("Сохранить как &шаблон…")), u"saveTemplateAction");
    openPhraseFolderAction =
        named(N1->addAction(QStringLiteral("Открыть папку с &заготовками")), u"openPhraseFolderAction");
    settingsAction = named(N1->addAction(QStringLiteral("&Настройки…")), u"settingsAction");
    spellCheckAction = named(N1->addAction(QStringLiteral("Проверять орфо&графию")), u"spellCheckAction");
    spellCheckAction->setCheckable(true);
    spellCheckAction->setChecked(settings.values.spellCheck);
    N1->setToolTipsVisible(true);
    N5 = named(N1->addAction(QStringLiteral("В&ыход")), u"N5");
    N2 = named(MainMenu1->addAction(QStringLiteral("&Справка")), u"N2");
    N3 = named(MainMenu1->addAction(QStringLiteral("&О программе")), u"N3");

    for (const FormKey& key : formKeys()) {
        if (!key.action.isEmpty())
            findChild<QAction*>(key.action.toString())->setShortcut(QKeySequence(key.keys.toString()));
    }

    const std::pair<QAction*, std::function<void()>> handlers[] = {
        {openMapAction, [this] { openMap(); }},
        {openPlanAction, [this] { yearPlan->open(); }},
        {N4, [this] { N4Click(); }},
        {savePdfAction, [this] { saveWith(PdfCopy::Yes); }},
        {previewAction, [this] { preview(); }},
        {saveTemplateAction, [this] { saveTemplate(); }},
        {openPhraseFolderAction, [this] { openPhraseFolder(); }},
        {settingsAction, [this] { changeSettings(); }},
        {spellCheckAction, [this] { switchSpellCheck(); }},
        {N5, [this] { N5Click(); }},
        {N3, [this] { N3Click(); }},
        {N2, [this] { N2Click(); }},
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

// The work of windows that were closed without saving, by mistake, by a crash or a power cut:
// the teacher decides for each, newest first, whether it comes back. The first comes back in
// this window, each further one in a window of its own.
void TForm1::offerLeftDrafts()
{
    TForm1* restoreInto = this;
    int windowsOpened = 0;
    LeftDrafts drafts = draft->left();
    if (!drafts.setAside.isEmpty()) {
        QStringList files;
        for (const QString& file : drafts.setAside)
            files.append(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(file)));
        VelunorApplication::showMessage(
            {QMessageBox::Warning, unsavedMapTitle.toString(),
             QStringLiteral("Несохранённую карту восстановить нельзя: её черновик повреждён. Он отложен как %1.")
                 .arg(files.join(QStringLiteral(", ")))});
    }
    for (LeftDraft& left : drafts.unsaved) {
        const bool restore = VelunorApplication::ask(
            {QMessageBox::Question, unsavedMapTitle.toString(),
             QStringLiteral("Карта, которую вы заполняли %1, не была сохранена. Восстановить её?")
                 .arg(QLocale::system().toString(left.draft.written, QLocale::ShortFormat))});
        if (restore) {
            if (!restoreInto) {
                restoreInto = new TForm1(environment);
                restoreInto->setAttribute(Qt::WA_DeleteOnClose);
                // Cascaded, so that the teacher sees there is more than one window.
                restoreInto->move(pos() + QPoint(windowCascade, windowCascade) * ++windowsOpened);
                restoreInto->show();
            }
            restoreInto->restoreDraft(left.draft);
            restoreInto = nullptr;
        }
        left.remove();
    }
}

void TForm1::restoreDraft(const LessonDraft& left)
{
    fields.showLesson(left.lesson);
    draft->restored();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    draft->close();
    QMainWindow::closeEvent(event);
}

void TForm1::chainTabOrder()
{
    QWidget* previous = nullptr;
    auto append = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const LessonField& field : lessonFields()) {
        append(fields.control(field));
        if (field.name == saveButtonFollows)
            append(Button1);
    }
    for (QWidget* control : course->tabOrder())
        append(control);
    append(fields.firstField());
    // Closing the circle moved the first field behind the last control: the window opens in it
    // still, also when its creation stops early.
    fields.firstField()->setFocus();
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
        loadDictionaries();
        updateTopicMaps();
    });
}

void TForm1::loadDictionaries()
{
    const QStringList folders =
        environment.dictionaryFolders.isEmpty() ? SpellChecker::standardFolders() : environment.dictionaryFolders;
    spelling->loadDictionaries(folders, [this](bool found) {
        if (found)
            return;
        spellCheckAction->setEnabled(false);
        spellCheckAction->setToolTip(QStringLiteral("Проверка орфографии недоступна: не установлен словарь русского "
                                                    "языка (пакет %1).")
                                         .arg(russianDictionaryPackage));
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
    HelpFolders folders{settings.outputRoot(), environment.phraseFolder, settings.values.sharedFolders,
                        settings.values.sharedMapFolders, settings.file(), formKeyLines(), settings.values.earlierMapFolders};
    if (const MapIndex* index = topicMaps->indexNow()) {
        folders.indexedMaps = index->mapCount();
        folders.mapsWithoutTopic = index->mapsWithoutTopic();
    }
    folders.mapForm = mapFormInUse(settings.values);
    folders.formMarks = formMarkLines();
    showHelpWindow(this, folders);
}

void TForm1::fillByTypeClicked()
{
    fillByType(FillAsked::ByButton);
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
    const std::optional<MapForm> form = flow.formForMap();
    if (!form)
        return;
    const auto replaceEarlier = [](const QString& name) {
        return VelunorApplication::ask({QMessageBox::Question, QStringLiteral("Шаблон урока"),
                                        QStringLiteral("Шаблон «%1» уже есть. Заменить его?").arg(name)});
    };
    const std::optional<QString> saved = saveAsTemplate(fields.lesson(), environment.phraseFolder, *form, replaceEarlier);
    if (saved)
        statusLine->showNote(QStringLiteral("Шаблон сохранён: %1").arg(QDir::toNativeSeparators(*saved)));
}

void TForm1::saveWith(PdfCopy pdf)
{
    const std::size_t findings = review->findingsNow().size();
    const Lesson lesson = fields.lesson();
    const std::optional<MapForm> form = flow.formForMap();
    if (!form)
        return;
    const QString saved = saveLessonMap(lesson, settings.outputRoot(), pdf, settings.mapAuthor(), MapDisplay::Shown, *form);
    statusLine->showSavedMap(saved, findings, form->file);
    flow.saved(lesson);
    draft->saved();
    updateTopicMaps();
}

void TForm1::preview()
{
    if (const std::optional<MapForm> form = flow.formForMap())
        previewLessonMap(fields.lesson(), settings.mapAuthor(), *form);
}

void TForm1::openMap()
{
    const QString path = environment.chooseFile(QStringLiteral("Открыть карту"), settings.outputRoot(), lessonMapFileFilter());
    if (path.isEmpty())
        return;
    bool handMade = false;
    const HandMadeMap map = flow.openMap(path, mapWordings(), &handMade);
    replaceLesson(map.lesson, {LessonStep::Kind::OpenedMap});
    unplaced->show(map);
    if (handMade)
        statusLine->showNote(QStringLiteral("Открыто: полей — %1, этапов — %2, не разобрано — %3")
                                 .arg(map.fieldsRead())
                                 .arg(map.lesson.stages.size())
                                 .arg(map.unplaced.size()));
}

void TForm1::openPhraseFolder()
{
    environment.openFolder(environment.phraseFolder);
}

// The settings chosen take effect at once, and are kept for the next start.
void TForm1::changeSettings()
{
    SettingsDialog dialog(settings.values, environment.outputRoot, environment.chooseFolder, environment.chooseFile, this);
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
    settings.values.spellCheck = spellCheckAction->isChecked();
    spelling->setEnabled(settings.values.spellCheck);
    settings.keep();
}

// The caret goes on to the field that is the teacher's to decide next; to the offer of a map of the
// lesson's topic, when there is one.
void TForm1::choosePlanLesson(const PlanEntry& planLesson)
{
    replaceLesson(flow.choosePlanLesson(fields.lesson(), planLesson, planSubject()), {LessonStep::Kind::PlanLesson});
    review->changed();
    if (planLesson.texts.contains(Meaning::LessonType))
        fillByType(FillAsked::ByChoice);
    caretToDecision();
    flow.planLessonShown(fields.lesson());
    offerTopicMaps(fields.lesson(), Qt::OtherFocusReason);
    // Maps saved, replaced or brought in since the last look are noticed, and offered then.
    updateTopicMaps();
}

void TForm1::offerTopicMaps(const Lesson& planned, Qt::FocusReason focus)
{
    const std::vector<FoundMap> found = topicMaps->mapsOf(planned);
    if (!found.empty()) {
        mapOffer->offer(found, focus);
    } else if (mapOffer->isOffering()) {
        const bool hadKeys = mapOffer->isAncestorOf(focusWidget());
        mapOffer->hide();
        if (hadKeys)
            caretToDecision();
    }
}

// What the index found after the lesson was chosen is offered only while the form holds the
// lesson as the plan put it, and without taking the keyboard from the teacher.
void TForm1::offerAgain()
{
    if (const std::optional<Lesson> planned = flow.offeredFor(fields.lesson()))
        offerTopicMaps(*planned, Qt::NoFocusReason);
}

void TForm1::takeTopicMap(const QString& path)
{
    replaceLesson(flow.withTopicMap(path, fields.lesson(), mapWordings()), {LessonStep::Kind::TopicMap});
    statusLine->showNote(QStringLiteral("За основу взята карта: %1").arg(QDir::toNativeSeparators(path)));
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::dismissTopicMaps()
{
    flow.offerEnded();
    caretToDecision();
}

// "Создать карты…": one map for each lesson selected in the panel; the form stays as it is.
void TForm1::makePlanMaps()
{
    const std::vector<PlanEntry> chosen = yearPlan->panel()->selectedLessons();
    if (chosen.empty()) {
        VelunorApplication::showMessage({QMessageBox::Information, QStringLiteral("КТП"),
                                         QStringLiteral("Выберите в списке КТП уроки, для которых создать карты.")});
        return;
    }
    if (flow.makePlanMaps(fields.lesson(), chosen, planSubject(), *topicMaps, reviewContext(), mapWordings(),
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
    topicMaps->update(settings.mapFolders(), mapFormInUse(settings.values));
}

ReviewContext TForm1::reviewContext() const
{
    return {settings.values.lessonLength, flow.plannedLesson(), spelling->checkerInUse(), settings.values.reviewKindsOff,
            course->schoolColumns()};
}

QStringList TForm1::subjects() const
{
    const PhraseComboBox* subjects = fields.dropDown(fieldOf(Meaning::Subject));
    QStringList listed;
    for (int index = 0; index < subjects->count(); ++index)
        listed.append(subjects->itemText(index));
    return listed;
}

QString TForm1::planSubject() const
{
    return yearPlan->subject(subjects());
}

// The wordings by which a map made by hand is read: the usual ones and the teacher's own, the
// subjects of the window's list, and the dictionary where spelling is checked.
MapWordings TForm1::mapWordings() const
{
    MapWordings wordings = MapWordings::withOwnFile(environment.phraseFolder);
    wordings.subjects = subjects();
    if (SpellChecker* checker = spelling->checkerInUse())
        wordings.isWord = [checker](const QString& word) { return checker->isCorrect(word); };
    return wordings;
}

}  // namespace velunor
