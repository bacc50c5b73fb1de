#pragma once

#include "package_archive.h"

#include <QString>

#include <map>
#include <vector>

class QIODevice;

namespace velunor {

// The numbers Word shows before the paragraphs of its numbered lists (numbering.xml), which the
// paragraphs' text does not hold: "1.", "2.", "3.1.". Lists of one abstract list count on
// together, unless a list starts again at a number of its own.
class ListNumbering {
public:
    ListNumbering() = default;
    // Reads the numbering part; what it does not understand counts as decimal.
    explicit ListNumbering(QIODevice& numberingPart);

    // The label of the next paragraph of list numId at level, counting it: empty for a bullet,
    // a level without a number, or a list the part does not define.
    QString next(int numId, int level);

private:
    struct Level {
        int start = 1;
        QString format = QStringLiteral("decimal");
        QString text;  // "%1.", "%1.%2."
    };
    struct List {
        int abstractId = -1;
        std::map<int, int> startOverrides;  // by level
        bool started = false;
    };
    struct Counters {
        std::vector<int> values;  // by level; 0: not counted yet
    };

    std::map<int, std::map<int, Level>> abstractLevels;  // by abstract id, level
    std::map<int, List> lists;                           // by numId
    std::map<int, Counters> counters;                    // by abstract id
};

// The lists' numbering of the document whose main part is mainPart, where Word keeps it beside
// that part; none where there is no numbering part. Throws PackageError.
ListNumbering listNumberingOf(const PackageArchive& package, const QString& mainPart);

}  // namespace velunor
