/*
 * Works out the labels of numbered paragraphs from the numbering part. The constructor reads the
 * part once into two maps, the levels of the abstract lists and the lists that refer to them;
 * next() goes from a paragraph's list to its abstract list and counts there. Each successful call
 * moves the counters, so next() must be called once per paragraph, in document order.
 * listNumberingOf finds the part beside the main one and reads it within limits.
 */
#include "list_numbering.h"

#include <QXmlStreamReader>

namespace velunor {
namespace {

const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

constexpr int levelCount = 9;

QString romanNumber(int value)
{
    // The subtractive pairs stand among the digits in falling order, so taking the largest that
    // fits is enough: 1994 gives m, cm, xc, iv. Zero or less gives an empty string.
    static const std::pair<int, const char*> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                         {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                         {5, "v"},    {4, "iv"},   {1, "i"}};
    QString roman;
    for (const auto& [worth, letters] : digits) {
        for (; value >= worth; value -= worth)
            roman += QLatin1String(letters);
    }
    return roman;
}

QString formatted(int value, const QString& format)
{
    if (format == u"lowerLetter" || format == u"upperLetter") {
        const QString letter(QChar(u'a' + (value - 1) % 26));
        return format == u"upperLetter" ? letter.toUpper() : letter;
    }
    if (format == u"lowerRoman")
        return romanNumber(value);
    if (format == u"upperRoman")
        return romanNumber(value).toUpper();
    return QString::number(value);
}

}  // namespace

ListNumbering::ListNumbering(QIODevice& numberingPart)
{
    QXmlStreamReader xml(&numberingPart);
    auto isWord = [&xml](QStringView name) { return xml.namespaceUri() == wordNamespace && xml.name() == name; };
    auto value = [&xml](QStringView name = u"val") { return xml.attributes().value(wordNamespace, name.toString()).toInt(); };
    auto stringValue = [&xml] { return xml.attributes().value(wordNamespace, QStringLiteral("val")).toString(); };
    // Only start tags are looked at, so these remember which abstract list, list and level the
    // following elements belong to. A numId of 0 or more means a num has been reached.
    int abstractId = -1;
    int numId = -1;
    int level = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (isWord(u"abstractNum")) {
            abstractId = value(u"abstractNumId");
            numId = -1;
        } else if (isWord(u"num")) {
            numId = value(u"numId");
        } else if (isWord(u"lvl")) {
            level = value(u"ilvl");
        } else if (isWord(u"lvlOverride")) {
            level = value(u"ilvl");
        } else if (numId >= 0 && isWord(u"abstractNumId")) {
            lists[numId].abstractId = value();
        } else if (numId >= 0 && isWord(u"startOverride")) {
            lists[numId].startOverrides[level] = value();
        } else if (numId < 0 && abstractId >= 0 && isWord(u"start")) {
            abstractLevels[abstractId][level].start = value();
        } else if (numId < 0 && abstractId >= 0 && isWord(u"numFmt")) {
            abstractLevels[abstractId][level].format = stringValue();
        } else if (numId < 0 && abstractId >= 0 && isWord(u"lvlText")) {
            abstractLevels[abstractId][level].text = stringValue();
        }
    }
}

QString ListNumbering::next(int numId, int level)
{
    const auto list = lists.find(numId);
    if (list == lists.end() || level < 0 || level >= levelCount)
        return {};
    const auto levels = abstractLevels.find(list->second.abstractId);
    if (levels == abstractLevels.end() || !levels->second.contains(level))
        return {};
    std::vector<int>& values = counters[list->second.abstractId].values;
    values.resize(levelCount);
    auto startOf = [&](int at) {
        const auto override = list->second.startOverrides.find(at);
        if (override != list->second.startOverrides.end())
            return override->second;
        const auto defined = levels->second.find(at);
        return defined == levels->second.end() ? 1 : defined->second.start;
    };
    // Done once, at the list's first counted paragraph. Where another list has brought the shared
    // count to 3, a list with a start override of 1 opens with 1, and one without goes on with 4.
    if (!list->second.started) {
        // A list that starts again resets the counting it shares with the others.
        for (const auto& [at, start] : list->second.startOverrides)
            values[std::size_t(at)] = 0;
        list->second.started = true;
    }
    int& counter = values[std::size_t(level)];
    counter = counter == 0 ? startOf(level) : counter + 1;
    // Deeper levels begin anew under each number: after 2.1 and 2.2, a paragraph numbered 3 is
    // followed by 3.1.
    for (int deeper = level + 1; deeper < levelCount; ++deeper)
        values[std::size_t(deeper)] = 0;
    const Level& shown = levels->second.at(level);
    // Asked after counting, so a bullet too moves its counter and resets the levels below it.
    if (shown.format == u"bullet" || shown.format == u"none")
        return {};
    QString label = shown.text;
    for (int at = 0; at <= level; ++at) {
        const auto defined = levels->second.find(at);
        const QString format = defined == levels->second.end() ? QStringLiteral("decimal") : defined->second.format;
        // A higher level without a paragraph yet shows its start but stays uncounted: with starts
        // of 1, a first paragraph at level 1 reads "1.1.", and a level 0 paragraph after it still
        // gets 1.
        const int number = values[std::size_t(at)] == 0 ? startOf(at) : values[std::size_t(at)];
        // arg fills the "%1" behind the first "%", so level 0 looks for "%1" and level 1 for "%2".
        label.replace(QStringLiteral("%%1").arg(at + 1), formatted(number, format));
    }
    return label;
}

ListNumbering listNumberingOf(const PackageArchive& package, const QString& mainPart)
{
    // "word/document.xml" gives "word/numbering.xml".
    const QString numberingPart = mainPart.section(u'/', 0, -2, QString::SectionIncludeTrailingSep) + QStringLiteral("numbering.xml");
    if (!package.contains(numberingPart))
        return {};
    const std::unique_ptr<PackageArchive::Part> part = package.openPart(numberingPart, smallPartLimits);
    ListNumbering numbering(*part);
    // The constructor's loop ends quietly at a failed read, so this must follow it: otherwise a
    // half-read numbering would be returned as if it were whole.
    part->throwIfRefused();
    return numbering;
}

}  // namespace velunor
