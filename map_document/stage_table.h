#pragma once

#include "automation.h"
#include "lesson.h"

#include <vector>

namespace velunor {

// After the map table: an empty paragraph, the centred heading of the course's block ("Ход
// урока") and the table of the lesson's stages (a header row repeated on every page, then one
// row a stage), built with Word's own members. Nothing at all without stages.
void addStageTable(const AutomationObject& document, const std::vector<LessonStage>& stages);

// The stages of the first table of the document whose first row holds the stage table's
// column titles, each column found by its title wherever it stands; nothing when there is no
// such table. A row with fewer cells reads the cells it has.
std::vector<LessonStage> readStageTable(const AutomationObject& document);

}  // namespace velunor
