#include "stage_presets.h"

#include "phrase_lists.h"

#include <QRegularExpression>

namespace velunor {
namespace {

// A stage's line: its name, then its minutes after a dash between spaces or after a tab.
const QRegularExpression stageWithMinutes(QStringLiteral(R"(^(.*?)(?:\s+[—–-]\s+|\t\s*)(\d{1,3})$)"));

LessonStage stageOfLine(const QString& line)
{
    const QRegularExpressionMatch match = stageWithMinutes.match(line);
    if (!match.hasMatch() || match.captured(1).trimmed().isEmpty())
        return {line, std::nullopt, {}, {}, {}};
    return {match.captured(1).trimmed(), match.captured(2).toInt(), {}, {}, {}};
}

QString comparable(const QString& lessonType)
{
    QString text = lessonType.toLower().simplified();
    for (QChar& ch : text) {
        if (ch == u'ё')
            ch = u'е';
        else if (QStringView(u"«»„“”‟\"'‘’‚‹›").contains(ch))
            ch = u'"';
    }
    return text;
}

}  // namespace

std::vector<StagePreset> stagePresets(QByteArrayView file)
{
    std::vector<StagePreset> presets;
    for (const QString& item : phraseLines(file)) {
        const QString line = item.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            presets.push_back({line.sliced(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        if (!presets.empty())
            presets.back().stages.push_back(stageOfLine(line));
    }
    return presets;
}

bool sameLessonType(const QString& one, const QString& other)
{
    return comparable(one) == comparable(other);
}

std::optional<StagePreset> presetOfLessonType(const std::vector<StagePreset>& presets, const QString& lessonType)
{
    const auto found = std::find_if(presets.begin(), presets.end(), [&lessonType](const StagePreset& preset) {
        return sameLessonType(preset.lessonType, lessonType);
    });
    return found != presets.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace velunor
