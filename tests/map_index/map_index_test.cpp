/*
 * Checks how folders of lesson maps become an index that is searched by subject and topic. The
 * tests save maps through the engine or write files by hand, read single files with readMapFacts()
 * or whole folders with MapIndex::updated(), and compare what mapsOf() finds. updated() returns a
 * new index and leaves the one it is called on unchanged, so a test can hold an earlier and a
 * later state side by side. The last tests cover the index's own file, maps made by hand, and maps
 * in a school's form, which are found when updated() is given that form.
 */
#include "atomic_file.h"
#include "hand_made_map.h"
#include "map_index.h"
#include "map_reader.h"
#include "map_wordings.h"
#include "other_programs.h"
#include "package_archive.h"
#include "read_school_form.h"
#include "save_action.h"
#include "sample_lesson.h"
#include "saved_properties.h"
#include "school_form.h"
#include "test_application.h"
#include "word_application.h"
#include "zipped.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "written_file.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::zipped;

// The capital letter and the quotation marks matter: one test saves the same topic without them
// and expects it to be found by this text.
const QString topic = QStringLiteral("Сложение и вычитание «смешанных» чисел");

// Filled by position in the tests, so the order of the fields counts. The teacher and subject come
// last with defaults, and a list may stop after the saved time.
struct MapOf {
    QString className;
    QString number;
    QString topic;
    QDateTime saved;
    QString teacher = {};
    QString subject = QStringLiteral("Математика");
};

class MapsFolders : public ::testing::Test {
protected:
    // The two roots are siblings, so a map saved under one is not also reached through the other.
    QString maps() const { return folder.filePath(QStringLiteral("Технологические карты")); }
    QString shared() const { return folder.filePath(QStringLiteral("Общие карты")); }

    // A map saved by the engine under root, its properties as Word would write them on the day.
    QString save(const QString& root, const MapOf& map)
    {
        Lesson lesson{QDate(2026, 1, 16), {}, {}};
        lesson.texts[Meaning::LessonNumber] = map.number;
        lesson.texts[Meaning::Class] = map.className;
        lesson.texts[Meaning::Subject] = map.subject;
        lesson.texts[Meaning::Topic] = map.topic;
        lesson.texts[Meaning::Aim] = QStringLiteral("цель урока");
        QDir().mkpath(root);
        const QString path = saveLessonMap(lesson, root, PdfCopy::No, {map.teacher, {}}, MapDisplay::Unseen);
        // Gives the file a known time and author after the save. Without it both would depend on
        // the run, and neither the newest-first order nor the author taken from the properties
        // could be checked.
        EXPECT_TRUE(testing::setSavedProperties(path, map.saved, QStringLiteral("Петрова А. А.")));
        return path;
    }

    // Keeps the order of the result, so comparing the paths also checks how the maps are sorted.
    static QStringList pathsOf(const std::vector<FoundMap>& found)
    {
        QStringList paths;
        for (const FoundMap& map : found)
            paths.append(map.path);
        return paths;
    }

    QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
};

TEST_F(MapsFolders, TheFactsOfAMapAreReadFromItsHeadingTableAndProperties)
{
    const QDateTime saved(QDate(2026, 1, 16), QTime(15, 30), Qt::UTC);
    const QString withTeacher = save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), topic, saved, QStringLiteral("Иванова М. П.")});
    // The author expected here is the teacher in the heading, although save() put another name
    // into the file's properties.
    EXPECT_EQ(readMapFacts(withTeacher), (MapFacts{QStringLiteral("Математика"), topic, QStringLiteral("5Б"), QStringLiteral("5"),
                                                   QStringLiteral("Иванова М. П."), saved}));

    // The break goes in as \r\n and must come back as a single \n. The class with quotation marks
    // and the number "12а" show that neither fact is reduced to its digits.
    const QString multiLine = QStringLiteral("Дроби\r\nповторение");
    const QString plain = save(maps(), {QStringLiteral("6 «А»"), QStringLiteral("12а"), multiLine, saved});
    const MapFacts facts = readMapFacts(plain);
    EXPECT_EQ(facts.author, QStringLiteral("Петрова А. А.")) << "whoever saved it, when the heading names nobody";
    EXPECT_EQ(facts.topic, QStringLiteral("Дроби\nповторение"));
    EXPECT_EQ(facts.className, QStringLiteral("6 «А»"));
    EXPECT_EQ(facts.lessonNumber, QStringLiteral("12а"));

    // Copied under another name, the subject is its folder's.
    const QString renamed = QFileInfo(withTeacher).path() + QStringLiteral("/копия карты.docx");
    // The new name no longer follows the subject_class_number pattern, while the folder is still
    // the subject's.
    QFile::copy(withTeacher, renamed);
    EXPECT_EQ(readMapFacts(renamed).subject, QStringLiteral("Математика"));
}

// Maps as other programs save them again: LibreOffice's own markup, and python-docx with the
// topic split into runs of different formatting and the author changed.
TEST_F(MapsFolders, AMapSavedAgainByOtherProgramsKeepsItsFacts)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice and python-docx");
    const QDateTime saved(QDate(2026, 1, 16), QTime(15, 30), Qt::UTC);
    const QString map = save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), topic, saved, QStringLiteral("Иванова М. П.")});
    const QString resaved = testing::savedByLibreOffice(map, folder.path());
    ASSERT_TRUE(QFile::exists(resaved));
    const MapFacts byOffice = readMapFacts(resaved);
    EXPECT_EQ(byOffice.topic, topic);
    EXPECT_EQ(byOffice.className, u"5Б");
    EXPECT_EQ(byOffice.lessonNumber, u"5");
    EXPECT_EQ(byOffice.author, u"Иванова М. П.");

    const QString byPython = QFileInfo(map).dir().filePath(QStringLiteral("Математика_5Б_5 (правка).docx"));
    // The raw string hands \t to Python as an escape, and python-docx stores the tab as an element
    // of its own, so the topic must be joined from two runs and that tab. Replacing the first
    // paragraph puts a teacher's name in the heading, which must win over the properties.
    testing::pythonOutput(QStringLiteral(R"(
import sys, docx
document = docx.Document(sys.argv[1])
cell = document.tables[0].cell(1, 1)
cell.paragraphs[0].runs[0].text = "Дроби"
cell.paragraphs[0].add_run(" и\tпроценты").bold = True
document.paragraphs[0].text = "Учитель: Петрова А. А."
document.save(sys.argv[2])
)"), {map, byPython});
    const MapFacts byDocx = readMapFacts(byPython);
    EXPECT_EQ(byDocx.topic, u"Дроби и\tпроценты");
    EXPECT_EQ(byDocx.author, u"Петрова А. А.");
    EXPECT_EQ(byDocx.subject, u"Математика") << "named after its folder";
}

TEST_F(MapsFolders, ADamagedOrForeignFileIsNoMap)
{
    // A real map, whose first half serves below as the truncated file.
    const QString map = save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), topic, QDateTime::currentDateTime()});
    QFile whole(map);
    whole.open(QIODevice::ReadOnly);
    const QByteArray bytes = whole.readAll();

    // Opens the document and its body without closing them; each case adds its own ending, or none
    // for broken markup.
    const QByteArray body = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    // Has the three heading lines a map starts with, but a table that begins with "Цели". The
    // heading alone must not make a file a map.
    const QByteArray letterTable = body + R"(<w:p><w:r><w:t>Дата: 1</w:t></w:r></w:p><w:p><w:r><w:t>Класс: 5</w:t></w:r></w:p>)"
                                          R"(<w:p><w:r><w:t>Технологическая карта урока № 1</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p>)"
                                          R"(<w:r><w:t>Цели</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:body></w:document>)";
    struct Case {
        const char* what;
        QByteArray bytes;
        bool packageError;  // else a package that opens but holds no map
    };
    // The flag separates two failures: a file that cannot be read as a package or as XML gives
    // PackageError, and a readable document that is something else gives NotALessonMap. The
    // truncated map belongs to the first kind because a zip archive keeps its directory at the
    // end.
    const Case cases[] = {
        {"not a zip archive", "это не документ", true},
        {"cut off half way", bytes.left(bytes.size() / 2), true},
        {"a zip without a document part", zipped({{"word/styles.xml", "<w:styles/>"}}), true},
        {"broken markup", zipped({{"word/document.xml", body + "<w:p><w:r><w:t>Дата"}}), true},
        {"a letter", zipped({{"word/document.xml", body + "<w:p><w:r><w:t>Уважаемые коллеги!</w:t></w:r></w:p></w:body></w:document>"}}), false},
        {"another table", zipped({{"word/document.xml", letterTable}}), false},
    };
    for (const Case& test : cases) {
        const QString path = testing::writtenFile(folder.filePath(QStringLiteral("чужие/%1.docx").arg(QString::fromUtf8(test.what))), test.bytes);
        if (test.packageError)
            EXPECT_THROW(readMapFacts(path), PackageError) << test.what;
        else
            EXPECT_THROW(readMapFacts(path), NotALessonMap) << test.what;
    }
}

// Last year's map in the folder the teacher kept it in, this year's of the parallel class, a
// colleague's in a shared folder, and files the index must pass over.
TEST_F(MapsFolders, TheTopicsMapsAreFoundNewestFirstInEveryClassYearAndSharedFolder)
{
    const QDateTime lastYear(QDate(2025, 1, 15), QTime(10, 0), Qt::UTC);
    const QDateTime thisYear(QDate(2026, 1, 16), QTime(10, 0), Qt::UTC);
    const QDateTime colleagues(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC);
    // One folder level deeper than the other maps, as a year's archive would be, so the search has
    // to go down into subfolders.
    const QString archived = save(maps() + QStringLiteral("/2024-2025"), {QStringLiteral("5А"), QStringLiteral("5"), topic, lastYear});
    // The topic in small letters, without quotation marks and with a full stop at the end: it must
    // still count as the same topic.
    const QString parallel = save(maps(), {QStringLiteral("5Б"), QStringLiteral("7"), QStringLiteral("сложение и вычитание смешанных чисел."), thisYear});
    const QString colleague = save(shared(), {QStringLiteral("5В"), QStringLiteral("5"), topic, colleagues, QStringLiteral("Иванова М. П.")});
    save(maps(), {QStringLiteral("5Б"), QStringLiteral("8"), QStringLiteral("Умножение дробей"), thisYear});
    // The same topic in another subject. It must stay out of the search for mathematics and come
    // in when no subject is given.
    save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), topic, thisYear, {}, QStringLiteral("Информатика")});
    // Lies where a real map of class 5Г would, so nothing but its content tells that it is
    // damaged.
    const QString damaged = testing::writtenFile(maps() + QStringLiteral("/5Г/Математика/Математика_5Г_5.docx"), "повреждён");
    // Word keeps a file starting with "~$" beside a document that is open; it ends in .docx but
    // holds no document.
    testing::writtenFile(QFileInfo(parallel).path() + QStringLiteral("/~$тематика_5Б_7.docx"), "lock");

    // The last folder does not exist, and the update must go on with the others.
    const MapIndex index = MapIndex().updated({maps(), shared(), folder.filePath(QStringLiteral("нет такой папки"))});
    // The subject is asked for in small letters. The order follows the saved times: February 2026,
    // January 2026, January 2025.
    EXPECT_EQ(pathsOf(index.mapsOf(QStringLiteral("математика"), topic)), (QStringList{colleague, parallel, archived}));
    // Five saved maps and the damaged file make six.
    EXPECT_EQ(index.files().size(), 6u) << "the lock file is passed over";
    const auto damagedEntry = std::find_if(index.files().begin(), index.files().end(),
                                           [&](const IndexedFile& file) { return file.path == damaged; });
    ASSERT_NE(damagedEntry, index.files().end()) << "remembered, so that it is not read again";
    EXPECT_FALSE(damagedEntry->facts);
    EXPECT_TRUE(index.mapsOf(QStringLiteral("Математика"), QStringLiteral("Деление дробей")).empty());
    // An empty topic finds nothing, instead of matching every map of the subject.
    EXPECT_TRUE(index.mapsOf(QStringLiteral("Математика"), QString()).empty());
    // The archived, parallel and colleague's maps and the one in "Информатика" make four.
    EXPECT_EQ(index.mapsOf(QString(), topic).size(), 4u) << "no subject given yet: the topic's maps of every subject";

    // The shared folder goes offline: its map is no longer offered, the others are.
    ASSERT_TRUE(QDir(shared()).removeRecursively());
    EXPECT_EQ(pathsOf(index.updated({maps(), shared()}).mapsOf(QStringLiteral("Математика"), topic)),
              (QStringList{parallel, archived}));
}

TEST_F(MapsFolders, OnlyANewOrChangedFileIsReadAgain)
{
    const QDateTime saved(QDate(2026, 1, 16), QTime(10, 0), Qt::UTC);
    const QString map = save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), topic, saved});
    const MapIndex first = MapIndex().updated({maps()});
    ASSERT_EQ(first.files().size(), 1u);

    // What the index remembers of a file whose size and time stand is taken as it is.
    IndexedFile remembered = first.files().front();
    // This topic is in no file. If the update read the map again, the real topic would replace it,
    // so seeing it afterwards proves the file was not opened.
    remembered.facts->topic = QStringLiteral("Запомненная тема");
    EXPECT_EQ(MapIndex({remembered}).updated({maps()}).files().front().facts->topic, QStringLiteral("Запомненная тема"));

    // The map replaced by another of the same name is noticed.
    save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), QStringLiteral("Умножение дробей"), saved.addDays(1)});
    // Built on the index that still remembers the old topic, so the changed file has to push out
    // the remembered facts.
    const MapIndex second = first.updated({maps()});
    EXPECT_TRUE(second.mapsOf(QStringLiteral("Математика"), topic).empty());
    EXPECT_EQ(pathsOf(second.mapsOf(QStringLiteral("Математика"), QStringLiteral("Умножение дробей"))), QStringList{map});
}

TEST_F(MapsFolders, TheIndexIsKeptAndReadBackWhole)
{
    save(maps(), {QStringLiteral("5Б"), QStringLiteral("5"), topic, QDateTime(QDate(2026, 1, 16), QTime(10, 0, 0, 123), Qt::UTC),
                  QStringLiteral("Иванова М. П.")});
    // Gives the index an entry without facts, so the round trip covers both kinds of entry.
    testing::writtenFile(maps() + QStringLiteral("/чужой.docx"), "не карта");
    const MapIndex index = MapIndex().updated({maps()});
    // The folder "настройки" does not exist yet, so write() has to create it.
    const QString file = folder.filePath(QStringLiteral("настройки/map_index.json"));
    index.write(file);
    EXPECT_EQ(MapIndex::read(file), index);

    // Valid JSON of an unknown version and text that is not JSON both read as an empty index, as a
    // missing file does. Reading never stops the caller here; the folders can be indexed anew.
    for (const QByteArray& stored : {QByteArray("{\"version\": 99, \"files\": []}"), QByteArray("не JSON")}) {
        testing::writtenFile(file, stored);
        EXPECT_EQ(MapIndex::read(file), MapIndex()) << stored.constData();
    }
    EXPECT_EQ(MapIndex::read(folder.filePath(QStringLiteral("нет файла.json"))), MapIndex());
    // A plain file stands where the folder should be, so the folder cannot be made. Unlike
    // reading, writing reports its failure by an exception.
    testing::writtenFile(folder.filePath(QStringLiteral("файл вместо папки")), "");
    EXPECT_THROW(index.write(folder.filePath(QStringLiteral("файл вместо папки/map_index.json"))), FileWriteError);
}

// Maps made by hand in the folder where a teacher kept them before are found by their topic in
// every subject, as .docx and as .doc; a hand-made map whose topic cannot be read is passed over
// and remembered as such, through the index's file too.
TEST_F(MapsFolders, MapsMadeByHandAreFoundByTheirTopic)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("LibreOffice");
    const QString earlier = folder.filePath(QStringLiteral("Мои карты до 2026"));
    QDir().mkpath(earlier + QStringLiteral("/старые"));
    // The copies get names without a class or lesson number, so the class "10" expected below has
    // to come from the document itself.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELUNOR_REAL_MAPS "/tku10_label_table_7_columns.docx"), earlier + QStringLiteral("/баскетбол.docx")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELUNOR_REAL_MAPS "/volley7_paragraphs_4_columns.doc"), earlier + QStringLiteral("/старые/волейбол.doc")));
    const QByteArray body = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    // A table of lesson stages with one row filled in, and no label or title that could give a
    // topic.
    const QByteArray stagesOnly = body + R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Этап урока</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Время</w:t></w:r></w:p></w:tc></w:tr>)"
                                         R"(<w:tr><w:tc><w:p><w:r><w:t>Начало</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>5</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:body></w:document>)";
    const QString untitled = testing::writtenFile(earlier + QStringLiteral("/без темы.docx"), zipped({{"word/document.xml", stagesOnly}}));

    // Nothing was saved in this test, so maps() is a missing folder here as well.
    const MapIndex index = MapIndex().updated({maps(), earlier});
    const std::vector<FoundMap> basketball =
        index.mapsOf(QStringLiteral("Физическая культура"), QStringLiteral("Взаимодействие в тройках и бросок мяча после ведения"));
    ASSERT_EQ(basketball.size(), 1U);
    EXPECT_EQ(basketball[0].facts.className, u"10");
    // Compared with what the reader of hand-made maps gives for the same file. The next check is
    // needed because two empty names would be equal too.
    EXPECT_EQ(basketball[0].facts.author, openHandMadeMap(earlier + QStringLiteral("/баскетбол.docx"), MapWordings()).teacher);
    EXPECT_FALSE(basketball[0].facts.author.isEmpty());
    EXPECT_EQ(index.mapsOf(QString(), QStringLiteral("Волейбол. Верхняя прямая подача мяча")).size(), 1U);

    const QString file = folder.filePath(QStringLiteral("index.json"));
    index.write(file);
    const MapIndex kept = MapIndex::read(file);
    EXPECT_EQ(kept, index);
    const auto passedOver = std::find_if(kept.files().begin(), kept.files().end(), [&](const IndexedFile& indexed) { return indexed.path == untitled; });
    ASSERT_NE(passedOver, kept.files().end());
    // A file without facts may be damaged or may be a map whose topic was not found; this flag
    // tells the second case and must survive the index's file.
    EXPECT_TRUE(passedOver->withoutTopic);
    EXPECT_FALSE(passedOver->facts);
    EXPECT_EQ(kept.mapsWithoutTopic(), QStringList{untitled}) << "as Help names it";
    // Three files are indexed, but the one without a topic is not counted as a map.
    EXPECT_EQ(kept.mapCount(), 2U);
}

// A map made in a school's form is read by the form's marks, even where its topic stands under
// no label a reader of maps made by hand would know; with another form, or none, it is read again.
TEST_F(MapsFolders, MapsInASchoolsFormAreFoundByTheFormsMarks)
{
    const QString form = folder.filePath(QStringLiteral("Форма карты.docx"));
    // The topic's mark stands alone in its paragraph, while class and number share one. Filled in,
    // that paragraph reads "6Б класс, урок 7", and the form's fixed words between the marks are
    // what separates "6Б" from "7".
    ASSERT_TRUE(testing::writeSchoolForm(form, testing::formBody(
        R"(<w:p><w:r><w:t>{{Тема}}</w:t></w:r></w:p><w:p><w:r><w:t xml:space="preserve">{{Класс}} класс, урок {{Номер урока}}</w:t></w:r></w:p>)"
        "<w:tbl><w:tr>" + testing::formCell("{{Этап}}") + testing::formCell("{{Деятельность учителя}}") + "</w:tr></w:tbl><w:p/>")));
    Lesson lesson{QDate(2026, 1, 16), {}, testing::sampleStages()};
    lesson.texts[Meaning::LessonNumber] = QStringLiteral("7");
    lesson.texts[Meaning::Class] = QStringLiteral("6Б");
    lesson.texts[Meaning::Subject] = QStringLiteral("Математика");
    lesson.texts[Meaning::Topic] = topic;
    QDir().mkpath(maps());
    // The form's places are left empty because this form carries marks of its own.
    const QString map = saveLessonMap(lesson, maps(), PdfCopy::No, {}, MapDisplay::Unseen, {form, {}, 45, {}});

    EXPECT_TRUE(MapIndex().updated({maps()}).mapsOf(QStringLiteral("Математика"), topic).empty())
        << "without the form, a topic under no label is not read";
    // The form returned here is a temporary that lives until the statement ends; code that needed
    // it after updated() would have to hold the shared_ptr.
    const MapIndex index = MapIndex().updated({maps()}, readSchoolForm(form, {}).get());
    const std::vector<FoundMap> found = index.mapsOf(QStringLiteral("Математика"), topic);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].path, map);
    EXPECT_EQ(found[0].facts.className, u"6Б");
    EXPECT_EQ(found[0].facts.lessonNumber, u"7");

    const QString file = folder.filePath(QStringLiteral("index.json"));
    index.write(file);
    EXPECT_EQ(MapIndex::read(file), index) << "the form kept with the index";
    // The form is asked for a second time and must be recognised as the one stored with the index;
    // otherwise its maps would count as read with another form.
    EXPECT_EQ(MapIndex::read(file).updated({maps()}, readSchoolForm(form, {}).get()), index) << "nothing changed, nothing read again";
    // The map's file has not changed, but its facts came from the form, so dropping the form must
    // drop them too.
    EXPECT_TRUE(index.updated({maps()}).mapsOf(QStringLiteral("Математика"), topic).empty())
        << "read again without the form";
}

// A map made in a school's form without marks is found by the places the form's labels give,
// the teacher's own wordings of them among them.
TEST_F(MapsFolders, MapsInABlankFormAreFoundByItsPlaces)
{
    const QString form = folder.filePath(QStringLiteral("Бланк карты.docx"));
    // Two rows, each a label with an empty cell beside it, and no marks. The second label is not a
    // wording for the topic that is known without the teacher's own list.
    ASSERT_TRUE(testing::writeSchoolForm(
        form, testing::formBody("<w:tbl><w:tr>" + testing::formCell("Класс") + testing::formCell("") + "</w:tr><w:tr>"
                                + testing::formCell("Предмет обсуждения") + testing::formCell("") + "</w:tr></w:tbl><w:p/>")));
    MapWordings own;
    // Tells the reader that the field "Тема" may stand under this label.
    own.add(u"Тема", QStringLiteral("Предмет обсуждения"));
    // Held in a variable because it is used twice: its places tell the save which cells to fill,
    // and the form itself is given to the index.
    const std::shared_ptr<const SchoolForm> blank = readSchoolForm(form, own);
    Lesson lesson{QDate(2026, 1, 16), {}, {}};
    lesson.texts[Meaning::Class] = QStringLiteral("6Б");
    lesson.texts[Meaning::Subject] = QStringLiteral("Математика");
    lesson.texts[Meaning::Topic] = topic;
    QDir().mkpath(maps());
    const QString map = saveLessonMap(lesson, maps(), PdfCopy::No, {}, MapDisplay::Unseen, {form, {}, 45, blank->places});

    // The topic is read from the cell beside "Предмет обсуждения", the place the save filled. The
    // subject cannot come from the form, which has no label for it.
    const std::vector<FoundMap> found = MapIndex().updated({maps()}, blank.get()).mapsOf(QStringLiteral("Математика"), topic);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].path, map);
    EXPECT_EQ(found[0].facts.className, u"6Б");
    // The same file and the same form, read without the teacher's wordings: the second row is no
    // longer a place for the topic, and the search finds nothing.
    EXPECT_TRUE(MapIndex().updated({maps()}, readSchoolForm(form, {}).get()).mapsOf(QStringLiteral("Математика"), topic).empty())
        << "without the teacher's wording the form has no place for the topic";
}

}  // namespace
}  // namespace velunor
