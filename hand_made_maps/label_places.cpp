#include "label_places.h"

#include "lesson_names.h"

#include <algorithm>

namespace velunor {
namespace {

// A label's own words may run on to a colon ("Предметные (объём освоения): …"), as far as this.
constexpr qsizetype longestLabelTail = 80;
// A label of the map's own ("Программа: …") is this long at most.
constexpr qsizetype longestOwnLabel = 40;
// Empty paragraphs under a label alone before its value.
constexpr int emptiesUnderLabel = 2;

// Where the wording's letters end when text starts with them (signs and spaces between letters
// passed over), the word ending there; nothing when it does not.
std::optional<qsizetype> wordingEnd(QStringView text, const QString& letters)
{
    qsizetype at = 0;
    for (const QChar letter : letters) {
        while (at < text.size() && !text[at].isLetterOrNumber())
            ++at;
        if (at == text.size() || foldedLetter(text[at]) != letter)
            return std::nullopt;
        ++at;
    }
    if (letters.isEmpty() || (at < text.size() && text[at].isLetterOrNumber()))
        return std::nullopt;
    return at;
}

// The labels that start the lines of a text of several lines ("Предмет: математика⏎Класс: 2⏎
// Тема: …"), each line's value its rest and the unlabelled lines under it that start no label
// of their own; nothing where fewer than two lines are labelled.
std::vector<LabelPlace> linePlaces(const QString& text, const MapWordings& wordings)
{
    const QStringList lines = text.split(u'\n');
    std::vector<LabelPlace> places;
    std::optional<Meaning> block;  // the block a line above labels, whose line labels part its value
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QString trimmed = lines[line].trimmed();
        std::optional<FoundLabel> found = block ? labelAtStart(trimmed, wordings.lineLabels(*block), wordings, false) : std::nullopt;
        const bool part = found.has_value();
        if (!found)
            found = labelAtStart(trimmed, wordings.labels(), wordings);
        if (found) {
            LabelPlace place;
            place.target = found->target;
            place.line = int(line);
            place.partOfBlock = part;
            place.value = found->value;
            places.push_back(std::move(place));
            if (!part)
                block = found->target.kind == LabelTarget::Kind::Block ? std::optional(found->target.meaning) : std::nullopt;
        } else if (!places.empty() && places.back().line == line - 1 - places.back().linesAfter && !trimmed.isEmpty()
                   && !startsWithLabel(trimmed)) {
            places.back().value += u'\n' + trimmed;
            ++places.back().linesAfter;
        }
    }
    if (places.size() < 2)
        return {};
    return places;
}

// Whether a list's item heads text of its own, as a lesson part's heading does ("Домашнее
// задание." and its text under it): the paragraph after it is no item of a list.
bool headsText(const std::vector<DocumentBlock>& blocks, std::size_t index)
{
    for (std::size_t next = index + 1; next < blocks.size(); ++next) {
        const DocumentBlock& block = blocks[next];
        if (block.kind == DocumentBlock::Kind::Table)
            return false;
        if (hasLetters(block.text))
            return !block.listItem;
    }
    return false;
}

QString joinedNonEmpty(QStringList texts)
{
    texts.removeAll(QString());
    return texts.join(u'\n');
}

void addTablePlaces(std::size_t block, const std::vector<QStringList>& rows, const MapWordings& wordings,
                    std::vector<LabelPlace>& places)
{
    const auto firstWithLetters = [](const QStringList& cells) {
        return std::find_if(cells.begin(), cells.end(), [](const QString& cell) { return hasLetters(cell); });
    };
    const auto labelAlone = [&wordings](const QString& cell) {
        const std::optional<FoundLabel> found = labelAtStart(cell, wordings.labels(), wordings, false);
        return found && found->alone ? found : std::nullopt;
    };
    const auto labelsRow = [&](std::size_t at) {
        const auto first = firstWithLetters(rows[at]);
        return first != rows[at].end() && labelAlone(*first);
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows[row];
        const auto labelCell = firstWithLetters(cells);
        if (labelCell == cells.end())
            continue;
        const auto withLetters = std::count_if(cells.begin(), cells.end(), [](const QString& cell) { return hasLetters(cell); });
        const bool headsColumns = withLetters >= 2 && std::all_of(cells.begin(), cells.end(), [&](const QString& cell) {
            return !hasLetters(cell) || labelAlone(cell);
        });
        std::size_t below = row + 1;
        while (headsColumns && below < rows.size() && !labelsRow(below))
            ++below;
        // Labels heading a row, each value in the cells under its label down to the next row of
        // labels; with a row of labels right under it, the row is a label's and its value's.
        if (headsColumns && below > row + 1) {
            for (qsizetype column = 0; column < cells.size(); ++column) {
                const std::optional<FoundLabel> found = hasLetters(cells[column]) ? labelAlone(cells[column]) : std::nullopt;
                if (!found)
                    continue;
                QStringList under;
                for (std::size_t valueRow = row + 1; valueRow < below; ++valueRow)
                    under.append(rows[valueRow].value(column));
                places.push_back({found->target, LabelPlace::ValueAt::CellBelow, block, std::nullopt, int(row), int(column),
                                  int(below - row - 1), false, joinedNonEmpty(under)});
            }
            row = below - 1;
            continue;
        }
        const int column = int(labelCell - cells.begin());
        const std::optional<FoundLabel> found = labelAtStart(*labelCell, wordings.labels(), wordings, false);
        // A label with no cell right of it (a row of one cell, perhaps merged across) labels
        // the rows under it, down to the next row of labels.
        if (found && found->alone && cells.end() - labelCell == 1) {
            std::size_t end = row + 1;
            while (end < rows.size() && !labelsRow(end))
                ++end;
            if (end > row + 1) {
                QStringList under;
                for (std::size_t valueRow = row + 1; valueRow < end; ++valueRow)
                    under.append(rows[valueRow]);
                places.push_back({found->target, LabelPlace::ValueAt::CellBelow, block, std::nullopt, int(row), column,
                                  int(end - row - 1), false, joinedNonEmpty(under)});
                row = end - 1;
                continue;
            }
        }
        if (found && found->alone) {
            places.push_back({found->target, LabelPlace::ValueAt::CellRight, block, std::nullopt, int(row), column, 0, false,
                              joinedNonEmpty(QStringList(labelCell + 1, cells.end()))});
            continue;
        }
        if (cells.end() - labelCell != 1)
            continue;
        std::vector<LabelPlace> lines = linePlaces(*labelCell, wordings);
        for (LabelPlace& place : lines) {
            place.block = block;
            place.row = int(row);
            place.column = column;
        }
        if (!lines.empty())
            std::move(lines.begin(), lines.end(), std::back_inserter(places));
        else if (found)
            places.push_back({found->target, LabelPlace::ValueAt::RestOfLine, block, std::nullopt, int(row), column, 0, false,
                              found->value});
    }
}

}  // namespace

bool isColumnNumbers(const QStringList& cells)
{
    int numbers = 0;
    for (const QString& cell : cells) {
        bool number = false;
        cell.trimmed().toInt(&number);
        if (!cell.trimmed().isEmpty() && !number)
            return false;
        numbers += number;
    }
    return numbers >= 2;
}

bool hasLetters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

bool startsWithLabel(QStringView line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon > 0 && colon <= longestOwnLabel && hasLetters(line.left(colon)) && !line.left(colon).contains(u'.');
}

std::optional<FoundLabel> labelAtStart(QStringView text, std::span<const Wording> wordings, const MapWordings& all, bool quoted)
{
    text = text.trimmed();
    for (const Wording& wording : wordings) {
        const std::optional<qsizetype> end = wordingEnd(text, labelLetters(wording.text));
        if (!end)
            continue;
        const QStringView rest = text.mid(*end);
        if (!hasLetters(rest))
            return FoundLabel{wording.target, {}, true};
        const qsizetype colon = rest.indexOf(u':');
        if (colon >= 0 && colon <= longestLabelTail && !rest.left(colon).contains(u'.')) {
            const QString value = rest.mid(colon + 1).trimmed().toString();
            return FoundLabel{wording.target, value, value.isEmpty()};
        }
        if (all.namesTheSame(wording.target, rest))
            return FoundLabel{wording.target, {}, true};
        const QStringView after = rest.trimmed();
        if (quoted && (after.startsWith(u'«') || after.startsWith(u'"')))
            return FoundLabel{wording.target, after.toString()};
    }
    return std::nullopt;
}

std::optional<StageTableHeader> stageTableHeader(const std::vector<QStringList>& rows, const MapWordings& wordings)
{
    constexpr std::size_t rowsLookedAt = 3;
    for (std::size_t row = 0; row < std::min(rows.size(), rowsLookedAt); ++row) {
        std::vector<const StageColumn*> columns;
        for (const QString& cell : rows[row]) {
            const StageColumn* column = hasLetters(cell) ? wordings.columnOf(cell) : nullptr;
            columns.push_back(std::find(columns.begin(), columns.end(), column) == columns.end() ? column : nullptr);
        }
        const auto known = std::count_if(columns.begin(), columns.end(), [](const StageColumn* column) { return column; });
        const bool stage = std::any_of(columns.begin(), columns.end(),
                                       [](const StageColumn* column) { return column && column->text == &LessonStage::name; });
        if (stage && known >= 2)
            return StageTableHeader{row, std::move(columns)};
    }
    return std::nullopt;
}

std::vector<LabelPlace> labelPlaces(const std::vector<DocumentBlock>& blocks, const MapWordings& wordings)
{
    std::vector<LabelPlace> places;
    // A block's label alone above ("Задачи:"), whose value its line labels part.
    std::optional<Meaning> openBlock;
    bool valueBegun = false;
    int empties = 0;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const DocumentBlock& block = blocks[index];
        if (block.kind == DocumentBlock::Kind::Table) {
            openBlock.reset();
            if (!stageTableHeader(block.rows, wordings))
                addTablePlaces(index, block.rows, wordings, places);
            continue;
        }
        const QString trimmed = block.text.trimmed();
        if (trimmed.isEmpty()) {
            if (valueBegun || ++empties > emptiesUnderLabel)
                openBlock.reset();
            continue;
        }
        if (openBlock) {
            if (const std::optional<FoundLabel> part = labelAtStart(trimmed, wordings.lineLabels(*openBlock), wordings, false)) {
                places.push_back({part->target, LabelPlace::ValueAt::RestOfLine, index, std::nullopt, 0, 0, 0, true, part->value});
                valueBegun = true;
                continue;
            }
        }
        std::vector<LabelPlace> lines = linePlaces(block.text, wordings);
        if (!lines.empty()) {
            for (LabelPlace& place : lines)
                place.block = index;
            LabelPlace& last = lines.back();
            const bool lastAlone = last.value.isEmpty() && *last.line == int(block.text.count(u'\n'));
            if (lastAlone)
                last.valueAt = LabelPlace::ValueAt::ParagraphsAfter;
            openBlock = lastAlone && last.target.kind == LabelTarget::Kind::Block ? std::optional(last.target.meaning) : std::nullopt;
            std::move(lines.begin(), lines.end(), std::back_inserter(places));
            valueBegun = false;
            empties = 0;
            continue;
        }
        std::optional<FoundLabel> found = labelAtStart(trimmed, wordings.labels(), wordings);
        // A list's item is no label, though it may read like one (a plan's "Домашнее задание"),
        // unless it heads a lesson's part with its text under it.
        if (found && block.listItem && found->alone && !headsText(blocks, index))
            found.reset();
        if (!found) {
            valueBegun = true;
            continue;
        }
        places.push_back({found->target, found->alone ? LabelPlace::ValueAt::ParagraphsAfter : LabelPlace::ValueAt::RestOfLine,
                          index, std::nullopt, 0, 0, 0, false, found->value});
        openBlock = found->alone && found->target.kind == LabelTarget::Kind::Block ? std::optional(found->target.meaning) : std::nullopt;
        valueBegun = false;
        empties = 0;
    }
    return places;
}

}  // namespace velunor
