#pragma once

#include "settings.h"

namespace velunor {

// The settings a window works with, and the file that keeps them for the next start.
class KeptSettings {
public:
    // Read from file; with none, the defaults, for this run only.
    explicit KeptSettings(QString file);

    // What the teacher is told of a file that could not be read, or was damaged and set aside;
    // empty when it was read. Declared first: reading the values sets it.
    QString trouble;
    Settings values;

    // Where the settings are kept: the file given, else where the program keeps them.
    QString file() const;
    // The values written to the file; where they cannot be, they still hold for this run, and
    // the warning thrown tells the teacher.
    void keep() const;

private:
    QString path;
};

}  // namespace velunor
