// A document LibreOffice converts is kept while it stays as it is.
#include "docx_conversion.h"
#include "school_form.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The search path without LibreOffice while this lives.
class WithoutLibreOffice {
public:
    WithoutLibreOffice() : searchPath(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(noPrograms.path())); }
    ~WithoutLibreOffice() { qputenv("PATH", searchPath); }

private:
    const QTemporaryDir noPrograms;
    const QByteArray searchPath;
};

TEST(KeptConversion, ADocumentIsConvertedOnceWhileItStaysAsItIs)
{
    const QTemporaryDir folder;
    const QString docx = folder.filePath(QStringLiteral("форма.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(docx, testing::formBody("<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p>"),
                                         {{"_rels/.rels", testing::formPackageRelationships}}));
    const QString odt = folder.filePath(QStringLiteral("форма.odt"));
    {
        const QTemporaryDir made;
        ASSERT_TRUE(QFile::copy(convertedByLibreOffice(docx, made, u"odt"), odt));
    }
    const QString kept = folder.filePath(QStringLiteral("преобразованные"));
    const auto keptOf = [&] {
        const QTemporaryDir work;
        const QString converted = keptDocxOf(odt, kept, work);
        EXPECT_TRUE(converted.startsWith(kept)) << converted.toStdString();
        return converted;
    };

    const QString first = keptOf();
    {
        const WithoutLibreOffice none;
        EXPECT_EQ(keptOf(), first) << "read again, not converted";
    }
    QFile changed(odt);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    {
        const WithoutLibreOffice none;
        const QTemporaryDir work;
        EXPECT_THROW(keptDocxOf(odt, kept, work), ConversionError) << "changed: converted again";
    }
    const QString second = keptOf();
    EXPECT_NE(second, first);
    EXPECT_EQ(QDir(kept).entryList(QDir::Files), QStringList{QFileInfo(second).fileName()}) << "the earlier one gone";
}

}  // namespace
}  // namespace velunor
