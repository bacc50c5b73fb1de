// The window on a school laptop's screen, beside the year plan's panel, and driven by keys.
#include "lesson_fields.h"
#include "modal_watch.h"
#include "phrase_folder.h"
#include "test_application.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::PhraseFolder;

// Three lessons with a semicolon between columns and CRLF after each row. The third has no date,
// so choosing it shows that an undated lesson can be taken too. The fixed clock in start() stands
// after both dated ones.
const char* planText = "№;Тема урока;Дата\r\n1;Сложение;02.09.2026\r\n2;Вычитание;04.09.2026\r\n3;Умножение;\r\n";

class LaptopScreen : public ::testing::Test {
protected:
    // The plan is on disk before a test calls start(), so opening it needs no further setup.
    LaptopScreen() { folder.write(u"КТП.csv", planText); }

    // Activation matters as much as showing: keys go to QApplication::focusWidget(), which is null
    // while no window of the application is active. The wait is checked with EXPECT because ASSERT
    // returns without a value and would not compile in a function that returns the window.
    std::unique_ptr<TForm1> start(QSize screen)
    {
        // The screen size and the clock are handed in, so the layout and the dates do not depend
        // on the machine that runs the test.
        FormEnvironment environment{screen, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); }, folder.path(),
                                    folder.path() + QStringLiteral("/maps")};
        // Stands in for the file dialog: whatever is asked, the answer is the plan written by the
        // constructor. It captures the fixture, so a window must not outlive it; the tests keep
        // theirs in local variables, which go first.
        environment.chooseFile = [this](const QString&, const QString&, const QString&) {
            return folder.file(u"КТП.csv");
        };
        auto window = std::make_unique<TForm1>(environment);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Goes through the real menu action, with chooseFile answering in place of a person. The
    // events are processed before returning because callers measure widths right away, and the
    // panel takes its share of the window only once the layout has run.
    static void openPlan(TForm1& window)
    {
        window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
        QApplication::processEvents();
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // Whatever the key posted is handled before the next expectation. Something must have the
    // focus: the widget is passed on unchecked.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
        QApplication::processEvents();
    }

    PhraseFolder folder;
};

// Where a control stands in the form's visible part.
QRect inViewport(const QScrollArea& area, const QWidget& control)
{
    // Coordinates count from the visible part's top left corner, so a control scrolled off above
    // or to the left comes out negative. mapTo() needs the control to be a descendant of the
    // viewport.
    return QRect(control.mapTo(area.viewport(), QPoint()), control.size());
}

// The course as the shipped presets fill it, beside the panel and without it: every title and
// every cell shows whole, the minutes narrow and the activities wide, and the table as high as
// its rows up to the visible area, so that the form scrolls, not the table.
TEST_F(LaptopScreen, TheCourseReadsWholeBesideThePanel)
{
#ifdef _WIN32
    GTEST_SKIP() << "measured in the fonts of Linux's offscreen screen; Qt's offscreen screen under Wine draws "
                    "in a wider face than any of Windows' own";
#endif
    // The presets the program ships are measured, not invented short ones, so a longer text added
    // to them is checked here as well. They have to be in the folder before start(), since a
    // window reads its lists as it starts.
    QFile presets(QStringLiteral(VELUNOR_SOURCE_DIR "/phrases/etapy.txt"));
    ASSERT_TRUE(presets.open(QIODevice::ReadOnly));
    folder.write(u"etapy.txt", presets.readAll());
    struct Screen {
        QSize size;
        bool panel;
    };
    for (const auto [size, panel] : {Screen{{1366, 768}, true}, Screen{{1024, 768}, false}}) {
        // Names the screen in each failure, such as "1366×768 with the panel", as the same checks
        // run for both.
        SCOPED_TRACE(QStringLiteral("%1×%2%3").arg(size.width()).arg(size.height()).arg(panel ? " with the panel" : "").toStdString());
        auto window = start(size);
        if (panel)
            openPlan(*window);
        auto* lessonType = window->findChild<QComboBox*>(QStringLiteral("ComboBox17"));
        lessonType->setEditText(QStringLiteral("Урок рефлексии"));
        window->findChild<QAbstractButton*>(QStringLiteral("fillByTypeButton"))->click();
        QApplication::processEvents();
        auto* grid = window->findChild<QTableWidget*>(QStringLiteral("stageTable"));
        // Without this a table left unfilled would pass, because the cell loops below would have
        // nothing to look at.
        ASSERT_GE(grid->rowCount(), 5);

        QHeaderView* titles = grid->horizontalHeader();
        const QFontMetrics titleFont(titles->font());
        const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QString title = grid->horizontalHeaderItem(column)->text();
            // The title is wrapped into the column's width less a margin on both sides: a column
            // of 100 with a margin of 4 leaves 92. The height of 1000 is only room to grow into;
            // what is compared is the height the wrapped text takes.
            const QRect wrapped = titleFont.boundingRect(QRect(0, 0, grid->columnWidth(column) - 2 * margin, 1000),
                                                         Qt::TextWordWrap, title);
            EXPECT_LE(wrapped.height(), titles->height()) << title.toStdString();
            // Wrapping breaks between words only, so a single word wider than its column would be
            // cut while the height above still fitted. Each word is therefore measured alone.
            for (const QString& word : title.split(u' '))
                EXPECT_LE(titleFont.horizontalAdvance(word), grid->columnWidth(column)) << word.toStdString();
        }
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                // The delegate is asked for the height it needs at the column's present width, and
                // the row must give at least that.
                QStyleOptionViewItem option;
                option.initFrom(grid->viewport());
                option.rect = QRect(0, 0, grid->columnWidth(column), grid->rowHeight(row));
                // Without the wrap flag the hint would be for unwrapped text, and a cell whose
                // wrapped lines are cut would pass.
                option.features |= QStyleOptionViewItem::WrapText;
                EXPECT_LE(grid->itemDelegate()->sizeHint(option, grid->model()->index(row, column)).height(), grid->rowHeight(row))
                    << "row " << row << ", column " << column;
            }
        }
        // Column 0 holds the stage's name, 1 the minutes and 2 the teacher's activity.
        EXPECT_LT(grid->columnWidth(1), grid->columnWidth(2)) << "the minutes narrower than the teacher's activity";
        EXPECT_LT(grid->columnWidth(0), grid->columnWidth(2)) << "the names narrower than the activities";

        auto* form = window->findChild<QScrollArea*>(QStringLiteral("ScrollArea"));
        // The two bounds go together: above half the viewport shows that the table did not stay at
        // a small fixed height, and at most the whole viewport shows that its growth stops there.
        EXPECT_GT(grid->height(), form->viewport()->height() / 2) << "the table grows with its rows";
        EXPECT_LE(grid->height(), form->viewport()->height());
        EXPECT_TRUE(inViewport(*form, *grid).bottom() > form->viewport()->height() || form->verticalScrollBar()->maximum() > 0)
            << "the form scrolls to show it";

        // With one stage left the table is as high as its rows: nothing to scroll inside it.
        while (grid->rowCount() > 1) {
            // The remove button works on the current stage, and a removal may move the current
            // cell, so row 0 is made current before each click. The loop stops at one row, which
            // leaves something to measure.
            grid->setCurrentCell(0, 0);
            window->findChild<QAbstractButton*>(QStringLiteral("removeStageButton"))->click();
        }
        // The new height may come with a later layout pass, so the scroll range is polled, not
        // read once.
        EXPECT_TRUE(QTest::qWaitFor([grid] { return grid->verticalScrollBar()->maximum() == 0; }))
            << grid->verticalScrollBar()->maximum();
    }
}

// Each width is checked three ways: no horizontal scroll bar, the group box as wide as the rule
// says, and every listed control starting and ending inside the visible width.
TEST_F(LaptopScreen, TheFormFitsTheWidthItIsGivenBesideThePanel)
{
    struct Screen {
        QSize size;
        bool panel;
    };
    for (const auto [size, panel] : {Screen{{1366, 768}, true}, Screen{{1280, 720}, true}, Screen{{1024, 768}, false}}) {
        SCOPED_TRACE(QStringLiteral("%1×%2%3").arg(size.width()).arg(size.height()).arg(panel ? " with the panel" : "").toStdString());
        auto window = start(size);
        if (panel)
            openPlan(*window);
        auto* area = window->findChild<QScrollArea*>(QStringLiteral("ScrollArea"));
        // The panel shows only once a plan is open, which also proves that each case really ran
        // with the layout it claims.
        EXPECT_EQ(window->findChild<QDockWidget*>(QStringLiteral("YearPlanPanel"))->isVisible(), panel);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "no sideways scrolling";
        const int given = area->width();
        // The box follows the scroll area, not the window: an area 1024 wide gives a box of 994.
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("GroupBox1"))->width(), given - 30) << "the design's rule";
        std::vector<QString> names{QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"),
                                   QStringLiteral("Label4"), QStringLiteral("Button1")};
        // Fields come from the form's own list, so a field added there is checked without a change
        // here.
        for (const LessonField& field : lessonFields())
            names.push_back(field.name.toString());
        for (const QString& name : names) {
            const QRect place = inViewport(*area, *window->findChild<QWidget*>(name));
            // A control below the visible part is accepted, since scrolling down reaches it. That
            // branch looks only at the vertical place, so the right edge is checked separately for
            // all of them.
            EXPECT_TRUE(area->viewport()->rect().contains(place.topLeft()) || place.top() >= area->viewport()->height())
                << name.toStdString() << " starts out of view at " << place.x();
            EXPECT_LE(place.right(), area->viewport()->width()) << name.toStdString() << " is cut";
        }
    }
}

TEST_F(LaptopScreen, OpeningClosingAndDraggingThePanelLaysTheFormOutAgain)
{
    auto window = start({1366, 768});
    auto* box = window->findChild<QWidget*>(QStringLiteral("GroupBox6"));
    // On this screen that is 1306, the width the form must come back to once the panel is closed.
    EXPECT_EQ(box->width(), 1366 - 60) << "as the design lays it out";
    openPlan(*window);
    auto* panel = window->findChild<QDockWidget*>(QStringLiteral("YearPlanPanel"));
    const int besidePanel = box->width();
    // The bound is 906: the panel has to take more than 400 from the form, or the narrowing to 300
    // below would prove little.
    EXPECT_LT(besidePanel, 1366 - 60 - 400);
    // Stands for dragging the splitter. The form is laid out again only when the events that
    // follow are processed.
    window->resizeDocks({panel}, {300}, Qt::Horizontal);
    QApplication::processEvents();
    EXPECT_GT(box->width(), besidePanel) << "a narrower panel gives the form more";
    // The same action that shows the panel hides it when triggered while the panel is open.
    window->findChild<QAction*>(QStringLiteral("planPanelAction"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(box->width(), 1366 - 60) << "closed, the form is as the design lays it out";
}

TEST_F(LaptopScreen, F6GoesToThePlanAndBackAndEnterReturnsTheCaretToTheForm)
{
    auto window = start({1366, 768});
    key(Qt::Key_F6);
    EXPECT_EQ(focused()->objectName(), u"Edit1") << "no plan open: F6 does nothing";

    openPlan(*window);
    // A field other than the first is chosen, so that coming back to it cannot be confused with
    // simply going to the form's start.
    window->findChild<QWidget*>(QStringLiteral("ComboBox5"))->setFocus();
    auto* lessons = window->findChild<QTreeWidget*>(QStringLiteral("PlanLessons"));
    key(Qt::Key_F6);
    ASSERT_EQ(focused(), lessons);
    key(Qt::Key_F6);
    // In an editable combo box the caret may belong to the line editor inside it, so either of the
    // two having the focus counts.
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("ComboBox5"))->isAncestorOf(focused()) ||
                focused()->objectName() == u"ComboBox5")
        << "back where the caret was: " << focused()->objectName().toStdString();

    // The second F6 left the caret in the form, so a third is needed to reach the plan. Down then
    // goes from lesson 1 to lesson 2, and Enter fills the form from it.
    key(Qt::Key_F6);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), u"2");
    EXPECT_EQ(focused()->objectName(), u"Edit2") << "the class, the first field the plan does not fill";

    // The class is filled, so it can no longer draw the caret as it did after the first lesson.
    // ComboBox3 is emptied on purpose: the caret must prefer the lesson type to it.
    window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5А"));
    window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("Математика"));
    window->findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setEditText(QString());
    key(Qt::Key_F6);
    EXPECT_EQ(lessons->currentItem()->text(0), u"2") << "the panel takes the caret at the lesson chosen last";
    // One step from lesson 2 gives lesson 3, which shows that the panel kept its place while the
    // caret was in the form.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), u"3");
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("ComboBox17"))->isAncestorOf(focused()))
        << "the lesson type, still to decide, before the first field left empty: " << focused()->objectName().toStdString();
}

TEST_F(LaptopScreen, EveryMenuKeyReachesItsCommand)
{
    auto window = start({1366, 768});
    const std::pair<const char*, QKeySequence> keys[] = {
        {"N4", QKeySequence(Qt::CTRL | Qt::Key_S)},         {"savePdfAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"previewAction", QKeySequence(Qt::CTRL | Qt::Key_P)},         {"openMapAction", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"openPlanAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, {"N2", QKeySequence(Qt::Key_F1)},
        {"N5", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [name, sequence] : keys) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        int triggered = 0;
        // Counted, not run: what each command does is tested where the command is.
        QObject::disconnect(action, nullptr, window.get(), nullptr);
        // The lambda refers to a counter that lives for one round of the loop, so the connection
        // is kept and cut at the round's end. Otherwise a later trigger would write to a dead
        // variable.
        const auto counted = QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
        // Each key is pressed from inside a field, where a teacher would press it, so a field that
        // swallowed the key would show up as a count of 0.
        window->findChild<QWidget*>(QStringLiteral("ComboBox5"))->setFocus();
        QTest::keySequence(focused(), sequence);
        QApplication::processEvents();
        // Exactly one: two actions sharing a sequence make it ambiguous, and Qt then triggers
        // neither.
        EXPECT_EQ(triggered, 1) << name;
        QObject::disconnect(counted);
    }
}

TEST_F(LaptopScreen, HelpListsTheKeysAfterTheFolders)
{
    auto window = start({1366, 768});
    QString help;
    {
        // The watch is in place before F1 is pressed, and the text is copied out while the window
        // is shown, because the label may be gone afterwards.
        const testing::ModalWatch watch([&help](QWidget* shown) {
            help = shown->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        });
        QTest::keyClick(focused(), Qt::Key_F1);
        EXPECT_EQ(watch.count(), 1);
    }
    const QStringList lines = help.split(u'\n');
    // Fatal, because the next line indexes into the list.
    ASSERT_GT(lines.size(), 40);
    EXPECT_EQ(lines[0], u"Адрес папки с готовыми технологическими картами:") << "Help's own lines first";
    // A missing heading gives -1, which is greater than no index, so the comparison below fails
    // then too.
    const qsizetype keys = lines.indexOf(u"Клавиши:");
    EXPECT_GT(keys, lines.indexOf(u"Настройки программы хранятся в файле:")) << "the keys after the folders";
    for (const char* line : {"  Ctrl+S — сохранить карту", "  F6 — из формы в панель КТП и обратно", "  Ctrl+Q — выход"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
}

TEST_F(LaptopScreen, AListIsAsWideAsItsLongestPhrase)
{
#ifdef _WIN32
    GTEST_SKIP() << "measured in the fonts of Linux's offscreen screen; Qt's offscreen screen under Wine draws "
                    "in a wider face than any of Windows' own";
#endif
    const QString longPhrase = QStringLiteral("Учащиеся самостоятельно формулируют тему и цель урока, опираясь на "
                                              "проблемную ситуацию, созданную учителем на этапе мотивации");
    // The phrases must be in the file before the window starts. The short one comes first, so the
    // width cannot be taken from the first entry alone.
    folder.write(u"tipur.txt", (QStringLiteral("Урок рефлексии\r\n") + longPhrase + QStringLiteral("\r\n")).toUtf8());
    auto window = start({1366, 768});
    auto* lessonType = window->findChild<QComboBox*>(QStringLiteral("ComboBox17"));
    // The box is made much narrower than the phrase, so a list that only copied the width of its
    // box would fail.
    lessonType->resize(300, lessonType->height());
    lessonType->showPopup();
    QAbstractItemView* list = lessonType->view();
    EXPECT_GE(list->width(), list->fontMetrics().horizontalAdvance(longPhrase)) << "the longest phrase is read whole";
    // Growing with the phrase has a limit: the popup still has to fit the screen.
    EXPECT_LE(list->window()->width(), 1366);
    lessonType->hidePopup();
}

}  // namespace
}  // namespace velunor
