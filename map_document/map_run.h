#pragma once

#include "lesson.h"
#include "lesson_review.h"
#include "save_action.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace velunor {

// A map of a run: its lesson, and the map of its topic it starts from (empty: none).
struct PlannedMap {
    Lesson lesson;
    QString basis = {};
};

// Where the maps of a run go, who made them, as Save has them, and what each is reviewed against.
struct MapsTarget {
    QString outputRoot;
    MapAuthor author;
    MapForm form;
    ReviewContext review;
};

// The maps of a run and where each goes: empty for a lesson whose texts name no file, which fails
// in its turn.
struct MapRun {
    std::vector<PlannedMap> maps;
    MapsTarget target;
    std::vector<QString> files;
};
MapRun mapRun(std::vector<PlannedMap> maps, MapsTarget target);

// How many maps of the run are there already.
int existingMaps(const MapRun& run);

struct MapFailure {
    QString map;  // the file's name, or the lesson where the lesson names no file
    QString cause;
};

// What a run made, kept and could not make.
struct RunOutcome {
    int made = 0;
    int fromTopicMaps = 0;
    int kept = 0;     // there already, and kept
    int notMade = 0;  // left when the run was stopped
    std::vector<MapFailure> failures;
    QStringList withFindings;  // the files' names
    QString folder;            // of the last map made
};

// Opens the map a lesson starts from, as the window opens it (the program's own, in the school's
// form or made by hand).
using OpenBasis = std::function<Lesson(const QString& path)>;
// Told before each map how many were done and made; false stops the run there.
using RunProgress = std::function<bool(int done, int made)>;

// Saves one map per lesson as Save does, unseen, a lesson with a basis filled from that map as
// the window fills it, the maps there already replaced or kept; reviews each map made. A map that
// cannot be made is counted and the run goes on; only a Word that does not start stops it.
RunOutcome makeMaps(const MapRun& run, bool replaceExisting, const OpenBasis& openBasis, const RunProgress& progress);

// What the run made and did not, in one summary for the teacher.
QString runSummary(const RunOutcome& outcome);

}  // namespace velunor
