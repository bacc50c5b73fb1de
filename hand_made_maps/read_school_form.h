#pragma once

#include "document_blocks.h"
#include "form_places.h"
#include "map_wordings.h"

#include <QString>

#include <memory>
#include <vector>

namespace velunor {

// A school's map form as read once, for every Save and every map read back in it: its blocks as
// they read with a mark in each place its labels give a form without marks, and those places.
struct SchoolForm {
    QString path;
    std::vector<DocumentBlock> marked;
    FormPlaces places;
};

// The form at path (.docx, or another format LibreOffice converts), its places found by the
// wordings; throws PackageError (ConversionError among them) for a form that cannot be read.
std::shared_ptr<const SchoolForm> readSchoolForm(const QString& path, const MapWordings& wordings);

// The same, or nothing for no form (an empty path) and for one that cannot be read, whose maps
// then read as any other.
std::shared_ptr<const SchoolForm> readableSchoolForm(const QString& path, const MapWordings& wordings);

}  // namespace velunor
