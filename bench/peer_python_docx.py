"""The peer: the same lesson map written by python-docx, timed per map inside one process.

Same heading lines, title, 15 x 2 table with rows 1, 5 and 9 merged, column widths, Times New
Roman 14, single borders, labels bold and values regular, landscape A4 with the map's margins,
and the texts of bench/typical_lesson.h. Prints the median seconds per map.
    peer_python_docx.py ITERATIONS FOLDER
"""
import statistics
import sys
import time
from pathlib import Path

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Pt, Twips

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "support"))
from map_layout import map_rows  # noqa: E402

PHRASE = "формирование умения работать с текстом учебника, "
F = {number: PHRASE * (1 + number % 6) for number in range(2, 25)}
ROWS = map_rows(F)


def styled(run, bold, italic=False):
    run.font.name = "Times New Roman"
    run.font.size = Pt(14)
    run.font.bold = bold
    run.font.italic = italic


def single_borders(table):
    borders = OxmlElement("w:tblBorders")
    for edge in ("top", "left", "bottom", "right", "insideH", "insideV"):
        element = OxmlElement(f"w:{edge}")
        element.set(qn("w:val"), "single")
        element.set(qn("w:sz"), "4")
        borders.append(element)
    table._tbl.tblPr.append(borders)


def write_map(path):
    document = docx.Document()
    section = document.sections[0]
    section.orientation = WD_ORIENT.LANDSCAPE
    section.page_width, section.page_height = Twips(16838), Twips(11906)
    section.top_margin, section.left_margin, section.right_margin = Pt(56), Pt(28), Pt(28)
    for text in ("Дата: 16.12.2026", "Класс: 5А"):
        styled(document.add_paragraph().add_run(text), True, True)
    title = document.add_paragraph()
    title.alignment = WD_ALIGN_PARAGRAPH.CENTER
    styled(title.add_run("Технологическая карта урока № 12"), True)
    document.add_paragraph()
    table = document.add_table(rows=len(ROWS), cols=2)
    single_borders(table)
    for column, width in zip(table.columns, (Pt(250), Pt(540))):
        for cell in column.cells:
            cell.width = width
    for row, (label, lines) in zip(table.rows, ROWS):
        if lines is None:
            merged = row.cells[0].merge(row.cells[1])
            merged.paragraphs[0].alignment = WD_ALIGN_PARAGRAPH.CENTER
            styled(merged.paragraphs[0].add_run(label), True)
            continue
        styled(row.cells[0].paragraphs[0].add_run(label), True)
        value = row.cells[1]
        for number, line in enumerate(lines):
            paragraph = value.paragraphs[0] if number == 0 else value.add_paragraph()
            styled(paragraph.add_run(line), False)
    document.save(str(path))


def main():
    iterations, folder = int(sys.argv[1]), Path(sys.argv[2])
    times = []
    for iteration in range(iterations):
        started = time.perf_counter()
        write_map(folder / "Математика_5А_12.docx")
        times.append(time.perf_counter() - started)
    print(f"{statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
