#pragma once

#include "save_action.h"

#include <map>

namespace velunor {

// A lesson as teachers fill it: lesson 12 of 5А in mathematics, every drop-down holding a
// phrase of 50 to 300 characters. peer_python_docx.py writes the same texts.
class TypicalLesson : public LessonFieldValues {
public:
    TypicalLesson()
    {
        texts[QStringLiteral("Edit1")] = QStringLiteral("12");
        texts[QStringLiteral("Edit2")] = QStringLiteral("5А");
        texts[QStringLiteral("ComboBox1")] = QStringLiteral("Математика");
        const QString phrase = QStringLiteral("формирование умения работать с текстом учебника, ");
        for (int number = 2; number <= 24; ++number)
            texts[QStringLiteral("ComboBox%1").arg(number)] = phrase.repeated(1 + number % 6);
    }

    QString fieldText(QStringView controlName) const override { return texts.at(controlName.toString()); }
    QDate lessonDate() const override { return QDate(2026, 12, 16); }

private:
    std::map<QString, QString> texts;
};

// The typical lesson with its activities field grown to the number of characters given.
class LargeLesson : public TypicalLesson {
public:
    explicit LargeLesson(qsizetype characters)
        : large(QStringLiteral("обучающиеся выполняют задания. ").repeated(characters / 31 + 1).left(characters))
    {
    }
    QString fieldText(QStringView controlName) const override
    {
        return controlName == u"ComboBox22" ? large : TypicalLesson::fieldText(controlName);
    }

private:
    QString large;
};

}  // namespace velunor
