/*
 * Checks how an error becomes a message box: its title, text, size on the screen and the language
 * of Qt's own texts. Two tests run tables through plain functions, one lets an exception out of a
 * guarded handler and reads the recorded request, and two build real widgets. They share one
 * application object, whose translations the last test loads and then resets.
 */
#include "error_box.h"
#include "test_application.h"

#include <QScreen>
#include <QTest>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <stdexcept>

namespace velunor {
namespace {

TEST(ErrorBox, TitleIsTheProgramFileNameCutAtItsFirstDot)
{
    // The first character keeps its case and the rest become lower case: MapTool.v2.bin is cut to
    // MapTool and becomes Maptool, while velunor stays as it is.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/usr/bin/velunor"), QStringLiteral("velunor")},
        {QStringLiteral("C:/Program Files/Velunor/Velunor.exe"), QStringLiteral("Velunor")},
        {QStringLiteral("/opt/VELUNOR"), QStringLiteral("Velunor")},
        {QStringLiteral("/opt/MapTool.v2.bin"), QStringLiteral("Maptool")},
        {QStringLiteral("/opt/Карты.exe"), QStringLiteral("Карты")},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(applicationTitle(path), title) << path.toStdString();
}

TEST(ErrorBox, FullStopIsAddedUnlessTheMessageEndsInADotOrALowerCharacter)
{
    // The rule goes by character code. The dot is 0x2E, so '!' (0x21), ')' (0x29) and the space
    // (0x20) get no stop, while '/' (0x2F), just above it, does. An empty message stays empty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("File not found"), QStringLiteral("File not found.")},
        {QStringLiteral("I/O error 6"), QStringLiteral("I/O error 6.")},
        {QStringLiteral("Готово."), QStringLiteral("Готово.")},
        {QStringLiteral("Внимание!"), QStringLiteral("Внимание!")},
        {QStringLiteral("(см. выше)"), QStringLiteral("(см. выше)")},
        {QStringLiteral("путь /"), QStringLiteral("путь /.")},
        {QStringLiteral("ошибка "), QStringLiteral("ошибка ")},
        {QString(), QString()},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(errorBoxText(message), text) << message.toStdString();
}

TEST(ErrorBox, AnErrorLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    VelunorApplication::runGuarded([] { throw std::runtime_error("Нет доступа к файлу"); });
    bool ranAfter = false;
    VelunorApplication::runGuarded([&] { ranAfter = true; });

    // Exactly one box: the second handler throws nothing and must add none. Stopping here also
    // keeps front() below from being called on an empty list.
    ASSERT_EQ(testing::messages().shown.size(), 1u);
    const MessageBoxRequest& box = testing::messages().shown.front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, applicationTitle(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(box.text, QStringLiteral("Нет доступа к файлу."));
    EXPECT_TRUE(ranAfter);
}

TEST(ErrorBox, ALongPathWrapsInsideTheScreenAndStaysWhole)
{
    // The last folder name is 260 letters without a space, so ordinary word wrapping finds no
    // place to break it.
    const QString path = QStringLiteral("/home/учитель/Технологические карты/5А/") + QString(260, u'М');
    const QString text = QStringLiteral("Не удалось создать папку «%1»: имя слишком длинное для файловой системы.").arg(path);
    const std::unique_ptr<QMessageBox> box = messageBox({QMessageBox::Critical, QStringLiteral("velunor"), text});
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));

    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box->frameGeometry())) << "screen " << screen.width() << "×" << screen.height()
                                                       << ", box " << box->frameGeometry().width();
    EXPECT_EQ(box->text().remove(QChar(0x200B)), text) << "the whole path, with break chances only";
    box->close();
}

TEST(ErrorBox, QtsOwnTextsFollowTheRussianLocale)
{
    auto* application = static_cast<VelunorApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(application->loadQtTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
    QLineEdit field;
    // The caller owns this menu; declared after the field, it is destroyed before it.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->text().remove(u'&').section(u'\t', 0, 0));
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("velunor"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QString buttons = box.button(QMessageBox::Yes)->text() + u' ' + box.button(QMessageBox::No)->text()
                            + u' ' + box.button(QMessageBox::Cancel)->text();
    // The texts are already copied out, so the locale goes back before the checks; later tests in
    // this process would otherwise meet Russian texts.
    application->loadQtTranslations(QLocale::c());

    EXPECT_EQ(entries.first(), u"Отменить действие") << entries.join(u", ").toStdString();
    EXPECT_TRUE(entries.contains(u"Вставить")) << entries.join(u", ").toStdString();
    EXPECT_EQ(buttons.remove(u'&'), u"Да Нет Отмена");
}

}  // namespace
}  // namespace velunor
