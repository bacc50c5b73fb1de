/*
 * Builds the form's controls once and places them separately, so that the layout can be repeated
 * for each new width. createFormControls() gives every control an object name, and layOutForm()
 * finds it again by that name and applies the coordinates from the tables below. Both need the
 * controls in dependency order: a box must exist, and have its width, before what stands in it.
 * The Save button is created on its own and handed to layOutForm().
 */
#include "form_layout.h"

#include "form_controls.h"
#include "lesson_blocks.h"
#include "screen_fit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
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
// The shift is (-675, 42): the class label goes from (690, 10) to (15, 52), and the subject's
// drop-down from x 925 to 250.
constexpr QPoint headerWrap{15 - wrappedHeaderLeft, 42};

enum class BoxColour { ActiveCaption, SkyBlue, Parent };

// The blocks from top to bottom; a box is as wide as the box it stands in (the window for the
// top-level boxes) less widthInset, and its drop-downs, in field order, stand at dropDownTops.
struct BlockPlace {
    Block block;
    BoxColour colour;
    int left;
    int top;
    int widthInset;
    int height;
    // Needs one entry for each lesson field of the block, because layOutForm() steps through the
    // list without checking its end.
    std::vector<int> dropDownTops;
};

// Tops are absolute within the parent, so a changed height means moving everything below it.
// Organisation ends at 933 + 275 = 1208, the Save button takes 1210 to 1244 and Course starts at
// 1252. Drop-downs step by 40: 34 of height and a gap of 6. A box that stands in another must come
// after it, as both creation and layout rely on the outer one being done.
const BlockPlace blocks[] = {
    {Block::Aims, BoxColour::ActiveCaption, 6, 48, 30, 112, {25, 65}},
    {Block::LearningActions, BoxColour::SkyBlue, 6, 165, 30, 192, {25, 65, 105, 145}},
    {Block::PlannedResults, BoxColour::ActiveCaption, 6, 363, 30, 275, {25, 65, 105, 145, 185, 225}},
    {Block::Instruments, BoxColour::SkyBlue, 6, 643, 30, 280, {195, 235}},
    {Block::Tasks, BoxColour::Parent, 26, 30, 60, 155, {25, 65, 105}},
    {Block::Organisation, BoxColour::ActiveCaption, 6, 933, 30, 275, {25, 65, 105, 145, 185, 225}},
    {Block::Course, BoxColour::SkyBlue, 6, 1252, 30, 460, {}},
};

constexpr int dropDownLeft = 15;
constexpr int dropDownInset = 30;

QWidget* boxOrContent(QWidget* content, QStringView boxName)
{
    // An empty name means a control that stands directly on the form.
    return boxName.isEmpty() ? content : formControl(content, boxName);
}

QStringView boxWithin(const LessonBlock& block)
{
    return block.within ? lessonBlock(*block.within).box : QStringView();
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
    // Fields inside a box inherit the font set on the box; those directly on the form have no such
    // parent and need it set here.
    if (field.parentBox.isEmpty())
        widget->setFont(timesNewRoman());
    widget->resize(widget->width(), fieldHeight);
    return widget;
}

}  // namespace

QFont timesNewRoman()
{
    QFont font(QStringLiteral("Times New Roman"));
    // A size in pixels keeps the text in step with the pixel coordinates, where a size in points
    // would vary with the screen's resolution.
    font.setPixelSize(fontPixels);
    return font;
}

void createFormControls(QWidget* content)
{
    for (const LabelText& label : labels)
        named(new QLabel(label.text.toString(), content), label.name)->setFont(timesNewRoman());
    for (const BlockPlace& place : blocks) {
        const LessonBlock& block = lessonBlock(place.block);
        // The parent box is looked up by name, so it must have been created by an earlier row.
        auto* box = named(new QGroupBox(QStringLiteral("  %1  ").arg(block.heading), boxOrContent(content, boxWithin(block))),
                          block.box);
        if (!block.within)
            box->setFont(timesNewRoman());
        // A Parent box gets no fill of its own, so the colour of the box around it shows through.
        if (place.colour != BoxColour::Parent) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window,
                             place.colour == BoxColour::SkyBlue ? skyBlueColour : activeCaptionColour);
            box->setPalette(palette);
            // Without this the palette's colour would not be painted, as a child widget leaves its
            // background to its parent by default.
            box->setAutoFillBackground(true);
        }
    }
    // Comes after the boxes, which createField() needs as parents and which are found by name.
    for (const LessonField& field : lessonFields())
        createField(field, boxOrContent(content, field.parentBox));
}

QWidget* formControl(const QWidget* content, QStringView name)
{
    // The search goes through all descendants, so it also reaches fields inside nested boxes. It
    // gives null when no widget has the name.
    return content->findChild<QWidget*>(name.toString());
}

QWidget* fieldControl(const QWidget* content, const LessonField& field)
{
    return formControl(content, field.name);
}

QWidget* courseBlock(const QWidget* content)
{
    return formControl(content, lessonBlock(Block::Course).box);
}

QPushButton* createSaveButton(QWidget* content)
{
    auto* button = named(new QPushButton(QStringLiteral("Сохранить"), content), u"Button1");
    button->setFont(timesNewRoman());
    button->resize(saveButtonSize);
    return button;
}

void placeWindow(QWidget* window, QSize screen, QRect availableArea)
{
    const int width = screen.width() - screenMargin;
    window->resize(width, windowHeight);
    // On a 1920 by 1080 screen the window is 1890 wide and stands at (15, 175). On a screen 600
    // high the centred top would be -64, so it is held at 0 and fitToScreen() does the rest.
    window->move(std::max(0, (screen.width() - width) / 2), std::max(0, (screen.height() - windowHeight) / 2));
    fitToScreen(window, availableArea.isEmpty() ? QRect(QPoint(), screen) : availableArea);
}

void layOutForm(QWidget* content, QPushButton* saveButton, int width)
{
    // The row needs 1142 pixels and the margin of 8, so a width of 1150 keeps one line and 1149
    // wraps.
    const bool wrapped = width - scrollMargin < headerRowEnd;
    const QPoint wrap = wrapped ? headerWrap : QPoint();
    for (const HeaderPlace& place : headerRow) {
        QWidget* control = formControl(content, place.name);
        if (place.width == 0)
            control->adjustSize();
        else
            control->resize(place.width, fieldHeight);
        // Only the class label and what stands to its right move; wrap is (0, 0) when the row
        // fits.
        control->move(place.left >= wrappedHeaderLeft ? QPoint(place.left, place.top) + wrap : QPoint(place.left, place.top));
    }

    const int below = wrap.y();
    for (const BlockPlace& place : blocks) {
        const LessonBlock& block = lessonBlock(place.block);
        QWidget* box = formControl(content, block.box);
        // The parent's width was set earlier in this same loop, which is why outer boxes come
        // first. At width 1200 a top-level box is 1170 wide, and a box in it with an inset of 60
        // is 1110.
        const int parentWidth = block.within ? box->parentWidget()->width() : width;
        // The course's block grows with its table.
        const int height = place.block == Block::Course ? std::max(place.height, box->sizeHint().height()) : place.height;
        // Only top-level boxes move down by the second header line; a nested box is placed
        // relative to its parent and moves along with it.
        box->setGeometry(place.left, place.top + (block.within ? 0 : below), parentWidth - place.widthInset, height);
        auto top = place.dropDownTops.begin();
        for (const LessonField& field : lessonFields()) {
            // Fields directly on the form match no block here; the header row has already placed
            // them.
            if (field.parentBox == block.box)
                fieldControl(box, field)->setGeometry(dropDownLeft, *top++, box->width() - dropDownInset, fieldHeight);
        }
    }

    // At width 1200 the button stands at x 1200 - 30 - 129 = 1041; from 1319 on it keeps its
    // designed 1160.
    saveButton->move(std::min(saveButtonPlace.x(), width - screenMargin - saveButtonSize.width()),
                     saveButtonPlace.y() + below);
    // Measured last, when everything has its final place. At width 1200 the boxes' right edge is
    // 1175, so content becomes 1183 wide and still fits the given width.
    const QRect controls = content->childrenRect();
    content->resize(controls.right() + scrollMargin, controls.bottom() + scrollMargin);
}

}  // namespace velunor
