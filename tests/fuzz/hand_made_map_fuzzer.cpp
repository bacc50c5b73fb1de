// Any bytes as the document part of a .docx a teacher made by hand. It is read into a lesson, or
// refused as damaged or as no map, never anything else; a lesson read has a topic or stages, and
// every text the reading left has where it stood.
#include "fuzz_check.h"
#include "hand_made_map.h"
#include "map_reader.h"
#include "package_archive.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using velunor::testing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    static const velunor::MapWordings wordings;
    const QString path = folder.filePath(QStringLiteral("карта.docx"));
    QFile file(path);
    const QByteArray package =
        velunor::testing::zipped({{"word/document.xml", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))}});
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(package) == package.size(), "the file is written");
    file.close();
    try {
        const velunor::HandMadeMap map = velunor::openHandMadeMap(path, wordings);
        check(!map.lesson.text(velunor::Meaning::Topic).isEmpty() || !map.lesson.stages.empty(), "a map read has a topic or stages");
        for (const velunor::UnplacedText& text : map.unplaced)
            check(!text.where.isEmpty(), "a text left says where it stood");
    } catch (const velunor::PackageError&) {
    } catch (const velunor::NotALessonMap&) {
    }
    return 0;
}
