// Any bytes as the document part or the properties of a .docx found in a map folder (the first
// byte says which; the other part is a map's own). Its facts are read, or it is passed over as
// damaged or as no map, never anything else; a map read always has a date saved.
#include "fuzz_check.h"
#include "map_facts.h"
#include "map_reader.h"
#include "package_archive.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

using velunor::testing::check;

const QByteArray mapDocument =
    "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body>"
    "<w:p><w:r><w:t>Дата: 16.01.2026</w:t></w:r></w:p><w:p><w:r><w:t>Класс: 5Б</w:t></w:r></w:p>"
    "<w:p><w:r><w:t>Технологическая карта урока № 5</w:t></w:r></w:p>"
    "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Целевой блок</w:t></w:r></w:p></w:tc></w:tr>"
    "<w:tr><w:tc><w:p><w:r><w:t>Тема</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Деление</w:t></w:r></w:p></w:tc></w:tr>"
    "</w:tbl></w:body></w:document>";
const QByteArray coreProperties =
    "<cp:coreProperties xmlns:cp='http://schemas.openxmlformats.org/package/2006/metadata/core-properties' "
    "xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:dcterms='http://purl.org/dc/terms/'>"
    "<dc:creator>Иванова М. П.</dc:creator><dcterms:modified>2026-01-16T10:00:00Z</dcterms:modified></cp:coreProperties>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const bool document = data[0] % 2 == 0;
    const QString path = folder.filePath(QStringLiteral("Математика_5Б_5.docx"));
    QFile file(path);
    const QByteArray package = velunor::testing::zipped(
        {{"word/document.xml", document ? bytes : mapDocument}, {"docProps/core.xml", document ? coreProperties : bytes}});
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(package) == package.size(), "the file is written");
    file.close();
    try {
        const velunor::MapFacts facts = velunor::readMapFacts(path);
        check(facts.saved.isValid(), "a map read has a date saved");
    } catch (const velunor::PackageError&) {
    } catch (const velunor::NotALessonMap&) {
        check(document, "properties of any kind never make a map no map");
    }
    return 0;
}
