/*
 * Answers a lesson form's field lookups from an in-memory table filled by the constructor, and
 * counts the lookups by control name so that a test can tell which fields were read.
 */
#pragma once

#include "save_action.h"

#include <QString>

#include <map>

namespace velunor::testing {

// Lesson fields without a window: every drop-down holds "поле N", the header as given.
class LessonFormStub : public LessonFieldValues {
public:
    LessonFormStub(QString lessonNumber, QString className, QString subject)
    {
        texts[QStringLiteral("Edit1")] = std::move(lessonNumber);
        texts[QStringLiteral("Edit2")] = std::move(className);
        texts[QStringLiteral("ComboBox1")] = std::move(subject);
        for (int number = 2; number <= 24; ++number)
            texts[QStringLiteral("ComboBox%1").arg(number)] = QStringLiteral("поле %1").arg(number);
    }

    QString fieldText(QStringView controlName) const override
    {
        // Counted before the lookup, so a name without an entry is still counted when at() then
        // throws std::out_of_range.
        ++reads[controlName.toString()];
        return texts.at(controlName.toString());
    }
    QDate lessonDate() const override { return QDate(2026, 12, 16); }

    std::map<QString, QString> texts;
    mutable std::map<QString, int> reads;
};

}  // namespace velunor::testing
