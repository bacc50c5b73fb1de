#include "teacher_folder.h"
#include "test_printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

const QString samples = QStringLiteral(VELUNOR_SOURCE_DIR "/phrases");

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(TeacherFolder, TheFirstStartMakesItWithTheSamplesAndLaterStartsLeaveItAlone)
{
    const QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("Технологические карты"));
    const QString folder = teacherPhraseFolder(root, samples);
    EXPECT_EQ(folder, root + QStringLiteral("/Заготовки"));
    const QStringList names = QDir(samples).entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_EQ(names.size(), 29) << "the 24 lists, the four of the stage table and the stage presets";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), names);
    for (const QString& name : names)
        EXPECT_EQ(contents(folder + u'/' + name), contents(samples + u'/' + name)) << name.toStdString();
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Заготовки"})) << "nothing left from filling it";

    QFile edited(folder + QStringLiteral("/predm.txt"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("Astronomy\r\n");
    edited.close();
    QFile::remove(folder + QStringLiteral("/dz.txt"));
    EXPECT_EQ(teacherPhraseFolder(root, samples), folder);
    EXPECT_EQ(contents(folder + QStringLiteral("/predm.txt")), "Astronomy\r\n");
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/dz.txt"))) << "a file the teacher removed stays removed";
}

TEST(TeacherFolder, TheSampleTemplatesComeInTheirFolder)
{
    const QTemporaryDir installed;
    QDir().mkpath(installed.filePath(QStringLiteral("Шаблоны")));
    for (const QString& name : {QStringLiteral("dz.txt"), QStringLiteral("Шаблоны/Урок рефлексии.docx")}) {
        QFile file(installed.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    const QTemporaryDir home;
    const QString folder = teacherPhraseFolder(home.filePath(QStringLiteral("карты")), installed.path());
    EXPECT_EQ(contents(folder + QStringLiteral("/Шаблоны/Урок рефлексии.docx")), QStringLiteral("Шаблоны/Урок рефлексии.docx").toUtf8());
    EXPECT_EQ(contents(folder + QStringLiteral("/dz.txt")), "dz.txt");
}

TEST(TeacherFolder, AFolderThatCannotBeMadeIsReported)
{
    const QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("Технологические карты"));
    QFile blocker(root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        teacherPhraseFolder(root, samples);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Не удалось создать папку с заготовками «%1/Заготовки»").arg(root));
    }
}

}  // namespace
}  // namespace velunor
