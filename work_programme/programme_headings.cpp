/*
 * Recognises from the wording of one paragraph whether it opens a part of a work programme, names
 * a grade or titles a section, and takes a title apart into name, number and hours. Each test
 * reads just the paragraph it is given and keeps no state between calls, so the order of asking is
 * the caller's. The patterns are function-local statics, compiled at first use and shared by later
 * calls. The leading-number pattern serves part headings, section names and the numbered test
 * alike, so a change to it shifts all three.
 */
#include "programme_headings.h"

#include "lesson_names.h"
#include "plan_names.h"

#include <QRegularExpression>

#include <vector>

namespace velunor {
namespace {

// A heading longer than this is text that happens to begin with a heading's words.
constexpr qsizetype longestHeading = 160;
// Both limits must hold: a short text of thirteen words is no section heading, nor is a single
// word of 111 characters.
constexpr qsizetype longestSectionHeading = 110;
constexpr qsizetype mostSectionWords = 12;

struct HeadingWording {
    ProgrammeHeading heading;
    QRegularExpression wording;  // matched at the start of the folded heading, after its number
};

// The optional first word lets "Планируемые личностные результаты" match the same pattern as
// "Личностные результаты". The patterns are in lower case and match case-sensitively, so the text
// must be folded first.
QRegularExpression startingWith(const char16_t* pattern)
{
    return QRegularExpression(QStringLiteral("^(?:планируемые\\s+|предполагаемые\\s+)?") + QString::fromUtf16(pattern),
                              QRegularExpression::UseUnicodePropertiesOption);
}

// The usual wordings of a programme's headings, the more particular before the general.
const std::vector<HeadingWording>& headingWordings()
{
    static const std::vector<HeadingWording> wordings{
        {ProgrammeHeading::CognitiveActions, startingWith(u"познавательные\\s+(?:ууд|универсальные|учебные)")},
        {ProgrammeHeading::CommunicativeActions, startingWith(u"коммуникативные\\s+(?:ууд|универсальные|учебные)")},
        {ProgrammeHeading::RegulativeActions, startingWith(u"регулятивные\\s+(?:ууд|универсальные|учебные)")},
        {ProgrammeHeading::PersonalResults, startingWith(u"личностные\\s+(?:образовательные\\s+)?результат")},
        {ProgrammeHeading::MetasubjectResults, startingWith(u"метапредмет\\w*\\s+(?:образовательные\\s+)?результат")},
        {ProgrammeHeading::SubjectResults, startingWith(u"предметные\\s+(?:образовательные\\s+)?результат")},
        {ProgrammeHeading::PlannedResults, startingWith(u"(?:образовательные\\s+)?результаты(?:\\s|$)")},
        {ProgrammeHeading::Content, startingWith(u"содержание(?:\\s+(?:учебного|обучения|курса|тем|программы|предмета)|$)")},
        {ProgrammeHeading::LessonPlanning, startingWith(u"(?:поурочное|календарно[\\s\\-–]*тематическое)\\s+планирование")},
        {ProgrammeHeading::ThematicPlanning, startingWith(u"(?:учебно[\\s\\-–]*)?тематическ\\w*\\s+(?:планирование|план)")},
    };
    return wordings;
}

// "1.", "2.2.1.", "3)", "Раздел 2.", "Тема 1:", "I.", "1 раздел." before a heading's words.
const QRegularExpression& leadingNumber()
{
    // White space must follow the number: "2.2.1. Регулятивные" loses "2.2.1. ", while a bare "2."
    // stays whole.
    static const QRegularExpression number(
        QStringLiteral("^\\s*(?:(?:раздел|тема|модуль|глава)\\s+(?:\\d+(?:\\.\\d+)*|[ivxlc]+)"
                       "|(?:\\d+(?:\\.\\d+)*|[ivxlc]+)(?:\\s*-?[а-я]{0,2}\\s+(?:раздел|тема|модуль|глава))?)\\s*[.):]?\\s+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return number;
}

const QRegularExpression& hoursWritten()
{
    // The hours must close the heading, with a bracket, space or dash before their one to three
    // digits: "Дроби (12 ч)" captures 12.
    static const QRegularExpression hours(
        QStringLiteral("[(\\s\\-–—]+(\\d{1,3})\\s*(?:ч\\.?|час\\w*)\\s*\\)?\\s*\\.?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return hours;
}

}  // namespace

std::optional<ProgrammeHeading> programmeHeadingOf(QStringView paragraph)
{
    if (paragraph.size() > longestHeading)
        return std::nullopt;
    // The number goes first because the wordings are anchored at the start: "2.2.1. Регулятивные
    // УУД" is matched as "регулятивные ууд".
    const QString words = folded(paragraph).remove(leadingNumber()).simplified();
    for (const HeadingWording& wording : headingWordings()) {
        if (wording.wording.match(words).hasMatch())
            return wording.heading;
    }
    return std::nullopt;
}

std::optional<QString> programmeGradeOf(QStringView paragraph)
{
    static const QRegularExpression range(QStringLiteral("(?:1[01]|[1-9])\\s*[\\-–—]\\s*(?:1[01]|[1-9])\\s*(?:-?[а-я]{0,3}\\s+)?класс"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (paragraph.size() > longestHeading)
        return std::nullopt;
    const QString lower = folded(paragraph);
    if (!lower.contains(u"класс"))
        return std::nullopt;
    // The range is looked for before a single grade, so "5–9 классы" gives the empty grade and
    // never one of its ends.
    if (range.match(lower).hasMatch())
        return QString();
    if (QString grade = gradeIn(paragraph); !grade.isEmpty())
        return grade;
    return std::nullopt;
}

bool isSectionHeading(QStringView paragraph, bool listItem)
{
    const QString text = paragraph.trimmed().toString();
    if (listItem || text.isEmpty() || text.size() > longestSectionHeading
        || text.split(u' ', Qt::SkipEmptyParts).size() > mostSectionWords)
        return false;
    // This turns away text that begins in lower case, with a bullet or with a quotation mark.
    if (!text.front().isUpper() && !text.front().isDigit())
        return false;
    const QChar last = text.back();
    if (last == u';' || last == u',' || last == u':' || last == u'?')
        return false;
    // A sentence ends with a full stop; a heading does only when it is in capitals or numbered.
    const bool capitals = text.toUpper() == text;
    // "ТЕМА 1. ОБЩАЯ ХАРАКТЕРИСТИКА ХОЗЯЙСТВА." passes in spite of its full stop; "Дроби и
    // проценты." does not.
    return last != u'.' || capitals || isNumberedHeading(text);
}

QString sectionName(QStringView heading)
{
    QString name = heading.toString();
    name.remove(hoursWritten());
    name.remove(leadingNumber());
    name = name.simplified();
    while (name.endsWith(u'.') || name.endsWith(u':'))
        name.chop(1);
    // A heading that is nothing but hours, such as "(12 ч)", would leave an empty name, so it is
    // kept whole.
    return name.isEmpty() ? heading.toString().simplified() : name;
}

bool isNumberedHeading(QStringView heading)
{
    return leadingNumber().match(heading).hasMatch();
}

int hoursOf(QStringView heading)
{
    // At most three digits are captured, so the conversion cannot overflow; a written 0 looks the
    // same as no hours.
    const QRegularExpressionMatch match = hoursWritten().match(heading);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace velunor
