#include "plan_maps.h"

#include "error_box.h"
#include "hand_made_map.h"
#include "lesson_names.h"
#include "lesson_texts.h"
#include "map_reader.h"
#include "topic_maps.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace velunor {
namespace {

constexpr QStringView runTitle = u"Создание карт";

struct MapFailure {
    QString map;  // the file's name, or the lesson where the lesson names no file
    QString cause;
};

struct RunOutcome {
    int made = 0;
    int fromTopicMaps = 0;
    int kept = 0;      // there already, and kept
    int notMade = 0;   // left when the run was cancelled
    std::vector<MapFailure> failures;
    QStringList withFindings;  // the files' names
    QString folder;    // of the last map made
};

QString madeOf(int made, int total)
{
    return QStringLiteral("Создано %1 из %2").arg(made).arg(total);
}

QString summary(const RunOutcome& outcome)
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

}  // namespace

Lesson withPlanLesson(Lesson lesson, const PlanEntry& planLesson, QDate tomorrow, const PlanClass& planClass)
{
    const Lesson planned{planLesson.date.value_or(tomorrow),
                         {{Meaning::LessonNumber, planLesson.number},
                          {Meaning::Topic, planLesson.topic},
                          {Meaning::Subject, planClass.subject}},
                         {}};
    lesson = withOwnFieldsOf(std::move(lesson), planned);
    for (const auto& [meaning, text] : planLesson.texts)
        lesson.texts[meaning] = text;
    if (!planLesson.grade.isEmpty()) {
        const ClassName formClass = classNameOf(lesson.text(Meaning::Class));
        const QString letter = planClass.letter.isEmpty() ? formClass.letter : planClass.letter;
        if (!letter.isEmpty())
            lesson.texts[Meaning::Class] = planLesson.grade + letter;
        else if (formClass.grade != planLesson.grade)
            lesson.texts[Meaning::Class].clear();
    }
    return lesson;
}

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
    if (answer == Answer::No) {
        for (PlannedMap& map : maps)
            map.basis.clear();
    }
    return maps;
}

void makeLessonMaps(const std::vector<PlannedMap>& maps, const MapsTarget& target, QWidget* parent,
                    const std::function<void(const QString& folder)>& openFolder)
{
    // Where each map goes; empty for a lesson whose texts name no file, which fails in its turn.
    std::vector<QString> files;
    for (const PlannedMap& map : maps) {
        try {
            files.push_back(lessonMapFile(map.lesson, target.outputRoot));
        } catch (const LessonNameError&) {
            files.emplace_back();
        }
    }
    const auto there = [](const QString& file) { return !file.isEmpty() && QFileInfo::exists(file); };
    bool replace = true;
    if (const auto existing = std::count_if(files.begin(), files.end(), there); existing > 0) {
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
    RunOutcome outcome;
    const MapWordings wordings;
    for (int index = 0; index < total; ++index) {
        if (progress.wasCanceled()) {
            outcome.notMade = total - index;
            break;
        }
        const QString& file = files[std::size_t(index)];
        const PlannedMap& map = maps[std::size_t(index)];
        if (!replace && there(file)) {
            ++outcome.kept;
        } else {
            try {
                const Lesson lesson = map.basis.isEmpty() ? map.lesson : withOwnFieldsOf(openAnyLessonMap(map.basis, wordings, nullptr, target.form.file).lesson, map.lesson);
                const QString saved =
                    saveLessonMap(lesson, target.outputRoot, PdfCopy::No, target.author, MapDisplay::Unseen, target.form);
                ++outcome.made;
                outcome.fromTopicMaps += map.basis.isEmpty() ? 0 : 1;
                outcome.folder = QFileInfo(saved).path();
                if (!reviewLesson(lesson, target.review).empty())
                    outcome.withFindings.append(QFileInfo(saved).fileName());
            } catch (const LessonNameError& error) {
                outcome.failures.push_back({QStringLiteral("урок %1").arg(map.lesson.text(Meaning::LessonNumber)),
                                            error.message()});
            } catch (const ServerStartFailure&) {
                throw;  // no map of the run could be made
            } catch (const TeacherError& error) {
                outcome.failures.push_back({QFileInfo(file).fileName(), error.message()});
            }
        }
        progress.setLabelText(madeOf(outcome.made, total));
        progress.setValue(index + 1);
    }
    progress.reset();

    const QMessageBox::Icon icon = outcome.failures.empty() ? QMessageBox::Information : QMessageBox::Warning;
    if (outcome.made == 0) {
        VelunorApplication::showMessage({icon, runTitle.toString(), summary(outcome)});
        return;
    }
    if (VelunorApplication::ask({icon, runTitle.toString(), summary(outcome) + QStringLiteral("\n\nОткрыть папку с картами?")}))
        openFolder(outcome.folder);
}

}  // namespace velunor
