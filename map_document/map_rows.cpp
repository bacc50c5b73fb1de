#include "map_rows.h"

namespace velunor {
namespace {

const QString lineSeparator = QStringLiteral("\r\n");

const std::vector<MapRow> rows{
    {u"Целевой блок", {}},
    {u"Тема", {{u"", u"ComboBox2"}}},
    {u"Цель",
     {{u"", u"ComboBox3"},
      {u"Формировать УУД: ", u""},
      {u"Личностные: ", u"ComboBox4"},
      {u"Регулятивные УУД: ", u"ComboBox5"},
      {u"Коммуникативные УУД: ", u"ComboBox6"},
      {u"Познавательные УУД: ", u"ComboBox7"}}},
    {u"Планируемые результаты",
     {{u"Предметные: ", u"ComboBox8"},
      {u"Личностные: ", u"ComboBox9"},
      {u"Метапредметные: ", u"ComboBox10"},
      {u"Регулятивные УУД: ", u"ComboBox11"},
      {u"Коммуникативные УУД: ", u"ComboBox12"},
      {u"Познавательные УУД: ", u"ComboBox13"}}},
    {u"Инструментальный блок", {}},
    {u"Задачи урока",
     {{u"Образовательные: ", u"ComboBox14"},
      {u"Способствовать развитию ", u"ComboBox15"},
      {u"Воспитывать ", u"ComboBox16"}}},
    {u"Тип урока", {{u"", u"ComboBox17"}}},
    {u"Учебно-методический комплекс", {{u"", u"ComboBox18"}}},
    {u"Организационно-деятельностный блок", {}},
    {u"Основные понятия", {{u"", u"ComboBox19"}}},
    {u"Организация пространства", {{u"", u"ComboBox20"}}},
    {u"Межпредметные связи", {{u"", u"ComboBox21"}}},
    {u"Действия обучающихся", {{u"", u"ComboBox22"}}},
    {u"Диагностика результатов урока (итог урока)", {{u"", u"ComboBox23"}}},
    {u"Домашнее задание", {{u"", u"ComboBox24"}}},
};

AutomationObject cellRange(const AutomationObject& table, int row, int column)
{
    return table.call(u"Cell", {row, column}).toObject().get(u"Range").toObject();
}

AutomationObject cellPart(const AutomationObject& table, int row, int column, QStringView part)
{
    return cellRange(table, row, column).get(part).toObject();
}

}  // namespace

std::span<const MapRow> mapRows()
{
    return rows;
}

QString rowValue(const MapRow& row, const LessonFieldValues& fields)
{
    QStringList lines;
    for (const MapLine& line : row.value)
        lines.append(line.label.toString() + (line.field.isEmpty() ? QString() : fields.fieldText(line.field)));
    return lines.join(lineSeparator);
}

std::optional<std::map<QString, QString>> rowFields(const MapRow& row, const QString& value)
{
    std::map<QString, QString> fields;
    qsizetype position = 0;
    for (auto line = row.value.begin(); line != row.value.end(); ++line) {
        if (!QStringView(value).sliced(position).startsWith(line->label))
            return std::nullopt;
        position += line->label.size();
        const auto next = std::next(line);
        const qsizetype end = next == row.value.end()
                                  ? value.size()
                                  : value.indexOf(lineSeparator + next->label.toString(), position);
        if (end < 0 || (line->field.isEmpty() && end != position))
            return std::nullopt;
        if (!line->field.isEmpty())
            fields[line->field.toString()] = value.sliced(position, end - position);
        position = end + lineSeparator.size();
    }
    return fields;
}

void fillMapRows(const AutomationObject& table, const LessonFieldValues& fields)
{
    int number = 0;
    for (const MapRow& row : rows) {
        ++number;
        if (row.isBlock()) {
            cellRange(table, number, 1).set(u"Text", row.title.toString());
            cellPart(table, number, 1, u"ParagraphFormat").set(u"Alignment", 1);
            continue;
        }
        cellRange(table, number, 1).set(u"Text", row.title.toString());
        cellPart(table, number, 1, u"Font").set(u"Italic", false);
        cellRange(table, number, 2).set(u"Text", rowValue(row, fields));
        cellPart(table, number, 2, u"Font").set(u"Italic", false);
        cellPart(table, number, 2, u"Font").set(u"Bold", false);
    }
}

}  // namespace velunor
