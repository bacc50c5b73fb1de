// The keys a teacher presses from a lesson chosen in the plan's panel to its saved map with its
// PDF, with the sample phrases and the shipped lesson templates.
#include "keyboard.h"
#include "lesson_templates.h"
#include "plan_window.h"
#include "test_application.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>

namespace velunor {
namespace {

class PlanKeys : public testing::PlanInWindow {
protected:
    PlanKeys()
    {
        for (const QString& name : QDir(testing::phrases).entryList(QDir::Files))
            QFile::copy(QDir(testing::phrases).filePath(name), phraseFolder.filePath(name));
        const QDir shipped(QDir(QStringLiteral(VELUNOR_SHIPPED_SAMPLES)).filePath(templatesFolder.toString()));
        QDir().mkpath(phraseFolder.filePath(templatesFolder.toString()));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), phraseFolder.filePath(templatesFolder.toString() + u'/' + name));
    }

    FormEnvironment withTemplates()
    {
        FormEnvironment environment = this->environment();
        environment.phraseFolder = phraseFolder.path();
        return environment;
    }

    // Each key as the teacher presses it, counted.
    void press(TForm1& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        testing::pressKey(&window, key, modifiers);
        ++keys;
    }
    void typeKey(TForm1& window, const QString& character)
    {
        testing::typeKeys(&window, character);
        ++keys;
    }

    QString savedMap(int number) const { return mapOf(number); }
    static QString count(const TForm1& window) { return window.findChild<QPushButton*>(QStringLiteral("reviewCount"))->text(); }

    QTemporaryDir phraseFolder;
    int keys = 0;
};

TEST_F(PlanKeys, AFirstLessonTakesSevenKeysAndALaterOneFour)
{
    TForm1 window(withTemplates());
    window.show();
    QApplication::setActiveWindow(&window);
    openPlan(window);
    ASSERT_EQ(QApplication::focusWidget(), lessonList(window)) << "the panel has the keys, at the first lesson";

    press(window, Qt::Key_Return);      // the first lesson into the form; the caret in the class
    typeKey(window, QStringLiteral("5"));
    typeKey(window, QStringLiteral("А"));
    press(window, Qt::Key_Return);      // the subject is the plan's: on to the lesson type
    typeKey(window, QStringLiteral("У"));  // completed from the list: "Урок «открытия» нового знания"
    press(window, Qt::Key_Return);      // the template fills the rest; the caret on Save
    EXPECT_EQ(QApplication::focusWidget(), window.findChild<QPushButton*>(QStringLiteral("Button1")));
    press(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(keys, 7);
    EXPECT_TRUE(QFile::exists(savedMap(1)));
    EXPECT_TRUE(QFile::exists(QString(savedMap(1)).replace(u".docx"_qs, u".pdf"_qs)));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return count(window) == u"Карта готова"; })) << count(window).toStdString();

    // The next lesson: back to the panel, the next line, and the form has all it needs.
    keys = 0;
    press(window, Qt::Key_F6);
    press(window, Qt::Key_Down);
    press(window, Qt::Key_Return);
    press(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(keys, 4);
    EXPECT_TRUE(QFile::exists(savedMap(2)));
    EXPECT_TRUE(QFile::exists(QString(savedMap(2)).replace(u".docx"_qs, u".pdf"_qs)));
    EXPECT_TRUE(testing::messages().shown.empty());
}

}  // namespace
}  // namespace velunor
