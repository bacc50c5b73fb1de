#include "settings_dialog.h"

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

namespace velunor {
namespace {

const QColor unavailableColour(Qt::gray);

template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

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
                               QWidget* parent)
    : QDialog(parent), shown(settings), defaultMapFolder(std::move(defaultMapFolder)), chooseFolder(std::move(chooseFolder))
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Настройки"));
    setModal(true);

    teacherName = named(new QLineEdit(settings.teacherName), "TeacherName");
    organisation = named(new QLineEdit(settings.organisation), "Organisation");
    teacherInMap = named(new QCheckBox(QStringLiteral("Указывать в карте учителя и организацию")), "TeacherInMap");
    teacherInMap->setChecked(settings.teacherInMap);
    lessonLength = named(new QSpinBox, "LessonLength");
    lessonLength->setRange(shortestLesson, longestLesson);
    lessonLength->setValue(settings.lessonLength);
    mapFolder = named(new QLineEdit(settings.mapFolder.isEmpty() ? this->defaultMapFolder : settings.mapFolder),
                      "MapFolder");
    mapFolderState = named(new QLabel, "MapFolderState");
    QPalette grey = mapFolderState->palette();
    grey.setColor(QPalette::WindowText, unavailableColour);
    mapFolderState->setPalette(grey);
    auto* chooseMapFolder = named(new QPushButton(QStringLiteral("Выбрать…")), "ChooseMapFolder");
    sharedFolders = named(new QListWidget, "SharedFolders");
    auto* addShared = named(new QPushButton(QStringLiteral("Добавить…")), "AddSharedFolder");
    auto* removeShared = named(new QPushButton(QStringLiteral("Удалить")), "RemoveSharedFolder");
    for (const QString& folder : settings.sharedFolders)
        addSharedFolder(folder);

    auto* mapFolderRow = new QHBoxLayout;
    mapFolderRow->addWidget(mapFolder, 1);
    mapFolderRow->addWidget(chooseMapFolder);
    auto* sharedButtons = new QVBoxLayout;
    sharedButtons->addWidget(addShared);
    sharedButtons->addWidget(removeShared);
    sharedButtons->addStretch();
    auto* sharedRow = new QHBoxLayout;
    sharedRow->addWidget(sharedFolders, 1);
    sharedRow->addLayout(sharedButtons);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Учитель (ФИО)"), teacherName);
    form->addRow(QStringLiteral("Образовательная организация"), organisation);
    form->addRow(QString(), teacherInMap);
    form->addRow(QStringLiteral("Длительность урока, мин"), lessonLength);
    form->addRow(QStringLiteral("Папка для карт"), mapFolderRow);
    form->addRow(QString(), mapFolderState);
    form->addRow(QStringLiteral("Общие папки с заготовками"), sharedRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(760, sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mapFolder, &QLineEdit::textChanged, this, [this] { showMapFolderState(); });
    connect(chooseMapFolder, &QPushButton::clicked, this, [this] {
        if (const QString chosen = this->chooseFolder(QStringLiteral("Папка для карт"), mapFolder->text());
            !chosen.isEmpty())
            mapFolder->setText(QDir::toNativeSeparators(chosen));
    });
    connect(addShared, &QPushButton::clicked, this, [this] {
        if (const QString chosen = this->chooseFolder(QStringLiteral("Общая папка с заготовками"), QDir::homePath());
            !chosen.isEmpty())
            addSharedFolder(QDir::toNativeSeparators(chosen));
    });
    connect(removeShared, &QPushButton::clicked, this, [this] { delete sharedFolders->currentItem(); });
    showMapFolderState();
}

Settings SettingsDialog::settings() const
{
    Settings chosen = shown;
    chosen.sharedFolders.clear();
    chosen.teacherName = teacherName->text().trimmed();
    chosen.organisation = organisation->text().trimmed();
    chosen.teacherInMap = teacherInMap->isChecked();
    chosen.lessonLength = lessonLength->value();
    const QString folder = QDir::fromNativeSeparators(mapFolder->text().trimmed());
    chosen.mapFolder = folder == QDir::fromNativeSeparators(defaultMapFolder) ? QString() : folder;
    for (int row = 0; row < sharedFolders->count(); ++row)
        chosen.sharedFolders.append(sharedFolders->item(row)->data(Qt::UserRole).toString());
    return chosen;
}

// A map folder that is not there yet is made by the next Save.
void SettingsDialog::showMapFolderState()
{
    const QString folder = QDir::fromNativeSeparators(mapFolder->text().trimmed());
    const QString problem = folderProblem(folder);
    mapFolderState->setText(problem.isEmpty() || QFileInfo::exists(folder)
                                ? problem
                                : QStringLiteral("Такой папки пока нет: она будет создана при сохранении карты."));
}

void SettingsDialog::addSharedFolder(const QString& folder)
{
    const QString path = QDir::fromNativeSeparators(folder);
    for (int row = 0; row < sharedFolders->count(); ++row) {
        if (sharedFolders->item(row)->data(Qt::UserRole).toString() == path)
            return;
    }
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(path), sharedFolders);
    item->setData(Qt::UserRole, path);
    if (const QString problem = folderProblem(path); !problem.isEmpty()) {
        item->setText(item->text() + QStringLiteral(" — ") + problem);
        item->setForeground(unavailableColour);
        item->setToolTip(problem);
    }
}

}  // namespace velunor
