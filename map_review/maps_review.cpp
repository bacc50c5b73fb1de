/*
 * Works through a growing list with next as the border between maps done and maps waiting. Each
 * step queues the following one with a zero timer, so the event loop runs in between.
 */
#include "maps_review.h"

#include <QTimer>

namespace velunor {

MapsReview::MapsReview(MapReviewContext context, Reviewed reviewed, std::function<void()> finished, QObject* parent)
    : QObject(parent), context(std::move(context)), reviewed(std::move(reviewed)), finished(std::move(finished))
{
}

void MapsReview::review(const QStringList& paths)
{
    const bool idle = !isReviewing();
    if (idle) {
        // Counts start afresh for a new run: after 3 maps done, 2 more are told as 1 of 2 and 2 of
        // 2.
        doneBefore = next;
    }
    maps += mapsIn(paths);
    if (idle && isReviewing())
        QTimer::singleShot(0, this, [this] { reviewNext(); });
    else if (idle)
        finished();
}

void MapsReview::cancel()
{
    if (!isReviewing())
        return;
    // Dropping the tail makes isReviewing false, so a step already queued returns without work.
    maps.resize(next);
    finished();
}

void MapsReview::reviewNext()
{
    if (!isReviewing())
        return;
    const ReviewedMap map = reviewMap(maps[next], context);
    ++next;
    reviewed(map, int(next - doneBefore), int(maps.size() - doneBefore));
    if (isReviewing())
        QTimer::singleShot(0, this, [this] { reviewNext(); });
    else
        finished();
}

}  // namespace velunor
