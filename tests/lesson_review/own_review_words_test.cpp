#include "lesson_review.h"
#include "review_words.h"

#include "complete_lesson.h"
#include "phrase_folder.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::completeLesson;

// A school's own word for what pupils do, in the file beside the phrase files, makes an aim
// that names it checkable; a line that names no list is kept for the teacher to be told.
TEST(OwnReviewWords, ASchoolsOwnWordCountsInItsListAndAStrayLineIsKept)
{
    const testing::PhraseFolder folder;
    folder.write(ownReviewWordsFile, "Действия обучающихся = смастерят\r\nчто-то не то\r\nмотивация =\r\n");
    const auto own = std::make_shared<OwnReviewWords>(OwnReviewWords::ofFolder(folder.path()));
    EXPECT_TRUE(own->trouble.isEmpty());
    EXPECT_EQ(own->unread, (QStringList{QStringLiteral("что-то не то"), QStringLiteral("мотивация =")}));

    Lesson lesson = completeLesson();
    lesson.texts[Meaning::Aim] = QStringLiteral("Ученики смастерят скворечник");
    const struct {
        const char* what;
        std::shared_ptr<const OwnReviewWords> words;
        bool found;
    } cases[] = {{"the table's words only", nullptr, true}, {"with the school's own", own, false}};
    for (const auto& example : cases) {
        ReviewContext context{45, std::nullopt, nullptr};
        context.ownWords = example.words;
        const std::vector<Finding> findings = reviewLesson(lesson, context);
        const bool found = std::any_of(findings.begin(), findings.end(),
                                       [](const Finding& finding) { return finding.kind == FindingKind::UncheckableAim; });
        EXPECT_EQ(found, example.found) << example.what;
    }
}

TEST(OwnReviewWords, NoFileGivesNoneAndAFileThatCannotBeReadSaysWhy)
{
    const testing::PhraseFolder folder;
    EXPECT_TRUE(OwnReviewWords::ofFolder(folder.path()).trouble.isEmpty());
    folder.write(ownReviewWordsFile, "мотивация = вхождение в урок\r\n");
    folder.makeUnopenable(ownReviewWordsFile);
    EXPECT_FALSE(OwnReviewWords::ofFolder(folder.path()).trouble.isEmpty());
}

}  // namespace
}  // namespace velunor
