"""Schools' forms for the benchmarks, and the peer that fills the same forms: python-docx-template
(Debian's python3-docxtpl) rendering the same layout with its own tags and the same lesson.

    school_forms.py make FOLDER         writes logo.docx and classic.docx (Velunor's marks),
                                        logo_docxtpl.docx and classic_docxtpl.docx (docxtpl's tags)
                                        and blank.docx (the classic layout without marks)
    school_forms.py peer FOLDER N       renders each docxtpl form N times; prints the median seconds
                                        per map of logo, then of classic

logo: a header with a 1 MB picture of the school, a label/value table of the lesson's fields and
a 5-column stage row, filled without stages; classic: the classic layout, a label/value table and
a 7-column stage table under a row of column numbers, filled with 12 stages; blank: the classic
layout as schools send it, its value cells and stage row empty, read by its labels. The texts are
bench/typical_lesson.h's."""
import os
import statistics
import struct
import sys
import time
import zlib
from pathlib import Path

import docx
from docx.enum.section import WD_ORIENT
from docx.shared import Cm

PHRASE = "формирование умения работать с текстом учебника, "
# The typical lesson's drop-downs by their number in the window: the phrase 1 + N % 6 times.
FIELDS = [("Тема", "Тема", 2), ("Цель урока", "Цель урока", 3), ("Задачи", "Образовательные", 14),
          ("Тип урока", "Тип урока", 17), ("Планируемые результаты", "Результаты предметные", 8),
          ("Методы и формы", "Организация пространства", 20), ("Ресурсы", "Учебно-методический комплекс", 18),
          ("Домашнее задание", "Домашнее задание", 24)]
ACTIVITY = ("учитель организует работу в парах по учебнику, " * 5)[:200]
STAGES = [{"name": f"Этап {n}", "minutes": str(n % 5 + 1), "teacher": ACTIVITY, "pupils": ACTIVITY, "actions": ACTIVITY}
          for n in range(1, 13)]
STAGE_MARKS = {"name": "Этап", "minutes": "Минуты", "teacher": "Деятельность учителя",
               "pupils": "Деятельность обучающихся", "actions": "УУД этапа"}


def logo(path, side=600):
    """A picture of about 1 MB that does not compress, as a photograph of the school does not."""
    rows = b"".join(b"\x00" + os.urandom(side * 3) for _ in range(side))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))
    return path


def form(folder, name, with_logo, stage_columns, number_row, tags, blank=False):
    """The form in Velunor's marks (tags False) or docxtpl's (tags True), or without either (blank)."""
    mark = (lambda key, _: "{{ f%s }}" % key) if tags else (lambda _, caption: "{{%s}}" % caption)
    if blank:
        mark = lambda key, caption: "____"
    document = docx.Document()
    section = document.sections[0]
    section.orientation, section.page_width, section.page_height = WD_ORIENT.LANDSCAPE, Cm(29.7), Cm(21)
    if with_logo:
        section.header.paragraphs[0].add_run().add_picture(str(logo(folder / "logo.png")), width=Cm(3))
    document.add_paragraph("Технологическая карта урока № " + mark("number", "Номер урока") + ", "
                           + mark("klass", "Класс"))
    table = document.add_table(rows=len(FIELDS), cols=2)
    table.style = "Table Grid"
    for row, (label, caption, number) in enumerate(FIELDS):
        table.cell(row, 0).text = label
        table.cell(row, 1).text = "" if blank else mark(number, caption)
    stages = document.add_table(rows=3 if number_row else 2, cols=len(stage_columns))
    stages.style = "Table Grid"
    for column, key in enumerate(stage_columns):
        stages.cell(0, column).text = STAGE_MARKS.get(key, key).upper()
        if number_row:
            stages.cell(1, column).text = str(column + 1)
    last = len(stages.rows) - 1
    for column, key in enumerate(stage_columns):
        if blank:
            continue
        if tags:
            stages.cell(last, column).text = "{{ s.%s }}" % key if key in STAGE_MARKS else ""
        else:
            stages.cell(last, column).text = "{{%s}}" % STAGE_MARKS.get(key, key)
    if tags:
        # docxtpl repeats a row between a row holding "{%tr for %}" and one holding "{%tr endfor %}".
        before = stages.rows[last]._tr
        opening = stages.add_row()._tr
        closing = stages.add_row()._tr
        before.addprevious(opening)
        before.addnext(closing)
        docx.table._Row(opening, stages).cells[0].text = "{%tr for s in stages %}"
        docx.table._Row(closing, stages).cells[0].text = "{%tr endfor %}"
    return document


LAYOUTS = {"logo": (True, ["name", "minutes", "teacher", "pupils", "actions"], False),
           "classic": (False, ["name", "Содержание", "teacher", "pupils", "Формы взаимодействия", "actions",
                               "Виды контроля"], True)}


def make(folder):
    for name, (with_logo, columns, number_row) in LAYOUTS.items():
        form(folder, name, with_logo, columns, number_row, False).save(folder / f"{name}.docx")
        form(folder, name, with_logo, columns, number_row, True).save(folder / f"{name}_docxtpl.docx")
    with_logo, columns, number_row = LAYOUTS["classic"]
    form(folder, "blank", with_logo, columns, number_row, False, blank=True).save(folder / "blank.docx")


def peer(folder, iterations):
    from docxtpl import DocxTemplate
    context = {f"f{number}": PHRASE * (1 + number % 6) for _, _, number in FIELDS}
    context.update(fnumber="12", fklass="5А")
    for name in LAYOUTS:
        stages = STAGES if name == "classic" else []
        times = []
        for iteration in range(iterations):
            started = time.perf_counter()
            template = DocxTemplate(str(folder / f"{name}_docxtpl.docx"))
            template.render(dict(context, stages=stages))
            template.save(str(folder / f"{name}_rendered.docx"))
            times.append(time.perf_counter() - started)
        print(statistics.median(times))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(Path(sys.argv[2]))
    else:
        peer(Path(sys.argv[2]), int(sys.argv[3]))
