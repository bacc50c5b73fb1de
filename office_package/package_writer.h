#pragma once

#include <QByteArray>

#include <functional>

class QIODevice;
struct zip;

namespace velunor {

// Stores a part smaller than 64 KB as it is: each compressed part costs a compressor of its own
// (a quarter megabyte set up and cleared), which outweighs the bytes saved. A larger one is
// deflated at the fastest level: markup compresses well at any level, and the default level
// takes twice the time for a few per cent of the size.
void setPartCompression(::zip* archive, qint64 index, qsizetype size);

// A zip package made in memory: addParts adds the parts to the archive (zip_file_add and its
// kin) and says whether it could. Empty when a part could not be added or the archive not
// written.
QByteArray packageBytes(const std::function<bool(::zip* archive)>& addParts);

// The package written to out as it is read from memory, piece by piece, never held whole a
// second time: a Save's large pictures are copied once less.
enum class PackageWrite { Written, NotMade, OutputFailed };
PackageWrite writePackage(QIODevice& out, const std::function<bool(::zip* archive)>& addParts);

}  // namespace velunor
