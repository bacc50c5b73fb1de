#include "lesson_fields.h"
#include "phrase_folder.h"
#include "test_application.h"
#include "tform1.h"
#include "word_application.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace velunor {
namespace {

using testing::PhraseFolder;

class Drafts : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> start()
    {
        FormEnvironment environment{{1366, 768}, [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); },
                                    phrases.path(), phrases.path() + QStringLiteral("/maps")};
        environment.draftFile = draft();
        return std::make_unique<TForm1>(environment);
    }

    QString draft() const { return appData.filePath(QStringLiteral("velunor/draft.json")); }

    // Every field's text, the date as the picker shows it.
    static std::map<QString, QString> values(const TForm1& window)
    {
        std::map<QString, QString> texts;
        for (const LessonField& field : lessonFields()) {
            QWidget* control = window.findChild<QWidget*>(field.name.toString());
            if (auto* comboBox = qobject_cast<QComboBox*>(control))
                texts[field.name.toString()] = comboBox->currentText();
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                texts[field.name.toString()] = edit->text();
            else
                texts[field.name.toString()] = qobject_cast<QDateTimeEdit*>(control)->date().toString(Qt::ISODate);
        }
        return texts;
    }

    // Types a value into every field, as a teacher fills the form.
    static void fillEveryField(TForm1& window)
    {
        for (const LessonField& field : lessonFields()) {
            QWidget* control = window.findChild<QWidget*>(field.name.toString());
            const QString text = QStringLiteral("значение ") + field.name.toString();
            if (auto* comboBox = qobject_cast<QComboBox*>(control))
                comboBox->setEditText(text);
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->setText(field.name == u"Edit1" ? QStringLiteral("12") : QStringLiteral("5А"));
            else
                qobject_cast<QDateTimeEdit*>(control)->setDate(QDate(2027, 2, 3));
        }
    }

    QTemporaryDir appData;
    PhraseFolder phrases;
};

TEST_F(Drafts, WhatWasTypedBeforeTheProgramWasKilledComesBack)
{
    auto window = start();
    fillEveryField(*window);
    const std::map<QString, QString> typed = values(*window);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(draft()); }, 5'000)) << "kept a second after typing";
    window.reset();  // ended without closing, as by SIGKILL or a power cut

    testing::messages().answer = true;
    window = start();
    ASSERT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(testing::messages().asked.front().text,
              QStringLiteral("Карта, которую вы заполняли %1, не была сохранена. Восстановить её?")
                  .arg(QLocale::system().toString(QDateTime(QDate(2026, 12, 15), QTime(9, 30)), QLocale::ShortFormat)));
    EXPECT_EQ(values(*window), typed) << "all 27 values";
}

TEST_F(Drafts, NoDiscardsTheDraftAndTheStartIsAsAlways)
{
    auto window = start();
    const std::map<QString, QString> initial = values(*window);
    fillEveryField(*window);
    window->findChild<QTimer*>(QStringLiteral("DraftTimer"))->start(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(draft()); }));
    window.reset();

    testing::messages().answer = false;
    window = start();
    EXPECT_EQ(testing::messages().asked.size(), 1u);
    EXPECT_EQ(values(*window), initial);
    window.reset();
    window = start();
    EXPECT_EQ(testing::messages().asked.size(), 1u) << "asked once only";
}

TEST_F(Drafts, AfterASaveAndANormalCloseNothingIsAsked)
{
    const ScopedServerRegistration word = registerWordApplication({});
    auto window = start();
    window->show();
    fillEveryField(*window);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    ASSERT_TRUE(testing::messages().shown.empty());
    window->close();
    window.reset();

    window = start();
    EXPECT_TRUE(testing::messages().asked.empty());
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QString());
}

TEST_F(Drafts, ADamagedDraftIsSetAsideAndTheStartGoesOn)
{
    QDir().mkpath(QFileInfo(draft()).path());
    QFile damaged(draft());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"fields\": {\"Edit1\": 12");
    damaged.close();

    auto window = start();
    EXPECT_TRUE(testing::messages().asked.empty());
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_FALSE(QFile::exists(draft()));
    EXPECT_EQ(QDir(QFileInfo(draft()).path()).entryList({QStringLiteral("draft.json.damaged-*")}).size(), 1);
}

}  // namespace
}  // namespace velunor
