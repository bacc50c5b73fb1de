/*
 * Builds a line above the form that offers an existing map as the basis for a lesson, and links it
 * to the map index and the lesson flow. Found maps come in newest first; the first is kept as the
 * default choice and the rest go into a menu. Buttons, keys and clicks end either in a signal with
 * the chosen path or in a dismissal, and both hide the line. The second class decides when to
 * offer and where the caret goes afterwards.
 */
#include "map_offer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace velunor {

QString mapInWords(const FoundMap& map)
{
    // The day is the teacher's local one: a map saved on 16.01.2026 at 22:30 UTC reads 17.01.2026
    // at UTC+3.
    QStringList words{QFileInfo(map.path).fileName(), map.facts.saved.toLocalTime().toString(u"dd.MM.yyyy")};
    if (!map.facts.author.trimmed().isEmpty())
        words.append(map.facts.author.trimmed());
    return words.join(QStringLiteral(", "));
}

MapOffer::MapOffer(QWidget* parent)
    : QFrame(parent), text(new QLabel), takeButton(new QPushButton(QStringLiteral("Взять"))),
      othersButton(new QToolButton)
{
    setObjectName(QStringLiteral("MapOffer"));
    // The selector matches the object name set above, which keeps the border and background off
    // the child widgets.
    setStyleSheet(QStringLiteral("#MapOffer { background: #fff4ce; border-bottom: 1px solid #d9c27a; }"));
    setCursor(Qt::PointingHandCursor);
    text->setObjectName(QStringLiteral("MapOfferText"));
    text->setTextFormat(Qt::PlainText);
    // A long file name must not widen the window.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    takeButton->setObjectName(QStringLiteral("TakeMapButton"));
    othersButton->setObjectName(QStringLiteral("OtherMapsButton"));
    othersButton->setPopupMode(QToolButton::InstantPopup);
    othersButton->setMenu(new QMenu(othersButton));
    auto* dismissButton = new QPushButton(QStringLiteral("Не нужно"));
    dismissButton->setObjectName(QStringLiteral("DismissMapButton"));
    // Children inherit the frame's hand cursor, so the buttons need their own arrow.
    for (QWidget* control : {static_cast<QWidget*>(takeButton), static_cast<QWidget*>(othersButton),
                             static_cast<QWidget*>(dismissButton)})
        control->setCursor(Qt::ArrowCursor);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(text, 1);
    row->addWidget(takeButton);
    row->addWidget(othersButton);
    row->addWidget(dismissButton);
    // Hidden explicitly, so showing the window does not bring up an empty line.
    hide();

    connect(takeButton, &QPushButton::clicked, this, [this] { take(newest); });
    connect(dismissButton, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT dismissed();
    });
    const auto withinLine = [this](QKeySequence key) {
        auto* shortcut = new QShortcut(key, this);
        // The keys work only while the focus is inside the line, so Enter and Esc in the form's
        // fields keep their own meaning.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        return shortcut;
    };
    connect(withinLine(Qt::Key_Escape), &QShortcut::activated, dismissButton, &QPushButton::click);
    // Enter takes the map offered, wherever in the line the caret is, but on the line's other
    // buttons, which it presses.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        connect(withinLine(enter), &QShortcut::activated, this, [this, dismissButton] {
            if (othersButton->hasFocus())
                othersButton->showMenu();
            else if (dismissButton->hasFocus())
                dismissButton->click();
            else
                take(newest);
        });
    }
}

QWidget* MapOffer::placeAboveForm(QMainWindow* window)
{
    auto* scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    // Tab would otherwise stop at the scroll area itself before reaching the form's controls.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget;
    scrollArea->setWidget(form);
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(this);
    column->addWidget(scrollArea, 1);
    window->setCentralWidget(central);
    return form;
}

bool MapOffer::offer(const std::vector<FoundMap>& found, Qt::FocusReason focus)
{
    if (found.empty()) {
        // Asked before hide(), because hiding moves the focus away and the answer would be lost.
        const bool hadKeys = isOffering() && isAncestorOf(window()->focusWidget());
        hide();
        return hadKeys;
    }
    newest = found.front().path;
    text->setText(QStringLiteral("Взять за основу: %1?").arg(mapInWords(found.front())));
    text->setToolTip(QDir::toNativeSeparators(newest));
    QMenu* others = othersButton->menu();
    others->clear();
    for (auto map = found.begin() + 1; map != found.end(); ++map) {
        // The path is copied into the action, which outlives this call and perhaps the caller's
        // vector.
        QAction* item = others->addAction(mapInWords(*map), this, [this, path = map->path] { take(path); });
        item->setToolTip(QDir::toNativeSeparators(map->path));
    }
    others->setToolTipsVisible(true);
    // Three maps found give "Другие (2)"; a single one gives 0, and the button is hidden. The
    // empty case has already returned, so the subtraction cannot wrap.
    othersButton->setText(QStringLiteral("Другие (%1)").arg(found.size() - 1));
    othersButton->setVisible(found.size() > 1);
    show();
    if (focus != Qt::NoFocusReason)
        takeButton->setFocus(focus);
    return false;
}

// Clicks on the text arrive here too, since a plain label passes them to its parent. A release
// outside the line takes nothing, so a press can be called off by dragging away.
void MapOffer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        take(newest);
}

void MapOffer::take(const QString& path)
{
    // Hidden before the signal, so a receiver already finds the offer ended and may start a new
    // one.
    hide();
    Q_EMIT taken(path);
}

TopicMapsOffer::TopicMapsOffer(MapOffer* line, TopicMaps* index, LessonFlow& flow, std::function<Lesson()> formLesson,
                               std::function<void()> caretToDecision)
    : QObject(line), line(line), index(index), flow(flow), formLesson(std::move(formLesson)),
      caretToDecision(std::move(caretToDecision))
{
    connect(index, &TopicMaps::changed, this, [this] {
        // With no lesson from the flow, the line stays as it is.
        if (const std::optional<Lesson> planned = this->flow.offeredFor(this->formLesson()))
            offer(*planned, Qt::NoFocusReason);
    });
    connect(line, &MapOffer::dismissed, this, [this] {
        // The flow learns that the offer is over before the caret moves on.
        this->flow.offerEnded();
        this->caretToDecision();
    });
}

void TopicMapsOffer::offer(const Lesson& planned, Qt::FocusReason focus)
{
    // True only when the line vanished while holding the keyboard, which would leave the caret
    // nowhere.
    if (line->offer(index->mapsOf(planned), focus))
        caretToDecision();
}

}  // namespace velunor
