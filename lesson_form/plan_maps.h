#pragma once

#include "map_run.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace velunor {

class TopicMaps;

// The lessons as a run makes them: when a map of its topic was found for any, the teacher is
// asked once whether those lessons start from them (the newest of each). Nothing when the
// teacher cancels.
std::optional<std::vector<PlannedMap>> plannedMaps(const std::vector<Lesson>& lessons, const TopicMaps& topicMaps);

// "Создать карты…" for the maps: those already there are asked about once for the whole run; a
// progress dialog over parent counts the maps and stops the run after the current one when
// cancelled; at the end one summary tells what was made and what was not, which maps have
// findings, and offers to open the maps' folder.
void makeLessonMaps(const std::vector<PlannedMap>& maps, const MapsTarget& target, QWidget* parent,
                    const std::function<void(const QString& folder)>& openFolder);

}  // namespace velunor
