#pragma once

#include <QByteArray>

#include <vector>

namespace velunor {

// Reading small files the teacher keeps (phrase files) by their names as the system has them
// (systemFileName), so that names differing only in case can be told apart.

// A path as byte-wise file functions take it here and in libzip: in the locale's encoding on
// Unix, as QFile::encodeName gives it; in UTF-8 on Windows, where the ANSI code page cannot hold
// every name (a Cyrillic folder on a computer set to another language) and libzip reads UTF-8.
QByteArray systemFileName(const QString& path);
QString fromSystemFileName(const QByteArray& name);

// Whether there is no file at path: nothing there, a folder, or a folder on the way that cannot
// be searched (its files count as missing).
bool isMissingFile(const QByteArray& path);

// The names in a folder, sorted by their bytes; none when the folder cannot be listed.
std::vector<QByteArray> folderEntries(const QByteArray& folder);

// A file's bytes, and the system's error number where reading it failed (0: none): what was
// read before a read failed part way is kept. Opened without blocking, so that a FIFO in its
// place cannot hang the program; anything but a regular file gives ENXIO.
struct FileBytes {
    QByteArray bytes;
    int errorNumber = 0;
};
FileBytes readWholeFile(const QByteArray& path);

}  // namespace velunor
