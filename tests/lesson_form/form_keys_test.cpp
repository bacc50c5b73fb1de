#include "form_keys.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The key Help names is the key that is bound, and the control's tooltip names it too.
TEST(FormKeys, AControlsKeyIsBoundAsHelpWritesItAndItsTooltipNamesIt)
{
    const std::tuple<QStringView, QKeySequence, const char*> cases[] = {
        {u"N4", QKeySequence(Qt::CTRL | Qt::Key_S), "Сохранить карту (Ctrl+S)"},
        {u"reviewCount", QKeySequence(Qt::Key_F8), "Замечания к карте (F8)"},
        {u"addStageButton", QKeySequence(Qt::ALT | Qt::Key_Insert), "Добавить этап после текущего (Alt+Insert)"},
        {u"stageUpButton", QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up), "Переместить этап выше (Alt+Shift+↑)"},
        {u"stageDownButton", QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down), "Переместить этап ниже (Alt+Shift+↓)"},
    };
    for (const auto& [control, sequence, tip] : cases) {
        const FormKey& key = formKeyOf(control);
        EXPECT_EQ(keySequence(key), sequence) << tip;
        EXPECT_EQ(keyTip(key), QString::fromUtf8(tip));
    }
}

// A key Help writes in a way a shortcut does not read would bind nothing.
TEST(FormKeys, EveryBoundKeyReadsAsOneKey)
{
    for (const FormKey& key : formKeys()) {
        if (key.bound == FormKey::Bound::Nowhere)
            continue;
        const QKeySequence sequence = keySequence(key);
        EXPECT_EQ(sequence.count(), 1) << key.keys.toString().toStdString();
        EXPECT_NE(sequence[0].key(), Qt::Key_unknown) << key.keys.toString().toStdString();
    }
}

}  // namespace
}  // namespace velunor
