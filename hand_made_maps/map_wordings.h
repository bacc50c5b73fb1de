#pragma once

#include "lesson.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace velunor {

// What a label in a map made by hand names: one field; a block of fields that its value's own
// line labels part ("Задачи": Образовательные / Развивающие / Воспитательные), the block's
// first field taking a value not parted; or the teacher who gives the lesson.
struct LabelTarget {
    enum class Kind { Field, Block, Teacher };
    Kind kind = Kind::Field;
    Meaning meaning = Meaning::Topic;  // a block's first field

    bool operator==(const LabelTarget&) const = default;
};

// A way teachers write a label, and what it names.
struct Wording {
    QString text;
    LabelTarget target;
};

// A way teachers head a column of the stage table, and the column it is.
struct ColumnWording {
    QString text;
    const StageColumn* column;
};

// The teacher's own wordings, kept beside the phrase files: a line "caption = wording" adds a
// wording for the field of that caption as the window shows it ("Цель урока = Замысел"), for a
// column of the stage table by its title ("Этап урока = Шаг"), or for the teacher ("Учитель").
inline constexpr QStringView ownWordingsFile = u"podpisi.txt";

// The labels, line labels and column headings by which a map made by hand is read: the usual
// wordings of the lesson's fields, blocks and stage columns, the teacher's, and the teacher's own.
class MapWordings {
public:
    MapWordings();
    // With the wordings of the file in the folder added (none when it has no such file); lines
    // that name no caption are passed over.
    static MapWordings withOwnFile(const QString& folder);
    void add(QStringView caption, const QString& wording);

    // The labels of fields, blocks and the teacher, longest first.
    const std::vector<Wording>& labels() const { return fieldLabels; }
    // The line labels that part a block's value.
    std::span<const Wording> lineLabels(Meaning block) const;
    // The column a stage table's heading names; nothing for a column of the map's own.
    const StageColumn* columnOf(const QString& heading) const;
    // Whether the words after a label's wording still name what it names ("и термины" after
    // "Основные понятия", "(для учителя)" after "Цель урока"): words of its wordings and short
    // joining words, or all of them in brackets.
    bool namesTheSame(const LabelTarget& target, QStringView words) const;

    // The subjects a title may name ("Урок по физической культуре"), as the subjects' list has them.
    QStringList subjects;
    // Whether a word is one, for a word a teacher hand-split over two lines of a stage's name
    // ("Подготови" "тельная"); none: the lines are joined with a space.
    std::function<bool(const QString&)> isWord;

private:
    std::vector<Wording> fieldLabels;
    std::vector<Wording> parts;
    std::vector<ColumnWording> columns;
};

// A label's letters and digits only, lower case, ё as е: a label broken over lines, hyphenated
// by hand ("Продолжи-тельность") or split over paragraphs ("Дози" "ровка") compares whole.
QString labelLetters(QStringView text);

}  // namespace velunor
