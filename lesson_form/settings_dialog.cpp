/*
 * Shows the settings for editing and gives back a changed copy, leaving it to the caller to store
 * it. The constructor fills the controls from the settings given; the map folder's note and the
 * form's summary are refreshed as the teacher types or chooses. The chosen form lives in a field
 * of its own, since its label shows the resolved form and not the stored value. Paths are shown
 * with native separators and kept with forward slashes in the folder lists and the map folder.
 * settings() collects the result.
 */
#include "settings_dialog.h"

#include "document_formats.h"
#include "error_box.h"
#include "form_layout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace velunor {
namespace {

const QColor unavailableColour(Qt::gray);

}  // namespace

// A list of folders the teacher adds to and removes from: a folder not there today is shown,
// grey, with the reason.
class FolderList : public QWidget {
public:
    // name: the list's object name, "Add<name>" and "Remove<name>" its buttons'.
    FolderList(const QStringList& folders, const QString& chooserTitle, const QString& name,
               const ChooseFolder& chooseFolder)
    {
        list = named(new QListWidget, name);
        // Room for a few folders each, so that the three lists and the buttons fit a laptop's screen.
        constexpr int foldersShown = 5;
        // Five text lines plus the frame above and below: with a 16 pixel font height and a 1
        // pixel frame, 5 * 16 + 2 * 1 = 82.
        list->setMaximumHeight(list->fontMetrics().height() * foldersShown + 2 * list->frameWidth());
        auto* add = named(new QPushButton(QStringLiteral("Добавить…")), QStringLiteral("Add") + name);
        auto* remove = named(new QPushButton(QStringLiteral("Удалить")), QStringLiteral("Remove") + name);
        // Stored folders go through the same path as added ones, so a duplicate in the settings
        // shows once.
        for (const QString& folder : folders)
            addFolder(folder);

        auto* buttons = new QVBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(list, 1);
        row->addLayout(buttons);

        // The title and the chooser are captured by copy, because the references passed to the
        // constructor may be gone by the time of a click. An empty answer adds nothing.
        connect(add, &QPushButton::clicked, this, [this, chooserTitle, chooseFolder] {
            if (const QString chosen = chooseFolder(chooserTitle, QDir::homePath()); !chosen.isEmpty())
                addFolder(QDir::toNativeSeparators(chosen));
        });
        // Deleting an item also takes it out of its list. With no current item the pointer is null
        // and nothing happens.
        connect(remove, &QPushButton::clicked, this, [this] { delete list->currentItem(); });
    }

    // Read from the item's data and not its text, which may carry the reason after the path.
    QStringList folders() const
    {
        QStringList paths;
        for (int row = 0; row < list->count(); ++row)
            paths.append(list->item(row)->data(Qt::UserRole).toString());
        return paths;
    }

private:
    void addFolder(const QString& folder)
    {
        // Brought to forward slashes before comparing, so that on Windows "D:\Maps" and "D:/Maps"
        // count as one folder.
        const QString path = QDir::fromNativeSeparators(folder);
        if (folders().contains(path))
            return;
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(path), list);
        item->setData(Qt::UserRole, path);
        if (const QString problem = folderProblem(path); !problem.isEmpty()) {
            item->setText(item->text() + QStringLiteral(" — ") + problem);
            item->setForeground(unavailableColour);
            item->setToolTip(problem);
        }
    }

    QListWidget* list;
};

// The first failing check gives the reason, so their order matters: isDir() is false for a missing
// path too, and would call it "not a folder" if asked first. An empty path counts as missing. The
// executable check stands for the right to enter a folder on Unix systems.
QString folderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("не найдена или недоступна сейчас");
    if (!info.isDir())
        return QStringLiteral("это не папка");
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("нет доступа на чтение");
    return {};
}

SettingsDialog::SettingsDialog(const Settings& settings, QString defaultMapFolder, ChooseFolder chooseFolder,
                               ChooseFile chooseFile, ReadMapForm readMapForm, QWidget* parent)
    : QDialog(parent),
      shown(settings),
      defaultMapFolder(std::move(defaultMapFolder)),
      chooseFolder(std::move(chooseFolder)),
      chooseFile(std::move(chooseFile)),
      readMapForm(std::move(readMapForm)),
      mapFormFile(settings.mapForm)
{
    // From here on defaultMapFolder and the three callbacks must be reached through this->: the
    // bare names mean the constructor's parameters, which were moved from in the initialiser list.
    // Lambdas below follow the same rule.
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Настройки"));
    setModal(true);

    teacherName = named(new QLineEdit(settings.teacherName), u"TeacherName");
    organisation = named(new QLineEdit(settings.organisation), u"Organisation");
    teacherInMap = named(new QCheckBox(QStringLiteral("Указывать в карте учителя и организацию")), u"TeacherInMap");
    teacherInMap->setChecked(settings.teacherInMap);
    lessonLength = named(new QSpinBox, u"LessonLength");
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a longer
    // stored length down to 99.
    lessonLength->setRange(shortestLesson, longestLesson);
    lessonLength->setValue(settings.lessonLength);
    // No folder in the settings means the default one, which is shown by its path; settings()
    // turns that path back into an empty value.
    mapFolder = named(new QLineEdit(QDir::toNativeSeparators(settings.mapFolder.isEmpty() ? this->defaultMapFolder
                                                                                          : settings.mapFolder)),
                      u"MapFolder");
    mapFolderState = named(new QLabel, u"MapFolderState");
    QPalette grey = mapFolderState->palette();
    grey.setColor(QPalette::WindowText, unavailableColour);
    mapFolderState->setPalette(grey);
    auto* chooseMapFolder = named(new QPushButton(QStringLiteral("Выбрать…")), u"ChooseMapFolder");
    mapForm = named(new QLabel, u"MapForm");
    mapForm->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mapFormFound = named(new QLabel, u"MapFormSummary");
    mapFormFound->setWordWrap(true);
    auto* chooseMapFormButton = named(new QPushButton(QStringLiteral("Выбрать…")), u"ChooseMapForm");
    auto* builtInMapFormButton = named(new QPushButton(builtInMapForm.toString()), u"BuiltInMapForm");
    // The folder lists are created without a parent; adding them to the form's layout, once that
    // is installed in the dialog, makes the dialog their owner.
    sharedFolders = new FolderList(settings.sharedFolders, QStringLiteral("Общая папка с заготовками"),
                                   QStringLiteral("SharedFolders"), this->chooseFolder);
    sharedMapFolders = new FolderList(settings.sharedMapFolders, QStringLiteral("Общая папка с картами"),
                                      QStringLiteral("SharedMapFolders"), this->chooseFolder);
    earlierMapFolders = new FolderList(settings.earlierMapFolders, QStringLiteral("Папка с прежними картами"),
                                       QStringLiteral("EarlierMapFolders"), this->chooseFolder);

    auto* mapFolderRow = new QHBoxLayout;
    mapFolderRow->addWidget(mapFolder, 1);
    mapFolderRow->addWidget(chooseMapFolder);

    auto* mapFormRow = new QHBoxLayout;
    mapFormRow->addWidget(mapForm, 1);
    mapFormRow->addWidget(chooseMapFormButton);
    mapFormRow->addWidget(builtInMapFormButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Учитель (ФИО)"), teacherName);
    form->addRow(QStringLiteral("Образовательная организация"), organisation);
    form->addRow(QString(), teacherInMap);
    form->addRow(QStringLiteral("Длительность урока, мин"), lessonLength);
    form->addRow(QStringLiteral("Папка для карт"), mapFolderRow);
    form->addRow(QString(), mapFolderState);
    form->addRow(QStringLiteral("Форма карты"), mapFormRow);
    form->addRow(QString(), mapFormFound);
    form->addRow(QStringLiteral("Общие папки с заготовками"), sharedFolders);
    form->addRow(QStringLiteral("Общие папки с картами"), sharedMapFolders);
    form->addRow(QStringLiteral("Мои прежние карты"), earlierMapFolders);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(760, sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the field got its first text, so the note needs the direct call to
    // showMapFolderState() below for its first state.
    connect(mapFolder, &QLineEdit::textChanged, this, [this] { showMapFolderState(); });
    connect(chooseMapFolder, &QPushButton::clicked, this, [this] {
        if (const QString chosen = this->chooseFolder(QStringLiteral("Папка для карт"), mapFolder->text());
            !chosen.isEmpty())
            mapFolder->setText(QDir::toNativeSeparators(chosen));
    });
    // Guarded because reading the chosen form may throw AutomationError, which must not escape
    // into Qt's event loop.
    connect(chooseMapFormButton, &QPushButton::clicked, this, guarded([this] { chooseMapForm(); }));
    connect(builtInMapFormButton, &QPushButton::clicked, this, [this] {
        // The built-in form is stored by name, not as an empty string: with an empty value a form
        // from a shared folder may be used, as showMapForm() shows.
        mapFormFile = builtInMapForm.toString();
        mapFormSummary.clear();
        showMapForm();
    });
    showMapFolderState();
    // A form already in use that cannot be read does not keep the dialog from opening: the error's
    // text takes the summary's place, and the setting stays until the teacher changes it.
    if (const QString inUse = mapFormInUse(settings); !inUse.isEmpty()) {
        try {
            mapFormSummary = this->readMapForm(inUse).text();
        } catch (const AutomationError& error) {
            mapFormSummary = error.message();
        }
    }
    showMapForm();
}

Settings SettingsDialog::settings() const
{
    // Starts from the settings given, so values without a control here, such as the spell check
    // switch, come through unchanged.
    Settings chosen = shown;
    chosen.teacherName = teacherName->text().trimmed();
    chosen.organisation = organisation->text().trimmed();
    chosen.teacherInMap = teacherInMap->isChecked();
    chosen.lessonLength = lessonLength->value();
    const QString folder = QDir::fromNativeSeparators(mapFolder->text().trimmed());
    // The default folder is stored as empty, so the setting goes on following the default. With
    // "/home/maps" as default, typing that path or clearing the field both store an empty value,
    // while "/srv/maps" is stored as it is.
    chosen.mapFolder = folder == QDir::fromNativeSeparators(defaultMapFolder) ? QString() : folder;
    chosen.sharedFolders = sharedFolders->folders();
    chosen.sharedMapFolders = sharedMapFolders->folders();
    chosen.earlierMapFolders = earlierMapFolders->folders();
    chosen.mapForm = mapFormFile;
    return chosen;
}

// A form is read through the server before it is taken, so that one the engine cannot fill is
// refused now, with its reason, and not at the next Save.
void SettingsDialog::chooseMapForm()
{
    // The chooser opens beside the current form, so "D:/forms/school.docx" starts it in
    // "D:/forms". Without a form file of the teacher's own it starts at home.
    const QString start = mapFormFile.isEmpty() || mapFormFile == builtInMapForm ? QDir::homePath()
                                                                                 : QFileInfo(mapFormFile).path();
    const QString chosen =
        chooseFile(QStringLiteral("Форма карты"), start, fileDialogFilter(u"Форма карты", mapFormSuffixes));
    if (chosen.isEmpty())
        return;
    // Reading must stay ahead of both assignments: when it throws, neither the summary nor the
    // file has changed, and the label still tells the truth.
    mapFormSummary = readMapForm(chosen).text();
    mapFormFile = chosen;
    showMapForm();
}

// The form in use, where it comes from and what it holds.
void SettingsDialog::showMapForm()
{
    // A copy carries the pending choice into mapFormInUse(), so shown keeps the values the dialog
    // was opened with.
    Settings withForm = shown;
    withForm.mapForm = mapFormFile;
    const QString inUse = mapFormInUse(withForm);
    // Three cases: nothing resolved gives the built-in name, a chosen file gives its path, and a
    // path found while no form is chosen also gets the shared folder note.
    QString text = inUse.isEmpty() ? builtInMapForm.toString() : QDir::toNativeSeparators(inUse);
    if (!inUse.isEmpty() && mapFormFile.isEmpty())
        text += QStringLiteral(" (из общей папки)");
    mapForm->setText(text);
    mapFormFound->setText(inUse.isEmpty() ? QString() : mapFormSummary);
    mapFormFound->setVisible(!mapFormFound->text().isEmpty());
    // What the form holds wraps over lines: the dialog grows to show them all.
    layout()->activate();
    // Only ever grows: at a height of 600, a needed 640 gives 640 and a needed 560 leaves 600. The
    // layout is activated first so that it measures the new text.
    resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
}

// A map folder that is not there yet is made by the next Save.
void SettingsDialog::showMapFolderState()
{
    const QString folder = QDir::fromNativeSeparators(mapFolder->text().trimmed());
    const QString problem = folderProblem(folder);
    // folderProblem() reports a missing folder as a problem too, so existence is asked again to
    // tell it apart: a missing folder gets the milder note, while one that exists but cannot
    // serve, such as a file, keeps its reason.
    mapFolderState->setText(problem.isEmpty() || QFileInfo::exists(folder)
                                ? problem
                                : QStringLiteral("Такой папки пока нет: она будет создана при сохранении карты."));
}

}  // namespace velunor
