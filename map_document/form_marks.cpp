#include "form_marks.h"

#include "lesson_fields.h"
#include "lesson_names.h"

#include <algorithm>
#include <vector>

namespace velunor {
namespace {

// A name longer than any caption is no mark but text that happens to hold braces.
constexpr int longestMarkName = 80;

std::vector<FormMark> allMarks()
{
    std::vector<FormMark> marks;
    for (const LessonField& field : lessonFields())
        marks.push_back({field.caption.toString(), MarkKind::Field, field.meaning});
    marks.push_back({QStringLiteral("Учитель"), MarkKind::Teacher});
    marks.push_back({QStringLiteral("Организация"), MarkKind::Organisation});
    marks.push_back({QStringLiteral("Длительность"), MarkKind::LessonLength});
    // The stage row's marks, by the stage table's columns from the left.
    const std::span<const StageColumn> columns = stageColumns();
    for (std::size_t column = 0; column < columns.size(); ++column)
        marks.push_back({columns[column].mark.toString(), MarkKind::Stage, Meaning::LessonNumber, column});
    return marks;
}

const std::vector<FormMark>& marks()
{
    static const std::vector<FormMark> all = allMarks();
    return all;
}

// The marks' names as names compare, in the order of the marks.
const std::vector<QString>& comparableNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> all;
        for (const FormMark& mark : marks())
            all.push_back(comparableName(mark.name));
        return all;
    }();
    return names;
}

}  // namespace

std::span<const FormMark> formMarks()
{
    return marks();
}

const FormMark* formMarkNamed(const QString& name)
{
    const auto& names = comparableNames();
    const auto found = std::find(names.begin(), names.end(), comparableName(name));
    return found == names.end() ? nullptr : &marks()[std::size_t(found - names.begin())];
}

const QRegularExpression& markExpression()
{
    static const QRegularExpression mark(QStringLiteral("\\{\\{[^{}\\r\\n\\x07]{1,%1}\\}\\}").arg(longestMarkName));
    return mark;
}

QStringList marksIn(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : markExpression().globalMatch(text)) {
        if (!found.contains(match.captured()))
            found.append(match.captured());
    }
    return found;
}

QStringList formMarkLines()
{
    // As long a line as Help shows whole beside its other lines.
    constexpr qsizetype longestLine = 72;
    // Help's groups: the fields', the author's and the length's, the stage row's.
    const auto group = [](MarkKind kind) { return kind == MarkKind::Field ? 0 : kind == MarkKind::Stage ? 2 : 1; };
    QStringList lines;
    int lineGroup = -1;
    for (const FormMark& mark : marks()) {
        const QString text = QStringLiteral("{{%1}}").arg(mark.name);
        if (group(mark.kind) != lineGroup || lines.last().size() + 2 + text.size() > longestLine) {
            const bool stageRowStarts = group(mark.kind) == 2 && lineGroup != 2;
            lines.append(stageRowStarts ? QStringLiteral("  строка этапов: ") + text : QStringLiteral("  ") + text);
            lineGroup = group(mark.kind);
            continue;
        }
        lines.last() += QStringLiteral(", ") + text;
    }
    return lines;
}

QString markName(const QString& mark)
{
    return mark.sliced(2, mark.size() - 4);
}

QString ownColumnName(const QString& mark)
{
    return markName(mark).simplified();
}

}  // namespace velunor
