#include "package_writer.h"

#include <memory>

#include <zip.h>

namespace velunor {
namespace {

struct ZipDeleter {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipSourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

QByteArray packageBytes(const std::function<bool(zip_t* archive)>& addParts)
{
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_source_t, ZipSourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    std::unique_ptr<zip_t, ZipDeleter> archive(buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error) : nullptr);
    zip_error_fini(&error);
    if (!archive)
        return {};
    // The archive takes the buffer over when it closes; it stays ours to read.
    zip_source_keep(buffer.get());
    if (!addParts(archive.get()) || zip_close(archive.get()) < 0)
        return {};
    archive.release();
    zip_stat_t status;
    if (zip_source_stat(buffer.get(), &status) < 0 || zip_source_open(buffer.get()) < 0)
        return {};
    QByteArray bytes(qsizetype(status.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), status.size);
    zip_source_close(buffer.get());
    return read == zip_int64_t(status.size) ? bytes : QByteArray();
}

}  // namespace velunor
