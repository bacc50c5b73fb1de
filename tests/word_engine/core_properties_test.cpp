// Who made a document and when, as the engine's own maps and those made from a school's form
// hold it.
#include "core_properties.h"
#include "form_document.h"
#include "kept_part.h"
#include "package_archive.h"
#include "school_form.h"
#include "zipped.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace velunor::word {
namespace {

// Starts with a space, so it can follow an element's name directly.
const QByteArray declarations =
    R"( xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")";

// The target is absolute, with a leading slash, while the part is looked up and named without it,
// as "docProps/core.xml".
const QByteArray coreRelationship =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="/docProps/core.xml"/>)"
    "</Relationships>";

// The two times differ in day and hour, so a created time written in place of a modified one
// shows. The single-digit 5 and 9 of the second also check the padding: 14:05:09.
const QDateTime made(QDate(2026, 9, 1), QTime(8, 30), Qt::UTC);
const QDateTime saved(QDate(2026, 9, 2), QTime(14, 5, 9), Qt::UTC);

// Parses a copy of the bytes, so a temporary may be passed. A parse failure is reported but does
// not stop the test; the checks that follow then read empty names and texts.
pugi::xml_document tree(const QByteArray& bytes)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(bytes.constData(), std::size_t(bytes.size()))) << bytes.toStdString();
    return document;
}

// Makes the part straight from markup, under the name it has in a package, so the stamping can be
// tested without writing an archive.
KeptPart formPart(const QByteArray& bytes)
{
    KeptPart part;
    part.parse(QStringLiteral("docProps/core.xml"), bytes);
    return part;
}

TEST(CoreProperties, TheEnginesOwnMapIsMadeAndSavedByTheTeacherAtOnce)
{
    const pugi::xml_document core = tree(corePropertiesPart(made, QStringLiteral("Иванова М. П.")));
    const pugi::xml_node root = core.document_element();
    EXPECT_STREQ(root.name(), "cp:coreProperties");
    EXPECT_STREQ(root.child_value("dc:title"), "Технологическая карта урока");
    EXPECT_STREQ(root.child_value("dc:creator"), "Иванова М. П.");
    EXPECT_STREQ(root.child_value("cp:lastModifiedBy"), "Иванова М. П.");
    // A map of the engine's own gets one time for both elements, since only the time it was made
    // is passed in.
    for (const char* time : {"dcterms:created", "dcterms:modified"}) {
        EXPECT_STREQ(root.child_value(time), "2026-09-01T08:30:00Z") << time;
        EXPECT_STREQ(root.child(time).attribute("xsi:type").value(), "dcterms:W3CDTF") << time;
    }
}

// What a form's properties hold, in the prefixes it gives them, and what a map made from it
// holds in their place; every case is stamped with the teacher made, then saved.
TEST(CoreProperties, AFormsPropertiesNameTheTeacherInTheFormsOwnPrefixes)
{
    // An element missing from the result reads as empty text, so listing it in stamped checks that
    // it is there as well as what it holds. The absent element must not appear at all.
    struct Case {
        const char* what;
        QByteArray form;
        std::vector<std::pair<const char*, const char*>> stamped;  // element, text
        const char* modified;
        const char* modifiedType;  // its xsi:type
        const char* absent;
    };
    // The first form keeps its title, has its revision 7 set back to 1 and gains the modified time
    // it lacked. The second declares neither dc nor dcterms, yet gets elements in both, and no
    // revision, since it had none. The third binds the same namespaces to e and t and has core
    // properties as the default: the teacher must go into its e:creator and an unprefixed
    // lastModifiedBy, with no dc:creator beside them.
    const std::vector<Case> cases = {
        {"a methodist's form with every element",
         "<cp:coreProperties" + declarations + "><dc:title>Форма школы</dc:title><dc:creator>Петрова</dc:creator>"
         "<cp:lastModifiedBy>Петрова</cp:lastModifiedBy><cp:revision>7</cp:revision>"
         R"(<dcterms:created xsi:type="dcterms:W3CDTF">2019-08-30T10:00:00Z</dcterms:created></cp:coreProperties>)",
         {{"dc:title", "Форма школы"}, {"dc:creator", "Иванова"}, {"cp:lastModifiedBy", "Иванова"}, {"cp:revision", "1"},
          {"dcterms:created", "2026-09-01T08:30:00Z"}, {"dcterms:modified", "2026-09-02T14:05:09Z"}},
         "dcterms:modified", "dcterms:W3CDTF", "cp:keywords"},
        {"a form declaring only its own namespace",
         R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"/>)",
         {{"dc:creator", "Иванова"}, {"cp:lastModifiedBy", "Иванова"}, {"dcterms:created", "2026-09-01T08:30:00Z"},
          {"dcterms:modified", "2026-09-02T14:05:09Z"}},
         "dcterms:modified", "dcterms:W3CDTF", "cp:revision"},
        {"a form in a default namespace and prefixes of its own",
         R"(<coreProperties xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
         R"( xmlns:e="http://purl.org/dc/elements/1.1/" xmlns:t="http://purl.org/dc/terms/"><e:creator>Петрова</e:creator></coreProperties>)",
         {{"e:creator", "Иванова"}, {"lastModifiedBy", "Иванова"}, {"t:created", "2026-09-01T08:30:00Z"},
          {"t:modified", "2026-09-02T14:05:09Z"}},
         "t:modified", "t:W3CDTF", "dc:creator"},
    };
    for (const Case& test : cases) {
        const pugi::xml_document stamped =
            tree(stampedCoreProperties(formPart(test.form), QStringLiteral("Иванова"), made, saved));
        const pugi::xml_node root = stamped.document_element();
        for (const auto& [element, text] : test.stamped)
            EXPECT_STREQ(root.child_value(element), text) << test.what << ": " << element;
        // The type's value carries a prefix of its own, so it has to follow the form's: t:W3CDTF
        // where dcterms is bound to t.
        EXPECT_STREQ(root.child(test.modified).attribute("xsi:type").value(), test.modifiedType) << test.what;
        EXPECT_FALSE(root.child(test.absent)) << test.what;
    }
}

TEST(CoreProperties, AFormsPropertiesAreThePartItsRelationshipsName)
{
    const QByteArray properties = "<cp:coreProperties" + declarations + "/>";
    struct Case {
        const char* what;
        std::map<QString, QByteArray> markup;
        const char* found;  // the part's name, or none
    };
    // The part is found by its relationship, not by its usual name: in the first two cases
    // docProps/core.xml is in the package and still does not count.
    const std::vector<Case> cases = {
        {"no package relationships", {{QStringLiteral("docProps/core.xml"), properties}}, nullptr},
        {"no relationship to core properties",
         {{QStringLiteral("_rels/.rels"), testing::formPackageRelationships}, {QStringLiteral("docProps/core.xml"), properties}},
         nullptr},
        {"a relationship to a part the package lacks", {{QStringLiteral("_rels/.rels"), coreRelationship}}, nullptr},
        {"a relationship from the package's root",
         {{QStringLiteral("_rels/.rels"), coreRelationship}, {QStringLiteral("docProps/core.xml"), properties}},
         "docProps/core.xml"},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<KeptPart> read = formCoreProperties(test.markup);
        // A null found makes an empty QString, the same as the one used when no part is returned,
        // so one comparison serves both outcomes.
        EXPECT_EQ(read ? read->partName : QString(), QString::fromUtf8(test.found)) << test.what;
    }
    // Markup cut short is an error, not a form without properties.
    EXPECT_THROW(formCoreProperties({{QStringLiteral("_rels/.rels"), "<Relationships"}}), DamagedFile);
}

// A map saved in a form without core properties gets none: Word would not add them either.
TEST(CoreProperties, AFormWithoutPropertiesMakesAMapWithout)
{
    const QTemporaryDir folder;
    const QString form = folder.filePath(QStringLiteral("форма.docx"));
    ASSERT_TRUE(testing::writeSchoolForm(form, testing::formBody("<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p>"),
                                         {{"_rels/.rels", testing::formPackageRelationships}}));
    FormDocument document(form);
    // A name and a time are given, so the missing part below is due to the form and not to having
    // nothing to stamp.
    document.setMadeBy(QStringLiteral("Иванова"), made);
    const QString map = folder.filePath(QStringLiteral("карта.docx"));
    document.save(map);
    int error = 0;
    zip_t* saved = zip_open(testing::zipFileName(map).constData(), ZIP_RDONLY, &error);
    ASSERT_TRUE(saved);
    // Finding the main part first shows that the archive was written and can be searched; only
    // then does a negative index for the properties mean that they are absent.
    EXPECT_GE(zip_name_locate(saved, "word/document.xml", 0), 0);
    EXPECT_LT(zip_name_locate(saved, "docProps/core.xml", 0), 0);
    // Closes the archive without writing to it.
    zip_discard(saved);
}

}  // namespace
}  // namespace velunor::word
