/*
 * Takes lessons to map files in two steps, each of which may put a question to the teacher. The
 * first pairs a lesson with the path of a found map, its basis, and gives nothing on cancel. The
 * second takes those pairs, settles what happens to maps already there and hands the run to
 * makeMaps, which calls back for a basis and for progress. The outcome then picks the closing
 * message.
 */
#include "plan_maps.h"

#include "error_box.h"
#include "hand_made_map.h"
#include "topic_maps.h"

#include <QProgressDialog>

namespace velunor {
namespace {

constexpr QStringView runTitle = u"Создание карт";

QString madeOf(int made, int total)
{
    return QStringLiteral("Создано %1 из %2").arg(made).arg(total);
}

}  // namespace

std::optional<std::vector<PlannedMap>> plannedMaps(const std::vector<Lesson>& lessons, const TopicMaps& topicMaps)
{
    std::vector<PlannedMap> maps;
    for (const Lesson& lesson : lessons) {
        const std::vector<FoundMap> found = topicMaps.mapsOf(lesson);
        maps.push_back({lesson, found.empty() ? QString() : found.front().path});
    }
    const auto based = std::count_if(maps.begin(), maps.end(), [](const PlannedMap& map) { return !map.basis.isEmpty(); });
    if (based == 0)
        return maps;
    const Answer answer = VelunorApplication::askOrCancel(
        {QMessageBox::Question, runTitle.toString(),
         QStringLiteral("Для %1 из %2 уроков найдены карты их тем. Начать эти уроки с найденных карт?")
             .arg(based)
             .arg(maps.size())});
    if (answer == Answer::Cancel)
        return std::nullopt;
    // No keeps the lessons in the run and only empties their basis; Cancel above ends the whole
    // run.
    if (answer == Answer::No) {
        for (PlannedMap& map : maps)
            map.basis.clear();
    }
    return maps;
}

void makeLessonMaps(const std::vector<PlannedMap>& maps, const MapsTarget& target, QWidget* parent,
                    const std::function<void(const QString& folder)>& openFolder)
{
    const MapRun run = mapRun(maps, target);
    bool replace = true;
    if (const int existing = existingMaps(run); existing > 0) {
        const Answer answer = VelunorApplication::askOrCancel(
            {QMessageBox::Question, runTitle.toString(), QStringLiteral("Заменить существующие карты (%1)?").arg(existing)});
        if (answer == Answer::Cancel)
            return;
        replace = answer == Answer::Yes;
    }

    const int total = int(maps.size());
    QProgressDialog progress(madeOf(0, total), QStringLiteral("Отмена"), 0, total, parent);
    progress.setObjectName(QStringLiteral("MapsProgress"));
    progress.setWindowTitle(runTitle.toString());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);  // shown at once, so that the window takes no input meanwhile
    const MapWordings wordings;
    // The label counts maps made, the bar maps dealt with: after 4 of 10 with one failure they
    // show 3 and 4. Returning false tells the run that the teacher cancelled.
    const RunOutcome outcome = makeMaps(
        run, replace,
        [&](const QString& basis) { return openAnyLessonMap(basis, wordings, nullptr, target.form.file).lesson; },
        [&](int done, int made) {
            progress.setLabelText(madeOf(made, total));
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    // A run that ends early leaves the bar short of its maximum, so the dialog is closed here,
    // before the summary appears.
    progress.reset();

    const QMessageBox::Icon icon = outcome.failures.empty() ? QMessageBox::Information : QMessageBox::Warning;
    if (outcome.made == 0) {
        VelunorApplication::showMessage({icon, runTitle.toString(), runSummary(outcome)});
        return;
    }
    if (VelunorApplication::ask({icon, runTitle.toString(), runSummary(outcome) + QStringLiteral("\n\nОткрыть папку с картами?")}))
        openFolder(outcome.folder);
}

}  // namespace velunor
