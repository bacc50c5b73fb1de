#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace velunor {

// What the index keeps of a saved map.
struct MapFacts {
    QString subject;
    QString topic;
    QString className;
    QString lessonNumber;
    QString author;   // the teacher the heading names, else whoever saved the document last
    QDateTime saved;  // as the document says, else the file's time

    bool operator==(const MapFacts&) const = default;
};

// A .docx that opens but is no map: another document, or a map's heading or table changed
// beyond recognition.
class NotAMap : public std::runtime_error {
public:
    NotAMap() : std::runtime_error("not a lesson map") {}
};

// Reads the heading, the topic row and the document's properties straight from the package,
// no further into the document than the topic. Throws PackageError for a file that is no
// readable .docx, NotAMap for one that is not a map.
MapFacts readMapFacts(const QString& path);

}  // namespace velunor
