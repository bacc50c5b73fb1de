/*
 * Checks the PDF that a save writes beside its .docx map, by running pdfinfo and pdftotext on it
 * and comparing the words found with the lesson's texts and the map's rows. Word positions let one
 * PDF be read across the whole page or as a single table column. The remaining cases cover a save
 * whose PDF path is taken by a folder, and a saved map sent through QPrinter. Each test works in
 * its own temporary folder, with the engine registered as Word while it runs.
 */
#include "docx_reader.h"
#include "document_renderer.h"
#include "other_programs.h"
#include "sample_lesson.h"
#include "save_action.h"
#include "map_rows.h"
#include "schema_check.h"
#include "test_application.h"
#include "word_application.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor {
namespace {

using testing::sampleLesson;

// Neither the exit code nor standard error is passed on: a program that could not start gives an
// empty string, and the caller's checks on the text then fail.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Without the Unicode option \s matches ASCII white space, so a no-break space stays in the text
// and has to match on both sides.
QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The PDF's text, page after page, as a reader's search, copy and screen reader get it, from a
// strip of each page (in points; the whole width when the strip is empty), with all white space
// taken out: lines wrap differently on a page than in the map's cells, but no character may be
// lost or repeated, also where a tall cell runs over a page break.
QString pdfText(const QString& pdf, qreal left = 0, qreal width = 842)
{
    // Captures a word's left edge and its text. The text may run up to the next "<" because
    // pdftotext writes a literal one as "&lt;".
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QString text;
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (const QRegularExpressionMatch& found : word.globalMatch(boxes)) {
        // A word belongs to the strip its left edge lies in, the right bound excluded. The strips
        // 28 to 278 and 278 to 842 therefore share no word: one at exactly 278 counts as a value,
        // not a label.
        const qreal x = found.captured(1).toDouble();
        if (x >= left && x < left + width)
            text += found.captured(2);
    }
    // "&amp;" must come last. A literal "&lt;" on the page arrives as "&amp;lt;"; with the
    // ampersand decoded first it would go on to become "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Finds each text in order; the first one missing or out of order, or nothing.
QString firstOutOfOrder(const QString& text, const QStringList& expected)
{
    // Each search starts where the last match ended, so two pieces cannot share characters. In
    // "Класс5АУрок" the pieces "Урок", "Класс" fail: "Урок" ends at 11, nothing follows, and
    // "Класс" is returned.
    qsizetype position = 0;
    for (const QString& piece : expected) {
        const qsizetype found = text.indexOf(squeezed(piece), position);
        if (found < 0)
            return piece.left(60);
        position = found + squeezed(piece).size();
    }
    return {};
}

// The fixture has the same name as the save's PdfCopy option and hides it inside the tests, which
// is why they write velunor::PdfCopy::Yes in full.
class PdfCopy : public ::testing::Test {
protected:
    QString root() const { return folder.filePath(QStringLiteral("Технологические карты")); }

    // Declared before the registration, so it is destroyed after it: the engine is unregistered
    // before its files are removed.
    QTemporaryDir folder;
    const ScopedServerRegistration word = registerWordApplication({});
};

// The texts of the map's first column (the row labels) and of its second (values, and the
// block titles that span the table), each in the order the map shows them.
std::pair<QStringList, QStringList> columnTexts(const Lesson& form)
{
    QStringList labels;
    QStringList values;
    for (const MapRow& row : mapRows()) {
        (row.isBlock() ? values : labels).append(row.title.toString());
        for (const MapLine& line : row.value) {
            values.append(line.label.toString());
            if (line.field)
                values.append(form.text(*line.field));
        }
    }
    // An empty text would be found at any position and so prove nothing.
    values.removeAll(QString());
    return {labels, values};
}

TEST_F(PdfCopy, SaveInPdfLeavesTheMapAndItsPdfSideBySideWithEveryTextInOrder)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("pdftotext and pdfinfo");
    struct Case {
        const char* what;
        int fieldLength;  // 0: the stub's short texts
        int pages;
    };
    const Meaning longFields[] = {Meaning::Aim, Meaning::LessonType, Meaning::LearnersActivities, Meaning::Homework};
    // The page counts are lower bounds. In the second case four fields of 5,000 characters, 20,000
    // in all, must push the table over page breaks.
    for (const Case& test : {Case{"a one-page map", 0, 1}, Case{"fields of 5,000 characters", 5'000, 3}}) {
        Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
        if (test.fieldLength > 0) {
            // Numbered, so that a line drawn twice, or one lost, cannot hide in a repeated text.
            for (const Meaning field : longFields) {
                QString text;
                for (int number = 1; text.size() < test.fieldLength; ++number)
                    text += QStringLiteral("поле%1: понятие %2 — определение и пример; ").arg(int(field)).arg(number);
                // The loop stops at or past the wanted length, so the cut gives exactly 5,000
                // characters and may end inside a phrase.
                form.texts[field] = text.left(test.fieldLength);
            }
        }
        const QString saved = saveLessonMap(form, root(), velunor::PdfCopy::Yes);
        // Takes off the five characters of ".docx": the PDF must have the map's own name, as in
        // "Математика_5А_12.pdf".
        const QString pdf = saved.chopped(5) + QStringLiteral(".pdf");
        ASSERT_TRUE(QFile::exists(saved)) << test.what;
        ASSERT_TRUE(QFile::exists(pdf)) << test.what;
        EXPECT_EQ(testing::schemaFaults(saved), QString()) << test.what;

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // A4 is about 841.9 by 595.3 points, so both 841.89 and 842 pass; the larger number first
        // means landscape.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))))
            << test.what << ": landscape A4\n" << info.toStdString();
        // Takes what follows "Pages:" up to the line's end. If pdfinfo printed no such line the
        // result is 0, and the check below fails.
        const int pages = info.section(QStringLiteral("Pages:"), 1).trimmed().section(u'\n', 0, 0).toInt();
        EXPECT_GE(pages, test.pages) << test.what;

        const QString text = pdfText(pdf);
        EXPECT_EQ(firstOutOfOrder(text, {QStringLiteral("Дата:"), QStringLiteral("Класс: 5А"),
                                         QStringLiteral("Технологическая карта урока № 12")}),
                  QString()) << test.what;
        EXPECT_EQ(text.count(QStringLiteral("Технологическаякартаурока№12")), 1) << test.what << ": nothing repeated";
        // The table's columns: margin 28 pt, then 250 pt of labels, then the values.
        const auto [labels, values] = columnTexts(form);
        EXPECT_EQ(firstOutOfOrder(pdfText(pdf, 28, 250), labels), QString()) << test.what << ": a label";
        const QString valueColumn = pdfText(pdf, 278, 564);
        EXPECT_EQ(firstOutOfOrder(valueColumn, values), QString()) << test.what << ": a value";
        for (const Meaning field : longFields) {
            // The field's whole text must stand unbroken in the column, so nothing may slip in
            // between its parts where a cell continues on the next page.
            EXPECT_EQ(valueColumn.count(squeezed(form.text(field))), 1)
                << test.what << ": " << meaningKey(field).toString().toStdString() << " once only";
        }
        // Both cases save under the same file names; without this, the second could pass its
        // existence checks on the first one's files.
        QDir(root()).removeRecursively();
    }
}

TEST_F(PdfCopy, APdfThatCannotBeWrittenLeavesTheMapSavedAndSaysWhatFailed)
{
    const Lesson form = sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика"));
    const QString subjectFolder = root() + QStringLiteral("/5А/Математика");
    const QString pdf = subjectFolder + QStringLiteral("/Математика_5А_12.pdf");
    // Makes the subject folder too, and leaves a directory under the very name the PDF needs, so
    // writing it must fail while the .docx can still be saved.
    ASSERT_TRUE(QDir().mkpath(pdf)) << "a folder where the PDF should go";
    try {
        saveLessonMap(form, root(), velunor::PdfCopy::Yes);
        ADD_FAILURE() << "no error";
    } catch (const TeacherError& error) {
        const QString docx = subjectFolder + QStringLiteral("/Математика_5А_12.docx");
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Карта сохранена в «%1», но её копию в PDF сохранить не удалось. Не удалось сохранить "
                                 "документ «%2»: на месте файла находится папка")
                      .arg(QDir::toNativeSeparators(docx), QDir::toNativeSeparators(pdf)));
        EXPECT_NO_THROW(word::readDocx(docx)) << "the .docx is whole";
    }
    // Hidden entries are listed as well, so a leftover temporary file would show even with a
    // hidden name. The blocking folder appears as the .pdf entry.
    EXPECT_EQ(QDir(subjectFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Математика_5А_12.docx", "Математика_5А_12.pdf"})) << "no partial file left";
    EXPECT_TRUE(QFileInfo(pdf).isDir());
}

TEST_F(PdfCopy, PrintingGoesThroughTheSamePagesAsThePdf)
{
    VELUNOR_SKIP_WITHOUT_LINUX_PROGRAMS("pdftotext and pdfinfo");
    const QString saved =
        saveLessonMap(sampleLesson(QStringLiteral("12"), QStringLiteral("5А"), QStringLiteral("Математика")), root());
    const auto document = word::readDocx(saved);
    EXPECT_EQ(document->pageSetup.orientation, 1) << "the map's page, as read back";
    // The sizes are in twentieths of a point: 16838 / 20 = 841.9 and 11906 / 20 = 595.3, landscape
    // A4.
    EXPECT_EQ(std::pair(document->pageSetup.width, document->pageSetup.height), std::pair(16838, 11906));
    // No page size or orientation is set on the printer, so the landscape page checked at the end
    // has to come from the document through printDocument.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    word::printDocument(*document, printer);
    EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("Технологическаякартаурока№12")));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {printed}).contains(QRegularExpression(QStringLiteral("84[12](\\.\\d+)? x 595"))));
}

}  // namespace
}  // namespace velunor
