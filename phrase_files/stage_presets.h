#pragma once

#include "lesson.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velunor {

// The file of stage presets beside the phrase files.
inline constexpr QStringView stagePresetsFile = u"etapy.txt";

// The stages of one lesson type, as "Заполнить по типу урока" fills them in.
struct StagePreset {
    QString lessonType;
    std::vector<LessonStage> stages;

    bool operator==(const StagePreset&) const = default;
};

// The presets of a file in the phrase files' encodings and line ends: a line "[Тип урока]"
// starts a preset; each line after it is a stage, ending in " — N" (an em or en dash or a
// hyphen between spaces) or a tab and N for its minutes, N 0–999; after the minutes, " | "
// may bring the teacher's activity, the pupils' activity and the learning actions, in that
// order, " // " in them a line break. Blank lines and lines that begin with "#" are skipped,
// as are stages before the first preset. A line read otherwise is a stage without minutes.
std::vector<StagePreset> stagePresets(QByteArrayView file);

// The stage columns' phrase files may group their phrases under "[Этап урока]" headers, as
// etapy.txt groups stages: the name of the stage a header line gives; nothing for another line.
std::optional<QString> stageOfHeader(const QString& line);

// The phrases a cell of the stage is offered: in a grouped file, those under its stage's
// headers (the names compared as the same name) first, then the rest in the file's order,
// without headers, blank lines or repeats; a file without headers as it stands.
QStringList phrasesForStage(const QStringList& lines, const QString& stageName);

// The first preset of the lesson type, the names compared as the same name.
std::optional<StagePreset> presetOfLessonType(const std::vector<StagePreset>& presets, const QString& lessonType);

}  // namespace velunor
