/*
 * Opens a zip package through libzip and hands out its parts as devices that an XML reader can
 * pull from. Each read inflates some bytes, counts them against the declared size and the limits,
 * and scans their markup before the reader gets them. A failed read only returns -1, so whoever
 * reads a part must call throwIfRefused afterwards to learn the reason. Parts read through the
 * archive's handle, so the PackageArchive must outlive their reading. mainDocumentPart uses the
 * same path to find where a Word document begins.
 */
#include "package_archive.h"

#include "whole_file.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <cstring>

#include <zip.h>

namespace velunor {
namespace {

constexpr QByteArrayView zipSignature("PK\x03\x04");
constexpr QByteArrayView compoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

}  // namespace

PartTooLarge::PartTooLarge(const QString& excess)
    : PackageError(QStringLiteral("файл слишком велик (%1)").arg(excess))
{
}

PackageArchive::PackageArchive(const QString& path, QStringView kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PackageError(QStringLiteral("файл не удалось открыть (%1)").arg(file.errorString()));
    // As many bytes as the longer signature has; a file shorter than a signature simply does not
    // match it.
    const QByteArray start = file.read(compoundFileSignature.size());
    // Office keeps a file with a password in an encrypted compound file, not in a zip.
    if (start.startsWith(compoundFileSignature))
        throw PackageError(QStringLiteral("файл защищён паролем"));
    if (!start.startsWith(zipSignature))
        throw PackageError(QStringLiteral("файл не является %1").arg(kind));
    int error = 0;
    archive = zip_open(systemFileName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        throw DamagedFile();
}

PackageArchive::~PackageArchive()
{
    // Closes the archive without writing anything back. The constructor throws when there is no
    // handle, so there is one here.
    zip_discard(archive);
}

bool PackageArchive::contains(const QString& partName) const
{
    return zip_name_locate(archive, partName.toUtf8().constData(), 0) >= 0;
}

QStringList PackageArchive::partNames() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS));
        if (!name.endsWith(u'/'))
            names.append(name);
    }
    return names;
}

std::unique_ptr<PackageArchive::Part> PackageArchive::openPart(const QString& partName, PartLimits limits) const
{
    const QByteArray name = partName.toUtf8();
    zip_stat_t status;
    // The size must be known, because readData takes any byte beyond it for damage.
    if (zip_stat(archive, name.constData(), 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE))
        throw DamagedFile();
    zip_file_t* entry = zip_fopen(archive, name.constData(), 0);
    if (!entry)
        throw DamagedFile();
    // Part's constructor is private and open to this class as a friend; make_unique could not call
    // it.
    std::unique_ptr<Part> part(new Part(entry, qint64(status.size), limits));
    // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, so readData meets
    // the reader's own requests.
    part->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return part;
}

PackageArchive::Part::Part(zip_file_t* entry, qint64 declaredSize, PartLimits limits)
    : entry(entry), declaredSize(declaredSize), limits(limits)
{
}

PackageArchive::Part::~Part()
{
    zip_fclose(entry);
}

qint64 PackageArchive::Part::readData(char* data, qint64 maxSize)
{
    // A failure is final: later reads fail too, and the first reason is the one kept.
    if (dataDamaged || !refusal.isEmpty())
        return -1;
    const zip_int64_t read = zip_fread(entry, data, zip_uint64_t(maxSize));
    if (read < 0) {
        dataDamaged = true;
        return -1;
    }
    inflated += read;
    // More than the archive declares is damage, whatever the limits allow.
    if (inflated > declaredSize) {
        dataDamaged = true;
        return -1;
    }
    // Comes after the check of the declared size, so an archive that understates a part is
    // reported as damaged, not as too large. The shift turns bytes into megabytes: 256 << 20 is
    // shown as 256.
    if (inflated > limits.bytes)
        return refuse(QStringLiteral("больше %1 МБ после распаковки").arg(limits.bytes >> 20));
    const QString excess = scan(QByteArrayView(data, read));
    return excess.isEmpty() ? read : refuse(excess);
}

// The state lives in the Part, not in the call, so a tag, comment or text split between two reads
// is followed as one. Text is skipped by search, the rest is taken byte by byte. Each limit is the
// last amount allowed: only going past it is refused.
QString PackageArchive::Part::scan(QByteArrayView bytes)
{
    const auto megabytes = [](qint64 limit) { return QString::number(limit >> 20); };
    const char* next = bytes.data();
    const char* const end = next + bytes.size();
    while (next < end) {
        switch (markup) {
        case Markup::Text: {
            // Text is most of a part: passed over to the next "<" at once.
            const char* open = static_cast<const char*>(std::memchr(next, '<', size_t(end - next)));
            run += (open ? open : end) - next;
            if (run > limits.textRun)
                return QStringLiteral("больше %1 МБ текста без разметки подряд").arg(megabytes(limits.textRun));
            if (!open)
                return {};
            next = open + 1;
            markup = Markup::Tag;
            run = 0;
            tagOpening.clear();
            // Counted at the "<", before its kind is known, so end tags, comments and CDATA
            // sections count as well: "<a>x</a>" makes two.
            if (++tags > limits.tags)
                return QStringLiteral("больше %1 тегов разметки в одной части")
                    .arg(QLocale(QLocale::Russian).toString(limits.tags));
            break;
        }
        case Markup::Tag: {
            const char byte = *next++;
            // Eight bytes are the length of "![CDATA[", the longer opening; what follows cannot
            // change the tag's kind and is not kept.
            if (tagOpening.size() < 8) {
                tagOpening += byte;
                if (tagOpening == "!--" || tagOpening == "![CDATA[") {
                    markup = tagOpening == "!--" ? Markup::Comment : Markup::CData;
                    run = 0;
                    // The dashes of the opening do not count towards the end, so "<!-->" leaves
                    // the comment open.
                    closers = 0;
                    break;
                }
            }
            if (byte == '>') {
                markup = Markup::Text;
                run = 0;
            } else if (++run > limits.tagRun) {
                return QStringLiteral("тег длиннее %1 МБ").arg(megabytes(limits.tagRun));
            }
            break;
        }
        case Markup::Comment:
        case Markup::CData: {
            const bool comment = markup == Markup::Comment;
            const char byte = *next++;
            if (byte == '>' && closers >= 2) {  // "-->" or "]]>"
                markup = Markup::Text;
                run = 0;
                break;
            }
            // Counts on past two, so "]]]>" still ends a section, while any other byte in between
            // starts the count again.
            closers = byte == (comment ? '-' : ']') ? closers + 1 : 0;
            // Just one of the two conditions reaches its ++run, so each byte is counted once, a
            // comment's against the tag limit and a section's against the text limit.
            if (comment && ++run > limits.tagRun)
                return QStringLiteral("комментарий длиннее %1 МБ").arg(megabytes(limits.tagRun));
            if (!comment && ++run > limits.textRun)
                return QStringLiteral("больше %1 МБ текста без разметки подряд").arg(megabytes(limits.textRun));
            break;
        }
        }
    }
    return {};
}

qint64 PackageArchive::Part::refuse(QString reason)
{
    // Kept for throwIfRefused; the -1 is what readData passes on to the reader.
    refusal = std::move(reason);
    return -1;
}

void PackageArchive::Part::throwIfRefused() const
{
    if (!refusal.isEmpty())
        throw PartTooLarge(refusal);
    if (dataDamaged)
        throw DamagedFile();
}

QString mainDocumentPart(const PackageArchive& package)
{
    const QString relationshipsNamespace = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    const QString defaultPart = QStringLiteral("word/document.xml");
    const QString packageRelationships = QStringLiteral("_rels/.rels");
    if (!package.contains(packageRelationships))
        return defaultPart;
    const std::unique_ptr<PackageArchive::Part> part = package.openPart(packageRelationships, smallPartLimits);
    QXmlStreamReader xml(part.get());
    QString target;
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            // Transitional and strict documents name the relationship in namespaces of their own.
            if (xml.namespaceUri() == relationshipsNamespace && xml.name() == u"Relationship"
                && xml.attributes().value(QStringLiteral("Type")).endsWith(u"/officeDocument"))
                target = xml.attributes().value(QStringLiteral("Target")).toString();
            // Leaves the element just read, so that the next step finds its sibling and does not
            // go down into it.
            xml.skipCurrentElement();
        }
    }
    // Without this, relationships that broke off would pass for a package that names no main part
    // and give the default. A passed limit is reported first; XML that is merely malformed counts
    // as damage.
    if (xml.hasError()) {
        part->throwIfRefused();
        throw DamagedFile();
    }
    // A target may be written from the package's root, while the archive's names have no leading
    // slash: "/word/document.xml" becomes "word/document.xml".
    while (target.startsWith(u'/'))
        target.remove(0, 1);
    return target.isEmpty() ? defaultPart : target;
}

}  // namespace velunor
