// A stage cell still being edited is part of the lesson: every command that reads the lesson
// takes the words in its editor, and the draft keeps them.
#include "modal_watch.h"
#include "other_programs.h"
#include "print_preview.h"
#include "test_application.h"
#include "tform1.h"
#include "keyboard.h"
#include "word_application.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velunor {
namespace {

const QString phrases = QStringLiteral(VELUNOR_SOURCE_DIR "/phrases");
// The test counts this phrase in the result, so it must not occur in the map for another reason,
// such as a stock phrase or the plan.
const QString typedInTheCell = QStringLiteral("Учитель открывает урок");

// Runs a program and returns what it printed. A failure comes back as text too, so the caller's
// search for the typed words fails and its message shows the program's own error.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every table cell of a map, as python-docx reads it.
QString docxText(const QString& path)
{
    // With "-c" Python puts the path in sys.argv[1]. Text outside the tables is not printed, so
    // words found here were saved in a cell.
    return output(QStringLiteral(VELUNOR_SYSTEM_PYTHON),
                  {QStringLiteral("-c"),
                   QStringLiteral("import docx, sys\n"
                                  "for table in docx.Document(sys.argv[1]).tables:\n"
                                  "    for row in table.rows:\n"
                                  "        print('|'.join(cell.text for cell in row.cells))\n"),
                   path});
}

// The "-" sends the text to standard output. simplified() turns line breaks into single spaces, so
// a phrase wrapped inside a narrow column still matches as one string.
QString pdfText(const QString& path)
{
    return output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
}

// Holds a window with the lesson's header filled in and a two-lesson plan loaded. The folder and
// the path helpers are public because the command lambdas reach them through an OpenCell
// reference.
class OpenCell : public ::testing::Test {
public:
    OpenCell()
    {
        QFile plan(planFile);
        plan.open(QIODevice::WriteOnly);
        plan.write("№;Тема урока;Дата\r\n1;Сложение;02.09.2026\r\n2;Вычитание;04.09.2026\r\n");
        plan.close();
        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); }, phrases,
                                    root()};
        environment.chooseFile = [this](const QString&, const QString&, const QString&) { return planFile; };
        window = std::make_unique<TForm1>(environment);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Key presses depend on a focused widget, and QApplication has one only while a window is
        // active. EXPECT is used because googletest's ASSERT macros cannot return from a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The number and class typed here are part of the saved file's path: 12 and 5А lead to
        // map(12).
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("12"));
        window->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("5А"));
        for (QComboBox* comboBox : window->findChildren<QComboBox*>())
            comboBox->setCurrentIndex(0);
        window->findChild<QAction*>(QStringLiteral("openPlanAction"))->trigger();  // the plan, for a run of maps
    }

    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }
    // For 12 this gives "5А/Математика/Математика_5А_12.docx" under root(). The plan's lessons are
    // found in the same way as map(1) and map(2).
    QString map(int number) const { return root() + QStringLiteral("/5А/Математика/Математика_5А_%1.docx").arg(number); }

    QTemporaryDir folder;

protected:
    static QWidget* focused() { return QApplication::focusWidget(); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        testing::pressKey(window.get(), key, modifiers);
    }

    void type(const QString& text) const { testing::typeKeys(window.get(), text); }

    // A new stage, its name and minutes committed, "Деятельность учителя" typed and left open.
    void typeIntoAnOpenCell() const
    {
        // The table needs the focus first, since Alt+Insert is meant for it. Each Tab then commits
        // a cell and moves to the next; no Tab follows the last text, which leaves that editor
        // open.
        window->findChild<QTableWidget*>(QStringLiteral("stageTable"))->setFocus();
        key(Qt::Key_Insert, Qt::AltModifier);
        type(QStringLiteral("Организационный этап"));
        key(Qt::Key_Tab);
        type(QStringLiteral("2"));
        key(Qt::Key_Tab);
        type(typedInTheCell);
        // Proves the starting point: had the text been committed already, every command would find
        // it and the test would show nothing. The cast gives null when the focus is on anything
        // but a plain text editor.
        auto* editor = qobject_cast<QPlainTextEdit*>(focused());
        ASSERT_NE(editor, nullptr) << "the cell's editor is open";
        ASSERT_EQ(editor->toPlainText(), typedInTheCell);
    }

    // Built from folder, so it has to be declared after it.
    const QString planFile = folder.filePath(QStringLiteral("КТП.csv"));
    const ScopedServerRegistration word = registerWordApplication({}, printPreviewOver());
    std::unique_ptr<TForm1> window;
};

// A way a command reaches the lesson, and where its result is read.
struct CommandPath {
    const char* name;
    // Returns the text of what the command produced, read back from the file and not from the
    // window.
    std::function<QString(OpenCell& test, TForm1& window)> runAndRead;
};

// Opens "Файл" on the menu bar and clicks the entry in it, as the teacher does with the mouse.
void clickInTheFileMenu(TForm1& window, const char* entry)
{
    auto* bar = window.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    auto* file = window.findChild<QMenu*>(QStringLiteral("N1"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    // The entry's position is asked for only once the menu is showing, as the click below needs
    // the menu laid out on screen.
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); })) << "the Файл menu did not open";
    QTest::mouseClick(file, Qt::LeftButton, {},
                      file->actionGeometry(window.findChild<QAction*>(QString::fromLatin1(entry))).center());
}

// googletest finds this by argument-dependent lookup, so it stays in the namespace of CommandPath;
// a failure then prints the name instead of the struct's raw bytes.
void PrintTo(const CommandPath& path, std::ostream* out)
{
    *out << path.name;
}

class OpenCellCommand : public OpenCell, public ::testing::WithParamInterface<CommandPath> {};

const CommandPath commandPaths[] = {
    {"SaveByTheMenuWithTheMouse",
     [](OpenCell& test, TForm1& window) {
         clickInTheFileMenu(window, "N4");
         return docxText(test.map(12));
     }},
    {"SaveByTheButton",
     [](OpenCell& test, TForm1& window) {
         QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
         return docxText(test.map(12));
     }},
    {"SaveByCtrlS",
     [](OpenCell& test, TForm1&) {
         // The key goes to the focused widget, which is the cell's editor, so the shortcut has to
         // work from inside it.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
         return docxText(test.map(12));
     }},
    {"PdfCopyByTheMenuWithTheMouse",
     [](OpenCell& test, TForm1& window) {
         clickInTheFileMenu(window, "savePdfAction");
         // Dropping the five characters of ".docx" gives the PDF's path: Математика_5А_12.docx
         // becomes Математика_5А_12.pdf in the same folder.
         return pdfText(test.map(12).chopped(5) + QStringLiteral(".pdf"));
     }},
    {"PreviewByCtrlP",
     [](OpenCell& test, TForm1&) {
         // The preview's pages, printed to a PDF while it is open.
         const QString pages = test.folder.filePath(QStringLiteral("preview.pdf"));
         // Set up before Ctrl+P is sent, because the file is read straight after the key click and
         // must have been printed by then. Pointing the preview's own printer at a PDF makes
         // print() write the pages to that file.
         const testing::ModalWatch watch([&pages](QWidget* shown) {
             auto* preview = qobject_cast<QPrintPreviewDialog*>(shown);
             ASSERT_NE(preview, nullptr);
             preview->printer()->setOutputFormat(QPrinter::PdfFormat);
             preview->printer()->setOutputFileName(pages);
             preview->findChild<QPrintPreviewWidget*>()->print();
         });
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
         return pdfText(pages);
     }},
    {"RunOfMapsFromThePlan",
     [](OpenCell& test, TForm1& window) {
         // Both plan rows are selected, so the run makes maps 1 and 2; their texts are joined and
         // the open cell is looked for in each.
         window.findChild<QTreeWidget*>(QStringLiteral("PlanLessons"))->selectAll();
         window.findChild<QPushButton*>(QStringLiteral("MakeMapsButton"))->click();
         return docxText(test.map(1)) + docxText(test.map(2));
     }},
};

TEST_P(OpenCellCommand, TakesTheTextOfTheCellBeingEdited)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("python-docx and pdftotext");
    typeIntoAnOpenCell();
    const QString read = GetParam().runAndRead(*this, *window);
    EXPECT_TRUE(testing::messages().shown.empty());
    // The run yields two maps, each with the phrase once; the other commands yield one. An exact
    // count catches a phrase that is repeated as well as one that is lost.
    const int expected = QString(GetParam().name) == u"RunOfMapsFromThePlan" ? 2 : 1;
    EXPECT_EQ(read.count(typedInTheCell), expected) << read.toStdString();
    EXPECT_TRUE(read.contains(u"Организационный этап")) << read.toStdString();
}

// The names become the last part of the test names, as in
// EveryWayIn/OpenCellCommand.TakesTheTextOfTheCellBeingEdited/SaveByCtrlS, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryWayIn, OpenCellCommand, ::testing::ValuesIn(commandPaths),
                         [](const ::testing::TestParamInfo<CommandPath>& path) { return std::string(path.param.name); });

}  // namespace
}  // namespace velunor
