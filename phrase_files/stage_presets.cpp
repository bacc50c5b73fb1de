/*
 * Reads lesson stages from text and picks the phrases that suit a stage. stagePresets opens a
 * preset at a bracketed header and passes the lines under it through stageOfLine. phrasesForStage
 * finds its groups through the same stageOfHeader, so a change to the header form affects both
 * kinds of file.
 */
#include "stage_presets.h"

#include "lesson_names.h"
#include "phrase_lists.h"

#include <QRegularExpression>

#include <algorithm>

namespace velunor {
namespace {

// A stage's line: its name, then its minutes after a dash between spaces or after a tab, then
// its activities, each after " | ".
const QRegularExpression stageWithMinutes(
    QStringLiteral(R"(^(.*?)(?:\s+[—–-]\s+|\t\s*)(\d{1,3})((?:\s+\|(?:\s.*)?)?)$)"));
const QRegularExpression activitySeparator(QStringLiteral(R"(\s+\|(?:\s|$))"));
constexpr QStringView cellLineBreak = u" // ";

LessonStage stageOfLine(const QString& line)
{
    // The first dash or tab whose number is followed by the line's end or a separator counts:
    // "Опрос - 5 - 10" gives "Опрос - 5" and 10 minutes. "Опрос — 1000" does not match and stays
    // whole as a name.
    const QRegularExpressionMatch match = stageWithMinutes.match(line);
    if (!match.hasMatch() || match.captured(1).trimmed().isEmpty())
        return {line, std::nullopt, {}, {}, {}};
    LessonStage stage{match.captured(1).trimmed(), match.captured(2).toInt(), {}, {}, {}};
    // The text after the minutes starts with the first separator; the third activity keeps any
    // further one as it stands.
    const QString activities = match.captured(3);
    QString LessonStage::* const columns[] = {&LessonStage::teacherActivity, &LessonStage::pupilsActivity,
                                              &LessonStage::learningActions};
    // With " | беседа | ответы" start is 3, just after the first separator. The first pass takes
    // "беседа" up to 9 and moves start to 12; the second finds no further separator, takes
    // "ответы" and sets start to -1, so learningActions stays empty.
    qsizetype start = activities.isEmpty() ? -1 : activitySeparator.match(activities).capturedEnd();
    for (std::size_t column = 0; start >= 0 && column < std::size(columns); ++column) {
        const QRegularExpressionMatch next =
            column + 1 < std::size(columns) ? activitySeparator.match(activities, start) : QRegularExpressionMatch();
        const qsizetype end = next.hasMatch() ? next.capturedStart() : activities.size();
        stage.*columns[column] =
            activities.mid(start, end - start).trimmed().replace(cellLineBreak.toString(), QStringLiteral("\n"));
        start = next.hasMatch() ? next.capturedEnd() : -1;
    }
    return stage;
}

}  // namespace

std::vector<StagePreset> stagePresets(QByteArrayView file)
{
    std::vector<StagePreset> presets;
    for (const QString& item : phraseLines(file)) {
        const QString line = item.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (const std::optional<QString> lessonType = stageOfHeader(line)) {
            presets.push_back({*lessonType, {}});
            continue;
        }
        if (!presets.empty())
            presets.back().stages.push_back(stageOfLine(line));
    }
    return presets;
}

std::optional<QString> stageOfHeader(const QString& line)
{
    const QString trimmed = line.trimmed();
    // "[]" holds no name and counts as an ordinary line.
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']') && trimmed.size() > 2)
        return trimmed.sliced(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

QStringList phrasesForStage(const QStringList& lines, const QString& stageName)
{
    if (std::none_of(lines.begin(), lines.end(), [](const QString& line) { return stageOfHeader(line).has_value(); }))
        return lines;
    QStringList own;
    QStringList rest;
    bool inOwnGroup = false;
    for (const QString& line : lines) {
        // Each header decides anew, so a stage may have several groups. A blank stage name owns
        // none, and its phrases all go to rest.
        if (const std::optional<QString> stage = stageOfHeader(line))
            inOwnGroup = !stageName.trimmed().isEmpty() && sameName(*stage, stageName);
        else if (!line.trimmed().isEmpty())
            (inOwnGroup ? own : rest).append(line);
    }
    own += rest;
    // Repeats go after the joining, and the first occurrence stays: a phrase in both parts keeps
    // its place among the stage's own.
    own.removeDuplicates();
    return own;
}

std::optional<StagePreset> presetOfLessonType(const std::vector<StagePreset>& presets, const QString& lessonType)
{
    const auto found = std::find_if(presets.begin(), presets.end(), [&lessonType](const StagePreset& preset) {
        return sameName(preset.lessonType, lessonType);
    });
    return found != presets.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace velunor
