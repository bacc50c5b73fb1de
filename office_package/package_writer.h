#pragma once

#include <QByteArray>

#include <functional>

struct zip;

namespace velunor {

// A zip package made in memory: addParts adds the parts to the archive (zip_file_add and its
// kin) and says whether it could. Empty when a part could not be added or the archive not
// written.
QByteArray packageBytes(const std::function<bool(::zip* archive)>& addParts);

}  // namespace velunor
