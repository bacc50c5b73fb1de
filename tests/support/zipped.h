#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

#include <zip.h>

namespace velunor::testing {

// A file's name as libzip opens it: UTF-8 on Windows, the system's encoding elsewhere.
inline QByteArray zipFileName(const QString& path)
{
#ifdef _WIN32
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

// A zip archive of the parts given, in memory: a .docx as other programs may write it.
inline QByteArray zipped(const std::vector<std::pair<const char*, QByteArray>>& parts)
{
    zip_error_t error;
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts)
        zip_file_add(archive, name, zip_source_buffer(archive, bytes.constData(), bytes.size(), 0), 0);
    zip_close(archive);
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    QByteArray result(size, Qt::Uninitialized);
    zip_source_read(target, result.data(), size);
    zip_source_close(target);
    zip_source_free(target);
    return result;
}

// Changes every `from` to `to` in one part of the package at path, as an edit in another program
// would; false where the package or the part cannot be read or written.
inline bool replacedInPart(const char* path, const char* part, const QByteArray& from, const QByteArray& to)
{
    zip_t* archive = zip_open(path, 0, nullptr);
    if (!archive)
        return false;
    zip_stat_t stat;
    zip_file_t* file = zip_stat(archive, part, 0, &stat) == 0 ? zip_fopen(archive, part, 0) : nullptr;
    if (!file) {
        zip_discard(archive);
        return false;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const bool read = zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(file);
    bytes.replace(from, to);
    // The source reads the bytes when the archive is closed, so they live until then.
    zip_source_t* source = read ? zip_source_buffer(archive, bytes.constData(), bytes.size(), 0) : nullptr;
    if (!source || zip_file_add(archive, part, source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

}  // namespace velunor::testing
