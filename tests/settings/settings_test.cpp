#include "settings.h"
#include "test_application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("config/velunor/velunor.ini")); }

    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path()).path());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList setAside() const
    {
        return QDir(QFileInfo(path()).path()).entryList({QStringLiteral("velunor.ini.damaged-*")}, QDir::Files);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsFile, WhatIsWrittenIsReadBackAndNoFileGivesTheDefaults)
{
    EXPECT_EQ(readSettings(path()), Settings{});
    EXPECT_EQ(Settings{}.lessonLength, 45);

    const Settings chosen{QStringLiteral("Иванова Мария Петровна"), QStringLiteral("МБОУ «СОШ № 5», г. Тверь"), true, 40,
                          QStringLiteral("/srv/карты; учителя"),
                          {QStringLiteral("/mnt/школа/Заготовки МО"), QStringLiteral("/home/учитель/Яндекс.Диск/общие, 2026")},
                          false, QStringLiteral("/home/учитель/КТП; 5А, математика.xlsx")};
    ASSERT_EQ(writeSettings(path(), chosen), QString()) << "its folder is made";
    EXPECT_EQ(readSettings(path()), chosen);

    Settings one = chosen;
    one.sharedFolders = {QStringLiteral("/mnt/одна")};
    ASSERT_EQ(writeSettings(path(), one), QString());
    EXPECT_EQ(readSettings(path()), one) << "a list of one folder";

    Settings pointed = chosen;
    pointed.planColumns = {{QStringLiteral("/home/учитель/КТП; 7, физика=1.docx"), {2, 0, 3, -1}},
                           {QStringLiteral("C:\\Учитель\\план.csv"), {0, 1, 2, 4}}};
    ASSERT_EQ(writeSettings(path(), pointed), QString());
    EXPECT_EQ(readSettings(path()), pointed) << "the columns pointed at in two plans";
    EXPECT_TRUE(setAside().isEmpty());
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAndIsSetAside)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"binary", QByteArray("\x00\x01\x02\xFF velunor", 12)},
        {"not UTF-8", QByteArray("[teacher]\nname=\xCF\xF0\xE8\xE2\xE5\xF2\n")},
    };
    for (const auto& [what, bytes] : cases) {
        write(bytes);
        EXPECT_EQ(readSettings(path()), Settings{}) << what;
        EXPECT_FALSE(QFile::exists(path())) << what;
        EXPECT_EQ(setAside().size(), 1) << what;
        for (const QString& name : setAside())
            QFile::remove(QFileInfo(path()).dir().filePath(name));
    }
}

TEST_F(SettingsFile, AValueOutOfItsRangeGivesItsDefaultAndKeepsTheOthers)
{
    const std::pair<const char*, int> lengths[] = {{"0", 45}, {"241", 45}, {"сорок", 45}, {"1", 1}, {"240", 240}};
    for (const auto& [length, read] : lengths) {
        write(QByteArray("[teacher]\nname=Петров\n[lesson]\nlength=") + length + "\n");
        const Settings settings = readSettings(path());
        EXPECT_EQ(settings.lessonLength, read) << length;
        EXPECT_EQ(settings.teacherName, u"Петров") << length;
        EXPECT_TRUE(setAside().isEmpty()) << length;
    }
}

}  // namespace
}  // namespace velunor
