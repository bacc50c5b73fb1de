#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

namespace velunor {

// The folders the program works with, as Help names them after its own lines, and the keys of
// the window, which follow them.
struct HelpFolders {
    QString maps;
    QString phrases;
    QStringList sharedPhrases;
    QStringList sharedMaps;
    QString settingsFile;
    QStringList keys = {};
    QStringList earlierMaps = {};
    // What the topics' index holds: how many maps, and the maps made by hand whose topic could
    // not be read, passed over.
    std::size_t indexedMaps = 0;
    QStringList mapsWithoutTopic = {};
    // The school's form maps are made in, empty for the built-in one, the lines that list the
    // marks a form may hold and those that say how a form without marks is filled.
    QString mapForm = {};
    QStringList formMarks = {};
    QStringList blankForm = {};

    bool operator==(const HelpFolders&) const = default;
};

}  // namespace velunor
