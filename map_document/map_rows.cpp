/*
 * Holds the layout of the map table as data and uses it in both directions. fillMapRows writes the
 * titles and the values that rowValue composes from a lesson; rowFields splits such a value back
 * into fields by the same labels and separator. Since both sides work from the one list of rows, a
 * change to a label or to the order also changes which saved documents can be read back.
 */
#include "map_rows.h"

#include "lesson_blocks.h"
#include "lesson_fields.h"
#include "word_members.h"

namespace velunor {
namespace {

const QString lineSeparator = QStringLiteral("\r\n");

using enum Meaning;

MapRow blockRow(Block block)
{
    return {lessonBlock(block).heading, {}};
}

MapLine fieldLine(Meaning field)
{
    return {fieldOf(field).mapLabel, field};
}

// The title already stands in column 1, so the single line has an empty label and the field takes
// the whole of column 2.
MapRow fieldRow(Meaning field)
{
    return {fieldOf(field).mapLabel, {{u"", field}}};
}

// The line that opens the learning actions under the aim.
const QString learningActionsLine = lessonBlock(Block::LearningActions).heading.toString() + QStringLiteral(": ");

// The rows hold views and not copies, so learningActionsLine has to be defined above them and live
// as long as they do. A row's place here is its row number in the Word table.
const std::vector<MapRow> rows{
    blockRow(Block::Aims),
    fieldRow(Topic),
    {fieldOf(Aim).mapLabel,
     {{u"", Aim}, {learningActionsLine, std::nullopt}, fieldLine(PersonalActions), fieldLine(RegulativeActions),
      fieldLine(CommunicativeActions), fieldLine(CognitiveActions)}},
    {lessonBlock(Block::PlannedResults).heading,
     {fieldLine(PlannedSubjectResults), fieldLine(PlannedPersonalResults), fieldLine(PlannedMetaSubjectResults),
      fieldLine(PlannedRegulativeResults), fieldLine(PlannedCommunicativeResults), fieldLine(PlannedCognitiveResults)}},
    blockRow(Block::Instruments),
    {lessonBlock(Block::Tasks).heading, {fieldLine(EducationalTask), fieldLine(DevelopmentTask), fieldLine(UpbringingTask)}},
    fieldRow(LessonType),
    fieldRow(MaterialsSet),
    blockRow(Block::Organisation),
    fieldRow(BasicConcepts),
    fieldRow(SpaceOrganisation),
    fieldRow(SubjectLinks),
    fieldRow(LearnersActivities),
    fieldRow(Diagnostics),
    fieldRow(Homework),
};

AutomationObject cellPart(const AutomationObject& table, int row, int column, QStringView member)
{
    return part(cellRange(table, row, column), member);
}

}  // namespace

std::span<const MapRow> mapRows()
{
    return rows;
}

QString rowValue(const MapRow& row, const Lesson& lesson)
{
    QStringList lines;
    for (const MapLine& line : row.value)
        lines.append(line.label.toString() + (line.field ? lesson.text(*line.field) : QString()));
    return lines.join(lineSeparator);
}

std::optional<std::map<Meaning, QString>> rowFields(const MapRow& row, const QString& value)
{
    // With the labels "A: " and "B: ", the value "A: x\r\nB: y" goes so: position moves to 3, the
    // next label is found at 4, "x" is taken, position becomes 6, then 9, and "y" runs to the end
    // at 10.
    std::map<Meaning, QString> fields;
    qsizetype position = 0;
    for (auto line = row.value.begin(); line != row.value.end(); ++line) {
        if (!QStringView(value).sliced(position).startsWith(line->label))
            return std::nullopt;
        position += line->label.size();
        const auto next = std::next(line);
        const qsizetype end = next == row.value.end()
                                  ? value.size()
                                  : value.indexOf(lineSeparator + next->label.toString(), position);
        // A negative end means that the next line's label is missing. A line without a field must
        // end right after its label, as any text there would be lost.
        if (end < 0 || (!line->field && end != position))
            return std::nullopt;
        if (line->field)
            fields[*line->field] = value.sliced(position, end - position);
        // After the last line this passes the end of the value, but the loop stops before position
        // is used again.
        position = end + lineSeparator.size();
    }
    return fields;
}

void fillMapRows(const AutomationObject& table, const Lesson& lesson)
{
    int number = 0;
    for (const MapRow& row : rows) {
        ++number;
        if (row.isBlock()) {
            cellRange(table, number, 1).set(u"Text", row.title.toString());
            cellPart(table, number, 1, u"ParagraphFormat").set(u"Alignment", centred);
            continue;
        }
        cellRange(table, number, 1).set(u"Text", row.title.toString());
        cellPart(table, number, 1, u"Font").set(u"Italic", false);
        cellRange(table, number, 2).set(u"Text", rowValue(row, lesson));
        cellPart(table, number, 2, u"Font").set(u"Italic", false);
        cellPart(table, number, 2, u"Font").set(u"Bold", false);
    }
}

}  // namespace velunor
