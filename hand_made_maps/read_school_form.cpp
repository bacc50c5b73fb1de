/*
 * Reads a school's form into blocks, finds its places by the labels and puts marks there.
 * readableSchoolForm wraps this, giving null for an empty path or a PackageError.
 */
#include "read_school_form.h"

#include "blank_form.h"
#include "docx_conversion.h"

#include <QTemporaryDir>

namespace velunor {

std::shared_ptr<const SchoolForm> readSchoolForm(const QString& path, const MapWordings& wordings)
{
    // Removed on return, so the form keeps the original path and the blocks already read.
    const QTemporaryDir folder;
    auto form = std::make_shared<SchoolForm>();
    form->path = path;
    form->marked = documentBlocks(readableDocx(path, folder));
    form->places = formPlacesByLabels(form->marked, wordings);
    if (!form->places.empty())
        form->marked = withMarks(std::move(form->marked), form->places);
    return form;
}

std::shared_ptr<const SchoolForm> readableSchoolForm(const QString& path, const MapWordings& wordings)
{
    if (path.isEmpty())
        return nullptr;
    try {
        return readSchoolForm(path, wordings);
    } catch (const PackageError&) {
        return nullptr;
    }
}

}  // namespace velunor
