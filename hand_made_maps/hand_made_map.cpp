/*
 * Reads a lesson map typed by a teacher into a lesson, remarks about stage times and a list of
 * texts that found no field. Reading goes through the blocks once, in order: a label stays open
 * while the paragraphs under it are gathered, closeLabel hands the value to put, and putField
 * settles it against what the field already holds. A table is tried as a stage table, then as
 * labelled cells, and is otherwise kept as unplaced text. What titles say waits until finish,
 * which fills gaps with it after the last label is closed. The functions at the end choose the
 * reader for a file and convert formats that need it.
 */
#include "hand_made_map.h"

#include "docx_conversion.h"
#include "label_places.h"
#include "lesson_fields.h"
#include "lesson_names.h"
#include "map_in_form.h"
#include "map_reader.h"
#include "plan_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <set>

namespace velunor {
namespace {

// A teacher's name with the school's is a line; a longer text under "Учитель:" is speech.
constexpr qsizetype longestTeacher = 80;
// A title is a line or two; a longer paragraph that names the topic is prose, kept to be seen.
constexpr qsizetype longestTitle = 120;
// Paragraphs under a label alone ("Оборудование:") are its value up to an empty one, at most so many.
constexpr int longestLabelledList = 30;

// Patterns over Russian text: letters of every alphabet are word characters (\\w), in any case.
constexpr QRegularExpression::PatternOptions wordsAnyCase =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// A value as the window takes it: lines without trailing spaces, no empty lines at either end,
// and none twice in a row (cells of a stage table are padded with them to line up their rows).
QString tidied(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        QString kept = line;
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        // An empty line is kept only after a written one, so "А", two empty lines and "Б" come out
        // with one between them. Indentation at the start of a line stays.
        if (!kept.trimmed().isEmpty() || (!lines.isEmpty() && !lines.back().isEmpty()))
            lines.append(kept.trimmed().isEmpty() ? QString() : kept);
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString withoutQuotes(QString text)
{
    text = text.simplified();
    if (text.startsWith(u'«'))
        text.remove(0, 1);
    // The closing quote goes only if no opening one is left: «Дроби» loses both, while in Роман
    // «Дубровский» the quotes belong to the title inside and stay.
    if (text.endsWith(u'»') && !text.contains(u'«'))
        text.chop(1);
    return text.trimmed();
}

// For these fields putField keeps the first value and lists a different second one as unplaced;
// other text fields collect their values line by line.
bool isOneLine(Meaning meaning)
{
    return meaning == Meaning::LessonNumber || meaning == Meaning::Class || meaning == Meaning::Subject
           || meaning == Meaning::Topic || meaning == Meaning::LessonType;
}

// What a title says of the lesson ("Урок изучения нового материала в 7 классе по теме «…»",
// "Технологическая карта урока № 5 … Тема урока: …").
struct TitleFacts {
    QString grade;
    QString topic;
    QString lessonType;
    QString lessonNumber;
};

// May be called for several title paragraphs: a fact once found is not replaced, so later titles
// only add what is missing. From "Урок изучения нового материала в 7 классе по теме «Дроби»" the
// topic is "Дроби" and the type "Урок изучения нового материала", cut before "в 7".
void readTitle(const QString& text, TitleFacts& facts)
{
    static const QRegularExpression topicPattern(
        QStringLiteral("(?:по\\s+теме|на\\s+тему|тема(?:\\s+урока)?\\s*:)\\s*(«[^»]+»?|[^«].*)$"),
        wordsAnyCase);
    static const QRegularExpression typePattern(
        QStringLiteral("^\\s*(урок\\s+(?:изучения|открытия|закрепления|совершенствования|обобщения|систематизации|"
                       "повторения|контроля|развивающего|рефлексии|комплексного|применения|первичного|"
                       "общеметодологической)[^.«]*?)\\s+(?:в\\s+\\d|по\\s+теме|на\\s+тему|$)"),
        wordsAnyCase);
    static const QRegularExpression numberPattern(QStringLiteral("урок[а]?\\s*№\\s*(\\d+)"),
                                                  wordsAnyCase);
    if (facts.grade.isEmpty())
        facts.grade = gradeIn(text);
    if (const QRegularExpressionMatch topic = topicPattern.match(text); facts.topic.isEmpty() && topic.hasMatch())
        facts.topic = withoutQuotes(topic.captured(1));
    if (const QRegularExpressionMatch type = typePattern.match(text); facts.lessonType.isEmpty() && type.hasMatch())
        facts.lessonType = type.captured(1).simplified();
    if (const QRegularExpressionMatch number = numberPattern.match(text); facts.lessonNumber.isEmpty() && number.hasMatch())
        facts.lessonNumber = number.captured(1);
}

bool isTitle(const QString& text)
{
    // "Тема:" counts at the start of the text or after the end of a sentence, so the word in the
    // middle of a sentence does not make a title.
    static const QRegularExpression title(QStringLiteral("технологическ\\w* карт|конспект урока|(^|[.!?]\\s+)тема(\\s+урока)?\\s*:"),
                                          wordsAnyCase);
    return title.match(text).hasMatch();
}

// Words as common as "класс" turn up in ordinary prose, so readParagraph asks this only until the
// first label or table has been met.
bool mayBeTitle(const QString& text)
{
    static const QRegularExpression title(QStringLiteral("урок|класс|карта|конспект"), wordsAnyCase);
    return title.match(text).hasMatch();
}

// A heading over the stage table ("Ход урока", "Организационная структура урока").
bool isCourseHeading(const QString& text)
{
    // Held at both ends: "Ход урока:" is a heading, "Ход урока математики" is not.
    static const QRegularExpression heading(QStringLiteral("^(ход урока|(организационная )?структура урока|этапы урока)\\W*$"),
                                            wordsAnyCase);
    return heading.match(text.simplified()).hasMatch();
}

// A stage's time as a teacher writes it: "3 мин", "(3-5 мин)", "12 минут", "25 – 27 мин".
const QRegularExpression& minutesPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(\\d{1,3})(?:\\s*[-–—]\\s*(\\d{1,3}))?\\s*мин(?:ут[аы]?)?\\.?"),
                                            wordsAnyCase);
    return pattern;
}

// Without minutes, the other members tell why: several means there were figures but no single one
// to take.
struct StageTime {
    std::optional<int> minutes;
    QString written;  // as the map writes it, for a remark
    bool range = false;
    bool several = false;
};

StageTime timeOf(const QRegularExpressionMatch& match)
{
    StageTime time;
    time.written = match.captured(0).simplified();
    time.range = match.hasCaptured(2);
    // Of a range the upper end is taken: "25 – 27 мин" gives 27, and the range flag later brings a
    // remark about it.
    const int minutes = match.captured(time.range ? 2 : 1).toInt();
    // A figure over the limit leaves the minutes unset rather than cut down to it.
    if (minutes <= longestStageMinutes)
        time.minutes = minutes;
    return time;
}

// The time in a column of its own: its one figure or range; several figures (an exercise's dose
// each) give none.
StageTime timeOfColumn(const QString& text)
{
    // The column's heading already says these are times, so the figure needs no "мин" after it.
    // "3-5" is one match and gives 5; "2, 3" is two and gives no minutes.
    static const QRegularExpression figure(QStringLiteral("(\\d{1,3})(?:\\s*[-–—]\\s*(\\d{1,3}))?"));
    QRegularExpressionMatchIterator found = figure.globalMatch(text);
    if (!found.hasNext())
        return {};
    const QRegularExpressionMatch first = found.next();
    if (found.hasNext())
        return {std::nullopt, text.simplified(), false, true};
    return timeOf(first);
}

// A stage cell's name, without its number ("I.", "2", "3.") and its time, on one line; what
// the cell holds under the name (sub-steps "- …", a labelled line "Задача: …") goes to rest.
QString stageName(QString cell, QString& rest, const std::function<bool(const QString&)>& isWord)
{
    static const QRegularExpression numbering(QStringLiteral("^\\s*(?:[IVXLC]+[.)\\s]|\\d{1,2}\\s*[.)]?)\\s*"));
    static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)"));
    QStringList nameLines;
    QStringList restLines;
    for (const QString& line : cell.split(u'\n')) {
        const QString text = line.trimmed();
        const bool subStep = text.startsWith(u'-') || text.startsWith(u'–') || text.startsWith(u'—') || text.startsWith(u'•');
        // Once one line has gone to the rest, the following ones do too. Before the name has begun
        // nothing is sent there, so a cell that opens with a dash still gets a name.
        if (!restLines.isEmpty() || (!nameLines.isEmpty() && (text.isEmpty() || subStep || startsWithLabel(text))))
            restLines.append(line);
        else if (!text.isEmpty())
            nameLines.append(text);
    }
    rest = tidied(restLines.join(u'\n'));
    QString name;
    for (const QString& line : nameLines) {
        const QString lastWord = name.section(u' ', -1);
        const QString nextWord = line.section(u' ', 0, 0);
        // Joins a word broken by hand at a line's end, such as "Закреп" and "ление": both sides
        // are lower case at the break, the first half is no word and the two together are. Without
        // a word checker the lines are joined with a space.
        const bool handSplit = isWord && !lastWord.isEmpty() && lastWord.back().isLower() && nextWord.front().isLower()
                               && !isWord(lastWord) && isWord(lastWord + nextWord);
        name += (name.isEmpty() || handSplit ? QString() : QStringLiteral(" ")) + line;
    }
    // The caller has cut the time out, which leaves "Рефлексия ()" of "Рефлексия (3 мин)"; the
    // empty brackets go here.
    name = name.remove(emptyBrackets).simplified();
    name.remove(numbering);
    while (!name.isEmpty() && QStringView(u".,;:").contains(name.back()))
        name.chop(1);
    name = name.trimmed();
    // Taking off a number such as "1)" may leave a small letter in front.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// Good for one map: read moves the result out and the state is not reset. It holds references to
// the path and the wordings, which must outlive it.
class Reading {
public:
    Reading(const QString& path, const MapWordings& wordings) : path(path), wordings(wordings) {}

    HandMadeMap read(const std::vector<DocumentBlock>& blocks)
    {
        const std::vector<LabelPlace> places = labelPlaces(blocks, wordings);
        auto place = places.begin();
        for (std::size_t index = 0; index < blocks.size(); ++index) {
            const auto first = place;
            // One iterator serves the whole document, which relies on the labels coming in block
            // order: a label for a block already passed would hold it there, and the blocks after
            // would get none.
            while (place != places.end() && place->block == index)
                ++place;
            const std::span<const LabelPlace> here(first, place);
            if (blocks[index].kind == DocumentBlock::Kind::Table)
                readTable(blocks[index].rows, here);
            else
                readParagraph(blocks[index], here);
        }
        // A label or a run of loose lines may still be waiting at the document's end. Both go in
        // before finish, which has to know which fields are still empty.
        closeLabel();
        flushUnplaced();
        finish();
        // A map without stages is accepted if it has a topic and at least three fields, the topic
        // and the date counted among them: topic, class and date are enough.
        if (map.lesson.stages.empty() && (map.lesson.text(Meaning::Topic).isEmpty() || map.fieldsRead() < 3))
            throw NotALessonMap(path, QStringLiteral("в нём не найдены ни таблица этапов урока, ни тема с другими полями карты"));
        return std::move(map);
    }

private:
    // The order of the checks decides what a paragraph is: an awaited topic comes before labels,
    // labels before titles, titles before the continuation of an open value. What none of them
    // takes is left as unplaced.
    void readParagraph(const DocumentBlock& paragraph, std::span<const LabelPlace> labels)
    {
        // Empty paragraphs count as well, so the number in a message is the paragraph's place
        // among those outside tables.
        ++paragraphNumber;
        const QString& text = paragraph.text;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            flushUnplaced();
            // Two empty paragraphs may stand between a lone label and its value; the third closes
            // it. Once the value has begun, the first empty one does.
            if (open && open->alone && open->value.isEmpty() && emptyUnderLabel++ < 2)
                return;
            closeLabel();
            return;
        }
        if (topicFollows) {
            // Cleared at once, so that just the next written paragraph is asked. If the title gave
            // the topic after all, the paragraph goes on to the usual checks.
            topicFollows = false;
            if (title.topic.isEmpty()) {
                title.topic = withoutQuotes(trimmed);
                return;
            }
        }
        if (!labels.empty() && labels.front().partOfBlock && !labels.front().line && open && open->alone
            && open->target.kind == LabelTarget::Kind::Block) {
            // A part of the open block ("Развивающие: …" under "Задачи:") is added with its label
            // still on it: put finds the label again and sends the lines to the part's field.
            open->value += u'\n' + trimmed;
            return;
        }
        if (!labels.empty() && labels.front().line) {
            readLabelledLines(text, labels);
            return;
        }
        if (!labels.empty()) {
            const LabelPlace& label = labels.front();
            flushUnplaced();
            closeLabel();
            labelsSeen = true;
            const bool alone = label.valueAt == LabelPlace::ValueAt::ParagraphsAfter;
            // A label followed by a mere blank is not opened, so indented text underneath does not
            // become its value.
            if (alone || hasLetters(label.value))
                openLabel({label.target, label.value, alone});
            return;
        }
        if (isTitle(trimmed) || (!labelsSeen && !tablesSeen && mayBeTitle(trimmed))) {
            // Comes before closePreface, so that the last label of an introduction is already
            // among the fields collected there.
            closeLabel();
            if (labelsSeen && !prefaceEnd)
                closePreface();
            readTitle(trimmed, title);
            titleTexts.append(trimmed);
            static const QRegularExpression topicNext(QStringLiteral("(по\\s+теме|на\\s+тему)\\W*$"), wordsAnyCase);
            topicFollows = topicNext.match(trimmed).hasMatch();
            // A short title has been used up. A longer one has given its facts too, but goes on to
            // the end of the method to be listed as unplaced.
            if (trimmed.size() <= longestTitle) {
                flushUnplaced();
                return;
            }
        } else if (open && open->alone && linesUnderLabel < longestLabelledList
                   && (linesUnderLabel == 0 || paragraph.listItem == listUnderLabel)) {
            // The first paragraph under the label settles whether the value is a list; a change
            // from list items to plain text or back ends it.
            listUnderLabel = paragraph.listItem;
            open->value += open->value.isEmpty() ? trimmed : u'\n' + trimmed;
            ++linesUnderLabel;
            return;
        } else if (open && !open->alone && text.front().isSpace()) {
            // A value hard-wrapped over indented paragraphs: a numbered item starts a line.
            const bool item = trimmed.front().isDigit() || trimmed.front() == u'-' || trimmed.front() == u'–';
            open->value += (item ? u'\n' : u' ') + trimmed;
            return;
        } else if (isCourseHeading(trimmed)) {
            // The heading of the stage table carries no value, so it ends what was open and is not
            // listed as unplaced.
            closeLabel();
            flushUnplaced();
            return;
        }
        closeLabel();
        // The number is noted for the first line of a run; flushUnplaced works out the last from
        // the count of lines.
        if (unplacedLines.isEmpty())
            unplacedFrom = paragraphNumber;
        unplacedLines.append(trimmed);
    }

    // A paragraph of labelled lines ("Предмет: математика⏎Класс: 2⏎…"): each line's value its
    // rest, the lines no label took left to be seen; the last line's label alone takes the
    // paragraphs under it.
    void readLabelledLines(const QString& text, std::span<const LabelPlace> labels)
    {
        flushUnplaced();
        closeLabel();
        labelsSeen = true;
        // Values written on their line are stored at once; a label with nothing after it is opened
        // instead, so that the next paragraphs can fill it.
        for (const LabelPlace& label : labels) {
            if (label.valueAt == LabelPlace::ValueAt::ParagraphsAfter)
                openLabel({label.target, {}, true});
            else
                put(label.target, label.value, here());
        }
        leaveLinesNoLabelTook(text, labels, here());
    }

    void leaveLinesNoLabelTook(const QString& text, std::span<const LabelPlace> labels, const QString& where)
    {
        const QStringList lines = text.split(u'\n');
        std::vector<bool> taken(std::size_t(lines.size()), false);
        for (const LabelPlace& label : labels)
            std::fill_n(taken.begin() + *label.line, label.linesAfter + 1, true);
        QStringList left;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (!taken[std::size_t(line)] && hasLetters(lines[line]))
                left.append(lines[line].trimmed());
        }
        if (!left.isEmpty())
            map.unplaced.push_back({where, left.join(u'\n')});
    }

    void openLabel(FoundLabel label)
    {
        // Replaces whatever is open without storing it, so callers close the old label first.
        open = std::move(label);
        // Kept now because the value is stored later, when the paragraph number has moved on.
        openWhere = here();
        emptyUnderLabel = 0;
        linesUnderLabel = 0;
    }

    QString here() const { return QStringLiteral("абзац %1").arg(paragraphNumber); }

    // A map's title after fields already labelled ends a preface (an introduction, a summary
    // page): a field the map labels again takes the map's value, the preface's is left to be seen.
    void closePreface()
    {
        // Numbers start at 1, so a value other than zero also tells that a preface has been
        // closed, and it happens once.
        prefaceEnd = paragraphNumber;
        for (const auto& [meaning, text] : map.lesson.texts) {
            if (!text.isEmpty())
                preface.insert(meaning);
        }
    }

    void readTable(const std::vector<QStringList>& rows, std::span<const LabelPlace> labels)
    {
        ++tableNumber;
        // A table ends the value of the label above it and the run of loose lines, so neither goes
        // on in the text after the table.
        closeLabel();
        flushUnplaced();
        tablesSeen = true;
        // Asked first: the headings of a stage table could otherwise be taken for labels.
        if (readStageTable(rows))
            return;
        if (!labels.empty()) {
            std::vector<bool> taken(rows.size(), false);
            const auto sameCell = [](const LabelPlace& one, const LabelPlace& other) {
                return one.line && other.line && one.row == other.row && one.column == other.column;
            };
            // Steps from cell to cell: several labelled lines of one cell are handled together,
            // since the lines none of them took can be told only when all are known.
            for (auto label = labels.begin(); label != labels.end();) {
                const auto cellEnd = std::find_if(label + 1, labels.end(), [&](const LabelPlace& next) { return !sameCell(*label, next); });
                const QString where = QStringLiteral("таблица %1, строка %2").arg(tableNumber).arg(label->row + 1);
                std::fill_n(taken.begin() + label->row, label->rowsBelow + 1, true);
                for (const LabelPlace& inCell : std::span(label, cellEnd))
                    put(inCell.target, inCell.value, where);
                if (label->line)
                    leaveLinesNoLabelTook(rows[std::size_t(label->row)][label->column], std::span(label, cellEnd), where);
                label = cellEnd;
            }
            // Rows that no label covers are listed one by one with their number, so the teacher
            // can find them; rows without letters are passed over.
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const QString text = rows[row].join(QStringLiteral(" | ")).trimmed();
                if (!taken[row] && hasLetters(text))
                    map.unplaced.push_back({QStringLiteral("таблица %1, строка %2").arg(tableNumber).arg(row + 1), text});
            }
            return;
        }
        QStringList text;
        for (const QStringList& cells : rows)
            text.append(QStringList(cells.begin(), cells.end()).join(QStringLiteral(" | ")));
        map.unplaced.push_back({QStringLiteral("таблица %1").arg(tableNumber), tidied(text.join(u'\n'))});
    }

    bool readStageTable(const std::vector<QStringList>& rows)
    {
        const std::optional<StageTableHeader> header = stageTableHeader(rows, wordings);
        if (!header)
            return false;
        // Returning before this point has changed nothing, so readTable can go on to try labels.
        std::size_t row = header->row + 1;
        if (row < rows.size() && isColumnNumbers(rows[row]))
            ++row;
        for (; row < rows.size(); ++row)
            readStageRow(rows[row], header->columns, rows[header->row]);
        return true;
    }

    void readStageRow(const QStringList& cells, const std::vector<const StageColumn*>& columns, const QStringList& header)
    {
        const auto stageColumn = std::find_if(columns.begin(), columns.end(),
                                              [](const StageColumn* column) { return column && column->text == &LessonStage::name; });
        const qsizetype stageIndex = stageColumn - columns.begin();
        QString stageCell = cells.value(stageIndex);
        // A row without a stage name belongs to the stage above it. The first row has none above,
        // so without a name it is no stage and falls to the check below.
        const bool continues = !hasLetters(stageCell) && !map.lesson.stages.empty();
        // A row of the lesson's totals ("Итого | 45 мин") is no stage.
        if (!continues && (!hasLetters(stageCell) || namesTotal(stageCell))) {
            if (hasLetters(cells.join(QString())))
                map.unplaced.push_back({QStringLiteral("таблица %1").arg(tableNumber), tidied(cells.join(u'\n'))});
            return;
        }
        LessonStage stage;
        StageTime time;
        if (!continues) {
            // Line breaks become spaces because removedTime later splits the found time at spaces;
            // "5" over "мин" is then found as "5 мин".
            const QString oneLine = QString(stageCell).replace(u'\n', u' ');
            if (const QRegularExpressionMatch match = minutesPattern().match(oneLine); match.hasMatch()) {
                // A time in the name's cell wins: the minutes column is read only if none has been
                // found yet.
                time = timeOf(match);
                stageCell = removedTime(stageCell, match.captured(0));
            }
        }
        QString underName;
        if (!continues)
            stage.name = stageName(stageCell, underName, wordings.isWord);
        QStringList ownColumns;
        for (qsizetype index = 0; index < cells.size() && index < qsizetype(columns.size()); ++index) {
            const StageColumn* column = columns[std::size_t(index)];
            const QString text = tidied(cells[index]);
            if (index == stageIndex || text.isEmpty())
                continue;
            // A known column without a text member is the minutes column. It reaches the last test
            // too when the time is already known, so the member must be checked before it is
            // written through. A column of the school's own has no member to go to; its text is
            // kept under its heading.
            if (!column)
                ownColumns.append(QStringLiteral("%1:\n%2").arg(header.value(index).simplified(), text));
            else if (!column->text && !time.minutes && !time.several)
                time = timeOfColumn(text);
            else if (column->text)
                stage.*column->text = text;
        }
        // Text found under the stage's name comes first, then the teacher's column, then the
        // school's own columns, with an empty line between them; empty pieces are removed first,
        // so no gaps are left.
        QStringList teacher{underName, stage.teacherActivity};
        teacher.append(ownColumns);
        teacher.removeAll(QString());
        stage.teacherActivity = teacher.join(QStringLiteral("\n\n"));
        if (continues) {
            LessonStage& previous = map.lesson.stages.back();
            for (const StageColumn& column : stageColumns()) {
                // If the stage above has nothing in this column, the joined text starts with a
                // line break, which tidied takes off.
                if (column.text && !(stage.*column.text).isEmpty())
                    previous.*column.text = tidied(previous.*column.text + u'\n' + stage.*column.text);
            }
            return;
        }
        stage.minutes = time.minutes;
        // The stage is not in the list yet, hence the one added: with two stages stored this is
        // "Этап 3".
        const QString named = QStringLiteral("Этап %1 «%2»").arg(map.lesson.stages.size() + 1).arg(stage.name);
        // At most one remark for a stage; a single plain figure within the limit gives none.
        if (time.several)
            map.remarks.append(QStringLiteral("%1: время записано по упражнениям («%2»), не взято.").arg(named, time.written.left(40)));
        else if (!time.minutes)
            map.remarks.append(QStringLiteral("%1: время не указано.").arg(named));
        else if (time.range)
            map.remarks.append(QStringLiteral("%1: время «%2» — взято %3 мин.").arg(named, time.written).arg(*time.minutes));
        map.lesson.stages.push_back(std::move(stage));
    }

    static QString removedTime(QString cell, const QString& written)
    {
        // The time was found in the cell's lines joined: its pieces may stand on several lines.
        QString pattern;
        // "3-5 мин" becomes a pattern of "3-5", any space or line break, and "мин". The pieces are
        // escaped because a dot after "мин" would otherwise match any character.
        for (const QString& piece : written.split(u' ', Qt::SkipEmptyParts))
            pattern += (pattern.isEmpty() ? QString() : QStringLiteral("\\s*")) + QRegularExpression::escape(piece);
        return cell.remove(QRegularExpression(pattern, wordsAnyCase));
    }

    void closeLabel()
    {
        // Does nothing when no label is open, so it can be called wherever one might be.
        if (open)
            put(open->target, open->value, openWhere);
        open.reset();
    }

    void flushUnplaced()
    {
        if (unplacedLines.isEmpty())
            return;
        // Three lines from paragraph 12 are named as 12–14.
        const QString where = unplacedLines.size() == 1
                                  ? QStringLiteral("абзац %1").arg(unplacedFrom)
                                  : QStringLiteral("абзацы %1–%2").arg(unplacedFrom).arg(unplacedFrom + unplacedLines.size() - 1);
        map.unplaced.push_back({where, unplacedLines.join(u'\n')});
        unplacedLines.clear();
    }

    // The value of a label, which stands where said (for a value left to be seen).
    void put(const LabelTarget& target, const QString& value, const QString& where)
    {
        switch (target.kind) {
        case LabelTarget::Kind::Teacher:
            // The first short enough name is kept. A text too long leaves the teacher unset, so a
            // later label can still give it.
            if (map.teacher.isEmpty() && value.simplified().size() <= longestTeacher)
                map.teacher = value.simplified();
            return;
        case LabelTarget::Kind::Field:
            putField(target.meaning, value, where);
            return;
        case LabelTarget::Kind::Block:
            break;
        }
        // Lines before the first part's label belong to the block itself; each part's label turns
        // the lines after it, up to the next one, to its own field.
        Meaning field = target.meaning;
        QStringList lines;
        // Reads the current field by reference, so it has to run before the field is changed. With
        // no lines gathered it is harmless, as putField ignores empty text.
        const auto flush = [&] {
            putField(field, lines.join(u'\n'), where);
            lines.clear();
        };
        for (const QString& line : value.split(u'\n')) {
            if (const std::optional<FoundLabel> part = labelAtStart(line, wordings.lineLabels(target.meaning), wordings, false)) {
                flush();
                field = part->target.meaning;
                if (hasLetters(part->value))
                    lines.append(part->value.trimmed());
                continue;
            }
            lines.append(line);
        }
        flush();
    }

    void putField(Meaning meaning, const QString& value, const QString& where)
    {
        QString text = tidied(value.trimmed());
        if (text.isEmpty())
            return;
        if (meaning == Meaning::Date) {
            // Ten characters are the length of the pattern, so words after the date do not spoil
            // it. The first valid date stays.
            const QDate date = QDate::fromString(text.simplified().left(10), QStringLiteral("dd.MM.yyyy"));
            if (date.isValid() && !map.lesson.date.isValid())
                map.lesson.date = date;
            return;
        }
        QString& field = map.lesson.texts[meaning];
        // erase tells whether the field came from the preface and forgets it in one step, so the
        // old value is moved out once and later values meet the usual rules.
        if (preface.erase(meaning)) {
            map.unplaced.push_back({QStringLiteral("до абзаца %1").arg(prefaceEnd), field});
            field.clear();
        }
        // Only a value that is one quoted phrase loses its quotes: in «А» и «Б» the outer marks
        // belong to different phrases.
        if (text.startsWith(u'«') && text.endsWith(u'»') && text.count(u'«') == 1)
            text = text.mid(1, text.size() - 2).trimmed();
        if (isOneLine(meaning)) {
            text = meaning == Meaning::Topic ? withoutQuotes(text) : text.simplified();
            // When the text is no class name as it stands but a grade can be found in it, the
            // grade alone is kept.
            if (meaning == Meaning::Class && classNameOf(text).grade.isEmpty() && !gradeIn(text).isEmpty())
                text = gradeIn(text);
            if (field.isEmpty()) {
                field = text;
                // finish may put the title's topic in place of this one, and then has to say where
                // the label's stood.
                if (meaning == Meaning::Topic)
                    topicWhere = where;
            } else if (!sameName(field, text))
                map.unplaced.push_back({where, text});
            return;
        }
        // The same value under a second label (a summary page and the map) is the field's once.
        if (labelLetters(field) != labelLetters(text))
            field = field.isEmpty() ? text : field + u'\n' + text;
    }

    void finish()
    {
        Lesson& lesson = map.lesson;
        // Labels win over the title: a fact from the title goes only into a field that is still
        // empty.
        const auto fill = [&](Meaning meaning, const QString& text) {
            if (lesson.text(meaning).isEmpty() && !text.isEmpty())
                lesson.texts[meaning] = text;
        };
        // The title's topic is the lesson's where a topic's label holds something else.
        if (QString& topic = lesson.texts[Meaning::Topic]; !title.topic.isEmpty() && !topic.isEmpty() && !sameName(topic, title.topic)) {
            // The label's text is not lost but listed with the place it came from.
            map.unplaced.push_back({topicWhere, topic});
            topic = title.topic;
        }
        fill(Meaning::Topic, title.topic);
        fill(Meaning::Class, title.grade);
        fill(Meaning::LessonType, title.lessonType);
        fill(Meaning::LessonNumber, title.lessonNumber);
        // One full stop at the end is dropped; dots in a row, as in an ellipsis, stay.
        if (QString& topic = lesson.texts[Meaning::Topic]; topic.endsWith(u'.') && !topic.endsWith(u".."))
            topic.chop(1);
        static const QRegularExpression number(QStringLiteral("\\d+"));
        // "№ 5" becomes "5". Text without a figure becomes empty and is removed below.
        if (const QString written = lesson.text(Meaning::LessonNumber); !written.isEmpty())
            lesson.texts[Meaning::LessonNumber] = number.match(written).captured(0);
        // "Технологическая карта" names the kind of document, not the subject Технология.
        static const QRegularExpression mapKind(QStringLiteral("технологическ\\w*\\s+карт\\w*"), wordsAnyCase);
        if (lesson.text(Meaning::Subject).isEmpty() && !wordings.subjects.isEmpty())
            fill(Meaning::Subject, subjectIn(titleTexts.join(u' ').remove(mapKind), wordings.subjects));
        // Looking a field up with [] adds an empty entry, as for the topic above; these go, so
        // that the lesson holds filled fields alone.
        std::erase_if(lesson.texts, [](const auto& entry) { return entry.second.isEmpty(); });
    }

    const QString& path;
    const MapWordings& wordings;
    HandMadeMap map;
    TitleFacts title;
    QStringList titleTexts;
    // The label whose value is still being gathered; it gets into the map when closeLabel runs.
    std::optional<FoundLabel> open;
    QString openWhere;
    std::set<Meaning> preface;  // the fields an introduction before the map's title gave
    int prefaceEnd = 0;
    QString topicWhere;
    int emptyUnderLabel = 0;
    int linesUnderLabel = 0;
    bool listUnderLabel = false;  // the paragraphs under a label alone are a list's items
    bool topicFollows = false;    // a title ended with "по теме": the next paragraph is the topic
    bool labelsSeen = false;
    bool tablesSeen = false;
    int paragraphNumber = 0;
    int tableNumber = 0;
    QStringList unplacedLines;
    int unplacedFrom = 0;
};

}  // namespace

int HandMadeMap::fieldsRead() const
{
    // The date is kept apart from the texts, so it is added as one more field.
    return int(std::count_if(lesson.texts.begin(), lesson.texts.end(), [](const auto& entry) { return !entry.second.isEmpty(); }))
           + (lesson.date.isValid() ? 1 : 0);
}

HandMadeMap readHandMadeMap(const QString& path, const std::vector<DocumentBlock>& blocks, const MapWordings& wordings)
{
    return Reading(path, wordings).read(blocks);
}

HandMadeMap openHandMadeMap(const QString& path, const MapWordings& wordings)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!isConvertedFormat(suffix))
        return readHandMadeMap(path, documentBlocks(path), wordings);
    // Declared outside the try block so that the converted file lives until its blocks have been
    // read; the folder is removed when the function ends.
    const QTemporaryDir folder;
    try {
        return readHandMadeMap(path, documentBlocks(convertedToDocx(path, folder)), wordings);
    } catch (const ConversionError& error) {
        const QString advice = saveAsDocxAdvice(u"карту", u"её");
        // The texts are put in by one call of arg, so a percent sign in the path or in the
        // converter's message is not taken for another placeholder.
        throw MapFileError(QStringLiteral("Не удалось открыть карту «%1»: %2; %3.")
                               .arg(QDir::toNativeSeparators(path),
                                    error.cause() == ConversionError::Cause::NoOffice
                                        ? QStringLiteral("файлы .%1 здесь не читаются без LibreOffice").arg(suffix)
                                        : error.message(),
                                    advice));
    }
}

HandMadeMap openAnyLessonMap(const QString& path, const MapWordings& wordings, bool* handMade, const SchoolForm* form)
{
    // Set to false first and to true just before the reading by hand, so an error from the earlier
    // attempts does not leave it true. The pointer may be null.
    if (handMade)
        *handMade = false;
    if (QFileInfo(path).suffix().toLower() == u"docx") {
        // Only the answer that this is no map of the program's own leads on to the next attempt;
        // other errors go up to the caller.
        try {
            return {openLessonMap(path), {}, {}, {}};
        } catch (const NotALessonMap&) {
            // Not as the program writes its maps: perhaps in the school's form, or as a teacher wrote one.
        }
        // Filled in the school's form, the map yields its lesson directly; remarks and unplaced
        // texts belong to reading by hand and stay empty.
        if (std::optional<Lesson> lesson = openMapInForm(path, form))
            return {std::move(*lesson), {}, {}, {}};
    }
    if (handMade)
        *handMade = true;
    return openHandMadeMap(path, wordings);
}

QString lessonMapFileFilter()
{
    // Built from the same list of suffixes as the name filters below, so both offer the same
    // files.
    return fileDialogFilter(u"Технологические карты", lessonMapSuffixes);
}

QStringList handMadeMapNameFilters()
{
    return nameFilters(lessonMapSuffixes);
}

}  // namespace velunor
