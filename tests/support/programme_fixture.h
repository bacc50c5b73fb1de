/*
 * Builds a small school programme as WordprocessingML strings and can save such a body as a .docx
 * for tests to read. Cells are nested into rows and tables, lines become paragraphs or bullets,
 * and constructorProgramme joins these pieces in document order, each grade's heading directly
 * before its table. Two text marks carry the structure: "|N" at the end of a cell is its span, "*
 * " at the start of a line a list item. The bullets refer to bulletNumbering by list number, so a
 * body with them needs that numbering part beside it, as writeDocx provides.
 */
#pragma once

#include "docx_of_body.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace velunor::testing {

// The lists of the programme: items of results are list paragraphs, bullets without numbers.
inline const QByteArray bulletNumbering = R"(<?xml version="1.0" encoding="UTF-8"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="•"/></w:lvl></w:abstractNum>
<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>
<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>
</w:numbering>)";

// Wraps the text in a paragraph even when it is empty, because a Word table cell must contain one.
// The span counts grid columns, and only a span above 1 is written, one column being what Word
// assumes without it.
inline QByteArray cellXml(const QString& text, int span = 1)
{
    const QByteArray spanned = span > 1 ? "<w:gridSpan w:val=\"" + QByteArray::number(span) + "\"/>" : QByteArray();
    return "<w:tc><w:tcPr>" + spanned + "</w:tcPr>" + paragraphXml(text) + "</w:tc>";
}

// A table of rows of cells; a cell "text|3" spans three grid columns.
inline QByteArray tableXml(const std::vector<QStringList>& rows)
{
    QByteArray table = "<w:tbl>";
    for (const QStringList& row : rows) {
        table += "<w:tr>";
        for (const QString& cell : row) {
            // The last bar is the one that counts, so text may hold earlier ones: "Количество
            // часов|3" becomes the text "Количество часов" over three columns. What follows that
            // bar must be a number: other text would be cut off and read as 0, which leaves the
            // cell unspanned.
            const qsizetype bar = cell.lastIndexOf(u'|');
            table += bar < 0 ? cellXml(cell) : cellXml(cell.left(bar), cell.mid(bar + 1).toInt());
        }
        table += "</w:tr>";
    }
    return table + "</w:tbl>";
}

// A paragraph for each line; "* " before a line makes it an item of a bulleted list.
inline QByteArray paragraphsXml(const QStringList& lines)
{
    // The mark is two characters long and is cut off: "* находить модуль числа;" becomes the item
    // "находить модуль числа;". Items go to list 1, which bulletNumbering defines as bullets; its
    // list 2 is the decimal one.
    QByteArray body;
    for (const QString& line : lines)
        body += line.startsWith(u"* ") ? paragraphXml(line.mid(2), 1) : paragraphXml(line);
    return body;
}

// Replaces a file already at the path. False when it cannot be opened or when the write reports an
// error (-1) or no bytes. The numbering goes in whether or not the body has lists.
inline bool writeDocx(const QString& path, const QByteArray& body)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(docxOfBody(body, bulletNumbering)) > 0;
}

// A programme of the 5th and 6th grades in the constructor's layout: content, results and
// thematic planning by grade, the subject results by section, and the lesson plan, which counts
// its 3rd lesson of the 5th grade under "Практические работы".
inline QByteArray constructorProgramme()
{
    // Headings are plain paragraphs, told apart by their text alone. Section names recur word for
    // word in the content and the subject results, and those of the 5th grade again in the
    // thematic table, so a renamed section must change in every place. The closing "5 КЛАСС"
    // belongs to the table added next.
    QByteArray body = paragraphsXml({
        QStringLiteral("РАБОЧАЯ ПРОГРАММА учебного предмета «Математика» для 5–6 классов"),
        QStringLiteral("СОДЕРЖАНИЕ ОБУЧЕНИЯ"),
        QStringLiteral("5 КЛАСС"),
        QStringLiteral("Натуральные числа и нуль"),
        QStringLiteral("Натуральное число. Ряд натуральных чисел. Сложение и вычитание натуральных чисел. Что такое нуль?"),
        QStringLiteral("Дроби"),
        QStringLiteral("Обыкновенная дробь. Сравнение дробей. Сложение и вычитание дробей. Смешанная дробь."),
        QStringLiteral("6 КЛАСС"),
        QStringLiteral("Положительные и отрицательные числа"),
        QStringLiteral("Целые числа. Модуль числа. Координатная прямая."),
        QStringLiteral("ПЛАНИРУЕМЫЕ ОБРАЗОВАТЕЛЬНЫЕ РЕЗУЛЬТАТЫ"),
        QStringLiteral("ЛИЧНОСТНЫЕ РЕЗУЛЬТАТЫ"),
        QStringLiteral("* готовность к саморазвитию и самообразованию;"),
        QStringLiteral("* интерес к истории дробей и чисел;"),
        QStringLiteral("МЕТАПРЕДМЕТНЫЕ РЕЗУЛЬТАТЫ"),
        QStringLiteral("Познавательные универсальные учебные действия"),
        QStringLiteral("Базовые логические действия:"),
        QStringLiteral("* выявлять и характеризовать существенные признаки математических объектов;"),
        QStringLiteral("Коммуникативные универсальные учебные действия"),
        QStringLiteral("* воспринимать и формулировать суждения;"),
        QStringLiteral("Регулятивные универсальные учебные действия"),
        QStringLiteral("* составлять план решения задачи;"),
        QStringLiteral("ПРЕДМЕТНЫЕ РЕЗУЛЬТАТЫ"),
        QStringLiteral("К концу обучения в 5 классе обучающийся научится:"),
        QStringLiteral("Натуральные числа и нуль"),
        QStringLiteral("* сравнивать натуральные числа;"),
        QStringLiteral("* выполнять сложение и вычитание натуральных чисел;"),
        QStringLiteral("Дроби"),
        QStringLiteral("* сравнивать и упорядочивать дроби;"),
        QStringLiteral("* выполнять сложение и вычитание дробей;"),
        QStringLiteral("К концу обучения в 6 классе обучающийся научится:"),
        QStringLiteral("Положительные и отрицательные числа"),
        QStringLiteral("* находить модуль числа;"),
        QStringLiteral("ТЕМАТИЧЕСКОЕ ПЛАНИРОВАНИЕ"),
        QStringLiteral("5 КЛАСС"),
    });
    // Every row fills the same seven grid columns: the first has 1 + 1 + 3 + 1 + 1, and the total
    // row has 2 and five single cells. The second row names the three columns under the spanned
    // hours and leaves the others empty. The total of 8 hours is the sum of the two sections' 4
    // and 4.
    body += tableXml({
        {QStringLiteral("№ п/п"), QStringLiteral("Наименование разделов и тем программы"), QStringLiteral("Количество часов|3"),
         QStringLiteral("Основные виды деятельности обучающихся"), QStringLiteral("Электронные (цифровые) образовательные ресурсы")},
        {QString(), QString(), QStringLiteral("Всего"), QStringLiteral("Контрольные работы"), QStringLiteral("Практические работы"), QString(), QString()},
        {QStringLiteral("1"), QStringLiteral("Натуральные числа и нуль"), QStringLiteral("4"), QStringLiteral("1"), QString(),
         QStringLiteral("Выполнять арифметические действия с натуральными числами"), QStringLiteral("Библиотека ЦОК 1")},
        {QStringLiteral("2"), QStringLiteral("Дроби"), QStringLiteral("4"), QString(), QString(),
         QStringLiteral("Сравнивать и складывать дроби"), QStringLiteral("Библиотека ЦОК 2")},
        {QStringLiteral("ОБЩЕЕ КОЛИЧЕСТВО ЧАСОВ ПО ПРОГРАММЕ|2"), QStringLiteral("8"), QStringLiteral("1"), QString(), QString(), QString()},
    });
    body += paragraphsXml({QStringLiteral("ПОУРОЧНОЕ ПЛАНИРОВАНИЕ"), QStringLiteral("5 КЛАСС")});
    // Two header rows over four columns, the hours split into all and practical ones.
    std::vector<QStringList> fifth{{QStringLiteral("№ п/п"), QStringLiteral("Тема урока"), QStringLiteral("Количество часов|2")},
                                   {QString(), QString(), QStringLiteral("Всего"), QStringLiteral("Практические работы")}};
    // Eight topics of one hour each match the 8 hours above: by the sections' hours, lessons 1 to
    // 4 fall to the first section and 5 to 8 to "Дроби".
    const QStringList fifthTopics{QStringLiteral("Ряд натуральных чисел"), QStringLiteral("Сложение натуральных чисел"),
                                  QStringLiteral("Вычитание натуральных чисел"), QStringLiteral("Контрольная работа № 1"),
                                  QStringLiteral("Обыкновенные дроби"), QStringLiteral("Сравнение дробей"),
                                  QStringLiteral("Сложение дробей"), QStringLiteral("Повторение")};
    // Numbers start at 1, so index 2 is lesson 3, "Вычитание натуральных чисел", the one row with
    // a practical hour; the others leave that cell empty.
    for (qsizetype at = 0; at < fifthTopics.size(); ++at)
        fifth.push_back({QString::number(at + 1), fifthTopics[at], QStringLiteral("1"), at == 2 ? QStringLiteral("1") : QString()});
    body += tableXml(fifth);
    body += paragraphsXml({QStringLiteral("6 КЛАСС")});
    // Unlike the 5th grade's table, this one has a single header row and one undivided hours
    // column.
    body += tableXml({{QStringLiteral("№ п/п"), QStringLiteral("Тема урока"), QStringLiteral("Количество часов")},
                      {QStringLiteral("1"), QStringLiteral("Целые числа"), QStringLiteral("1")},
                      {QStringLiteral("2"), QStringLiteral("Модуль числа"), QStringLiteral("1")}});
    return body;
}

}  // namespace velunor::testing
