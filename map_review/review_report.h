#pragma once

#include "automation.h"
#include "map_review.h"

#include <vector>

namespace velunor {

// The maps reviewed as a document made through Word's members and saved at path (a .docx): its
// title and date, and a table of the maps: the file, the teacher, when it was saved, and its
// findings one a line ("нет" for a map without, why for one that could not be read). Shown as a
// saved map is.
void saveReviewReport(const AutomationObject& word, const std::vector<ReviewedMap>& maps, const QDate& made,
                      const QString& path);

}  // namespace velunor
