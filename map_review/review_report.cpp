/*
 * Drives Word through automation to turn reviewed maps into a landscape document with a title and
 * a table. The title is written and formatted first, then the range is moved past it, and the
 * table is built there, filled cell by cell and saved. The document is left open in Word.
 */
#include "review_report.h"

#include "word_members.h"

#include <QDir>
#include <QFileInfo>

namespace velunor {
namespace {

constexpr QStringView columnTitles[] = {u"Карта", u"Учитель", u"Сохранена", u"Замечания"};
// One width for each title: the loop over the columns reads both arrays by the same index, so they
// must grow together.
constexpr int columnWidths[] = {220, 140, 80, 340};  // points, across a landscape page

QString findingsText(const ReviewedMap& map)
{
    // This is asked first, since an unread map that has no findings would otherwise be reported as
    // "нет".
    if (!map.unread.isEmpty())
        return QStringLiteral("Не удалось прочитать: %1").arg(map.unread);
    if (map.findings.empty())
        return QStringLiteral("нет");
    QStringList lines;
    for (const Finding& finding : map.findings)
        lines.append(finding.sentence);
    // Word takes "\r" as the end of a paragraph, so each finding gets a paragraph of its own
    // within the cell.
    return lines.join(u'\r');
}

}  // namespace

void saveReviewReport(const AutomationObject& word, const std::vector<ReviewedMap>& maps, const QDate& made,
                      const QString& path)
{
    word.set(u"Visible", true);
    word.set(u"DisplayAlerts", false);
    const AutomationObject document = part(word, u"Documents").call(u"Add").toObject();
    part(document, u"PageSetup").set(u"Orientation", landscape);
    const AutomationObject range = part(document, u"Content");
    range.call(u"InsertAfter", {QStringLiteral("Проверка технологических карт от %1").arg(made.toString(u"dd.MM.yyyy"))});
    part(range, u"Font").set(u"Bold", true);
    part(range, u"Font").set(u"Size", 14);
    range.call(u"InsertAfter", {QStringLiteral("\r\n")});
    collapseToEnd(range);
    // The range no longer covers the title, so the plain 10 point font leaves the title bold at
    // 14.
    part(range, u"Font").set(u"Bold", false);
    part(range, u"Font").set(u"Size", 10);
    const AutomationObject anchor = part(part(range, u"Characters"), u"Last");

    // One row more for the titles: three maps make four rows, the first map in row 2. Word counts
    // rows and columns from 1, the arrays here from 0.
    const int rows = int(maps.size()) + 1;
    const int columns = int(std::size(columnTitles));
    const AutomationObject table = part(document, u"Tables").call(u"Add", {anchor, rows, columns}).toObject();
    for (int column = 1; column <= columns; ++column) {
        part(table, u"Columns").call(u"Item", {column}).toObject().set(u"Width", columnWidths[column - 1]);
        cellRange(table, 1, column).set(u"Text", columnTitles[column - 1].toString());
    }
    int row = 1;
    for (const ReviewedMap& map : maps) {
        ++row;
        const QString texts[] = {QDir::toNativeSeparators(map.path), map.teacher,
                                 map.saved.isValid() ? map.saved.toLocalTime().toString(u"dd.MM.yyyy") : QString(),
                                 findingsText(map)};
        for (int column = 1; column <= columns; ++column)
            cellRange(table, row, column).set(u"Text", texts[column - 1]);
    }
    part(table, u"Borders").set(u"InsideLineStyle", singleLine);
    part(table, u"Borders").set(u"OutsideLineStyle", singleLine);
    // Word gives the name its own extension, as the maps are saved.
    const QFileInfo file(path);
    // completeBaseName drops only the last suffix, so dots in a date stay: "Карты 01.02.2030.docx"
    // becomes "Карты 01.02.2030", where baseName would leave "Карты 01".
    document.call(u"SaveAs", {}, {{QStringLiteral("FileName"), QDir::toNativeSeparators(file.path() + u'/' + file.completeBaseName())}});
}

}  // namespace velunor
