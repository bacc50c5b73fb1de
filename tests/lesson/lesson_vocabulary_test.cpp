#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "lesson_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velunor {
namespace {

QString letters(QStringView text)
{
    return folded(text, PassedOver::AllButLettersAndDigits);
}

// A school's form names a field or a stage column by its mark; two of one name would fill one
// place with the other's text.
TEST(LessonVocabulary, EveryMarkNamesOneFieldOrStageColumn)
{
    std::map<QString, QString> marks;
    const auto add = [&marks](QStringView mark, QStringView owner) {
        ASSERT_FALSE(mark.trimmed().isEmpty()) << owner.toString().toStdString();
        const auto [place, added] = marks.emplace(comparableName(mark.toString()), owner.toString());
        EXPECT_TRUE(added) << mark.toString().toStdString() << " names " << place->second.toStdString() << " too";
    };
    for (const LessonField& field : lessonFields())
        add(field.caption, field.name);
    for (const StageColumn& column : stageColumns())
        add(column.mark, column.key);
}

// Every field of a block is written in the map under a label of its own, and a block's own
// fields stand in the window in its box.
TEST(LessonVocabulary, EveryFieldOfABlockHasItsBoxAndItsMapLabel)
{
    for (const LessonField& field : lessonFields()) {
        const std::string name = field.name.toString().toStdString();
        if (field.parentBox.isEmpty()) {
            EXPECT_TRUE(field.mapLabel.isEmpty()) << name;
            continue;
        }
        EXPECT_NE(blockOfBox(field.parentBox), nullptr) << name;
        EXPECT_FALSE(field.mapLabel.trimmed().isEmpty()) << name;
        EXPECT_FALSE(field.wordings.isEmpty()) << name;
    }
}

// A label read in a map made by hand names one field or one block: the same letters under two
// would put a value in whichever came first.
TEST(LessonVocabulary, NoLabelWordingNamesTwoPlaces)
{
    std::map<QString, QString> owners;
    const auto add = [&owners](QStringView wordings, const QString& owner) {
        for (const QStringView wording : wordings.split(u'|', Qt::SkipEmptyParts)) {
            const auto [place, added] = owners.emplace(letters(wording), owner);
            EXPECT_TRUE(added || place->second == owner)
                << wording.toString().toStdString() << ": " << owner.toStdString() << " and " << place->second.toStdString();
        }
    };
    for (const LessonField& field : lessonFields())
        add(field.wordings, field.name.toString());
    for (const LessonBlock& block : lessonBlocks())
        add(block.wordings, block.box.toString());
}

// Help names a field as the window shows it.
TEST(LessonVocabulary, AFieldIsNamedAsTheWindowShowsIt)
{
    const std::pair<Meaning, const char*> cases[] = {
        {Meaning::Subject, "Предмет"},
        {Meaning::PersonalActions, "Личностные"},
        {Meaning::DevelopmentTask, "Способствовать развитию"},
        {Meaning::Diagnostics, "Диагностика результатов урока"},
    };
    for (const auto& [meaning, name] : cases)
        EXPECT_EQ(shownName(fieldOf(meaning)), QString::fromUtf8(name)) << name;
}

}  // namespace
}  // namespace velunor
