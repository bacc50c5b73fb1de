/*
 * Turns a saved map document back into a Lesson. openLessonMap has readDocument open the file in
 * Word and hands the document to a MapReading, which reads the heading lines, then the first table
 * row by row, then the stage table. The class and lesson number have to come before the subject,
 * which is looked up from them and the path. Whatever does not match the layout ends in fail, so
 * one exception type, NotALessonMap, stands for a document of another kind.
 */
#include "map_reader.h"

#include "automation.h"
#include "map_frame.h"
#include "map_output.h"
#include "map_rows.h"
#include "save_action.h"
#include "stage_table.h"
#include "word_members.h"

#include <QDir>

namespace velunor {
namespace {

// A paragraph mark inside a paragraph's or cell's text stands for the CR LF that Save turns
// into one.
QString textOf(const AutomationObject& range)
{
    return textWithoutEndMarks(range).replace(u'\r', QStringLiteral("\r\n"));
}

class MapReading {
public:
    MapReading(QString path, AutomationObject document) : path(std::move(path)), document(std::move(document)) {}

    Lesson lesson() const
    {
        try {
            return readLesson();
        } catch (const AutomationError&) {
            // A member the document lacks (no table, fewer rows or cells) means another kind
            // of document.
            fail(QStringLiteral("в нём нет таблицы карты"));
        }
    }

private:
    Lesson readLesson() const
    {
        Lesson lesson;
        const AutomationObject paragraphs = document.get(u"Paragraphs").toObject();
        const int count = paragraphs.get(u"Count").toInt();
        // The date, class and title lines take three paragraphs, so a shorter document cannot be a
        // map.
        if (count < 3)
            fail(QStringLiteral("нет заголовка карты"));
        auto paragraph = [&](int number) { return textOf(paragraphs.call(u"Item", {number}).toObject().get(u"Range").toObject()); };
        // headingDateLine counts lines from 0 and Word counts paragraphs from 1, hence one added
        // on the way in and one on the way out. With two lines above the date it returns 2,
        // dateLine is 3, the class is paragraph 4 and the title paragraph 5.
        const int dateLine = int(headingDateLine([&](qsizetype line) { return paragraph(int(line) + 1); }, count)) + 1;
        const QString className = labelled(paragraph(dateLine + 1), classLabel);
        const QString lessonNumber = labelled(paragraph(dateLine + 2), titleLabel);
        // The date itself is dropped; the call is made for its check that the line starts with the
        // label.
        labelled(paragraph(dateLine), dateLabel);
        lesson.texts[Meaning::LessonNumber] = lessonNumber;
        lesson.texts[Meaning::Class] = className;
        lesson.texts[Meaning::Subject] = subjectOfMapFile(path, className, lessonNumber);

        const AutomationObject table = document.get(u"Tables").toObject().call(u"Item", {1}).toObject();
        int number = 0;
        for (const MapRow& row : mapRows()) {
            ++number;
            const QString title = textOf(cell(table, number, 1));
            if (title != row.title)
                fail(QStringLiteral("в строке %1 таблицы ожидалось «%2»").arg(number).arg(row.title));
            // A block row is one merged cell, so asking for its column 2 would raise an error.
            if (row.isBlock())
                continue;
            const std::optional<std::map<Meaning, QString>> values = rowFields(row, textOf(cell(table, number, 2)));
            if (!values)
                fail(QStringLiteral("строка «%1» не похожа на строку карты").arg(row.title));
            lesson.texts.insert(values->begin(), values->end());
        }
        lesson.stages = readStageTable(document);
        return lesson;
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw NotALessonMap(path, what);
    }

    // fail does not return, so valueAfter gets only a text that starts with the label and its
    // slice stays in range.
    QString labelled(const QString& text, QStringView label) const
    {
        if (!text.startsWith(label))
            fail(QStringLiteral("нет строки «%1…»").arg(label.trimmed()));
        return valueAfter(text, label);
    }

    static AutomationObject cell(const AutomationObject& table, int row, int column)
    {
        return table.call(u"Cell", {row, column}).toObject().get(u"Range").toObject();
    }

    QString path;
    AutomationObject document;
};

}  // namespace

NotALessonMap::NotALessonMap(const QString& path, const QString& what)
    : TeacherError(QStringLiteral("Файл «%1» не является технологической картой: %2").arg(QDir::toNativeSeparators(path), what))
{
}

Lesson openLessonMap(const QString& path)
{
    // Errors raised while the file is being opened arise outside lesson() and keep their own type.
    return readDocument(startWord(), path, [&](const AutomationObject& document) { return MapReading(path, document).lesson(); });
}

}  // namespace velunor
