/*
 * Puts a year plan on disk and gives tests a form window that can open it. The fixture writes the
 * CSV while it is constructed; a test then builds a window from environment(), calls openPlan and
 * works on the lesson list through the static helpers. The file chooser is answered from
 * chosenPlan, while the folders opened and the documents handed to Word are collected in lists
 * that a test can compare.
 */
#pragma once

#include "modal_watch.h"
#include "system_code_page.h"
#include "tform1.h"
#include "topic_maps.h"
#include "word_application.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velunor::testing {

inline const QString phrases = QStringLiteral(VELUNOR_SOURCE_DIR "/phrases");
// A fixed clock inside the plan's school year: lessons 1 and 2 (02.09, 04.09) lie before it,
// lesson 3 (18.12) comes three days later, and lesson 4 has no date.
inline const QDateTime now(QDate(2026, 12, 15), QTime(10, 0));

// A plan as Russian Excel saves it: code page 1251, ";", a title line above the header.
inline const QString planText = QStringLiteral(
    "КТП по математике, 5 класс, 2026-2027 учебный год;;\r\n"
    "№;Тема урока;Дата\r\n"
    ";Раздел 1. Натуральные числа;\r\n"
    "1;Ряд натуральных чисел;02.09\r\n"
    "2;Сложение;04.09\r\n"
    "3;Вычитание;18.12\r\n"
    "4;Умножение;\r\n"
    ";Раздел 2. Дроби;\r\n"
    "5;Деление;20.01\r\n"
    "6;Обыкновенные дроби;21.01\r\n"
    "Итого;;\r\n");

class PlanInWindow : public ::testing::Test {
protected:
    PlanInWindow()
    {
        // The QFile closes when the constructor ends, so the whole text is on disk before a test
        // opens the plan.
        QFile file(planFile);
        file.open(QIODevice::WriteOnly);
        file.write(testing::encodedInCodePage1251(planText));
    }

    // The callbacks keep this fixture's address, so a window built from the result must be gone
    // before the fixture is.
    FormEnvironment environment()
    {
        FormEnvironment environment{{1366, 768}, [] { return now; }, phrases, root(),
                                    [this](const QString& folder) { openedFolders.append(folder); }};
        environment.settingsFile = folder.filePath(QStringLiteral("velunor.ini"));
        // chosenPlan is read when the chooser is asked, not now, so a test may name another file
        // between two openings.
        environment.chooseFile = [this](const QString&, const QString&, const QString&) { return chosenPlan; };
        return environment;
    }

    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }
    QString mapOf(int number) const { return root() + QStringLiteral("/5А/Математика/Математика_5А_%1.docx").arg(number); }

    QString text(const TForm1& window, const char* name) const
    {
        QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        if (auto* comboBox = qobject_cast<QComboBox*>(control))
            return comboBox->currentText();
        // Whatever is not a combo box is taken for a line edit, so the name must belong to one of
        // the two.
        return qobject_cast<QLineEdit*>(control)->text();
    }

    // Every field's text and the date, as the window shows them.
    QStringList fields(const TForm1& window) const
    {
        QStringList texts{window.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))->date().toString(Qt::ISODate)};
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            // Qt's inner editors, such as the date field's qt_spinbox_lineedit, are also found as
            // children of the window; they are left out so that only the form's own fields are
            // listed.
            if (!edit->objectName().isEmpty() && !edit->objectName().startsWith(u"qt_"))
                texts.append(edit->objectName() + u'=' + edit->text());
        }
        for (QComboBox* comboBox : window.findChildren<QComboBox*>())
            texts.append(comboBox->objectName() + u'=' + comboBox->currentText());
        return texts;
    }

    void fillForm(TForm1& window)
    {
        window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("12"));
        window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5А"));
        for (QComboBox* comboBox : window.findChildren<QComboBox*>())
            comboBox->setCurrentIndex(0);
    }

    // Opens the plan file; a file whose lesson table is not recognised is left unopened, as a
    // teacher who closes the question of its columns leaves it.
    void openPlan(TForm1& window)
    {
        chosenPlan = planFile;
        // Must be alive while trigger() runs: the handler works inside that call, and a modal
        // question would hold the test in its own event loop.
        const testing::ModalWatch dismissed;
        window.findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();
    }

    static QTreeWidget* lessonList(const TForm1& window) { return window.findChild<QTreeWidget*>(QStringLiteral("PlanLessons")); }

    // The list's row of a lesson, by its number.
    static QTreeWidgetItem* lessonRow(const TForm1& window, const QString& number)
    {
        // Without Qt::MatchRecursive only top-level rows are searched; a number that is not there
        // gives null.
        const QList<QTreeWidgetItem*> found = lessonList(window)->findItems(number, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }

    static void selectLessons(const TForm1& window, const QStringList& numbers)
    {
        // setSelected adds to the selection, so the old one is dropped first. The numbers must be
        // in the list, as lessonRow's result is used unchecked.
        lessonList(window)->clearSelection();
        for (const QString& number : numbers)
            lessonRow(window, number)->setSelected(true);
    }

    static void makeMaps(const TForm1& window) { window.findChild<QPushButton*>(QStringLiteral("MakeMapsButton"))->click(); }

    // The index of the maps takes in what was saved, replaced or removed; the window goes on meanwhile.
    static void settleMapIndex(const TForm1& window)
    {
        const auto* maps = window.findChild<TopicMaps*>(QStringLiteral("TopicMaps"));
        // A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
        ASSERT_TRUE(QTest::qWaitFor([maps] { return !maps->isUpdating(); }, 10'000));
    }

    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const QString planFile = folder.filePath(QStringLiteral("КТП математика 5А.csv"));
    QString chosenPlan;
    QStringList openedFolders;
    QStringList viewed;
    // Declared last and so destroyed first: the registration ends while viewed, which its callback
    // appends to, still exists.
    const ScopedServerRegistration word = registerWordApplication([this](const QString& path) { viewed.append(path); });
};

}  // namespace velunor::testing
