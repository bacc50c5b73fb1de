#pragma once

#include "document_blocks.h"
#include "lesson.h"
#include "read_school_form.h"

#include <optional>
#include <vector>

namespace velunor {

// The lesson of a map made in a school's form, read back by the form's marks: each paragraph and
// table cell of the map against the one that stood in its place in the form, the text around a
// mark as the form has it, the mark's value what stands between (so a value the teacher changed
// in Word after saving reads as changed), the stage row's rows between the form's rows above and
// below it. The subject, where the form has no mark for it, from the map's file name. Nothing
// when the map is not laid out as the form (another form, or none).
std::optional<Lesson> readMapInForm(const QString& path, const std::vector<DocumentBlock>& map,
                                    const std::vector<DocumentBlock>& form);

// The same of the map at path in the form; nothing too for no form, and when the map is no
// readable .docx.
std::optional<Lesson> openMapInForm(const QString& path, const SchoolForm* form);

}  // namespace velunor
