/*
 * Writes a date as cell text, and turns an XML reader's error into the matching exception.
 */
#include "sheet_builder.h"

namespace velunor {

QString dateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

void throwIfUnread(const QXmlStreamReader& xml, const PackageArchive::Part& part)
{
    if (xml.hasError()) {
        part.throwIfRefused();
        throw DamagedFile();
    }
}

}  // namespace velunor
