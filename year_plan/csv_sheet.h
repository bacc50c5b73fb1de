#pragma once

#include "plan_table.h"

#include <QByteArrayView>
#include <QString>

namespace velunor {

// A CSV file's text: UTF-8 with or without its mark, else code page 1251, as Russian Excel
// writes it.
QString csvText(QByteArrayView bytes);

// The rows of CSV text, values parted by separator; a quoted value may hold separators, line
// breaks and doubled quotes.
SheetRows csvRows(QStringView text, QChar separator);

}  // namespace velunor
