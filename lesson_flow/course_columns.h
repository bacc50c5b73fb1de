#pragma once

#include "lesson.h"

#include <QStringList>
#include <QStringView>

#include <deque>
#include <span>
#include <vector>

namespace velunor {

// The stage table's columns: the lesson's five, then those a school's form adds.
class CourseColumns {
public:
    CourseColumns();

    // The school's columns, by name, after the lesson's five.
    void setOwn(const QStringList& names);

    const StageColumn& at(int index) const { return all[std::size_t(index)]; }
    bool isMinutes(int index) const { return at(index).isMinutes(); }
    int count() const { return int(all.size()); }
    std::span<const StageColumn> list() const { return all; }

private:
    std::vector<StageColumn> all;
    std::deque<QString> ownNames;  // the school's columns view their names here
};

// The longest word of a text, by its letters: measured alone, it stands for the widest.
QStringView longestWord(QStringView text);

// What a column asks of the table's width: its longest word's (title or cell), in pixels; the
// length of its texts, or its width in the map where it has none; the minutes ask only for
// their title's words.
struct ColumnNeed {
    int least = 0;
    double weight = 0;
    bool minutes = false;
};

// The columns share the width: each at least as wide as its longest word up to its share of the
// width (a fifth at least), the rest by weight. On a width too narrow for every word, the columns
// shrink alike.
std::vector<int> shareWidth(std::vector<ColumnNeed> needs, int available);

}  // namespace velunor
