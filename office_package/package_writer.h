#pragma once

#include <QByteArray>

#include <functional>

class QIODevice;
struct zip;

namespace velunor {

// Parts smaller than this are best stored as they are: each compressed part costs a compressor
// of its own (a quarter megabyte set up and cleared), which outweighs the bytes saved.
constexpr qsizetype smallestCompressedPart = 64 * 1024;

// A zip package made in memory: addParts adds the parts to the archive (zip_file_add and its
// kin) and says whether it could. Empty when a part could not be added or the archive not
// written.
QByteArray packageBytes(const std::function<bool(::zip* archive)>& addParts);

// The package written to out as it is read from memory, piece by piece, never held whole a
// second time: a Save's large pictures are copied once less.
enum class PackageWrite { Written, NotMade, OutputFailed };
PackageWrite writePackage(QIODevice& out, const std::function<bool(::zip* archive)>& addParts);

}  // namespace velunor
