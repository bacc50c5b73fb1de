/*
 * Turns a CSV file's bytes into text and that text into rows: csvText settles the encoding, then
 * csvRows walks the characters once, switching between quoted and unquoted reading.
 */
#include "csv_sheet.h"

#include "code_pages.h"

#include <QStringDecoder>

namespace velunor {

QString csvText(QByteArrayView bytes)
{
    constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    if (bytes.startsWith(byteOrderMark))
        return QString::fromUtf8(bytes.sliced(byteOrderMark.size()));
    // Stateless makes a sequence cut off at the end count as an error; storing into a QString runs
    // the lazy decode before hasError is asked.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCodePage1251(bytes);
}

SheetRows csvRows(QStringView text, QChar separator)
{
    SheetRows rows;
    QStringList row;
    QString value;
    bool quoted = false;
    bool rowStarted = false;
    const auto endValue = [&] {
        row.append(value);
        value.clear();
    };
    const auto endRow = [&] {
        endValue();
        rows.push_back(std::move(row));
        row = {};
        rowStarted = false;
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar ch = text[at];
        if (quoted) {
            if (ch != u'"')
                value += ch;
            else if (at + 1 < text.size() && text[at + 1] == u'"')
                value += text[++at];
            else
                quoted = false;
            continue;
        }
        rowStarted = true;
        if (ch == u'"') {
            quoted = true;
        } else if (ch == separator) {
            endValue();
        } else if (ch == u'\n') {
            endRow();
        } else if (ch != u'\r') {
            value += ch;
        }
    }
    // Text without a final line break still gives its last row, and text with one gains no empty
    // row.
    if (rowStarted)
        endRow();
    return rows;
}

}  // namespace velunor
