#include "tform1.h"

#include "error_box.h"
#include "field_spelling.h"
#include "form_controls.h"
#include "form_keys.h"
#include "info_windows.h"
#include "lesson_draft.h"
#include "lesson_course.h"
#include "lesson_fields.h"
#include "map_reader.h"
#include "phrase_bank.h"
#include "personal_words.h"
#include "phrase_lists.h"
#include "plan_columns_dialog.h"
#include "plan_maps.h"
#include "screen_fit.h"
#include "settings_dialog.h"
#include "stage_presets.h"
#include "velunor_version.h"
#include "year_plan_panel.h"

#include <QDesktopServices>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace velunor {
namespace {

constexpr int windowHeight = 729;
constexpr int screenMargin = 30;
constexpr int fieldHeight = 34;
constexpr int fontPixels = 23;
constexpr QPoint saveButtonPlace{1160, 1210};
constexpr QSize saveButtonSize{129, 34};
constexpr int scrollMargin = 8;
constexpr std::chrono::seconds savedMapShownFor{10};
constexpr QStringView phraseBankTitle = u"Заготовки";
constexpr QStringView courseTitle = u"Ход урока";
constexpr std::chrono::seconds draftDelay{1};
constexpr int windowCascade = 40;
constexpr int planPanelWidth = 440;

const QColor activeCaptionColour(153, 180, 209);
const QColor skyBlueColour(166, 202, 240);

struct LabelText {
    QStringView name;
    QStringView text;
};

constexpr LabelText labels[] = {
    {u"Label1", u"Технологическая карта урока № "},
    {u"Label2", u"Дата:"},
    {u"Label3", u"Класс:"},
    {u"Label4", u"Предмет:"},
};

// The header row; a width of 0 leaves the control at the size of its text.
struct HeaderPlace {
    QStringView name;
    int left;
    int top;
    int width;
};

constexpr HeaderPlace headerRow[] = {
    {u"Label1", 15, 10, 0},           {u"Edit1", 345, 8, 49}, {u"Label2", 435, 10, 0},
    {u"DateTimePicker1", 500, 8, 161}, {u"Label3", 690, 10, 0}, {u"Edit2", 765, 8, 49},
    {u"Label4", 830, 10, 0},          {u"ComboBox1", 925, 8, 217},
};
// Where the header row ends, and how its part from the class on moves on a form too narrow
// for it: to the start of a second line.
constexpr int headerRowEnd = 925 + 217;
constexpr int wrappedHeaderLeft = 690;
constexpr QPoint headerWrap{15 - wrappedHeaderLeft, 42};

enum class BoxColour { ActiveCaption, SkyBlue, Parent };

// The blocks from top to bottom; a box is as wide as its parent (the window for the top-level
// boxes) less widthInset, and its drop-downs, in field order, stand at dropDownTops.
struct BlockPlace {
    QStringView name;
    QStringView caption;
    BoxColour colour;
    QStringView parent;
    int left;
    int top;
    int widthInset;
    int height;
    std::vector<int> dropDownTops;
};

const BlockPlace blocks[] = {
    {u"GroupBox1", u"  Целевой блок  ", BoxColour::ActiveCaption, u"", 6, 48, 30, 112, {25, 65}},
    {u"GroupBox2", u"  Формировать УУД  ", BoxColour::SkyBlue, u"", 6, 165, 30, 192, {25, 65, 105, 145}},
    {u"GroupBox3", u"  Планируемые результаты  ", BoxColour::ActiveCaption, u"", 6, 363, 30, 275,
     {25, 65, 105, 145, 185, 225}},
    {u"GroupBox4", u"  Инструментальный блок  ", BoxColour::SkyBlue, u"", 6, 643, 30, 280, {195, 235}},
    {u"GroupBox5", u"  Задачи урока  ", BoxColour::Parent, u"GroupBox4", 26, 30, 60, 155, {25, 65, 105}},
    {u"GroupBox6", u"  Организационно-деятельностный блок  ", BoxColour::ActiveCaption, u"", 6, 933, 30, 275,
     {25, 65, 105, 145, 185, 225}},
    {u"GroupBox7", u"  Ход урока  ", BoxColour::SkyBlue, u"", 6, 1252, 30, 460, {}},
};

// The block of the lesson's course, below the Save button.
constexpr QStringView courseBox = u"GroupBox7";

constexpr int dropDownLeft = 15;
constexpr int dropDownInset = 30;

// The Save button stands in the tab order after this field.
constexpr QStringView saveButtonFollows = u"ComboBox7";

template <class Control = QWidget>
Control* child(const QObject* parent, QStringView name)
{
    return parent->findChild<Control*>(name.toString());
}

template <class Object>
Object* named(Object* object, QStringView name)
{
    object->setObjectName(name.toString());
    return object;
}

QFont timesNewRoman()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(fontPixels);
    return font;
}

QWidget* createField(const LessonField& field, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (field.kind) {
    case FieldKind::Edit: {
        auto* edit = new QLineEdit(field.initialText.toString(), parent);
        edit->setMaxLength(unlimitedTextLength);
        widget = edit;
        break;
    }
    case FieldKind::DatePicker:
        widget = new DatePicker(parent);
        break;
    case FieldKind::DropDown: {
        auto* comboBox = new PhraseComboBox(parent);
        comboBox->setEditText(field.initialText.toString());
        widget = comboBox;
        break;
    }
    }
    named(widget, field.name);
    if (field.parentBox.isEmpty())
        widget->setFont(timesNewRoman());
    widget->resize(widget->width(), fieldHeight);
    return widget;
}

}  // namespace

FormEnvironment desktopEnvironment()
{
    return {QGuiApplication::primaryScreen()->size(), [] { return QDateTime::currentDateTime(); },
            QDir::currentPath(), defaultOutputRoot(),
            [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); },
            QGuiApplication::primaryScreen()->availableGeometry(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            [](const QString& title, const QString& startFolder, const QString& filter) {
                return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
            },
            standardSettingsPath(),
            [](const QString& title, const QString& startFolder) {
                return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
            },
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' + personalWordsFile.toString()};
}

TForm1::TForm1(FormEnvironment environment, QWidget* parent)
    : QMainWindow(parent),
      environment(std::move(environment)),
      ownDraft(this->environment.draftFolder.isEmpty() ? nullptr
                                                       : std::make_unique<WindowDraft>(this->environment.draftFolder))
{
    setWindowTitle(QStringLiteral("Velunor %1   Генератор технологических карт").arg(QStringView(velunorVersion)));
    if (!this->environment.settingsFile.isEmpty())
        settings = readSettings(this->environment.settingsFile);
    phraseWatch = new PhraseWatch(guarded([this] { showPhraseLists(); }), this);
    spelling = new FieldSpelling(this->environment.personalWordsFile, this);
    createControls();
    planPanel = new YearPlanPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, planPanel);
    planPanel->hide();
    connect(planPanel, &YearPlanPanel::lessonChosen, this,
            [this](const PlanEntry& planLesson) { VelunorApplication::runGuarded([&] { choosePlanLesson(planLesson); }); });
    connect(planPanel, &YearPlanPanel::makeMapsAsked, this, guarded([this] { makePlanMaps(); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, [this] { switchToOrFromPlan(); });
    applySettings();
    createMenu();
    createSavedMapLine();
    chainTabOrder();
    VelunorApplication::runGuarded([this] { FormCreate(); });
    VelunorApplication::runGuarded([this] { reopenYearPlan(); });
    keepDraftOfChanges();
}

void TForm1::createControls()
{
    auto* scrollArea = named(new QScrollArea(this), u"ScrollArea");
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    content = new QWidget;
    scrollArea->setWidget(content);
    setCentralWidget(scrollArea);

    for (const LabelText& label : labels) {
        named(new QLabel(label.text.toString(), content), label.name)->setFont(timesNewRoman());
    }
    for (const BlockPlace& block : blocks) {
        auto* box = named(new QGroupBox(block.caption.toString(), boxOrContent(block.parent)), block.name);
        if (block.parent.isEmpty())
            box->setFont(timesNewRoman());
        if (block.colour != BoxColour::Parent) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window,
                             block.colour == BoxColour::SkyBlue ? skyBlueColour : activeCaptionColour);
            box->setPalette(palette);
            box->setAutoFillBackground(true);
        }
    }
    for (const LessonField& field : lessonFields())
        createField(field, boxOrContent(field.parentBox));
    for (const LessonField& field : phraseFields()) {
        child<PhraseComboBox>(content, field.name)
            ->setPhraseBankActions(guarded([this, &field] { addToPhrases(field); }),
                                   guarded([this, &field] { removeFromPhrases(field); }));
    }

    auto* box = child<QGroupBox>(content, courseBox);
    course = named(new LessonCourse(box), u"LessonCourse");
    (new QVBoxLayout(box))->addWidget(course);
    course->setPhraseBankActions(
        [this](const StageColumn& column, const QString& phrase) {
            VelunorApplication::runGuarded([&] { addToStagePhrases(column, phrase); });
        },
        [this](const StageColumn& column, const QString& phrase) {
            VelunorApplication::runGuarded([&] { removeFromStagePhrases(column, phrase); });
        });
    connect(course->fillButton(), &QPushButton::clicked, this, guarded([this] { Button6Click(); }));
    course->setEditorHooks([this](QPlainTextEdit& editor) { spelling->attach(&editor); },
                           [this](QMenu& menu, QPlainTextEdit& editor, int position) {
                               spelling->addMenuEntries(menu, &editor, position);
                           });
    course->setCellMarks([this](const QString& text) { return spelling->marksOf(text); });
    spelling->attach([this] { course->repaintCells(); });
    attachSpelling();

    Button1 = named(new QPushButton(QStringLiteral("Сохранить"), content), u"Button1");
    Button1->setFont(timesNewRoman());
    Button1->resize(saveButtonSize);
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
}

QWidget* TForm1::boxOrContent(QStringView boxName) const
{
    return boxName.isEmpty() ? content : child<QGroupBox>(content, boxName);
}

void TForm1::createMenu()
{
    MainMenu1 = named(menuBar(), u"MainMenu1");
    N1 = named(MainMenu1->addMenu(QStringLiteral("&Файл")), u"N1");
    N7 = named(N1->addAction(QStringLiteral("&Открыть карту…")), u"N7");
    N12 = named(N1->addAction(QStringLiteral("Открыть К&ТП…")), u"N12");
    // The panel hidden until a plan is opened; closed, it comes back from here.
    N13 = named(planPanel->toggleViewAction(), u"N13");
    N13->setText(QStringLiteral("&Панель КТП"));
    N13->setEnabled(false);
    N1->addAction(N13);
    N4 = named(N1->addAction(QStringLiteral("&Сохранить")), u"N4");
    N8 = named(N1->addAction(QStringLiteral("Сохранить &в PDF")), u"N8");
    N9 = named(N1->addAction(QStringLiteral("Предварительный п&росмотр и печать…")), u"N9");
    N6 = named(N1->addAction(QStringLiteral("Открыть папку с &заготовками")), u"N6");
    N10 = named(N1->addAction(QStringLiteral("&Настройки…")), u"N10");
    N11 = named(N1->addAction(QStringLiteral("Проверять орфо&графию")), u"N11");
    N11->setCheckable(true);
    N11->setChecked(settings.spellCheck);
    N1->setToolTipsVisible(true);
    N5 = named(N1->addAction(QStringLiteral("В&ыход")), u"N5");
    N2 = named(MainMenu1->addAction(QStringLiteral("&Справка")), u"N2");
    N3 = named(MainMenu1->addAction(QStringLiteral("&О программе")), u"N3");

    for (const FormKey& key : formKeys()) {
        if (!key.action.isEmpty())
            findChild<QAction*>(key.action.toString())->setShortcut(QKeySequence(key.keys.toString()));
    }

    connect(N7, &QAction::triggered, this, guarded([this] { N7Click(); }));
    connect(N12, &QAction::triggered, this, guarded([this] { N12Click(); }));
    connect(N4, &QAction::triggered, this, guarded([this] { N4Click(); }));
    connect(N8, &QAction::triggered, this, guarded([this] { N8Click(); }));
    connect(N9, &QAction::triggered, this, guarded([this] { N9Click(); }));
    connect(N6, &QAction::triggered, this, guarded([this] { N6Click(); }));
    connect(N10, &QAction::triggered, this, guarded([this] { N10Click(); }));
    connect(N11, &QAction::triggered, this, guarded([this] { N11Click(); }));
    connect(N5, &QAction::triggered, this, guarded([this] { N5Click(); }));
    connect(N3, &QAction::triggered, this, guarded([this] { N3Click(); }));
    connect(N2, &QAction::triggered, this, guarded([this] { N2Click(); }));
}

// A status line that appears for a while after a save, with the map's path as a link to its
// folder, so the teacher learns where the map went without a dialog to close.
void TForm1::createSavedMapLine()
{
    savedMapLink = named(new QLabel(this), u"SavedMapLink");
    savedMapLink->setTextFormat(Qt::RichText);
    savedMapLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // A long path must not widen the window: the line shows what fits.
    savedMapLink->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(savedMapLink, &QLabel::linkActivated, this,
            guarded([this] { environment.openFolder(QFileInfo(savedMapFile).path()); }));
    QStatusBar* line = named(statusBar(), u"StatusBar1");
    line->addWidget(savedMapLink, 1);
    line->hide();

    savedMapTimer = named(new QTimer(this), u"SavedMapTimer");
    savedMapTimer->setSingleShot(true);
    savedMapTimer->setInterval(savedMapShownFor);
    connect(savedMapTimer, &QTimer::timeout, line, &QWidget::hide);
}

void TForm1::showSavedMap(const QString& file)
{
    savedMapFile = file;
    savedMapLink->setText(QStringLiteral("Карта сохранена: <a href=\"folder\">%1</a>")
                              .arg(QDir::toNativeSeparators(file).toHtmlEscaped()));
    statusBar()->show();
    savedMapTimer->start();
}

// The phrase becomes a new line of the teacher's phrase file; the list afterwards, or nothing
// when the phrase was not added. The file is read again first, under its lock, so an edit made
// meanwhile in a text editor or by another program is kept, and the list shows the file as it
// now is.
std::optional<QStringList> TForm1::addToPhraseFile(QStringView fileName, const QString& phrase)
{
    const QString path = phraseFilePath(environment.phraseFolder, fileName);
    PhraseAddition addition = addPhraseToFile(path, phrase);
    if (addition.outcome == PhraseAddition::Outcome::NeedsUtf8
        && VelunorApplication::ask({QMessageBox::Question, phraseBankTitle.toString(),
                                    QStringLiteral("В кодировке файла «%1» (Windows-1251) нет некоторых символов "
                                                   "заготовки. Перевести файл в кодировку UTF-8 и добавить её?")
                                        .arg(fileName)})) {
        addition = addPhraseToFile(path, phrase, true);
    }
    if (addition.outcome != PhraseAddition::Outcome::Added) {
        if (const QString refusal = refusalText(addition.outcome); !refusal.isEmpty())
            VelunorApplication::showMessage({QMessageBox::Information, phraseBankTitle.toString(), refusal});
        return std::nullopt;
    }
    phraseWatch->changedHere(path);
    return withSharedPhrases(phraseLines(addition.bytes), settings.sharedFolders, fileName);
}

// Every line that is the phrase leaves the teacher's phrase file; the list afterwards. A phrase
// that only a shared folder holds stays, and the teacher is told where it can be removed.
std::optional<QStringList> TForm1::removeFromPhraseFile(QStringView fileName, const QString& phrase)
{
    const QString path = phraseFilePath(environment.phraseFolder, fileName);
    if (!phraseLines(readPhraseFile(path).value_or(QByteArray())).contains(phrase)) {
        if (const std::optional<QString> shared = sharedFolderHolding(settings.sharedFolders, fileName, phrase)) {
            VelunorApplication::showMessage(
                {QMessageBox::Information, phraseBankTitle.toString(),
                 QStringLiteral("Эта заготовка из общей папки «%1»; удалить её можно только там.")
                     .arg(QDir::toNativeSeparators(*shared))});
            return std::nullopt;
        }
    }
    const QByteArray after = removePhraseFromFile(path, phrase);
    phraseWatch->changedHere(path);
    return withSharedPhrases(phraseLines(after), settings.sharedFolders, fileName);
}

void TForm1::addToPhrases(const LessonField& field)
{
    auto* comboBox = child<PhraseComboBox>(content, field.name);
    if (const std::optional<QStringList> phrases = addToPhraseFile(field.phraseFile, comboBox->currentText()))
        comboBox->setPhrases(*phrases);
}

void TForm1::removeFromPhrases(const LessonField& field)
{
    auto* comboBox = child<PhraseComboBox>(content, field.name);
    if (const std::optional<QStringList> phrases = removeFromPhraseFile(field.phraseFile, comboBox->currentText()))
        comboBox->setPhrases(*phrases);
}

void TForm1::addToStagePhrases(const StageColumn& column, const QString& phrase)
{
    if (const std::optional<QStringList> phrases = addToPhraseFile(column.phraseFile, phrase))
        course->setPhrases(column, *phrases);
}

void TForm1::removeFromStagePhrases(const StageColumn& column, const QString& phrase)
{
    if (const std::optional<QStringList> phrases = removeFromPhraseFile(column.phraseFile, phrase))
        course->setPhrases(column, *phrases);
}

std::vector<TForm1::PhraseList> TForm1::phraseLists() const
{
    std::vector<PhraseList> lists;
    for (const LessonField& field : phraseFields()) {
        auto* comboBox = child<PhraseComboBox>(content, field.name);
        lists.push_back({field.phraseFile, [comboBox](const QStringList& phrases) { comboBox->setPhrases(phrases); }});
    }
    for (const StageColumn& column : stageColumns()) {
        if (!column.phraseFile.isEmpty())
            lists.push_back({column.phraseFile, [this, &column](const QStringList& phrases) {
                                 course->setPhrases(column, phrases);
                             }});
    }
    return lists;
}

// Every list from the teacher's files, in their order, each followed by the shared folders'
// phrases; the files are watched from then on. A teacher's file that cannot be read stops the
// reading, as at the start: the lists read so far are shown, and the error with them.
void TForm1::showPhraseLists()
{
    const std::vector<PhraseList> lists = phraseLists();
    std::vector<QStringView> fileNames;
    for (const PhraseList& list : lists)
        fileNames.push_back(list.file);
    // Each folder is searched once for all its files.
    QStringList watched = phraseFilePaths(environment.phraseFolder, fileNames);
    std::vector<QStringList> sharedFiles(lists.size());
    for (const QString& shared : settings.sharedFolders) {
        const QStringList paths = phraseFilePaths(shared, fileNames);
        for (std::size_t index = 0; index < lists.size(); ++index)
            sharedFiles[index].append(paths[qsizetype(index)]);
        watched += paths;
    }
    phraseWatch->watch(watched);
    std::vector<QStringList> own(lists.size());
    std::size_t read = 0;
    auto show = [&] {
        // The fields' own first texts ("Метапредметные") are the program's words too.
        QStringList inUse;
        for (const LessonField& field : lessonFields())
            inUse.append(field.initialText.toString());
        for (std::size_t index = 0; index < read; ++index) {
            const QStringList phrases = withPhrasesOfFiles(own[index], sharedFiles[index]);
            lists[index].show(phrases);
            inUse += phrases;
        }
        spelling->setPhrases(inUse);
    };
    try {
        loadPhraseFiles(environment.phraseFolder, fileNames, [&](std::size_t index, const QStringList& phrases) {
            own[index] = phrases;
            read = index + 1;
        });
        read = lists.size();
    } catch (const PhraseFileError&) {
        show();
        throw;
    }
    show();
}

QString TForm1::outputRoot() const
{
    return settings.mapFolder.isEmpty() ? environment.outputRoot : settings.mapFolder;
}

MapAuthor TForm1::mapAuthor() const
{
    return settings.teacherInMap ? MapAuthor{settings.teacherName, settings.organisation} : MapAuthor{};
}

void TForm1::applySettings()
{
    course->setLessonLength(settings.lessonLength);
    spelling->setEnabled(settings.spellCheck);
}

// Every text field but the lesson number is checked: the class and the drop-downs' texts here,
// the stage table's cells through the table.
void TForm1::attachSpelling()
{
    auto* classField = child<QLineEdit>(content, u"Edit2");
    spelling->attach(classField);
    classField->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(classField, &QWidget::customContextMenuRequested, this, [this, classField](const QPoint& at) {
        QMenu* menu = classField->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        spelling->addMenuEntries(*menu, classField, classField->cursorPositionAt(at));
        menu->popup(classField->mapToGlobal(at));
    });
    for (const LessonField& field : phraseFields()) {
        auto* comboBox = child<PhraseComboBox>(content, field.name);
        spelling->attach(comboBox->lineEdit());
        comboBox->setMenuHead([this, comboBox](QMenu& menu, int position) {
            spelling->addMenuEntries(menu, comboBox->lineEdit(), position);
        });
    }
}

// "Проверять орфографию": on or off at once, and so at the next start.
void TForm1::N11Click()
{
    settings.spellCheck = N11->isChecked();
    spelling->setEnabled(settings.spellCheck);
    keepSettings();
}

// The settings chosen take effect at once, and are kept for the next start.
void TForm1::N10Click()
{
    SettingsDialog dialog(settings, environment.outputRoot, environment.chooseFolder, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings = dialog.settings();
    applySettings();
    showPhraseLists();
    keepSettings();
}

void TForm1::keepSettings()
{
    const QString cause = environment.settingsFile.isEmpty() ? QString() : writeSettings(environment.settingsFile, settings);
    if (!cause.isEmpty())
        VelunorApplication::showMessage({QMessageBox::Warning, QStringLiteral("Настройки"),
                                         QStringLiteral("Настройки действуют, но сохранить их в файл «%1» не удалось: %2.")
                                             .arg(QDir::toNativeSeparators(environment.settingsFile), cause)});
}

// Network folders often tell nothing of a change: their files are looked at whenever the
// teacher comes back to the window.
void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && phraseWatch->changedSinceWatched())
        VelunorApplication::runGuarded([this] { showPhraseLists(); });
}

// Every change to a field is kept in the window's draft a second after the teacher stops
// typing; the window keeps it too when it closes unsaved.
void TForm1::keepDraftOfChanges()
{
    if (!ownDraft)
        return;
    draftTimer = named(new QTimer(this), u"DraftTimer");
    draftTimer->setSingleShot(true);
    draftTimer->setInterval(draftDelay);
    connect(draftTimer, &QTimer::timeout, this, [this] { writeCurrentDraft(); });
    auto changed = [this] {
        unsavedChanges = true;
        draftTimer->start();
    };
    for (const LessonField& field : lessonFields()) {
        QWidget* control = child(content, field.name);
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            connect(comboBox, &QComboBox::currentTextChanged, this, changed);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::textChanged, this, changed);
        else if (auto* date = qobject_cast<QDateTimeEdit*>(control))
            connect(date, &QDateTimeEdit::dateChanged, this, changed);
    }
    course->setChangeHandler(changed);
}

void TForm1::writeCurrentDraft()
{
    if (!ownDraft)
        return;
    if (draftTimer)
        draftTimer->stop();
    const LessonDraft draft{lesson(), environment.now(), !unsavedChanges};
    // A draft that cannot be written leaves the window as it is; the teacher can still save.
    writeDraft(ownDraft->path(), draft);
}

// The work of windows that were closed without saving, by mistake, by a crash or a power cut:
// the teacher decides for each, newest first, whether it comes back. The first comes back in
// this window, each further one in a window of its own.
void TForm1::offerLeftDrafts()
{
    if (!ownDraft)
        return;
    TForm1* restoreInto = this;
    int windowsOpened = 0;
    for (LeftDraft& left : leftDrafts(environment.draftFolder, environment.now())) {
        const bool restore = VelunorApplication::ask(
            {QMessageBox::Question, QStringLiteral("Несохранённая карта"),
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

// The draft becomes this window's own at once, so that it is never on disk in no draft at all.
void TForm1::restoreDraft(const LessonDraft& draft)
{
    showLesson(draft.lesson);
    unsavedChanges = true;
    writeCurrentDraft();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (ownDraft && unsavedChanges)
        writeCurrentDraft();
    else if (ownDraft)
        QFile::remove(ownDraft->path());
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
        append(child(content, field.name));
        if (field.name == saveButtonFollows)
            append(Button1);
    }
    for (QWidget* control : course->tabOrder())
        append(control);
    QWidget* first = child(content, lessonFields().front().name);
    append(first);
    // Closing the circle moved the first field behind the last control: the window opens in it
    // still, also when its creation stops early.
    first->setFocus();
}

void TForm1::FormCreate()
{
    const QSize screen = environment.screenSize;
    const int width = screen.width() - screenMargin;
    resize(width, windowHeight);
    move(std::max(0, (screen.width() - width) / 2), std::max(0, (screen.height() - windowHeight) / 2));
    fitToScreen(this, environment.availableArea.isEmpty() ? QRect(QPoint(), screen) : environment.availableArea);

    child<DatePicker>(content, u"DateTimePicker1")->setDateTime(environment.now().addDays(1));

    layOutForm();
    // Laid out again whenever the width given to the form changes: the window resized, the
    // plan's panel opened, closed or dragged.
    centralWidget()->installEventFilter(this);

    showPhraseLists();

    offerLeftDrafts();
    child(content, u"Edit1")->setFocus();
    // The dictionaries are read once the window is up, so that they add nothing to the start.
    QTimer::singleShot(0, this, [this] {
        const QStringList folders = environment.dictionaryFolders.isEmpty() ? SpellChecker::standardFolders()
                                                                            : environment.dictionaryFolders;
        spelling->loadDictionaries(folders, [this](bool found) {
            if (found)
                return;
            N11->setEnabled(false);
            N11->setToolTip(QStringLiteral("Проверка орфографии недоступна: не установлен словарь русского языка "
                                           "(пакет %1).")
                                .arg(russianDictionaryPackage));
        });
    });
}

// The form laid out for the width the window gives it, as the design lays it out for the
// window's width; where the header row does not fit, the class and the subject start a second
// line and everything below moves down by it, and the Save button stays inside the width.
void TForm1::layOutForm()
{
    // Before the window is first shown its parts have not been given their places yet.
    if (!isVisible())
        layout()->activate();
    const int width = centralWidget()->width();
    const bool wrapped = width - scrollMargin < headerRowEnd;
    const QPoint wrap = wrapped ? headerWrap : QPoint();
    for (const HeaderPlace& place : headerRow) {
        QWidget* control = child(content, place.name);
        if (place.width == 0)
            control->adjustSize();
        else
            control->resize(place.width, fieldHeight);
        control->move(place.left >= wrappedHeaderLeft ? QPoint(place.left, place.top) + wrap : QPoint(place.left, place.top));
    }

    const int below = wrap.y();
    for (const BlockPlace& block : blocks) {
        auto* box = child<QGroupBox>(content, block.name);
        const int parentWidth = block.parent.isEmpty() ? width : box->parentWidget()->width();
        box->setGeometry(block.left, block.top + (block.parent.isEmpty() ? below : 0), parentWidth - block.widthInset,
                         block.height);
        auto top = block.dropDownTops.begin();
        for (const LessonField& field : lessonFields()) {
            if (field.parentBox == block.name)
                child(box, field.name)
                    ->setGeometry(dropDownLeft, *top++, box->width() - dropDownInset, fieldHeight);
        }
    }

    Button1->move(std::min(saveButtonPlace.x(), width - screenMargin - saveButtonSize.width()),
                  saveButtonPlace.y() + below);
    const QRect controls = content->childrenRect();
    content->resize(controls.right() + scrollMargin, controls.bottom() + scrollMargin);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Only the width decides the layout; the status line coming and going changes the height.
    if (watched == centralWidget() && event->type() == QEvent::Resize
        && static_cast<QResizeEvent*>(event)->size().width() != static_cast<QResizeEvent*>(event)->oldSize().width())
        layOutForm();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Button1Click()
{
    saveWith(PdfCopy::No);
}

void TForm1::showWordNotStarted()
{
    VelunorApplication::showMessage(
        {QMessageBox::Critical, wordNotStartedCaption.toString(), wordNotStartedText.toString()});
}

// The stages of the preset named by the lesson type, or of the one the teacher chooses when
// none is; stages already in the table are replaced only when the teacher agrees.
void TForm1::Button6Click()
{
    const QString path = phraseFilePath(environment.phraseFolder, stagePresetsFile);
    const std::vector<StagePreset> presets = stagePresets(readPhraseFile(path).value_or(QByteArray()));
    if (presets.empty()) {
        VelunorApplication::showMessage(
            {QMessageBox::Information, courseTitle.toString(),
             QStringLiteral("Нет заготовок этапов: в папке заготовок нет файла «%1» или в нём нет ни одного типа урока.")
                 .arg(stagePresetsFile)});
        return;
    }
    const QString lessonType = child<PhraseComboBox>(content, u"ComboBox17")->currentText();
    std::optional<StagePreset> preset = presetOfLessonType(presets, lessonType);
    if (!preset)
        preset = choosePreset(presets);
    if (!preset)
        return;
    if (!course->stages().empty()
        && !VelunorApplication::ask({QMessageBox::Question, courseTitle.toString(), QStringLiteral("Заменить этапы урока?")}))
        return;
    course->setStages(preset->stages);
}

// A menu of every preset under the fill button; nothing when the teacher closes it.
std::optional<StagePreset> TForm1::choosePreset(const std::vector<StagePreset>& presets)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PresetMenu"));
    for (const StagePreset& preset : presets)
        menu.addAction(preset.lessonType)->setData(int(&preset - presets.data()));
    QPushButton* button = course->fillButton();
    const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    return chosen ? std::optional(presets[std::size_t(chosen->data().toInt())]) : std::nullopt;
}

void TForm1::N8Click()
{
    saveWith(PdfCopy::Yes);
}

void TForm1::N9Click()
{
    if (!previewLessonMap(lesson(), mapAuthor()))
        showWordNotStarted();
}

void TForm1::saveWith(PdfCopy pdf)
{
    const SaveResult saved = saveLessonMap(lesson(), outputRoot(), pdf, mapAuthor());
    if (saved.outcome == SaveOutcome::WordNotStarted) {
        showWordNotStarted();
        return;
    }
    showSavedMap(saved.savedFile);
    unsavedChanges = false;
    writeCurrentDraft();
}

void TForm1::N7Click()
{
    const QString path = environment.chooseFile(QStringLiteral("Открыть карту"), outputRoot(),
                                                QStringLiteral("Технологические карты (*.docx)"));
    if (path.isEmpty())
        return;
    const OpenedMap map = openLessonMap(path);
    if (!map.wordStarted) {
        showWordNotStarted();
        return;
    }
    replaceLesson(map.lesson);
}

void TForm1::N4Click()
{
    Button1->click();
}

void TForm1::N6Click()
{
    environment.openFolder(environment.phraseFolder);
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
    showHelpWindow(this, {outputRoot(), environment.phraseFolder, settings.sharedFolders,
                          environment.settingsFile.isEmpty() ? standardSettingsPath() : environment.settingsFile,
                          formKeyLines()});
}

QDate TForm1::tomorrow() const
{
    return environment.now().addDays(1).date();
}

// "Открыть КТП…": the plan's lessons in the panel, and the plan opened again at the next start.
void TForm1::N12Click()
{
    const QString last = settings.yearPlan.isEmpty() ? QDir::homePath() : QFileInfo(settings.yearPlan).path();
    const QString path = environment.chooseFile(QStringLiteral("Открыть КТП"), last, yearPlanFileFilter());
    if (path.isEmpty())
        return;
    showYearPlan(readChosenPlan(path));
    planPanel->setFocus();  // the arrows and Enter choose a lesson at once
    settings.yearPlan = path;
    keepSettings();
}

// A plan read by the columns the teacher pointed at in it before; where they no longer hold its
// lessons (the file was rewritten since), they are forgotten and the plan is read as any other.
YearPlan TForm1::readYearPlan(const QString& path)
{
    const QDate today = environment.now().date();
    if (const std::optional<PlanColumns> kept = columnsKept(settings.planColumns.value(path))) {
        try {
            return openYearPlan(path, today, kept);
        } catch (const YearPlanError&) {
            settings.planColumns.remove(path);
        }
    }
    return openYearPlan(path, today);
}

// A plan chosen to open: one whose lesson table is not recognised is shown for the teacher to
// point at, and the choice is kept for the file.
YearPlan TForm1::readChosenPlan(const QString& path)
{
    try {
        return readYearPlan(path);
    } catch (const UnrecognisedPlan& unrecognised) {
        PlanColumnsDialog dialog(QFileInfo(path).fileName(), unrecognised.tables(), this);
        if (dialog.exec() != QDialog::Accepted)
            throw;
        YearPlan plan = openYearPlan(path, environment.now().date(), dialog.columns());
        settings.planColumns.insert(path, keptColumns(dialog.columns()));
        return plan;
    }
}

void TForm1::showYearPlan(YearPlan plan)
{
    planPanel->showPlan(std::move(plan));
    if (!N13->isEnabled())
        resizeDocks({planPanel}, {planPanelWidth}, Qt::Horizontal);  // wide enough for a topic to be read
    N13->setEnabled(true);
    planPanel->show();
}

// The plan of the last run, unless it has gone since: then it is forgotten without a word. One
// that can no longer be read is said once, and forgotten too.
void TForm1::reopenYearPlan()
{
    const QString path = std::exchange(settings.yearPlan, QString());
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        keepSettings();
        return;
    }
    try {
        showYearPlan(readYearPlan(path));
    } catch (const YearPlanError&) {
        keepSettings();
        throw;
    }
    settings.yearPlan = path;
}

// The caret goes on to the first field the plan leaves empty, else to the first it does not fill.
void TForm1::choosePlanLesson(const PlanEntry& planLesson)
{
    const Lesson filled = withPlanLesson(lesson(), planLesson, tomorrow());
    replaceLesson(filled);
    QWidget* next = nullptr;
    for (const LessonField& field : lessonFields()) {
        if (std::find(std::begin(planMeanings), std::end(planMeanings), field.meaning) != std::end(planMeanings))
            continue;
        if (!next)
            next = child(content, field.name);
        if (const auto text = filled.texts.find(field.meaning); text != filled.texts.end() && text->second.isEmpty()) {
            next = child(content, field.name);
            break;
        }
    }
    next->setFocus(Qt::OtherFocusReason);
}

// F6: the caret from the form to the plan's panel, at the lesson chosen last, and back to where
// it was in the form.
void TForm1::switchToOrFromPlan()
{
    if (planPanel->isAncestorOf(focusWidget())) {
        (caretInForm ? caretInForm.data() : child(content, lessonFields().front().name))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!planPanel->isVisible())
        return;
    caretInForm = focusWidget();
    planPanel->setFocus(Qt::OtherFocusReason);
}

// What was typed until now, a cell being edited included, is in the draft before the form
// takes another lesson.
void TForm1::replaceLesson(const Lesson& lesson)
{
    if (unsavedChanges)
        writeCurrentDraft();
    showLesson(lesson);
}

// "Создать карты…": one map for each lesson selected in the panel; the form stays as it is.
void TForm1::makePlanMaps()
{
    const std::vector<PlanEntry> chosen = planPanel->selectedLessons();
    if (chosen.empty()) {
        VelunorApplication::showMessage({QMessageBox::Information, QStringLiteral("КТП"),
                                         QStringLiteral("Выберите в списке КТП уроки, для которых создать карты.")});
        return;
    }
    const Lesson form = lesson();
    std::vector<Lesson> lessons;
    for (const PlanEntry& planLesson : chosen)
        lessons.push_back(withPlanLesson(form, planLesson, tomorrow()));
    if (!makeLessonMaps(lessons, {outputRoot(), mapAuthor()}, this, environment.openFolder))
        showWordNotStarted();
}

// Every command reads the lesson here, with a stage cell still being edited as it is typed.
Lesson TForm1::lesson() const
{
    Lesson lesson;
    for (const LessonField& field : lessonFields()) {
        QWidget* control = child(content, field.name);
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            lesson.texts[field.meaning] = comboBox->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            lesson.texts[field.meaning] = edit->text();
        else if (auto* date = qobject_cast<QDateTimeEdit*>(control))
            lesson.date = date->date();
    }
    lesson.stages = course->stages();
    return lesson;
}

void TForm1::showLesson(const Lesson& lesson)
{
    for (const LessonField& field : lessonFields()) {
        QWidget* control = child(content, field.name);
        const auto text = lesson.texts.find(field.meaning);
        if (auto* comboBox = qobject_cast<QComboBox*>(control); comboBox && text != lesson.texts.end())
            comboBox->setEditText(text->second);
        else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && text != lesson.texts.end())
            edit->setText(text->second);
        else if (auto* date = qobject_cast<QDateTimeEdit*>(control); date && lesson.date.isValid())
            date->setDate(lesson.date);
    }
    course->setStages(lesson.stages);
}

}  // namespace velunor
