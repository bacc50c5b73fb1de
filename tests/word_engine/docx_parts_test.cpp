/*
 * Reads the parts of a new .docx back through an XML reader, so the checks see what a program
 * opening the file would see, not its exact bytes. One test follows text into the main part, one
 * runs each generated part through the reader to its end, and one compares the version given in
 * the application's properties.
 */
#include "core_properties.h"
#include "docx_writer.h"
#include "test_application.h"
#include "velunor_version.h"

#include <QRegularExpression>

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace velunor::word {
namespace {

// The text runs of document.xml as a reader sees them, with their space handling.
QStringList textElements(const QByteArray& xml)
{
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"t") {
            // Read before readElementText(), which moves the reader on to the end tag, where the
            // attributes are gone.
            const bool preserved = reader.attributes().value(QStringLiteral("xml:space")) == u"preserve";
            texts.append((preserved ? QStringLiteral("preserve:") : QString()) + reader.readElementText());
        }
    }
    // An error also ends the loop, so without this check markup broken half way would pass as a
    // shorter list.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

TEST(DocxParts, TextIsEscapedAndEdgeSpacesArePreserved)
{
    Document document;
    document.body->insert(0, storyText(QStringLiteral("  <b>Тема & «цель»\tдалее ")));
    // The tab splits the text in two: the first piece keeps its leading spaces, the second its
    // trailing one.
    EXPECT_EQ(textElements(documentPart(document)),
              QStringList({"preserve:  <b>Тема & «цель»", "preserve:далее "}));
}

TEST(DocxParts, EveryPartIsWellFormedXml)
{
    const Document document;
    for (const QByteArray& part : {contentTypesPart(), packageRelationshipsPart(), documentRelationshipsPart(),
                                   documentPart(document), stylesPart(), settingsPart(),
                                   corePropertiesPart(QDateTime::currentDateTimeUtc(), QStringLiteral("Иванова М. П.")), appPropertiesPart()}) {
        QXmlStreamReader reader(part);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << part.left(200).toStdString();
    }
}

TEST(DocxParts, TheApplicationsVersionIsTheProgramsOwnInOfficesForm)
{
    QXmlStreamReader reader(appPropertiesPart());
    QString appVersion;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"AppVersion")
            appVersion = reader.readElementText();
    }
    // The program's version "1.1" is "1.0001", as Word 16.0 writes "16.0000".
    const QStringList version = QString::fromUtf16(velunorVersion).split(u'.');
    EXPECT_EQ(appVersion, QStringLiteral("%1.%2").arg(version[0], version[1].rightJustified(4, u'0')));
}

}  // namespace
}  // namespace velunor::word
