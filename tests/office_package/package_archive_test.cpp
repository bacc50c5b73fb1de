#include "package_archive.h"
#include "test_printing.h"
#include "zipped.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// A part read through its device to the end, within small limits: what refused it, or empty.
QString refusal(const QByteArray& part, PartLimits limits)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("пакет.docx"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(testing::zipped({{"part.xml", part}}));
    file.close();
    const PackageArchive package(path, u"документом Word (.docx)");
    const std::unique_ptr<PackageArchive::Part> device = package.openPart(QStringLiteral("part.xml"), limits);
    device->readAll();
    try {
        device->throwIfRefused();
    } catch (const PackageError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Each limit counts what the XML reader would hold whole: a text, a tag, a comment, a CDATA
// section, however they are laid out, and nothing more.
TEST(PackageArchive, EachLimitCountsWhatTheXmlReaderHoldsWhole)
{
    constexpr PartLimits small{1000, 5, 20, 10};
    const QString prefix = QStringLiteral("файл слишком велик (");
    const std::pair<QByteArray, QString> cases[] = {
        {"<a><b/>" + QByteArray(20, 'x') + "</a>", ""},
        {"<a>" + QByteArray(21, 'x') + "</a>", "больше 0 МБ текста без разметки подряд)"},
        {"<a b='" + QByteArray(9, 'x') + "'/>", "тег длиннее 0 МБ)"},
        {"<a><!--" + QByteArray(8, '<') + "--></a>", ""},
        {"<a><!--" + QByteArray(11, '>') + "--></a>", "комментарий длиннее 0 МБ)"},
        {"<a><!-->" + QByteArray(10, 'x') + "--></a>", "комментарий длиннее 0 МБ)"},
        {"<a><![CDATA[" + QByteArray(18, '<') + "]]></a>", ""},
        {"<a><![CDATA[" + QByteArray(10, '>') + QByteArray(11, 'x') + "]]></a>", "больше 0 МБ текста без разметки подряд)"},
        {"<a><b/><c/><d/></a>", ""},
        {"<a><b/><c/><d/><e/></a>", "больше 5 тегов разметки в одной части)"},
        {QByteArray(1001, ' '), "больше 0 МБ после распаковки)"},
    };
    for (const auto& [part, expected] : cases)
        EXPECT_EQ(refusal(part, small), expected.isEmpty() ? QString() : prefix + expected) << part.toStdString();
}

}  // namespace
}  // namespace velunor
