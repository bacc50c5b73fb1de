#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velunor {

// Asks for a folder, starting in the one given; empty: none chosen.
using ChooseFolder = std::function<QString(const QString& title, const QString& startFolder)>;

// Asks for a file to open, starting in a folder and showing the files the filter names; empty:
// none chosen.
using ChooseFile = std::function<QString(const QString& title, const QString& startFolder, const QString& filter)>;

// The same for several files at once.
using ChooseFiles = std::function<QStringList(const QString& title, const QString& startFolder, const QString& filter)>;

// Asks where to save a file, starting with the name given; empty: nowhere.
using ChooseSaveFile = std::function<QString(const QString& title, const QString& startName, const QString& filter)>;

}  // namespace velunor
