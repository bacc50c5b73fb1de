#include "lesson.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A column's phrases come from its file; a school's column's name comes from the form, so only a
// plain name names a file, one that leads nowhere outside the phrase folders.
TEST(StageColumns, AColumnsPhrasesComeFromTheFileOfItsName)
{
    EXPECT_EQ(phraseFileOf(stageColumns()[0]), u"etap.txt");
    EXPECT_EQ(phraseFileOf(stageColumns()[1]), u"") << "the minutes offer no phrases";
    const std::pair<const char*, const char*> schoolColumns[] = {
        {"Формы работы", "Формы работы.txt"}, {"Виды контроля", "Виды контроля.txt"},
        {"../../.bashrc", ""},                {"папка/файл", ""},
        {"C:\\Windows\\win", ""},             {".скрытый", ""},
        {"", ""},
    };
    for (const auto& [name, file] : schoolColumns) {
        const QString columnName = QString::fromUtf8(name);
        EXPECT_EQ(phraseFileOf(schoolColumn(columnName)), QString::fromUtf8(file)) << name;
    }
}

}  // namespace
}  // namespace velunor
