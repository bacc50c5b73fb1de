/*
 * Holds the stage table's columns and divides the table's width among them. The caller measures
 * each column's needs, with the longest word as the least width, and gets back one width per
 * column in the same order.
 */
#include "course_columns.h"

#include <algorithm>
#include <numeric>

namespace velunor {

CourseColumns::CourseColumns() : all(stageColumns().begin(), stageColumns().end()) {}

void CourseColumns::setOwn(const QStringList& names)
{
    // The school's old columns go before the names they view are replaced; the new names are all
    // stored before a column views one.
    all.resize(stageColumns().size());
    ownNames.assign(names.begin(), names.end());
    for (const QString& name : ownNames)
        all.push_back(schoolColumn(name));
}

QStringView longestWord(QStringView text)
{
    QStringView longest;
    qsizetype start = -1;
    // One step past the end closes a word that the text ends with.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !text[at].isSpace()) {
            if (start < 0)
                start = at;
            continue;
        }
        if (start >= 0 && at - start > longest.size())
            longest = text.sliced(start, at - start);
        start = -1;
    }
    return longest;
}

std::vector<int> shareWidth(std::vector<ColumnNeed> needs, int available)
{
    const double weightTotal =
        std::accumulate(needs.begin(), needs.end(), 0.0, [](double total, const ColumnNeed& need) { return total + need.weight; });
    // A word too long for the column's share of the table (a fifth at least) breaks inside
    // rather than narrow the others.
    for (ColumnNeed& need : needs) {
        // With 500 pixels and a weight of 1 in 10, the share is 50 and a fifth is 100, so a word
        // of 130 counts as 100.
        if (!need.minutes)
            need.least = std::min(need.least, std::max(available / 5, int(available * need.weight / weightTotal)));
    }
    const int leastTotal =
        std::accumulate(needs.begin(), needs.end(), 0, [](int total, const ColumnNeed& need) { return total + need.least; });
    std::vector<int> widths(needs.size());
    int left = 0;
    double weightBefore = 0;
    for (std::size_t column = 0; column < needs.size(); ++column) {
        int width = leastTotal > available ? needs[column].least * available / std::max(leastTotal, 1) : needs[column].least;
        if (leastTotal <= available) {
            weightBefore += needs[column].weight;
            // Rounding the running sum, not each part, loses no pixel: 100 spare over three equal
            // weights gives 33, 33 and 34.
            const int extraBefore = int((available - leastTotal) * weightBefore / weightTotal);
            width += extraBefore - left;
            left = extraBefore;
        }
        widths[column] = width;
    }
    return widths;
}

}  // namespace velunor
