/*
 * Makes a batch of lesson maps and sums up the result. mapRun works out each map's file
 * beforehand, existingMaps counts those already on disk, and makeMaps then saves the maps one by
 * one into a RunOutcome that runSummary puts into words. The maps and files of a run are parallel
 * lists, matched by index.
 */
#include "map_run.h"

#include "automation.h"
#include "lesson_texts.h"

#include <QFileInfo>

#include <algorithm>

namespace velunor {
namespace {

// A lesson that names no file has an empty entry here and counts as not there, so makeMaps still
// tries it and records its error.
bool isThere(const QString& file)
{
    return !file.isEmpty() && QFileInfo::exists(file);
}

}  // namespace

MapRun mapRun(std::vector<PlannedMap> maps, MapsTarget target)
{
    MapRun run{std::move(maps), std::move(target), {}};
    // The parameters have been moved from by now, so the loop reads the lists inside run.
    for (const PlannedMap& map : run.maps) {
        try {
            run.files.push_back(lessonMapFile(map.lesson, run.target.outputRoot));
        } catch (const LessonNameError&) {
            // The empty entry keeps files in step with maps.
            run.files.emplace_back();
        }
    }
    return run;
}

int existingMaps(const MapRun& run)
{
    return int(std::count_if(run.files.begin(), run.files.end(), isThere));
}

RunOutcome makeMaps(const MapRun& run, bool replaceExisting, const OpenBasis& openBasis, const RunProgress& progress)
{
    RunOutcome outcome;
    const int total = int(run.maps.size());
    for (int index = 0; index < total; ++index) {
        if (!progress(index, outcome.made)) {
            // The map at index has not been started, so it counts too: stopped at index 3 of 10,
            // the run leaves 7 not made, and the last progress call reports 3 done.
            outcome.notMade = total - index;
            break;
        }
        const QString& file = run.files[std::size_t(index)];
        const PlannedMap& map = run.maps[std::size_t(index)];
        // The disk is looked at again just before each map, so a file that appeared since
        // existingMaps was called is kept as well.
        if (!replaceExisting && isThere(file)) {
            ++outcome.kept;
            continue;
        }
        try {
            // Opening the basis inside the try makes a basis that is no map a failure of this
            // lesson alone.
            const Lesson lesson = map.basis.isEmpty() ? map.lesson : withOwnFieldsOf(openBasis(map.basis), map.lesson);
            const QString saved = saveLessonMap(lesson, run.target.outputRoot, PdfCopy::No, run.target.author,
                                                MapDisplay::Unseen, run.target.form);
            ++outcome.made;
            outcome.fromTopicMaps += map.basis.isEmpty() ? 0 : 1;
            outcome.folder = QFileInfo(saved).path();
            if (!reviewLesson(lesson, run.target.review).empty())
                outcome.withFindings.append(QFileInfo(saved).fileName());
        } catch (const LessonNameError& error) {
            // The file entry may be empty for such a lesson, so the lesson number names the
            // failure.
            outcome.failures.push_back({QStringLiteral("урок %1").arg(map.lesson.text(Meaning::LessonNumber)), error.message()});
        } catch (const ServerStartFailure&) {
            throw;  // no map of the run could be made
        } catch (const TeacherError& error) {
            outcome.failures.push_back({QFileInfo(file).fileName(), error.message()});
        }
    }
    progress(total - outcome.notMade, outcome.made);
    return outcome;
}

// The number made is given even when it is 0; the other parts appear only when they have something
// to tell.
QString runSummary(const RunOutcome& outcome)
{
    QString text = QStringLiteral("Создано карт: %1.").arg(outcome.made);
    if (outcome.fromTopicMaps > 0)
        text += QStringLiteral(" Из них по картам их тем: %1.").arg(outcome.fromTopicMaps);
    if (outcome.kept > 0)
        text += QStringLiteral(" Оставлено прежних: %1.").arg(outcome.kept);
    if (outcome.notMade > 0)
        text += QStringLiteral(" Прервано, не создано: %1.").arg(outcome.notMade);
    if (!outcome.withFindings.empty())
        text += QStringLiteral(" С замечаниями: %1 — %2.")
                    .arg(outcome.withFindings.size())
                    .arg(outcome.withFindings.join(QStringLiteral(", ")));
    if (!outcome.failures.empty()) {
        QStringList failures;
        for (const MapFailure& failure : outcome.failures)
            failures.append(failure.map + QStringLiteral(": ") + failure.cause);
        text += QStringLiteral(" Не удалось: %1 — %2").arg(outcome.failures.size()).arg(failures.join(u"; "));
    }
    return text;
}

}  // namespace velunor
