#include "error_box.h"
#include "lesson_form_stub.h"
#include "test_application.h"
#include "word_application.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::LessonFormStub;

// A lesson's number, class and subject, and what saving it should give.
struct LessonCase {
    const char* number;
    const char* className;
    const char* subject;
    const char* expected;

    LessonFormStub form() const
    {
        return {QString::fromUtf8(number), QString::fromUtf8(className), QString::fromUtf8(subject)};
    }
};

class OutputFolders : public ::testing::Test {
protected:
    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }

    // Every file below the output root, relative to it.
    QStringList filesOnDisk() const
    {
        QStringList files;
        QDirIterator found(root(), QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files.append(QDir(root()).relativeFilePath(found.next()));
        files.sort();
        return files;
    }

    // Saves through the application's error boundary, as a click would.
    void save(const LessonFormStub& form)
    {
        VelunorApplication::runGuarded([&] { EXPECT_EQ(saveLessonMap(form, root()), SaveOutcome::Saved); });
    }

    QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
};

TEST_F(OutputFolders, TheMapGoesToClassAndSubjectFoldersUnderItsComposedName)
{
    const LessonCase cases[] = {
        {"12", "5А", "Математика", "5А/Математика/Математика_5А_12.docx"},
        {"12", "", "Математика", "Математика/Математика__12.docx"},
        {"12", "5А", "", "5А/_5А_12.docx"},
        {"", "5А", "Математика", "5А/Математика/Математика_5А_.docx"},
        {"", "", "", "__.docx"},
        {" 12 ", " 5А ", " Математика ", " 5А / Математика / Математика _ 5А _ 12 .docx"},
        {"12.1", "10Б", "Русский язык", "10Б/Русский язык/Русский язык_10Б_12.1.docx"},
    };
    for (const LessonCase& test : cases) {
        QDir(root()).removeRecursively();
        save(test.form());
        EXPECT_TRUE(testing::messages().shown.empty()) << test.expected;
        EXPECT_EQ(filesOnDisk(), QStringList({QString::fromUtf8(test.expected)}));
    }
}

TEST_F(OutputFolders, SavingAgainReplacesTheMapInTheSameFolders)
{
    LessonFormStub form(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    save(form);
    const QString subjectFolder = root() + QStringLiteral("/5А/Математика");
    QFile note(subjectFolder + QStringLiteral("/заметка.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();

    form.texts[QStringLiteral("ComboBox2")] = QStringLiteral("Другая тема");
    save(form);
    EXPECT_TRUE(testing::messages().shown.empty());
    EXPECT_EQ(filesOnDisk(), QStringList({"5А/Математика/Математика_5А_12.docx", "5А/Математика/заметка.txt"}));
}

TEST_F(OutputFolders, ANameThatWouldLeaveItsFolderIsRefusedAndNothingIsWritten)
{
    const LessonCase cases[] = {
        {"12", "5/А", "Математика", "Поле «Класс» содержит недопустимый символ «/»."},
        {"12", "5А", "Мат\\ем", "Поле «Предмет» содержит недопустимый символ «\\»."},
        {"1/2", "5А", "Математика", "Поле «Номер урока» содержит недопустимый символ «/»."},
        {"12", "..", "Математика", "Поле «Класс» не может состоять только из символов «.»."},
        {"12", "5А", ".", "Поле «Предмет» не может состоять только из символов «.»."},
    };
    for (const LessonCase& test : cases) {
        testing::messages().shown.clear();
        VelunorApplication::runGuarded([&] { saveLessonMap(test.form(), root()); });
        ASSERT_EQ(testing::messages().shown.size(), 1u) << test.expected;
        EXPECT_EQ(testing::messages().shown.front().text, QString::fromUtf8(test.expected));
        EXPECT_FALSE(QFile::exists(root())) << "no folder is made";
    }
}

TEST_F(OutputFolders, AFileInPlaceOfTheClassFolderFailsTheSaveAndStaysAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(root()));
    QFile blocker(root() + QStringLiteral("/5А"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("не папка");
    blocker.close();

    save({QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика")});

    ASSERT_EQ(testing::messages().shown.size(), 1u);
    const QString message = testing::messages().shown.front().text;
    EXPECT_TRUE(message.contains(QStringLiteral("Математика_5А_12.docx"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("не существует"))) << message.toStdString();
    EXPECT_EQ(filesOnDisk(), QStringList({"5А"}));
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("не папка"));
}

TEST(WordStart, AServerThatCannotStartMakesNothingAndALaterSaveTriesAgain)
{
    const QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("карты"));
    const LessonFormStub form(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));

    EXPECT_EQ(saveLessonMap(form, root), SaveOutcome::WordNotStarted);
    EXPECT_FALSE(QFile::exists(root));

    const ScopedServerRegistration word = registerWordApplication({});
    EXPECT_EQ(saveLessonMap(form, root), SaveOutcome::Saved);
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/5А/Математика/Математика_5А_12.docx")));
}

}  // namespace
}  // namespace velunor
