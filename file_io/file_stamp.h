#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace velunor {

// A file as far as a change to it shows without reading it: whether it is there, its time and
// its size; what was read from it stands while its stamp does.
struct FileStamp {
    bool exists = false;
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString& path)
    {
        const QFileInfo file(path);
        return file.exists() ? FileStamp{true, file.lastModified(), file.size()} : FileStamp{};
    }

    bool operator==(const FileStamp&) const = default;
};

}  // namespace velunor
