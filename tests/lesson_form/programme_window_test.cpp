/*
 * Opens a Word work programme where the other plans are CSV and follows one of its lessons into
 * the form. The test writes the document, presses Enter on a lesson, then checks the topic, the
 * suggested results and where the window says they came from. The results' text is noted before
 * the lesson is chosen, because a single undo at the end must bring exactly that text back.
 */
#include "form_controls.h"
#include "keyboard.h"
#include "lesson_fields.h"
#include "plan_window.h"
#include "programme_fixture.h"

#include <QLabel>

namespace velunor {
namespace {

using testing::PlanInWindow;

// A work programme with its own lesson plan opened as the plan; its 5th grade's 2nd lesson chosen.
TEST_F(PlanInWindow, AProgrammesLessonFillsItsResultsNamesTheirSourceAndOffersItsItemsFirst)
{
    const QString programme = folder.filePath(QStringLiteral("Рабочая программа.docx"));
    ASSERT_TRUE(testing::writeDocx(programme, testing::constructorProgramme()));
    TForm1 window(environment());
    window.show();
    QApplication::setActiveWindow(&window);
    // The action is triggered here directly because openPlan would set chosenPlan back to the CSV
    // file.
    chosenPlan = programme;
    window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
    const auto status = [&window] { return window.findChild<QLabel*>(QStringLiteral("StatusText"))->text(); };
    EXPECT_TRUE(status().startsWith(u"В программе найдены: ")) << status().toStdString();

    auto* results = window.findChild<PhraseComboBox*>(fieldOf(Meaning::PlannedSubjectResults).name.toString());
    const QString before = results->currentText();
    // The 5th grade's table comes first, its lessons under its heading.
    const QList<QTreeWidgetItem*> second = lessonList(window)->findItems(QStringLiteral("2"), Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_FALSE(second.isEmpty());
    lessonList(window)->setCurrentItem(second.front());
    QTest::keyClick(lessonList(window), Qt::Key_Return);

    EXPECT_EQ(text(window, "ComboBox2"), u"Сложение натуральных чисел");
    EXPECT_TRUE(results->currentText().contains(u"натуральных чисел")) << results->currentText().toStdString();
    EXPECT_EQ(results->toolTip(),
              QStringLiteral("Из рабочей программы: предметные результаты, 5 класс, раздел «Натуральные числа и нуль»"));
    // Row 0 is the heading and row 1 the first item from the programme, so more than two rows are
    // needed for anything to follow them.
    ASSERT_GT(results->count(), 2);
    EXPECT_EQ(results->itemText(0), QStringLiteral("— из рабочей программы, для этого урока —"));
    // The heading is an ordinary row of the model without the selectable flag, which keeps it from
    // being picked as a value.
    EXPECT_FALSE(results->model()->flags(results->model()->index(0, 0)) & Qt::ItemIsSelectable) << "the heading is no phrase";
    EXPECT_TRUE(results->itemText(1).contains(u"натуральных")) << results->itemText(1).toStdString();
    EXPECT_FALSE(results->phrases().contains(results->itemText(1))) << "the programme's items are not the phrase file's";
    EXPECT_TRUE(status().contains(u"Из рабочей программы (5 класс, раздел «Натуральные числа и нуль»)")) << status().toStdString();

    results->setFocus();
    // One press only: if the topic and the results were separate undo steps, the results could
    // still hold the programme's text here.
    testing::pressKey(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(results->currentText(), before) << "the lesson and its values are one step";
}

}  // namespace
}  // namespace velunor
