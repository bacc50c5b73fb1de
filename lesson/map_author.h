#pragma once

#include <QString>

namespace velunor {

// Who made the map, for its heading: "Учитель: <teacher>" and the organisation, each on a line
// of its own before the date line; an empty text gives no line.
struct MapAuthor {
    QString teacher;
    QString organisation;
};

}  // namespace velunor
