#pragma once

#include "map_review.h"

#include <QStringList>
#include <QTextStream>

namespace velunor {

struct Settings;
class SpellChecker;

// What the maps are held against outside the window: the settings' lesson length, the kinds
// the school does not want and its form, the wordings of the phrase folder (the teacher's own
// "podpisi.txt" among them) and the speller, if any.
MapReviewContext mapReviewContext(const Settings& settings, const QString& phraseFolder, SpellChecker* speller);

// "velunor --review PATH...": the paths given after the switch; nothing when it is not given.
std::optional<QStringList> reviewCommandPaths(const QStringList& arguments);

// Every map the paths name reviewed: a line for each finding ("FILE: sentence"), one for each
// file that could not be read, saying why, and a last line with the counts. The exit status:
// 0 when no map has a finding, 1 when some have, 2 when a file could not be read.
int reviewOnCommandLine(const QStringList& paths, const MapReviewContext& context, QTextStream& out);

}  // namespace velunor
