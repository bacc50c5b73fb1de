/*
 * Answers questions about document suffixes from the one table of formats, and builds file dialog
 * filters and folder name patterns from them. A format added to that table is known to every
 * function here that looks a suffix up.
 */
#include "document_formats.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velunor {
namespace {

// The suffix must be in the table, in lower case and without its dot; the assertion holds callers
// to this in debug builds.
const DocumentFormat& formatOf(QStringView suffix)
{
    const auto found = std::find_if(std::begin(documentFormats), std::end(documentFormats),
                                    [suffix](const DocumentFormat& format) { return format.suffix == suffix; });
    Q_ASSERT(found != std::end(documentFormats));
    return *found;
}

QString namePattern(QStringView suffix)
{
    return QStringLiteral("*.%1").arg(suffix);
}

}  // namespace

bool isConvertedFormat(QStringView suffix)
{
    return std::any_of(std::begin(documentFormats), std::end(documentFormats),
                       [suffix](const DocumentFormat& format) { return format.converted && format.suffix == suffix; });
}

QString fileDialogFilter(QStringView readingName, std::initializer_list<QStringView> suffixes)
{
    // A vector and not a map, so the kinds keep the order in which they first appear. For docx,
    // doc, odt, rtf the last one joins the first kind: "*.docx *.doc *.rtf", then "*.odt".
    std::vector<std::pair<QStringView, QStringList>> kinds;
    for (const QStringView suffix : suffixes) {
        const QStringView kind = formatOf(suffix).kind;
        auto found = std::find_if(kinds.begin(), kinds.end(), [kind](const auto& listed) { return listed.first == kind; });
        if (found == kinds.end())
            found = kinds.insert(kinds.end(), {kind, {}});
        // insert may move the elements, so found was set again from its result and points at the
        // new kind.
        found->second.append(namePattern(suffix));
    }
    QStringList filters{QStringLiteral("%1 (%2)").arg(readingName, nameFilters(suffixes).join(u' '))};
    for (const auto& [kind, patterns] : kinds)
        filters.append(QStringLiteral("%1 (%2)").arg(kind, patterns.join(u' ')));
    return filters.join(QStringLiteral(";;"));
}

QString saveAsDocxAdvice(QStringView document, QStringView pronoun)
{
    return QStringLiteral("сохраните %1 в Word или LibreOffice как документ .docx (Файл → Сохранить как…) и откройте %2")
        .arg(document, pronoun);
}

QStringList nameFilters(std::initializer_list<QStringView> suffixes)
{
    QStringList patterns;
    for (const QStringView suffix : suffixes)
        patterns.append(namePattern(suffix));
    return patterns;
}

}  // namespace velunor
