#!/usr/bin/env python3
"""Writes one year plan as teachers get it from elsewhere, in every format the program reads:
a .docx as the work-programme constructor lays it out (python-docx), an .xlsx (openpyxl),
the same workbook saved by LibreOffice as .ods and .xlsx, and CSV files as Excel and
LibreOffice write them. Usage: make_plans.py <folder>"""

import datetime
import subprocess
import sys
from pathlib import Path

import docx
import openpyxl
from docx.enum.section import WD_ORIENT
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Cm

TITLE = "Календарно-тематическое планирование по математике, 5 класс, на 2027-2028 учебный год"
# Sections and lessons: (number, topic, date) or a section's title; the date is given in the
# spreadsheets and CSV files, the constructor's .docx leaves it empty.
PLAN = [
    "Раздел 1. Натуральные числа (4 ч)",
    (1, "Ряд натуральных чисел", datetime.date(2027, 9, 2)),
    (2, "Сложение и вычитание\nнатуральных чисел", datetime.date(2027, 9, 4)),
    (3, "Задачи «на части»; решение", datetime.date(2027, 9, 9)),
    (4, "Контрольная работа № 1", datetime.date(2027, 12, 30)),
    "Раздел 2. Дроби (4 ч)",
    (5, "Обыкновенные дроби", datetime.date(2028, 1, 14)),
    (6, "Сравнение дробей", datetime.date(2028, 2, 29)),
    (7, "Сложение дробей", None),
    (8, "Итоговая контрольная работа", datetime.date(2028, 5, 25)),
]
TOTAL = "ОБЩЕЕ КОЛИЧЕСТВО ЧАСОВ ПО ПРОГРАММЕ"
RESOURCE = "Библиотека ЦОК https://m.edsoo.ru/7f41"


def lessons():
    return [entry for entry in PLAN if isinstance(entry, tuple)]


def vertical_merge(cell, value):
    properties = cell._tc.get_or_add_tcPr()
    merge = OxmlElement("w:vMerge")
    if value:
        merge.set(qn("w:val"), value)
    properties.append(merge)


def constructor_docx(path: Path):
    document = docx.Document()
    section = document.sections[0]
    section.orientation = WD_ORIENT.LANDSCAPE
    section.page_width, section.page_height = section.page_height, section.page_width
    document.add_paragraph("ТЕМАТИЧЕСКОЕ ПЛАНИРОВАНИЕ")
    # The constructor's table of sections comes first; its rows are numbered 1.1, 1.2, …
    sections = document.add_table(rows=3, cols=3)
    for row, texts in enumerate([("№ п/п", "Наименование разделов и тем программы", "Количество часов"),
                                 ("1.1", "Натуральные числа", "4"), ("2.1", "Дроби", "4")]):
        for column, text in enumerate(texts):
            sections.cell(row, column).text = text
    document.add_paragraph("ПОУРОЧНОЕ ПЛАНИРОВАНИЕ")
    table = document.add_table(rows=2, cols=7)
    table.style = "Table Grid"
    widths = [Cm(1.2), Cm(7), Cm(1.5), Cm(2), Cm(2), Cm(2.2), Cm(5)]
    for row in table.rows:
        for cell, width in zip(row.cells, widths):
            cell.width = width
    top, below = table.rows[0].cells, table.rows[1].cells
    for column, text in [(0, "№ п/п"), (1, "Тема урока"), (5, "Дата изучения"),
                         (6, "Электронные цифровые образовательные ресурсы")]:
        top[column].text = text
        vertical_merge(top[column], "restart")
        vertical_merge(below[column], None)
    for column, text in [(2, "Всего"), (3, "Контрольные работы"), (4, "Практические работы")]:
        below[column].text = text
    merged = top[2].merge(top[4])
    merged.text = "Количество часов"
    for entry in PLAN:
        cells = table.add_row().cells
        if isinstance(entry, str):
            cells[0].merge(cells[6]).text = entry
            continue
        number, topic, _ = entry
        cells[0].text = str(number)
        first, *more = topic.split("\n")
        cells[1].text = first
        for line in more:
            cells[1].add_paragraph(line)
        cells[2].text = "1"
        cells[3].text = "1" if "Контрольная" in topic else ""
        cells[6].text = RESOURCE
    cells = table.add_row().cells
    cells[0].merge(cells[1]).text = TOTAL
    cells[2].text, cells[3].text, cells[4].text = str(len(lessons())), "2", "0"
    cells[5].merge(cells[6])
    document.save(path)


def workbook(path: Path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "КТП"
    sheet.append([TITLE])
    sheet.append(["№ урока", "Тема урока", "Кол-во часов", "Дата проведения", None])
    sheet.append([None, None, None, "план", "факт"])
    sheet.merge_cells("A2:A3")
    sheet.merge_cells("B2:B3")
    sheet.merge_cells("C2:C3")
    sheet.merge_cells("D2:E2")
    for entry in PLAN:
        if isinstance(entry, str):
            sheet.append([entry])
            sheet.merge_cells(start_row=sheet.max_row, start_column=1, end_row=sheet.max_row, end_column=5)
            continue
        number, topic, date = entry
        # The "факт" column holds the day after, which must never be read as the plan's date.
        sheet.append([number, topic, 1, date, date + datetime.timedelta(days=1) if date else None])
        for column in ("D", "E"):
            sheet[f"{column}{sheet.max_row}"].number_format = "DD.MM.YYYY"
    sheet.append(["Итого:", None, len(lessons())])
    book.create_sheet("Второй лист").append(["№", "Тема"])
    book.save(path)


def libreoffice(source: Path, target_format: str, folder: Path) -> Path:
    profile = folder / "profile"
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                    "--convert-to", target_format, "--outdir", str(folder), str(source)],
                   check=True, capture_output=True, timeout=180)
    return folder / (source.stem + "." + target_format.split(":")[0])


def csv_value(text: str, separator: str) -> str:
    if any(ch in text for ch in (separator, '"', "\n")):
        return '"' + text.replace('"', '""') + '"'
    return text


def csv_file(path: Path, separator: str, encoding: str, date_text, title: bool, bom: bool):
    lines = [csv_value(TITLE, separator) + separator * 3] if title else []
    lines.append(separator.join(["№", "Тема", "Дата", "Дата (факт)"]))
    for entry in PLAN:
        if isinstance(entry, str):
            lines.append(separator + csv_value(entry, separator) + separator * 2)
            continue
        number, topic, date = entry
        lines.append(separator.join([str(number) + ".", csv_value(topic, separator),
                                     date_text(date) if date else "", "01.01.2000"]))
    lines.append(separator.join(["", "Итого", "", ""]))
    data = "\r\n".join(lines).encode(encoding) + b"\r\n"
    path.write_bytes((b"\xef\xbb\xbf" if bom else b"") + data)


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    constructor_docx(folder / "plan_constructor.docx")
    # The same document as Writer keeps it, for the reader's conversion (a .doc is one of the
    # teachers' published plans).
    libreoffice(folder / "plan_constructor.docx", "odt", folder)
    workbook(folder / "plan_openpyxl.xlsx")
    ods = libreoffice(folder / "plan_openpyxl.xlsx", "ods", folder)
    ods.rename(folder / "plan_libreoffice.ods")
    saved_again = folder / "again"
    saved_again.mkdir(exist_ok=True)
    libreoffice(folder / "plan_libreoffice.ods", 'xlsx:Calc MS Excel 2007 XML', saved_again).rename(
        folder / "plan_libreoffice.xlsx")
    # Russian Excel: code page 1251, ";" and a title line; days and months only.
    csv_file(folder / "plan_excel_1251.csv", ";", "cp1251", lambda d: d.strftime("%d.%m"), True, False)
    # UTF-8 with its mark and ",": years of two and of four digits.
    csv_file(folder / "plan_utf8_bom.csv", ",", "utf-8",
             lambda d: d.strftime("%d.%m.%y") if d.month < 9 else d.strftime("%d.%m.%Y"), False, True)
    # Tab between values, UTF-8 without the mark.
    csv_file(folder / "plan_tab.csv", "\t", "utf-8", lambda d: d.strftime("%d.%m.%Y"), True, False)


if __name__ == "__main__":
    main()
