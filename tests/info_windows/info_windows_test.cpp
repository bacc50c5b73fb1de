/*
 * Checks the texts of the help and about windows as plain strings first, then the windows that
 * show them. The text functions separate their lines by carriage returns, while the help window's
 * label holds the same lines separated by line feeds. The InfoWindows fixture opens the windows
 * through the functions that show them modally over its main window, and a watch catches each one
 * while it is open. Other tests build TForm5 and TForm4 directly to look at their contents and
 * geometry.
 */
#include "info_windows.h"
#include "modal_watch.h"
#include "test_application.h"
#include "velunor_version.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor {
namespace {

TEST(HelpText, NamesEveryPhraseFileUnderItsBlockEachLineEndedByACarriageReturn)
{
    // The folder is given with two backslashes and must come out exactly as given, with nothing
    // collapsed or converted.
    const QString text = helpText(QStringLiteral("С:\\\\Технологические карты"));
    EXPECT_FALSE(text.contains(u'\n'));
    ASSERT_TRUE(text.endsWith(u'\r'));
    // The last carriage return is taken off first, as split would otherwise add an empty entry at
    // the end.
    const QStringList lines = text.chopped(1).split(u'\r');
    // Indentation shows the nesting: two spaces under a block's heading, four under «Задачи
    // урока», which is itself an entry of a block. The subject stands before the first block.
    const QStringList expected = {
        QStringLiteral("Адрес папки с готовыми технологическими картами:"),
        QStringLiteral("С:\\\\Технологические карты"),
        QString(),
        QStringLiteral("Имена текстовых файлов с заготовками:"),
        QStringLiteral("  predm-Предмет"),
        QStringLiteral("Целевой блок"),
        QStringLiteral("  temaur-Тема"),
        QStringLiteral("  celur-Цель урока"),
        QStringLiteral("Формировать УУД"),
        QStringLiteral("  lich_uud-Личностные"),
        QStringLiteral("  reg_uud-Регулятивные"),
        QStringLiteral("  kom_uud-Коммуникативные"),
        QStringLiteral("  poz_uud-Познавательные"),
        QStringLiteral("Планируемые результаты"),
        QStringLiteral("  pl_predm-Предметные"),
        QStringLiteral("  pl_lich-Личностные"),
        QStringLiteral("  pl_metapredm-Метапредметные"),
        QStringLiteral("  pl_reg-Регулятивные"),
        QStringLiteral("  pl_kom-Коммуникативные"),
        QStringLiteral("  pl_poz-Познавательные"),
        QStringLiteral("Инструментальный блок"),
        QStringLiteral("  Задачи урока"),
        QStringLiteral("    zobr-Образовательные"),
        QStringLiteral("    zrazv-Способствовать развитию"),
        QStringLiteral("    zvosp-Воспитывать"),
        QStringLiteral("  tipur-Тип урока"),
        QStringLiteral("  umk-Учебно-методический комплекс"),
        QStringLiteral("Организационно-деятельностный блок"),
        QStringLiteral("  osnp-Основные понятия"),
        QStringLiteral("  orgpr-Организация пространства"),
        QStringLiteral("  mezpr-Межпредметные связи"),
        QStringLiteral("  dobuch-Действия обучающихся"),
        QStringLiteral("  diagn-Диагностика результатов урока"),
        QStringLiteral("  dz-Домашнее задание"),
        QStringLiteral("Ход урока"),
        QStringLiteral("  etap-Этап урока"),
        QStringLiteral("  deyat_uchit-Деятельность учителя"),
        QStringLiteral("  deyat_obuch-Деятельность обучающихся"),
        QStringLiteral("  etap_uud-Формируемые УУД"),
    };
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype index = 0; index < lines.size(); ++index)
        EXPECT_EQ(lines[index], expected[index]) << index + 1;
    // The Cyrillic and Latin letters look alike, so the comparison above would not reveal a Latin
    // one typed into both literals of this test.
    EXPECT_EQ(lines[1].front(), QChar(0x0421)) << "a Cyrillic С";
}

TEST(HelpText, NamesTheOutputFolderThatThisComputerUses)
{
    const QString text = helpText(QStringLiteral("/home/учитель/Технологические карты"));
    // Entry 0 is the heading, so the folder is entry 1.
    EXPECT_EQ(text.split(u'\r')[1], u"/home/учитель/Технологические карты");
}

TEST(HelpText, SaysHowAFormWithoutMarksIsFilledAfterTheMarks)
{
    HelpFolders folders{QStringLiteral("/карты"), QStringLiteral("/заготовки"), {}, {}, QStringLiteral("/velunor.ini")};
    // Marks and blank-form hints are handed in as finished lines, indentation included, and
    // foldersText has only to put them in the right order.
    folders.formMarks = {QStringLiteral("  {{Тема}}")};
    folders.blankForm = {QStringLiteral("  значения встают рядом с подписями")};
    const QStringList lines = foldersText(folders).split(u'\r');
    const qsizetype marks = lines.indexOf(u"Метки, которые понимает форма карты:");
    // indexOf gives -1 for a missing heading, and mid would then start at the top of the text and
    // compare the wrong lines.
    ASSERT_GE(marks, 0);
    // Four lines in a row are compared, so nothing may slip in between the marks, the heading for
    // forms without marks, its hint and the settings heading.
    EXPECT_EQ(lines.mid(marks + 1, 4),
              (QStringList{QStringLiteral("  {{Тема}}"), QStringLiteral("Форму можно выбрать и без меток, как её прислала школа:"),
                           QStringLiteral("  значения встают рядом с подписями"), QStringLiteral("Настройки программы хранятся в файле:")}));
}

TEST(AboutTexts, SayWhatTheProgramIsForAndWhereToWrite)
{
    const QString about = aboutText();
    EXPECT_TRUE(about.startsWith(QStringLiteral("Программа \"Velunor %1\" предназначена для помощи учителям в "
                                                "написании технологических карт урока. ")
                                     .arg(QStringView(velunorVersion))))
        << about.toStdString();
    EXPECT_TRUE(about.endsWith(QStringLiteral("«Проект Velunor» (https://velunor.ru)"))) << about.toStdString();
    // The text carries no line breaks of its own, so the window's label has to wrap it.
    EXPECT_FALSE(about.contains(u'\n'));
    EXPECT_EQ(contactText(),
              u"Вопросы, замечания и пожелания по дальнейшему развитию программы ждём по адресу info@velunor.ru");
}

class InfoWindows : public ::testing::Test {
protected:
    // Opens a window over the main window, as its menu entry does, and closes it again, noting
    // what was open.
    QWidget* open(const std::function<void()>& show)
    {
        // Stays null when no modal window appears, which the tests check before they use the
        // result.
        QWidget* shown = nullptr;
        // Set up before show() is called, since the window is caught while it is open and show()
        // returns only once it is closed again.
        const testing::ModalWatch watch([&](QWidget* modal) {
            shown = modal;
            // Has to be read while the window is open. Each opening overwrites it, so a test must
            // check it before it opens the next window.
            mainWindowBlocked = modal->isModal() && !window.isActiveWindow();
        });
        show();
        return shown;
    }
    QWidget* help()
    {
        return open([this] {
            showHelpWindow(&window, {folder.path(), folder.path(), {}, {}, folder.filePath(QStringLiteral("velunor.ini"))});
        });
    }
    QWidget* about()
    {
        return open([this] { showAboutWindow(&window); });
    }

    QTemporaryDir folder;
    QMainWindow window;
    bool mainWindowBlocked = false;
};

TEST_F(InfoWindows, EachIsCreatedOnFirstUseOwnedByTheMainWindowAndShownAgainAsTheSameInstance)
{
    window.show();
    // Neither window may exist before its first use: TForm5 is the help window and TForm4 the
    // about window.
    EXPECT_EQ(window.findChild<TForm5*>(), nullptr);
    EXPECT_EQ(window.findChild<TForm4*>(), nullptr);

    QWidget* shownHelp = help();
    ASSERT_NE(shownHelp, nullptr);
    EXPECT_EQ(shownHelp, window.findChild<TForm5*>());
    EXPECT_EQ(shownHelp->parentWidget(), &window);
    EXPECT_EQ(shownHelp->windowTitle(), u"Справка");
    EXPECT_TRUE(mainWindowBlocked);
    // Opening the help must not create the about window along with it.
    EXPECT_EQ(window.findChild<TForm4*>(), nullptr);

    auto* helpLabel = shownHelp->findChild<QLabel*>(QStringLiteral("Label1"));
    // A text the program would not set itself. If the second opening built a new window or filled
    // in the texts again, it would be gone; the moved position below is checked in the same way.
    helpLabel->setText(QStringLiteral("as the user left it"));
    shownHelp->move(300, 200);
    EXPECT_EQ(help(), shownHelp);
    EXPECT_EQ(helpLabel->text(), u"as the user left it") << "the texts are set once";
    EXPECT_EQ(shownHelp->pos(), QPoint(300, 200));
    // Counts the children as well, since a second window left behind would not show in the pointer
    // comparison.
    EXPECT_EQ(window.findChildren<TForm5*>().size(), 1);

    QWidget* shownAbout = about();
    ASSERT_NE(shownAbout, nullptr);
    EXPECT_EQ(shownAbout, window.findChild<TForm4*>());
    EXPECT_EQ(shownAbout->windowTitle(), u"О программе");
    EXPECT_EQ(about(), shownAbout);
    EXPECT_EQ(window.findChildren<TForm4*>().size(), 1);
}

TEST_F(InfoWindows, HelpScrollsToItsLastLineAndAboutWrapsItsTexts)
{
    // A local window with a parent: it is destroyed at the end of the test, before the fixture's
    // main window, and so leaves its parent's children before the parent deletes them.
    TForm5 help(&window, {QStringLiteral("/home/учитель/Технологические карты"),
                          QStringLiteral("/home/учитель/Технологические карты/Заготовки"),
                          {QStringLiteral("/mnt/школа/Заготовки МО")}, {}, QStringLiteral("/home/учитель/.config/velunor/velunor.ini")});
    help.show();
    // Lets pending layout and show events run, so that the scroll bar's visibility checked below
    // is settled.
    QApplication::processEvents();
    auto* label = help.findChild<QLabel*>(QStringLiteral("Label1"));
    const QStringList lines = label->text().split(u'\n');
    // The length of the phrase-file part is taken from helpText itself, so a phrase file added
    // there does not shift the comparison of the folders. The folder's path does not matter, as it
    // takes one line even when empty.
    const qsizetype phraseFileLines = helpText(QString()).chopped(1).split(u'\r').size();
    ASSERT_EQ(lines.size(), phraseFileLines + 14) << "the phrase files' lines, then the folders";
    // An empty line parts the folders from the phrase files. A list with entries shows its paths,
    // and an empty one shows a line saying there are none and where to add them. Paths are
    // compared in the platform's own separators, so the expected text differs between Windows and
    // Linux.
    EXPECT_EQ(lines.mid(phraseFileLines), (QStringList{QString(), QStringLiteral("Папка с заготовками учителя:"),
                                          QDir::toNativeSeparators(QStringLiteral("  /home/учитель/Технологические карты/Заготовки")),
                                          QStringLiteral("Общие папки с заготовками:"),
                                          QDir::toNativeSeparators(QStringLiteral("  /mnt/школа/Заготовки МО")),
                                          QStringLiteral("Общие папки с картами:"),
                                          QStringLiteral("  нет (их можно добавить в меню «Файл → Настройки…»)"),
                                          QStringLiteral("Мои прежние карты:"),
                                          QStringLiteral("  нет (их можно добавить в меню «Файл → Настройки…»)"),
                                          QStringLiteral("Карт в указателе тем: 0"),
                                          QStringLiteral("Форма карты:"),
                                          QStringLiteral("  Встроенная"),
                                          QStringLiteral("Настройки программы хранятся в файле:"),
                                          QDir::toNativeSeparators(QStringLiteral("  /home/учитель/.config/velunor/velunor.ini"))}));
    EXPECT_EQ(label->pos(), QPoint(24, 16));
    EXPECT_TRUE(help.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());

    TForm4 about(&window);
    about.show();
    const auto* first = about.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* second = about.findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_EQ(first->geometry(), QRect(24, 13, 1217, 265));
    EXPECT_EQ(second->geometry(), QRect(312, 296, 577, 113));
    EXPECT_TRUE(first->wordWrap() && second->wordWrap());
    EXPECT_TRUE(second->font().italic());
    EXPECT_EQ(first->text(), aboutText());
    EXPECT_EQ(second->text(), contactText());
}

TEST(AboutWindow, LiesOnTheScreenWithItsTextsWrappedWhole)
{
    QWidget owner;
    TForm4 about(&owner);
    about.show();
    // The window's frame is known only once the window system has shown it, and frameGeometry()
    // below includes that frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QRect screen = about.screen()->availableGeometry();
    const QRect frame = about.frameGeometry();
    // Puts the measured sizes into any failure message, since the outcome depends on the screen
    // the test runs on.
    SCOPED_TRACE(QStringLiteral("screen %1×%2, window %3,%4 %5×%6")
                     .arg(screen.width()).arg(screen.height())
                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                     .toStdString());
    EXPECT_TRUE(screen.contains(about.frameGeometry()));

    const auto* first = about.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* second = about.findChild<QLabel*>(QStringLiteral("Label2"));
    for (const QLabel* label : {first, second}) {
        // Keeps a margin of 24 at the right. QRect::right() is left + width - 1, so at the design
        // size the first label gives 24 + 1217 - 1 + 24 = 1264, within the window's 1277.
        EXPECT_LE(label->geometry().right() + 24, about.width()) << label->objectName().toStdString();
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the whole text shows";
    }
    // At the design size the first label ends at 13 + 265 - 1 = 277 and the second starts at 296.
    EXPECT_GT(second->y(), first->geometry().bottom());
    // On a narrower screen the window cannot have its design width, so there only the checks above
    // apply: on the screen, texts whole, labels not overlapping.
    if (screen.width() >= 1277) {
        EXPECT_EQ(about.size(), QSize(1277, 540)) << "the design size where it fits";
        EXPECT_EQ(first->geometry(), QRect(24, 13, 1217, 265));
        EXPECT_EQ(second->geometry(), QRect(312, 296, 577, 113));
    }
}

}  // namespace
}  // namespace velunor
