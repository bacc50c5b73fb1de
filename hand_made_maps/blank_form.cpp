/*
 * Turns an unmarked school form into a list of places for the lesson's values, and can show the
 * form's blocks with marks written into those places. formPlacesByLabels feeds a PlacesReading
 * first the labels found in the form, then the stage tables, and sorts what it gathered by block.
 * A place names its block and, in a table, its row and cell; one beside or under a label also
 * carries the label's line and how many times that text occurs earlier, so that a search through
 * the document can stop at the right one. withMarks then walks the sorted list backwards, so the
 * order made here matters there.
 */
#include "blank_form.h"

#include "form_marks.h"
#include "label_places.h"
#include "lesson_fields.h"

#include <algorithm>

namespace velunor {
namespace {

// Word's Find takes at most this many characters: a longer line is no place to find again.
constexpr qsizetype longestLine = 255;

// The teacher is no field of the lesson, so the name inside the braces is written out here;
// fieldName must use the same word.
QString markOf(const LabelTarget& target)
{
    if (target.kind == LabelTarget::Kind::Teacher)
        return QStringLiteral("{{Учитель}}");
    return QStringLiteral("{{%1}}").arg(fieldOf(target.meaning).caption);
}

QString fieldName(const LabelTarget& target)
{
    return target.kind == LabelTarget::Kind::Teacher ? QStringLiteral("Учитель") : fieldOf(target.meaning).caption.toString();
}

bool isEmptyText(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The form's text in reading order, as Word's Find goes through it: each block's start in it.
struct ReadingText {
    // Paragraphs and cells each end in one carriage return, so a paragraph "Тема" takes five
    // characters and the next block starts at 5. The offsets here have to follow the same order as
    // the search that later uses them.
    explicit ReadingText(const std::vector<DocumentBlock>& blocks)
    {
        for (const DocumentBlock& block : blocks) {
            // Noted for tables too, though startOf asks for it only for paragraphs: that keeps the
            // list indexed by the block's own number.
            blockStarts.push_back(text.size());
            if (block.kind == DocumentBlock::Kind::Paragraph) {
                text += block.text + u'\r';
                continue;
            }
            std::vector<qsizetype> starts;
            for (const QStringList& row : block.rows) {
                for (const QString& cell : row) {
                    starts.push_back(text.size());
                    text += cell + u'\r';
                }
            }
            // Filled for tables alone, so it is indexed by a table's number, not by its block. The
            // cells are in one flat list, row after row, since rows may differ in length.
            cellStarts.push_back(std::move(starts));
        }
    }

    QString text;
    std::vector<qsizetype> blockStarts;
    std::vector<std::vector<qsizetype>> cellStarts;  // by table
};

class PlacesReading {
public:
    PlacesReading(const std::vector<DocumentBlock>& blocks, const MapWordings& wordings)
        : blocks(blocks), wordings(wordings), reading(blocks)
    {
        // A table gets its own number counted from zero, a paragraph the number of tables above
        // it: paragraph, table, paragraph, table gives 0, 0, 1, 1.
        for (std::size_t index = 0, tables = 0; index < blocks.size(); ++index) {
            tableNumbers.push_back(int(tables));
            if (blocks[index].kind == DocumentBlock::Kind::Table)
                ++tables;
        }
    }

    // Tries the places from the surest down: the cell to the right, the parts under a block's
    // heading, the cell below, the empty paragraph under the label, and last the blank on the
    // label's own line. A neighbouring cell that the row does not have sends the label on to its
    // own line.
    void addLabelPlace(const LabelPlace& label)
    {
        const DocumentBlock& block = blocks[label.block];
        const QString mark = markOf(label.target);
        if (block.kind == DocumentBlock::Kind::Table) {
            const QStringList& cells = block.rows[std::size_t(label.row)];
            if (label.valueAt == LabelPlace::ValueAt::CellRight && label.column + 1 < cells.size()) {
                addCell(label, label.block, label.row, label.column + 1);
                return;
            }
            if (label.valueAt == LabelPlace::ValueAt::CellBelow && label.target.kind == LabelTarget::Kind::Block
                && addPartsBelow(label))
                return;
            // The row below may be shorter than the label's, so both the row and the cell in it
            // are checked before use.
            const std::size_t below = std::size_t(label.row) + 1;
            if (label.valueAt == LabelPlace::ValueAt::CellBelow && below < block.rows.size()
                && label.column < block.rows[below].size()) {
                addCell(label, label.block, int(below), label.column);
                return;
            }
            addLine(label, mark, cells[label.column]);
            return;
        }
        // Lines count from zero, so the number of line breaks is the index of the last one. A
        // label above other lines of its paragraph cannot take the paragraph underneath, which
        // belongs to the last line.
        const bool lastLine = !label.line || *label.line == block.text.count(u'\n');
        const bool emptyUnder = label.block + 1 < blocks.size() && blocks[label.block + 1].kind == DocumentBlock::Kind::Paragraph
                                && isEmptyText(blocks[label.block + 1].text);
        // "Цель урока:" over an empty paragraph: the value goes there, not after the colon.
        if (label.valueAt == LabelPlace::ValueAt::ParagraphsAfter && lastLine && emptyUnder
            && isEmptyText(block.text.section(u'\n', -1).section(u':', 1))) {
            addUnder(label, mark);
            return;
        }
        addLine(label, mark, block.text);
    }

    // Gives a mark to each cell of the first wholly empty row under the header. If there is none,
    // rows that already name their stages are tried, and failing that the table is reported as
    // full.
    void addStageTable(std::size_t index, const StageTableHeader& header)
    {
        const std::vector<QStringList>& rows = blocks[index].rows;
        // Under the header a row of column numbers, or a second row of headings, may come first.
        const auto stageRow = std::find_if(rows.begin() + qsizetype(header.row) + 1, rows.end(), [](const QStringList& cells) {
            return std::all_of(cells.begin(), cells.end(), isEmptyText);
        });
        const QStringList marks = cellMarks(rows[header.row], header);
        if (stageRow == rows.end()) {
            if (!addNamedStageRows(index, header, marks))
                places.stageTableFull = true;
            return;
        }
        const std::size_t row = std::size_t(stageRow - rows.begin());
        // A row may have more cells than the header has headings; value() gives an empty string
        // there, and the cell gets no place.
        for (qsizetype cell = 0; cell < rows[row].size(); ++cell) {
            if (marks.value(cell).isEmpty())
                continue;
            BlankPlace place;
            place.mark = marks[cell];
            place.table = tableNumbers[index];
            place.row = int(row);
            place.cell = int(cell);
            place.block = index;
            places.places.push_back(std::move(place));
        }
    }

    FormPlaces places;

private:
    // Each column's mark by its heading; none where a heading no mark could name leaves an empty
    // column, as the form has it.
    static QStringList cellMarks(const QStringList& headings, const StageTableHeader& header)
    {
        // One entry per heading, empty ones included, because callers look a mark up by its cell's
        // index.
        QStringList marks;
        for (qsizetype cell = 0; cell < headings.size(); ++cell) {
            const StageColumn* column = std::size_t(cell) < header.columns.size() ? header.columns[std::size_t(cell)] : nullptr;
            const QString heading = headings[cell].simplified();
            // A column the program knows goes by its own mark, another by its heading. The mark is
            // then matched against the expression marks are found with: unless the match is the
            // whole of it, it would be read back as something else or not at all, so it is
            // dropped.
            const QString mark = QStringLiteral("{{%1}}").arg(column ? column->mark.toString() : heading);
            marks.append(heading.isEmpty() || markExpression().match(mark).captured() != mark ? QString() : mark);
        }
        return marks;
    }

    // The rows under the header (past a row of column numbers) that name a stage and hold
    // nothing else, down to the first that does not. Whether there was any.
    bool addNamedStageRows(std::size_t index, const StageTableHeader& header, const QStringList& marks)
    {
        // The name column is recognised by the stage member it fills, not by its heading. Headings
        // without a known column are null in this list, hence the check before the member is read.
        const auto nameColumn = std::find_if(header.columns.begin(), header.columns.end(), [](const StageColumn* column) {
            return column && column->text == &LessonStage::name;
        });
        if (nameColumn == header.columns.end())
            return false;
        NamedStageRows named;
        named.table = tableNumbers[index];
        named.nameCell = int(nameColumn - header.columns.begin());
        named.cellMarks = marks;
        const std::vector<QStringList>& rows = blocks[index].rows;
        for (std::size_t row = header.row + 1; row < rows.size(); ++row) {
            const QStringList& cells = rows[row];
            if (named.rows.empty() && isColumnNumbers(cells))
                continue;
            // A row too short to reach the name column yields an empty name, which ends the run
            // below.
            const QString name = cells.value(named.nameCell).trimmed();
            bool restEmpty = true;
            for (qsizetype cell = 0; cell < cells.size(); ++cell)
                restEmpty = restEmpty && (cell == named.nameCell || isEmptyText(cells[cell]));
            // The rows taken are therefore a run: after "Оргмомент" and "Рефлексия" with empty
            // cells, a row "Итого" with "45" beside it stops the loop, and nothing under it is
            // looked at.
            if (!hasLetters(name) || !restEmpty)
                break;
            named.rows.push_back(int(row));
            named.names.append(name);
        }
        // Nothing has been stored yet at this point, so the caller can still report the table as
        // full.
        if (named.rows.empty())
            return false;
        places.namedStageRows = std::move(named);
        return true;
    }

    // A block's label heading a column ("Задачи урока") over cells its parts label ("Развивающие:"):
    // each part's value goes after its label in its cell. Whether there was any.
    bool addPartsBelow(const LabelPlace& block)
    {
        const std::vector<QStringList>& rows = blocks[block.block].rows;
        bool any = false;
        // Goes no further than the rows the label is said to head, nor past the table's end.
        for (int row = block.row + 1; row <= block.row + block.rowsBelow && std::size_t(row) < rows.size(); ++row) {
            const QString& cell = rows[std::size_t(row)].value(block.column);
            const std::optional<FoundLabel> part =
                labelAtStart(cell.trimmed(), wordings.lineLabels(block.target.meaning), wordings, false);
            if (!part)
                continue;
            LabelPlace place{part->target, LabelPlace::ValueAt::RestOfLine, block.block, std::nullopt, row, block.column,
                             0, true, part->value};
            // The label was looked for in the trimmed cell, but the cell is passed on as it
            // stands: the offset worked out in addLine must fit the text that withMarks will
            // change.
            addLine(place, markOf(place.target), cell);
            any = true;
        }
        return any;
    }

    void addCell(const LabelPlace& label, std::size_t index, int row, int cell)
    {
        BlankPlace place;
        place.mark = markOf(label.target);
        place.table = tableNumbers[index];
        place.row = row;
        place.cell = cell;
        place.block = index;
        // What the cell already says is kept, and the field is named in keptBeside; mere spaces
        // count as nothing, so that the mark then stands in the cell alone.
        place.kept = blocks[index].rows[std::size_t(row)][cell];
        if (isEmptyText(place.kept))
            place.kept.clear();
        else
            keep(label);
        places.places.push_back(std::move(place));
    }

    // A label's line of a paragraph or a cell: its blank after the colon, or after what is
    // written there.
    void addLine(const LabelPlace& label, const QString& mark, const QString& text)
    {
        const QStringList lines = text.split(u'\n');
        // A paragraph's one label stands on its first line with text, under any empty ones.
        const auto firstWritten = std::find_if(lines.begin(), lines.end(), hasLetters);
        const int lineIndex = label.line.value_or(firstWritten == lines.end() ? 0 : int(firstWritten - lines.begin()));
        const QString line = lines.value(lineIndex);
        // Without a colon there is no telling where the label ends, so such a line gives no place;
        // nor does one too long to be searched for.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0 || line.size() > longestLine)
            return;
        BlankPlace place;
        place.kind = BlankPlace::Kind::AfterLabel;
        place.mark = mark;
        place.line = line;
        // Counts the colon as well: in "Учитель: ____" it is at index 7, so the length is 8.
        place.labelLength = int(colon + 1);
        const QString after = line.sliced(colon + 1);
        // Something like a row of underscores without letters is a blank to be replaced; written
        // words make the mark go under the line instead.
        if (hasLetters(after)) {
            place.kept = after;
            keep(label);
        }
        place.block = label.block;
        place.table = tableNumbers[label.block];
        place.row = label.row;
        place.cell = label.column;
        // The lines above with their breaks, plus the break before this line. Under "Предмет:" and
        // "Класс:" a third line starts at 8 + 1 + 6 + 1 = 16; the first line starts at 0.
        place.offset = lines.mid(0, lineIndex).join(u'\n').size() + (lineIndex > 0 ? 1 : 0);
        // The place in the form's whole text is the start of the paragraph or cell plus the offset
        // inside it.
        place.occurrence = occurrencesBefore(line, startOf(label) + place.offset);
        places.places.push_back(std::move(place));
    }

    // The place is the paragraph after the label's, while the text to search for is the label's
    // paragraph, since an empty one cannot be found by its text.
    void addUnder(const LabelPlace& label, const QString& mark)
    {
        const QString& text = blocks[label.block].text;
        if (text.size() > longestLine)
            return;
        BlankPlace place;
        place.kind = BlankPlace::Kind::UnderLabel;
        place.mark = mark;
        place.line = text;
        place.block = label.block + 1;
        place.occurrence = occurrencesBefore(text, startOf(label));
        places.places.push_back(std::move(place));
    }

    qsizetype startOf(const LabelPlace& label) const
    {
        if (blocks[label.block].kind == DocumentBlock::Kind::Paragraph)
            return reading.blockStarts[label.block];
        // Turns row and column into an index in the flat list of cells: with rows of two and three
        // cells above, column 1 of the third row is 2 + 3 + 1 = 6.
        const auto& rows = blocks[label.block].rows;
        std::size_t cell = 0;
        for (std::size_t row = 0; row < std::size_t(label.row); ++row)
            cell += std::size_t(rows[row].size());
        return reading.cellStarts[std::size_t(tableNumbers[label.block])][cell + std::size_t(label.column)];
    }

    int occurrencesBefore(const QString& line, qsizetype start) const
    {
        // Counts the text inside longer lines too, as a plain text search would meet it: after one
        // earlier "Цель:" the result is 1.
        return int(reading.text.first(start).count(line));
    }

    void keep(const LabelPlace& label)
    {
        // A field labelled in several places is named once.
        if (!places.keptBeside.contains(fieldName(label.target)))
            places.keptBeside.append(fieldName(label.target));
    }

    const std::vector<DocumentBlock>& blocks;
    const MapWordings& wordings;
    const ReadingText reading;
    std::vector<int> tableNumbers;  // by block: the tables before it
};

bool hasMarks(const std::vector<DocumentBlock>& blocks)
{
    return std::any_of(blocks.begin(), blocks.end(), [](const DocumentBlock& block) {
        if (block.kind == DocumentBlock::Kind::Paragraph)
            return !marksIn(block.text).isEmpty();
        return std::any_of(block.rows.begin(), block.rows.end(), [](const QStringList& row) {
            // The separator keeps the texts of neighbouring cells from running together into one.
            return !marksIn(row.join(u'\r')).isEmpty();
        });
    });
}

}  // namespace

FormPlaces formPlacesByLabels(const std::vector<DocumentBlock>& form, const MapWordings& wordings)
{
    if (hasMarks(form))
        return {};
    PlacesReading reading(form, wordings);
    const std::vector<LabelPlace> labels = labelPlaces(form, wordings);
    for (auto label = labels.begin(); label != labels.end(); ++label) {
        // A block's label ("Задачи:") whose lines under it label its parts takes no value itself.
        const bool parted = label->target.kind == LabelTarget::Kind::Block && label + 1 != labels.end() && label[1].partOfBlock;
        if (!parted)
            reading.addLabelPlace(*label);
    }
    // Stage tables come after all the labels, so their places land at the end of the list whatever
    // block they are in; the sort below brings them back into the form's order.
    for (std::size_t index = 0; index < form.size(); ++index) {
        if (form[index].kind != DocumentBlock::Kind::Table)
            continue;
        if (const std::optional<StageTableHeader> header = stageTableHeader(form[index].rows, wordings))
            reading.addStageTable(index, *header);
    }
    // Stable, so that places in one block keep the order they were found in, which withMarks needs
    // when it fills several lines of one text.
    std::stable_sort(reading.places.places.begin(), reading.places.places.end(),
                     [](const BlankPlace& one, const BlankPlace& other) { return one.block < other.block; });
    return std::move(reading.places);
}

// Works on its own copy of the blocks. The places must have been made from the same form, as their
// indexes and offsets are used unchecked.
std::vector<DocumentBlock> withMarks(std::vector<DocumentBlock> form, const FormPlaces& places)
{
    // Later places first, so that a line's offset stands as the form has it.
    for (auto at = places.places.rbegin(); at != places.places.rend(); ++at) {
        const BlankPlace& place = *at;
        DocumentBlock& block = form[place.block];
        switch (place.kind) {
        case BlankPlace::Kind::Cell: {
            QString& cell = block.rows[std::size_t(place.row)][place.cell];
            cell = place.kept.isEmpty() ? place.mark : place.kept + u'\n' + place.mark;
            break;
        }
        case BlankPlace::Kind::UnderLabel:
            // The paragraph held nothing but spaces when it was chosen, so it can be replaced
            // whole.
            block.text = place.mark;
            break;
        case BlankPlace::Kind::AfterLabel: {
            QString& text = block.kind == DocumentBlock::Kind::Paragraph ? block.text : block.rows[std::size_t(place.row)][place.cell];
            // "Учитель: ____" becomes "Учитель: {{Учитель}}", the blank dropped; a line with a
            // name already written stays whole, and the mark goes on a new line under it.
            const QString filled = place.kept.isEmpty() ? place.line.first(place.labelLength) + u' ' + place.mark
                                                        : place.line + u'\n' + place.mark;
            text.replace(place.offset, place.line.size(), filled);
            break;
        }
        }
    }
    return form;
}

QStringList blankFormLines()
{
    // One sentence broken by hand: new wording has to be broken anew, and the file name is put
    // into the last line alone.
    return {QStringLiteral("  значения встают рядом с подписями или под ними («Тема урока», «Цель»,"),
            QStringLiteral("  «Тип урока: ____»), ход урока — в первую пустую строку таблицы этапов,"),
            QStringLiteral("  а где этапы в ней уже названы — каждый этап в строку своего названия;"),
            QStringLiteral("  окно настроек говорит, что нашлось и чему не нашлось места;"),
            QStringLiteral("  где в форме есть метки, действуют они; понимаются и подписи учителя"),
            QStringLiteral("  из %1 рядом с заготовками («Подпись = моя формулировка»).").arg(ownWordingsFile)};
}

}  // namespace velunor
