#pragma once

#include "map_review.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace velunor {

// Many maps reviewed while a window stays with the teacher: one map each turn of the event loop,
// each told as it is done, until the last or until cancelled.
class MapsReview : public QObject {
public:
    using Reviewed = std::function<void(const ReviewedMap& map, int done, int total)>;

    MapsReview(MapReviewContext context, Reviewed reviewed, std::function<void()> finished, QObject* parent = nullptr);

    // The maps the paths name (as mapsIn finds them) are reviewed from the next turn on, after
    // those still waiting.
    void review(const QStringList& paths);
    // The maps still waiting are not reviewed; finished is called.
    void cancel();
    bool isReviewing() const { return next < maps.size(); }

private:
    void reviewNext();

    MapReviewContext context;
    Reviewed reviewed;
    std::function<void()> finished;
    QStringList maps;
    qsizetype next = 0;
    qsizetype doneBefore = 0;  // of the maps of earlier reviews, which the counts leave out
};

}  // namespace velunor
