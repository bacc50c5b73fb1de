#pragma once

#include "teacher_error.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

struct zip;
struct zip_file;

namespace velunor {

// How much of one part a reader takes before it gives the file up. The sizes an archive
// declares are never trusted: every byte is counted as it is inflated.
struct PartLimits {
    qint64 bytes;    // inflated
    qint64 tags;     // starts and ends of elements, comments, declarations
    qint64 textRun;  // bytes of one text between two tags, or of one CDATA section
    qint64 tagRun;   // bytes of one tag with its attributes, or of one comment
};

// The document part: our own map with a million characters in every field is 37 MB of it.
inline constexpr PartLimits documentPartLimits{256LL << 20, 1'000'000, 64LL << 20, 1LL << 20};
// Relationships, content types, styles and the like: a few kilobytes in any real file.
inline constexpr PartLimits smallPartLimits{16LL << 20, 100'000, 16LL << 20, 1LL << 20};

// A package that cannot be read; the message says why, in Russian, without the file's name.
class PackageError : public TeacherError {
public:
    using TeacherError::TeacherError;
};

// A part that passed one of its limits; the message says which.
class PartTooLarge : public PackageError {
public:
    // excess: what the part has too much of ("больше 256 МБ после распаковки").
    explicit PartTooLarge(const QString& excess);
};

class DamagedFile : public PackageError {
public:
    DamagedFile() : PackageError(QStringLiteral("файл повреждён")) {}
};

// A zip package (.docx, .xlsx, .ods) read part by part from the file on disk: the file is never
// held whole, and each part is inflated as it is read, within its limits.
class PackageArchive {
public:
    // Throws PackageError when the file cannot be opened or is no zip archive; kind names what
    // the file should be, for that message ("документом Word (.docx)").
    PackageArchive(const QString& path, QStringView kind);
    ~PackageArchive();
    PackageArchive(const PackageArchive&) = delete;
    PackageArchive& operator=(const PackageArchive&) = delete;

    bool contains(const QString& partName) const;
    // The names of its parts in the archive's order, folders left out.
    QStringList partNames() const;

    // The part as a sequential device that reads at most the limits allow. A read past a limit,
    // or of damaged data, fails; throwIfRefused then says why.
    class Part : public QIODevice {
    public:
        ~Part() override;
        bool isSequential() const override { return true; }
        // Throws PartTooLarge for a part that passed a limit, DamagedFile for damaged data;
        // returns for a part read without fault so far.
        void throwIfRefused() const;

    protected:
        qint64 readData(char* data, qint64 maxSize) override;
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        friend class PackageArchive;
        Part(::zip_file* entry, qint64 declaredSize, PartLimits limits);
        qint64 refuse(QString reason);
        // Follows the markup byte by byte, as far as the limits need: what passed one, or empty.
        QString scan(QByteArrayView bytes);

        ::zip_file* entry;
        qint64 declaredSize;
        PartLimits limits;
        qint64 inflated = 0;
        qint64 tags = 0;
        // Where the scan stands: the tag's first bytes tell a comment or a CDATA section, whose
        // text the XML reader holds whole until their end, whatever "<" and ">" they hold.
        enum class Markup { Text, Tag, Comment, CData } markup = Markup::Text;
        QByteArray tagOpening;
        qint64 run = 0;  // bytes of the current text, tag, comment or section
        int closers = 0;  // "-" or "]" just read in a comment or a CDATA section
        QString refusal;
        bool dataDamaged = false;
    };

    // Throws DamagedFile for a part the archive lacks.
    std::unique_ptr<Part> openPart(const QString& partName, PartLimits limits) const;

private:
    ::zip* archive = nullptr;
};

// The main part of a Word document's package: where the package's relationships point, or where
// Word keeps it (word/document.xml). Throws PackageError for relationships that cannot be read.
QString mainDocumentPart(const PackageArchive& package);

}  // namespace velunor
