#pragma once

#include "document_blocks.h"
#include "form_places.h"
#include "map_wordings.h"

#include <vector>

namespace velunor {

// Where a school's form without marks takes each value, by its labels as a map made by hand is
// read: the empty cell right of a label's cell or under a label heading a row, the blank after a
// label's colon, the empty paragraph under a label's paragraph; the stage table by its header,
// its first empty row under it (past a row of column numbers) the stage row, a heading no stage
// column has a column of the school's own. Nothing for a form with marks: marks win.
FormPlaces formPlacesByLabels(const std::vector<DocumentBlock>& form, const MapWordings& wordings);

// The form's blocks as they read with the marks put in its places.
std::vector<DocumentBlock> withMarks(std::vector<DocumentBlock> form, const FormPlaces& places);

// What Help says of a form without marks, under its heading: where the values go, what the
// settings dialog tells, that marks win and that the teacher's own wordings count.
QStringList blankFormLines();

}  // namespace velunor
