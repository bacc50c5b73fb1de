#pragma once

#include "lesson_review.h"
#include "map_wordings.h"
#include "read_school_form.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velunor {

// What every map of a review is held against: the lesson's length, the kinds the school does not
// want and the speller; the school's form its maps may be in; the wordings maps made by hand are
// read by.
struct MapReviewContext {
    ReviewContext review;
    std::shared_ptr<const SchoolForm> mapForm;  // none: the built-in map
    MapWordings wordings;
};

// A map reviewed: its file, its teacher and when it was saved, and what a methodist would send it
// back for; or why it could not be read.
struct ReviewedMap {
    QString path;
    QString teacher;
    QDateTime saved;
    std::vector<Finding> findings;
    QString unread;  // empty: the map was read

    bool operator==(const ReviewedMap&) const = default;
};

// The maps the paths name: a file as it is, the documents of a folder and of its folders in the
// formats a map may come in, by name; each once. Word's owner files ("~$…") beside an open map
// are no maps.
QStringList mapsIn(const QStringList& paths);

// The map read as "Открыть карту…" reads it (the program's own, in the school's form, or made by
// hand) and reviewed as the window reviews its lesson; a plan's lesson it is not held against.
ReviewedMap reviewMap(const QString& path, const MapReviewContext& context);

}  // namespace velunor
