#include "hand_made_map.h"

#include "docx_conversion.h"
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

namespace velunor {
namespace {

// A label's own words may run on to a colon ("Предметные (объём освоения): …"), as far as this.
constexpr qsizetype longestLabelTail = 80;
// A teacher's name with the school's is a line; a longer text under "Учитель:" is speech.
constexpr qsizetype longestTeacher = 80;
// A title is a line or two; a longer paragraph that names the topic is prose, kept to be seen.
constexpr qsizetype longestTitle = 120;
// Paragraphs under a label alone ("Оборудование:") are its value up to an empty one, at most so many.
constexpr int longestLabelledList = 30;

// Patterns over Russian text: letters of every alphabet are word characters (\\w), in any case.
constexpr QRegularExpression::PatternOptions wordsAnyCase =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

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

bool hasLetters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

// A value as the window takes it: lines without trailing spaces, no empty lines at either end,
// and none twice in a row (cells of a stage table are padded with them to line up their rows).
QString tidied(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        QString kept = line;
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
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
    if (text.endsWith(u'»') && !text.contains(u'«'))
        text.chop(1);
    return text.trimmed();
}

bool isOneLine(Meaning meaning)
{
    return meaning == Meaning::LessonNumber || meaning == Meaning::Class || meaning == Meaning::Subject
           || meaning == Meaning::Topic || meaning == Meaning::LessonType;
}

struct Labelled {
    LabelTarget target;
    QString value;
    bool alone = false;  // the label stands alone; its value is what follows it
};

// The label a text starts with and the value after it: after a colon, or a quotation ("Цель
// урока «…»"), or nothing after the label at all.
std::optional<Labelled> labelled(QStringView text, std::span<const Wording> wordings, bool quoted = true)
{
    text = text.trimmed();
    for (const Wording& wording : wordings) {
        const std::optional<qsizetype> end = wordingEnd(text, labelLetters(wording.text));
        if (!end)
            continue;
        const QStringView rest = text.mid(*end);
        if (!hasLetters(rest))
            return Labelled{wording.target, {}, true};
        const qsizetype colon = rest.indexOf(u':');
        if (colon >= 0 && colon <= longestLabelTail && !rest.left(colon).contains(u'.'))
            return Labelled{wording.target, rest.mid(colon + 1).toString()};
        const QStringView after = rest.trimmed();
        if (quoted && (after.startsWith(u'«') || after.startsWith(u'"')))
            return Labelled{wording.target, after.toString()};
    }
    return std::nullopt;
}

// What a title says of the lesson ("Урок изучения нового материала в 7 классе по теме «…»",
// "Технологическая карта урока № 5 … Тема урока: …").
struct TitleFacts {
    QString grade;
    QString topic;
    QString lessonType;
    QString lessonNumber;
};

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
    static const QRegularExpression title(QStringLiteral("технологическ\\w* карт|конспект урока|(^|[.!?]\\s+)тема(\\s+урока)?\\s*:"),
                                          wordsAnyCase);
    return title.match(text).hasMatch();
}

bool mayBeTitle(const QString& text)
{
    static const QRegularExpression title(QStringLiteral("урок|класс|карта|конспект"), wordsAnyCase);
    return title.match(text).hasMatch();
}

// A heading over the stage table ("Ход урока", "Организационная структура урока").
bool isCourseHeading(const QString& text)
{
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
    const int minutes = match.captured(time.range ? 2 : 1).toInt();
    if (minutes <= longestStageMinutes)
        time.minutes = minutes;
    return time;
}

// The time in a column of its own: its one figure or range; several figures (an exercise's dose
// each) give none.
StageTime timeOfColumn(const QString& text)
{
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
// the cell holds under the name (sub-steps "- …") goes to rest.
QString stageName(QString cell, QString& rest, const std::function<bool(const QString&)>& isWord)
{
    static const QRegularExpression numbering(QStringLiteral("^\\s*(?:[IVXLC]+[.)\\s]|\\d{1,2}\\s*[.)]?)\\s*"));
    static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)"));
    QStringList nameLines;
    QStringList restLines;
    for (const QString& line : cell.split(u'\n')) {
        const QString text = line.trimmed();
        const bool subStep = text.startsWith(u'-') || text.startsWith(u'–') || text.startsWith(u'—') || text.startsWith(u'•');
        if (!restLines.isEmpty() || (!nameLines.isEmpty() && (text.isEmpty() || subStep)))
            restLines.append(line);
        else if (!text.isEmpty())
            nameLines.append(text);
    }
    rest = tidied(restLines.join(u'\n'));
    QString name;
    for (const QString& line : nameLines) {
        const QString lastWord = name.section(u' ', -1);
        const QString nextWord = line.section(u' ', 0, 0);
        const bool handSplit = isWord && !lastWord.isEmpty() && lastWord.back().isLower() && nextWord.front().isLower()
                               && !isWord(lastWord) && isWord(lastWord + nextWord);
        name += (name.isEmpty() || handSplit ? QString() : QStringLiteral(" ")) + line;
    }
    name = name.remove(emptyBrackets).simplified();
    name.remove(numbering);
    while (!name.isEmpty() && QStringView(u".,;:").contains(name.back()))
        name.chop(1);
    name = name.trimmed();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

class Reading {
public:
    Reading(const QString& path, const MapWordings& wordings) : path(path), wordings(wordings) {}

    HandMadeMap read(const std::vector<DocumentBlock>& blocks)
    {
        for (const DocumentBlock& block : blocks) {
            if (block.kind == DocumentBlock::Kind::Table)
                readTable(block.rows);
            else
                readParagraph(block);
        }
        closeLabel();
        flushUnplaced();
        finish();
        if (map.lesson.stages.empty() && (map.lesson.text(Meaning::Topic).isEmpty() || map.fieldsRead() < 3))
            throw NotALessonMap(path, QStringLiteral("в нём не найдены ни таблица этапов урока, ни тема с другими полями карты"));
        return std::move(map);
    }

private:
    void readParagraph(const DocumentBlock& paragraph)
    {
        ++paragraphNumber;
        const QString& text = paragraph.text;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            flushUnplaced();
            if (open && open->alone && open->value.isEmpty() && emptyUnderLabel++ < 2)
                return;
            closeLabel();
            return;
        }
        if (topicFollows) {
            topicFollows = false;
            if (title.topic.isEmpty()) {
                title.topic = withoutQuotes(trimmed);
                return;
            }
        }
        if (open && open->alone && open->target.kind == LabelTarget::Kind::Block
            && labelled(trimmed, wordings.lineLabels(open->target.meaning), false)) {
            open->value += u'\n' + trimmed;
            return;
        }
        std::optional<Labelled> found = labelled(trimmed, wordings.labels());
        // A list's item is no label, though it may read like one (a plan's "Домашнее задание").
        if (found && paragraph.listItem && found->alone)
            found.reset();
        if (found) {
            flushUnplaced();
            closeLabel();
            labelsSeen = true;
            if (found->alone || hasLetters(found->value)) {
                open = std::move(found);
                emptyUnderLabel = 0;
                linesUnderLabel = 0;
            }
            return;
        }
        if (isTitle(trimmed) || (!labelsSeen && !tablesSeen && mayBeTitle(trimmed))) {
            closeLabel();
            readTitle(trimmed, title);
            titleTexts.append(trimmed);
            static const QRegularExpression topicNext(QStringLiteral("(по\\s+теме|на\\s+тему)\\W*$"), wordsAnyCase);
            topicFollows = topicNext.match(trimmed).hasMatch();
            if (trimmed.size() <= longestTitle) {
                flushUnplaced();
                return;
            }
        } else if (open && open->alone && linesUnderLabel < longestLabelledList
                   && (linesUnderLabel == 0 || paragraph.listItem == listUnderLabel)) {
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
            closeLabel();
            flushUnplaced();
            return;
        }
        closeLabel();
        if (unplacedLines.isEmpty())
            unplacedFrom = paragraphNumber;
        unplacedLines.append(trimmed);
    }

    void readTable(const std::vector<QStringList>& rows)
    {
        ++tableNumber;
        closeLabel();
        flushUnplaced();
        tablesSeen = true;
        if (readStageTable(rows))
            return;
        std::vector<UnplacedText> rowsLeft;
        bool labelRows = false;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const QStringList& cells = rows[row];
            const auto labelCell = std::find_if(cells.begin(), cells.end(), [](const QString& cell) { return hasLetters(cell); });
            if (labelCell == cells.end())
                continue;
            const std::optional<Labelled> found = labelled(*labelCell, wordings.labels(), false);
            if (!found || !(found->alone || cells.end() - labelCell == 1)) {
                rowsLeft.push_back({QStringLiteral("таблица %1, строка %2").arg(tableNumber).arg(row + 1),
                                    QStringList(cells.begin(), cells.end()).join(QStringLiteral(" | ")).trimmed()});
                continue;
            }
            labelRows = true;
            QStringList values(labelCell + 1, cells.end());
            values.removeAll(QString());
            put(found->target, found->alone ? values.join(u'\n') : found->value);
        }
        if (labelRows) {
            std::move(rowsLeft.begin(), rowsLeft.end(), std::back_inserter(map.unplaced));
            return;
        }
        QStringList text;
        for (const QStringList& cells : rows)
            text.append(QStringList(cells.begin(), cells.end()).join(QStringLiteral(" | ")));
        map.unplaced.push_back({QStringLiteral("таблица %1").arg(tableNumber), tidied(text.join(u'\n'))});
    }

    // The columns of a stage table's header row, by the row's cells; nothing when the row names
    // no stage column and at least one other.
    std::optional<std::vector<const StageColumn*>> stageHeader(const QStringList& cells) const
    {
        std::vector<const StageColumn*> columns;
        for (const QString& cell : cells) {
            const StageColumn* column = hasLetters(cell) ? wordings.columnOf(cell) : nullptr;
            columns.push_back(std::find(columns.begin(), columns.end(), column) == columns.end() ? column : nullptr);
        }
        const auto known = std::count_if(columns.begin(), columns.end(), [](const StageColumn* column) { return column; });
        const bool stage = std::any_of(columns.begin(), columns.end(),
                                       [](const StageColumn* column) { return column && column->text == &LessonStage::name; });
        if (!stage || known < 2)
            return std::nullopt;
        return columns;
    }

    bool readStageTable(const std::vector<QStringList>& rows)
    {
        constexpr std::size_t rowsLookedAt = 3;
        std::size_t headerRow = 0;
        std::optional<std::vector<const StageColumn*>> columns;
        for (; headerRow < std::min(rows.size(), rowsLookedAt) && !columns; ++headerRow)
            columns = stageHeader(rows[headerRow]);
        if (!columns)
            return false;
        const QStringList& header = rows[headerRow - 1];
        std::size_t row = headerRow;
        if (row < rows.size() && isColumnNumbers(rows[row]))
            ++row;
        for (; row < rows.size(); ++row)
            readStageRow(rows[row], *columns, header);
        return true;
    }

    static bool isColumnNumbers(const QStringList& cells)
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

    void readStageRow(const QStringList& cells, const std::vector<const StageColumn*>& columns, const QStringList& header)
    {
        const auto stageColumn = std::find_if(columns.begin(), columns.end(),
                                              [](const StageColumn* column) { return column && column->text == &LessonStage::name; });
        const qsizetype stageIndex = stageColumn - columns.begin();
        QString stageCell = cells.value(stageIndex);
        const bool continues = !hasLetters(stageCell) && !map.lesson.stages.empty();
        if (!continues && !hasLetters(stageCell)) {
            if (hasLetters(cells.join(QString())))
                map.unplaced.push_back({QStringLiteral("таблица %1").arg(tableNumber), tidied(cells.join(u'\n'))});
            return;
        }
        LessonStage stage;
        StageTime time;
        if (!continues) {
            const QString oneLine = QString(stageCell).replace(u'\n', u' ');
            if (const QRegularExpressionMatch match = minutesPattern().match(oneLine); match.hasMatch()) {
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
            if (!column)
                ownColumns.append(QStringLiteral("%1:\n%2").arg(header.value(index).simplified(), text));
            else if (!column->text && !time.minutes && !time.several)
                time = timeOfColumn(text);
            else if (column->text)
                stage.*column->text = text;
        }
        QStringList teacher{underName, stage.teacherActivity};
        teacher.append(ownColumns);
        teacher.removeAll(QString());
        stage.teacherActivity = teacher.join(QStringLiteral("\n\n"));
        if (continues) {
            LessonStage& previous = map.lesson.stages.back();
            for (const StageColumn& column : stageColumns()) {
                if (column.text && !(stage.*column.text).isEmpty())
                    previous.*column.text = tidied(previous.*column.text + u'\n' + stage.*column.text);
            }
            return;
        }
        stage.minutes = time.minutes;
        const QString named = QStringLiteral("Этап %1 «%2»").arg(map.lesson.stages.size() + 1).arg(stage.name);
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
        for (const QString& piece : written.split(u' ', Qt::SkipEmptyParts))
            pattern += (pattern.isEmpty() ? QString() : QStringLiteral("\\s*")) + QRegularExpression::escape(piece);
        return cell.remove(QRegularExpression(pattern, wordsAnyCase));
    }

    void closeLabel()
    {
        if (open)
            put(open->target, open->value);
        open.reset();
    }

    void flushUnplaced()
    {
        if (unplacedLines.isEmpty())
            return;
        const QString where = unplacedLines.size() == 1
                                  ? QStringLiteral("абзац %1").arg(unplacedFrom)
                                  : QStringLiteral("абзацы %1–%2").arg(unplacedFrom).arg(unplacedFrom + unplacedLines.size() - 1);
        map.unplaced.push_back({where, unplacedLines.join(u'\n')});
        unplacedLines.clear();
    }

    void put(const LabelTarget& target, const QString& value)
    {
        switch (target.kind) {
        case LabelTarget::Kind::Teacher:
            if (map.teacher.isEmpty() && value.simplified().size() <= longestTeacher)
                map.teacher = value.simplified();
            return;
        case LabelTarget::Kind::Field:
            putField(target.meaning, value);
            return;
        case LabelTarget::Kind::Block:
            break;
        }
        Meaning field = target.meaning;
        QStringList lines;
        const auto flush = [&] {
            putField(field, lines.join(u'\n'));
            lines.clear();
        };
        for (const QString& line : value.split(u'\n')) {
            if (const std::optional<Labelled> part = labelled(line, wordings.lineLabels(target.meaning), false)) {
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

    void putField(Meaning meaning, const QString& value)
    {
        QString text = tidied(value.trimmed());
        if (text.isEmpty())
            return;
        if (meaning == Meaning::Date) {
            const QDate date = QDate::fromString(text.simplified().left(10), QStringLiteral("dd.MM.yyyy"));
            if (date.isValid() && !map.lesson.date.isValid())
                map.lesson.date = date;
            return;
        }
        QString& field = map.lesson.texts[meaning];
        if (text.startsWith(u'«') && text.endsWith(u'»') && text.count(u'«') == 1)
            text = text.mid(1, text.size() - 2).trimmed();
        if (isOneLine(meaning)) {
            if (field.isEmpty())
                field = meaning == Meaning::Topic ? withoutQuotes(text) : text.simplified();
            return;
        }
        field = field.isEmpty() ? text : field + u'\n' + text;
    }

    void finish()
    {
        Lesson& lesson = map.lesson;
        const auto fill = [&](Meaning meaning, const QString& text) {
            if (lesson.text(meaning).isEmpty() && !text.isEmpty())
                lesson.texts[meaning] = text;
        };
        fill(Meaning::Topic, title.topic);
        fill(Meaning::Class, title.grade);
        fill(Meaning::LessonType, title.lessonType);
        fill(Meaning::LessonNumber, title.lessonNumber);
        if (QString& topic = lesson.texts[Meaning::Topic]; topic.endsWith(u'.') && !topic.endsWith(u".."))
            topic.chop(1);
        static const QRegularExpression number(QStringLiteral("\\d+"));
        if (const QString written = lesson.text(Meaning::LessonNumber); !written.isEmpty())
            lesson.texts[Meaning::LessonNumber] = number.match(written).captured(0);
        // "Технологическая карта" names the kind of document, not the subject Технология.
        static const QRegularExpression mapKind(QStringLiteral("технологическ\\w*\\s+карт\\w*"), wordsAnyCase);
        if (lesson.text(Meaning::Subject).isEmpty() && !wordings.subjects.isEmpty())
            fill(Meaning::Subject, subjectIn(titleTexts.join(u' ').remove(mapKind), wordings.subjects));
        std::erase_if(lesson.texts, [](const auto& entry) { return entry.second.isEmpty(); });
    }

    const QString& path;
    const MapWordings& wordings;
    HandMadeMap map;
    TitleFacts title;
    QStringList titleTexts;
    std::optional<Labelled> open;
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
    const QTemporaryDir folder;
    try {
        return readHandMadeMap(path, documentBlocks(convertedToDocx(path, folder)), wordings);
    } catch (const ConversionError& error) {
        const QString advice = saveAsDocxAdvice(u"карту", u"её");
        throw MapFileError(QStringLiteral("Не удалось открыть карту «%1»: %2; %3.")
                               .arg(QDir::toNativeSeparators(path),
                                    error.cause() == ConversionError::Cause::NoOffice
                                        ? QStringLiteral("файлы .%1 здесь не читаются без LibreOffice").arg(suffix)
                                        : error.message(),
                                    advice));
    }
}

HandMadeMap openAnyLessonMap(const QString& path, const MapWordings& wordings, bool* handMade, const QString& form)
{
    if (handMade)
        *handMade = false;
    if (QFileInfo(path).suffix().toLower() == u"docx") {
        try {
            return {openLessonMap(path), {}, {}, {}};
        } catch (const NotALessonMap&) {
            // Not as the program writes its maps: perhaps in the school's form, or as a teacher wrote one.
        }
        if (std::optional<Lesson> lesson = openMapInForm(path, form))
            return {std::move(*lesson), {}, {}, {}};
    }
    if (handMade)
        *handMade = true;
    return openHandMadeMap(path, wordings);
}

QString lessonMapFileFilter()
{
    return fileDialogFilter(u"Технологические карты", lessonMapSuffixes);
}

QStringList handMadeMapNameFilters()
{
    return nameFilters(lessonMapSuffixes);
}

}  // namespace velunor
