#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

#include <zip.h>

namespace velunor::testing {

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

}  // namespace velunor::testing
