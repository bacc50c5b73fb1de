#include "package_writer.h"

#include <QIODevice>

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
struct ZipSourceCloser {
    void operator()(zip_source_t* source) const { zip_source_close(source); }
};

// Makes the package in libzip's memory and gives take the source of its bytes, open, and their
// number; false when it could not be made, else what take says.
template <typename Take>
bool madePackage(const std::function<bool(zip_t* archive)>& addParts, Take take)
{
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_source_t, ZipSourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    std::unique_ptr<zip_t, ZipDeleter> archive(buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error) : nullptr);
    zip_error_fini(&error);
    if (!archive)
        return false;
    // The archive takes the buffer over when it closes; it stays ours to read.
    zip_source_keep(buffer.get());
    if (!addParts(archive.get()) || zip_close(archive.get()) < 0)
        return false;
    archive.release();
    zip_stat_t status;
    if (zip_source_stat(buffer.get(), &status) < 0 || zip_source_open(buffer.get()) < 0)
        return false;
    const std::unique_ptr<zip_source_t, ZipSourceCloser> opened(buffer.get());
    return take(buffer.get(), status.size);
}

}  // namespace

void setPartCompression(zip_t* archive, qint64 index, qsizetype size)
{
    constexpr qsizetype smallestCompressed = 64 * 1024;
    if (size < smallestCompressed)
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
}

QByteArray packageBytes(const std::function<bool(zip_t* archive)>& addParts)
{
    QByteArray bytes;
    const bool made = madePackage(addParts, [&](zip_source_t* source, zip_uint64_t size) {
        bytes.resize(qsizetype(size));
        return zip_source_read(source, bytes.data(), size) == zip_int64_t(size);
    });
    return made ? bytes : QByteArray();
}

PackageWrite writePackage(QIODevice& out, const std::function<bool(zip_t* archive)>& addParts)
{
    bool outputFailed = false;
    const bool made = madePackage(addParts, [&](zip_source_t* source, zip_uint64_t size) {
        constexpr zip_uint64_t pieceSize = 256 * 1024;
        const auto piece = std::make_unique<char[]>(pieceSize);
        for (zip_uint64_t done = 0; done < size;) {
            const zip_int64_t read = zip_source_read(source, piece.get(), std::min(pieceSize, size - done));
            if (read <= 0)
                return false;
            if (out.write(piece.get(), read) != read) {
                outputFailed = true;
                return false;
            }
            done += zip_uint64_t(read);
        }
        return true;
    });
    return outputFailed ? PackageWrite::OutputFailed : made ? PackageWrite::Written : PackageWrite::NotMade;
}

}  // namespace velunor
