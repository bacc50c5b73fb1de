#include "package_writer.h"

#include <QIODevice>

#include <algorithm>
#include <functional>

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

// Stores a part smaller than 64 KB as it is: each compressed part costs a compressor of its own
// (a quarter megabyte set up and cleared), which outweighs the bytes saved. A larger one is
// deflated at the fastest level: markup compresses well at any level, and the default level
// takes twice the time for a few per cent of the size.
void setPartCompression(zip_t* archive, zip_int64_t index, qsizetype size)
{
    constexpr qsizetype smallestCompressed = 64 * 1024;
    if (size < smallestCompressed)
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
}

// A part's bytes added to the archive, compressed by their size; false where it cannot be.
bool addPart(zip_t* archive, const char* name, const QByteArray& bytes, zip_flags_t nameEncoding)
{
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name, source, nameEncoding) : -1;
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    setPartCompression(archive, index, bytes.size());
    return true;
}

PackageWrite writtenTo(QIODevice& out, const std::function<bool(zip_t* archive)>& addParts)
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

}  // namespace

QByteArray packageBytes(const std::vector<PackagePart>& parts)
{
    QByteArray bytes;
    const auto addParts = [&parts](zip_t* archive) {
        return std::all_of(parts.begin(), parts.end(), [archive](const PackagePart& part) {
            return addPart(archive, part.name.toUtf8().constData(), part.bytes, ZIP_FL_ENC_UTF_8);
        });
    };
    const bool made = madePackage(addParts, [&](zip_source_t* source, zip_uint64_t size) {
        bytes.resize(qsizetype(size));
        return zip_source_read(source, bytes.data(), size) == zip_int64_t(size);
    });
    return made ? bytes : QByteArray();
}

struct KeptPackage::Archive {
    std::unique_ptr<zip_t, ZipDeleter> zip;
};

KeptPackage::KeptPackage(QByteArray bytes) : bytes(std::move(bytes)) {}

KeptPackage::~KeptPackage() = default;

PackageWrite KeptPackage::writeWith(QIODevice& out, const std::map<QString, QByteArray>& replaced)
{
    const std::lock_guard guard(writing);
    if (!archive) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (!opened)
            zip_source_free(source);
        zip_error_fini(&error);
        if (!opened)
            return PackageWrite::NotMade;
        archive = std::make_unique<Archive>(Archive{std::unique_ptr<zip_t, ZipDeleter>(opened)});
    }
    zip_t* kept = archive->zip.get();
    return writtenTo(out, [&](zip_t* made) {
        const zip_int64_t count = zip_get_num_entries(kept, 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            // Each name as the kept package stores it, so that a name in another encoding stays.
            const char* storedName = zip_get_name(kept, zip_uint64_t(index), ZIP_FL_ENC_RAW);
            const auto own = replaced.find(QString::fromUtf8(zip_get_name(kept, zip_uint64_t(index), ZIP_FL_ENC_GUESS)));
            if (own != replaced.end()) {
                if (!addPart(made, storedName, own->second, 0))
                    return false;
                continue;
            }
            zip_source_t* source = zip_source_zip(made, kept, zip_uint64_t(index), ZIP_FL_COMPRESSED, 0, 0);
            if (!source || zip_file_add(made, storedName, source, 0) < 0) {
                zip_source_free(source);
                return false;
            }
        }
        return true;
    });
}

}  // namespace velunor
