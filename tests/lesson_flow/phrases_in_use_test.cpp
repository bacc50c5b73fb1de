/*
 * Checks that readPhrasesInUse gathers one phrase list per file from the teacher's folder, with
 * the shared folder's phrases after the teacher's own. The lists come from three sources: the
 * lesson's fields, the stage columns and the school's own columns. The second test breaks one file
 * on purpose to see where reading stops and what is still watched.
 */
#include "phrases_in_use.h"

#include "phrase_folder.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::PhraseFolder;

// The result points into inUse.lists, so it lasts no longer than that object. It is null when no
// list has the file, which callers must check before using it.
const PhraseListInUse* listOf(const PhrasesInUse& inUse, QStringView file)
{
    for (const PhraseListInUse& list : inUse.lists) {
        if (list.file == file)
            return &list;
    }
    return nullptr;
}

TEST(PhrasesInUse, EveryFieldStageColumnAndSchoolColumnGetsItsFileWithTheSharedPhrasesAfter)
{
    const PhraseFolder own;
    const PhraseFolder shared;
    const StageColumn teacherColumn = stageColumns()[2];
    ASSERT_FALSE(teacherColumn.phraseFile.isEmpty());
    own.write(teacherColumn.phraseFile, "Объясняет\r\n");
    // «Объясняет» is in both files, yet the list expected below has two phrases, not three: a
    // shared phrase the teacher already has is not repeated.
    shared.write(teacherColumn.phraseFile, "Объясняет\r\nПоказывает\r\n");
    own.write(u"Оборудование.txt", "Проектор\r\n");

    const PhrasesInUse inUse = readPhrasesInUse(own.path(), {shared.path()}, {QStringLiteral("Оборудование")});

    ASSERT_FALSE(inUse.unread);
    for (const LessonField& field : phraseFields()) {
        const PhraseListInUse* list = listOf(inUse, field.phraseFile);
        ASSERT_TRUE(list) << field.phraseFile.toString().toStdString();
        // Compares addresses, so the list must point at the entry of phraseFields() itself and not
        // at a copy.
        EXPECT_EQ(list->field, &field);
        EXPECT_EQ(list->phrases, (QStringList{field.phraseFile.toString(), QStringLiteral("второй")}));
    }
    const PhraseListInUse* stageList = listOf(inUse, teacherColumn.phraseFile);
    ASSERT_TRUE(stageList);
    EXPECT_EQ(stageList->field, nullptr);
    EXPECT_EQ(stageList->phrases, (QStringList{QStringLiteral("Объясняет"), QStringLiteral("Показывает")}));
    const PhraseListInUse* schoolList = listOf(inUse, u"Оборудование.txt");
    ASSERT_TRUE(schoolList);
    EXPECT_EQ(schoolList->column.title, QStringLiteral("Оборудование"));
    EXPECT_EQ(schoolList->phrases, QStringList{QStringLiteral("Проектор")});
    EXPECT_TRUE(inUse.watched.contains(shared.file(teacherColumn.phraseFile)));
    EXPECT_TRUE(inUse.words().contains(QStringLiteral("Показывает")));
}

TEST(PhrasesInUse, AFileThatCannotBeReadStopsTheListsThereAndKeepsItsError)
{
    const PhraseFolder own;
    const std::span<const LessonField> fields = phraseFields();
    own.makeUnopenable(fields[2].phraseFile);

    const PhrasesInUse inUse = readPhrasesInUse(own.path(), {}, {});

    ASSERT_TRUE(inUse.unread);
    // Lists follow the order of phraseFields(): with the file at index 2 unopenable, those at 0
    // and 1 are there and nothing later is.
    ASSERT_EQ(inUse.lists.size(), 2u);
    EXPECT_EQ(inUse.lists[1].phrases, (QStringList{fields[1].phraseFile.toString(), QStringLiteral("второй")}));
    // Every file stays watched: the teacher may mend the file, and the lists are read again.
    EXPECT_TRUE(inUse.watched.contains(own.file(fields.back().phraseFile)));
}

}  // namespace
}  // namespace velunor
