/*
 * Composes the Help and About texts and shows them in two modal dialogs that their owner keeps
 * between calls. The help text is drawn from the lesson's tables of fields, blocks and stage
 * columns, and the folders and settings from HelpFolders follow it. Both parts end their lines
 * with a carriage return, which TForm5::FormCreate turns into line feeds for its label.
 * showHelpWindow renews a kept window whose folders differ before showing it, because
 * showOwnedWindow hands its arguments to a newly made window only.
 */
#include "info_windows.h"

#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "screen_fit.h"

#include "velunor_version.h"

#include <QDir>
#include <QScreen>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace velunor {
namespace {

constexpr int labelMargin = 24;
// The distance the two labels of TForm4 have at full size: Label1 ends at 13 + 265 = 278 and
// Label2 starts at 296.
constexpr int labelGap = 18;

QFont labelFont(const QString& family, int pixels, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

// The parent owns the label. Plain text keeps Qt from reading markup in what is shown, and word
// wrap makes the height depend on the width, which fitLabelsToWidth relies on.
QLabel* fixedLabel(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The owner must not be null: it is searched for the window and becomes its parent. The search
// tells the window classes apart by their Q_OBJECT data. The arguments are used only if no window
// is found, and exec returns once the window is closed, leaving it with its owner for the next
// call.
template <class Window, class... Arguments>
void showOwnedWindow(QWidget* owner, Arguments&&... arguments)
{
    auto* window = owner->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new Window(owner, std::forward<Arguments>(arguments)...);
    window->exec();
}

}  // namespace

QString helpText(const QString& outputFolderLine)
{
    QStringList lines{QStringLiteral("Адрес папки с готовыми технологическими картами:"), outputFolderLine, QString(),
                      QStringLiteral("Имена текстовых файлов с заготовками:")};
    const auto depthOf = [](const LessonBlock* block) { return block && block->within ? 1 : 0; };
    // Cuts the extension off by its length alone, so the file name must end in it. At depth 1,
    // zobr.txt becomes "zobr-Образовательные" after four spaces; at depth 0 the indent is two.
    const auto fileLine = [&lines](int depth, QStringView file, QStringView name) {
        lines.append(QStringLiteral("%1%2-%3").arg(QString(2 + 2 * depth, u' '), file.chopped(QStringView(u".txt").size()), name));
    };
    std::set<Block> headed;
    // Writes the enclosing block's heading before the block's own, each once. The fields of Tasks
    // come before those of Instruments, so the first of them writes both headings, and the later
    // Instruments fields find theirs already in headed.
    const auto head = [&](const LessonBlock& block) {
        for (const LessonBlock* heading : {block.within ? &lessonBlock(*block.within) : nullptr, &block}) {
            if (heading && headed.insert(heading->block).second)
                lines.append(QString(2 * depthOf(heading), u' ') + heading->heading.toString());
        }
    };
    for (const LessonField& field : phraseFields()) {
        const LessonBlock* block = blockOfBox(field.parentBox);
        if (block)
            head(*block);
        fileLine(depthOf(block), field.phraseFile, shownName(field));
    }
    // No lesson field stands in the course's block, so the loop above never writes this heading;
    // the stage columns need it before them.
    head(lessonBlock(Block::Course));
    for (const StageColumn& column : stageColumns()) {
        if (!column.phraseFile.isEmpty())
            fileLine(0, column.phraseFile, column.title);
    }
    return lines.join(u'\r') + u'\r';
}

QString foldersText(const HelpFolders& folders)
{
    // The empty first line parts this text from helpText's last line when the two are joined.
    QStringList lines{QString(), QStringLiteral("Папка с заготовками учителя:"),
                      QStringLiteral("  ") + QDir::toNativeSeparators(folders.phrases)};
    const std::pair<QString, const QStringList&> sharedLists[] = {
        {QStringLiteral("Общие папки с заготовками:"), folders.sharedPhrases},
        {QStringLiteral("Общие папки с картами:"), folders.sharedMaps},
        {QStringLiteral("Мои прежние карты:"), folders.earlierMaps}};
    for (const auto& [title, shared] : sharedLists) {
        lines.append(title);
        for (const QString& folder : shared)
            lines.append(QStringLiteral("  ") + QDir::toNativeSeparators(folder));
        if (shared.isEmpty())
            lines.append(QStringLiteral("  нет (их можно добавить в меню «Файл → Настройки…»)"));
    }
    lines.append(QStringLiteral("Карт в указателе тем: %1").arg(folders.indexedMaps));
    if (!folders.mapsWithoutTopic.isEmpty())
        lines.append(QStringLiteral("Не прочитана тема, карты пропущены:"));
    for (const QString& map : folders.mapsWithoutTopic)
        lines.append(QStringLiteral("  ") + QDir::toNativeSeparators(map));
    lines << QStringLiteral("Форма карты:")
          << QStringLiteral("  ") + (folders.mapForm.isEmpty() ? QStringLiteral("Встроенная") : QDir::toNativeSeparators(folders.mapForm));
    if (!folders.formMarks.isEmpty())
        lines << QStringLiteral("Метки, которые понимает форма карты:") << folders.formMarks;
    if (!folders.blankForm.isEmpty())
        lines << QStringLiteral("Форму можно выбрать и без меток, как её прислала школа:") << folders.blankForm;
    lines << QStringLiteral("Настройки программы хранятся в файле:")
          << QStringLiteral("  ") + QDir::toNativeSeparators(folders.settingsFile);
    if (!folders.keys.isEmpty())
        lines << QString() << folders.keys;
    return lines.join(u'\r') + u'\r';
}

QString aboutText()
{
    // Each sentence fills its own places, so the numbering starts again at %1. The institution and
    // its site go in by one call, which replaces both in a single pass and leaves any % sign
    // inside them alone. QStringLiteral needs the macros to be string literals.
    return QStringLiteral("Программа \"Velunor %1\" предназначена для помощи учителям в написании "
                          "технологических карт урока. ")
               .arg(QStringView(velunorVersion))
           + QStringLiteral("Форма технологической карты и методические рекомендации по её использованию "
                            "разработаны кафедрой педагогики и методики учреждения «%1» (%2)")
                 .arg(QStringLiteral(VELUNOR_INSTITUTION), QStringLiteral(VELUNOR_INSTITUTION_SITE));
}

QString contactText()
{
    return QStringLiteral("Вопросы, замечания и пожелания по дальнейшему развитию программы ждём по адресу ")
           + QStringLiteral(VELUNOR_CONTACT);
}

TForm5::TForm5(QWidget* owner, HelpFolders folders) : QDialog(owner), folders(std::move(folders))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Справка"));
    move(192, 179);
    resize(928, 480);
    fitToScreen(this, screen()->availableGeometry());

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Has no parent until setWidget gives it to the scroll area, which then owns it together with
    // the label.
    auto* page = new QWidget;
    Label1 = new QLabel(page);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(24, 16);
    Label1->setFont(labelFont(QStringLiteral("MS Sans Serif"), 17));
    Label1->setTextFormat(Qt::PlainText);
    scrollArea->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    // Comes last because it writes to Label1 and resizes the page around it.
    FormCreate();
}

void TForm5::setFolders(HelpFolders shown)
{
    folders = std::move(shown);
    FormCreate();
}

void TForm5::FormCreate()
{
    // A carriage return ends each line; the label breaks lines on line feeds.
    QString shown = helpText(QDir::toNativeSeparators(folders.maps)) + foldersText(folders);
    // Drops the last carriage return, which would otherwise show as an empty line at the end.
    shown.chop(1);
    Label1->setText(shown.replace(u'\r', u'\n'));
    Label1->adjustSize();
    // The scroll area leaves the page at the size it is given, so the page must grow or shrink
    // with each new text for the scroll range to fit. The added pixels repeat the label's left and
    // top offsets.
    Label1->parentWidget()->resize(Label1->geometry().right() + 24, Label1->geometry().bottom() + 16);
}

TForm4::TForm4(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    move(120, 54);
    resize(1277, 540);
    const QString family = QStringLiteral("@Arial Unicode MS");
    Label1 = fixedLabel(this, QStringLiteral("Label1"), QRect(24, 13, 1217, 265), labelFont(family, 23));
    Label2 = fixedLabel(this, QStringLiteral("Label2"), QRect(312, 296, 577, 113), labelFont(family, 23, true));
    // The order matters: heightForWidth needs the texts in place, and the labels can be fitted
    // only to the width the window has after fitToScreen.
    FormCreate();
    fitToScreen(this, screen()->availableGeometry());
    fitLabelsToWidth();
}

// On a screen narrower than the design, the texts keep wrapping at word boundaries inside the
// window: a label that would reach past its right margin is narrowed and made as tall as its
// text then needs, and the contact line moves down where the text above now reaches it.
void TForm4::fitLabelsToWidth()
{
    const int right = width() - labelMargin;
    for (QLabel* label : {Label1, Label2}) {
        // At the full width of 1277 the limit is 1253 and Label1 ends at 1240, so nothing changes.
        // In a window 1024 wide the limit is 1000, and Label1 shrinks from 1217 to 1000 - 24 =
        // 976. The height may grow but never falls below the designed one.
        if (label->geometry().right() >= right) {
            const int labelWidth = right - label->x();
            label->resize(labelWidth, std::max(label->height(), label->heightForWidth(labelWidth)));
        }
    }
    // With Label1 at its designed height the bottom is 277 and Label2 stays at 296. Were Label1
    // 300 high, its bottom would be 312 and Label2 would move to 312 + 1 + 18 = 331.
    if (Label2->y() <= Label1->geometry().bottom())
        Label2->move(Label2->x(), Label1->geometry().bottom() + 1 + labelGap);
}

void TForm4::FormCreate()
{
    Label1->setText(aboutText());
    Label2->setText(contactText());
}

void showHelpWindow(QWidget* owner, const HelpFolders& folders)
{
    // On first use nothing is found here, and the new window takes the folders through its
    // constructor.
    if (auto* shown = owner->findChild<TForm5*>(QString(), Qt::FindDirectChildrenOnly);
        shown && shown->shownFolders() != folders)
        shown->setFolders(folders);
    showOwnedWindow<TForm5>(owner, folders);
}

void showAboutWindow(QWidget* owner)
{
    showOwnedWindow<TForm4>(owner);
}

}  // namespace velunor
