/*
 * Turns chosen paths into a list of documents, and one document into its findings. A review opens
 * the map, holds its lesson against the context and then settles its teacher and time; a file that
 * cannot be read gives a result with the reason in it, so one bad file does not stop a series.
 */
#include "map_review.h"

#include "document_formats.h"
#include "hand_made_map.h"
#include "map_facts.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace velunor {
namespace {

// The columns of the school's form the stages hold texts in, as the window shows them.
QStringList schoolColumnsOf(const Lesson& lesson)
{
    QStringList names;
    for (const LessonStage& stage : lesson.stages) {
        // Names are gathered in order of first appearance: stages with columns A, B and then B, C
        // give A, B, C.
        for (const auto& [name, text] : stage.ownTexts) {
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

}  // namespace

QStringList mapsIn(const QStringList& paths)
{
    QStringList maps;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            // Whatever is not a folder is passed on as it is, even a path that does not exist;
            // reviewMap then has to report it.
            maps.append(path);
            continue;
        }
        QStringList found;
        QDirIterator files(path, nameFilters(lessonMapSuffixes), QDir::Files | QDir::Readable,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (!files.fileName().startsWith(u"~$"))
                found.append(file);
        }
        // Each folder is sorted by itself, so the order of the given paths stays.
        std::sort(found.begin(), found.end(), [](const QString& one, const QString& other) {
            return QString::localeAwareCompare(one, other) < 0;
        });
        maps += found;
    }
    // The first mention keeps its place: D/b.docx followed by the folder D, holding a and b, gives
    // b, a.
    maps.removeDuplicates();  // a map chosen and its folder too is reviewed once
    return maps;
}

ReviewedMap reviewMap(const QString& path, const MapReviewContext& context)
{
    ReviewedMap reviewed{path, {}, QFileInfo(path).lastModified(), {}, {}};
    try {
        bool handMade = false;
        const HandMadeMap map = openAnyLessonMap(path, context.wordings, &handMade, context.mapForm.get());
        // A copy, because the school's columns differ from map to map while the context is shared
        // by all of them.
        ReviewContext review = context.review;
        review.schoolColumns = schoolColumnsOf(map.lesson);
        reviewed.findings = reviewLesson(map.lesson, review);
        reviewed.teacher = map.teacher;
        if (!handMade) {
            const MapFacts facts = readMapFacts(path, context.mapForm.get());
            reviewed.teacher = facts.author;
            reviewed.saved = facts.saved;
        }
    } catch (const TeacherError& unread) {
        // A failure can come after the findings were filled in; an unread map carries the reason
        // alone.
        reviewed.findings.clear();
        reviewed.unread = unread.message();
    }
    return reviewed;
}

}  // namespace velunor
