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

TEST(HelpText, HoldsItsThirtyThreeLinesEachEndedByACarriageReturn)
{
    const QString text = helpText(QStringLiteral("С:\\\\Технологические карты"));
    EXPECT_EQ(text.size(), 822);
    EXPECT_FALSE(text.contains(u'\n'));
    ASSERT_TRUE(text.endsWith(u'\r'));
    const QStringList lines = text.chopped(1).split(u'\r');
    ASSERT_EQ(lines.size(), 33);

    const std::pair<int, QString> samples[] = {
        {1, QStringLiteral("Адрес папки с готовыми технологическими картами:")},
        {2, QStringLiteral("С:\\\\Технологические карты")},
        {3, QString()},
        {5, QStringLiteral("  predm-Предмет")},
        {8, QStringLiteral("Формировать УУД:")},
        {21, QStringLiteral("  Задачи урока")},
        {23, QStringLiteral("   zrazv-Способствовать развитию")},
        {27, QStringLiteral("Организационно-деятельностный блок")},
        {33, QStringLiteral("  dz-Домашнее задание")},
    };
    for (const auto& [number, line] : samples)
        EXPECT_EQ(lines[number - 1], line) << number;
    EXPECT_EQ(lines[1].front(), QChar(0x0421)) << "a Cyrillic С";

    const int leadingBlanks[] = {0, 0, 0, 0, 2, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2,
                                 2, 2, 0, 2, 3, 3, 3, 2, 2, 0, 2, 2, 2, 2, 2, 2};
    for (int index = 0; index < 33; ++index) {
        const QString& line = lines[index];
        const auto blanks = std::find_if(line.begin(), line.end(), [](QChar ch) { return ch != u' '; }) - line.begin();
        EXPECT_EQ(blanks, leadingBlanks[index]) << index + 1;
    }
}

TEST(HelpText, NamesTheOutputFolderThatThisComputerUses)
{
    const QString text = helpText(QStringLiteral("/home/учитель/Технологические карты"));
    EXPECT_EQ(text.split(u'\r')[1], u"/home/учитель/Технологические карты");
}

TEST(AboutTexts, SayWhatTheProgramIsForAndWhereToWrite)
{
    const QString about = aboutText();
    EXPECT_TRUE(about.startsWith(QStringLiteral("Программа \"Velunor %1\" предназначена для помощи учителям в "
                                                "написании технологических карт урока. ")
                                     .arg(QStringView(velunorVersion))))
        << about.toStdString();
    EXPECT_TRUE(about.endsWith(QStringLiteral("«Проект Velunor» (https://velunor.ru)"))) << about.toStdString();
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
        QWidget* shown = nullptr;
        const testing::ModalWatch watch([&](QWidget* modal) {
            shown = modal;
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
    EXPECT_EQ(window.findChild<TForm5*>(), nullptr);
    EXPECT_EQ(window.findChild<TForm4*>(), nullptr);

    QWidget* shownHelp = help();
    ASSERT_NE(shownHelp, nullptr);
    EXPECT_EQ(shownHelp, window.findChild<TForm5*>());
    EXPECT_EQ(shownHelp->parentWidget(), &window);
    EXPECT_EQ(shownHelp->windowTitle(), u"Справка");
    EXPECT_TRUE(mainWindowBlocked);
    EXPECT_EQ(window.findChild<TForm4*>(), nullptr);

    auto* helpLabel = shownHelp->findChild<QLabel*>(QStringLiteral("Label1"));
    helpLabel->setText(QStringLiteral("as the user left it"));
    shownHelp->move(300, 200);
    EXPECT_EQ(help(), shownHelp);
    EXPECT_EQ(helpLabel->text(), u"as the user left it") << "the texts are set once";
    EXPECT_EQ(shownHelp->pos(), QPoint(300, 200));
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
    TForm5 help(&window, {QStringLiteral("/home/учитель/Технологические карты"),
                          QStringLiteral("/home/учитель/Технологические карты/Заготовки"),
                          {QStringLiteral("/mnt/школа/Заготовки МО")}, {}, QStringLiteral("/home/учитель/.config/velunor/velunor.ini")});
    help.show();
    QApplication::processEvents();
    auto* label = help.findChild<QLabel*>(QStringLiteral("Label1"));
    const QStringList lines = label->text().split(u'\n');
    ASSERT_EQ(lines.size(), 47) << "the 33 lines, then the folders";
    EXPECT_EQ(lines.mid(33), (QStringList{QString(), QStringLiteral("Папка с заготовками учителя:"),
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QRect screen = about.screen()->availableGeometry();
    const QRect frame = about.frameGeometry();
    SCOPED_TRACE(QStringLiteral("screen %1×%2, window %3,%4 %5×%6")
                     .arg(screen.width()).arg(screen.height())
                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                     .toStdString());
    EXPECT_TRUE(screen.contains(about.frameGeometry()));

    const auto* first = about.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* second = about.findChild<QLabel*>(QStringLiteral("Label2"));
    for (const QLabel* label : {first, second}) {
        EXPECT_LE(label->geometry().right() + 24, about.width()) << label->objectName().toStdString();
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the whole text shows";
    }
    EXPECT_GT(second->y(), first->geometry().bottom());
    if (screen.width() >= 1277) {
        EXPECT_EQ(about.size(), QSize(1277, 540)) << "the design size where it fits";
        EXPECT_EQ(first->geometry(), QRect(24, 13, 1217, 265));
        EXPECT_EQ(second->geometry(), QRect(312, 296, 577, 113));
    }
}

}  // namespace
}  // namespace velunor
