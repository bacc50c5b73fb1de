"""Maps made in schools' own forms (save_lesson --form), read by outside readers. The forms are
made here with python-docx, one of them resaved by LibreOffice and one the classic layout of a
published map blanked and marked; each map must hold every value in its mark's cell and every
label as the form had it, no mark left, the stage row once per stage between the rows around
it, the form's pictures, page and fields as they were, no schema fault the form did not have,
and have a PDF copy that shows it all, pictures and headers too.

    check_school_forms.py SAVE_LESSON VALIDATE_DOCX REAL_MAPS"""
import importlib.util
import os
import re
import struct
import datetime
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib
from pathlib import Path

import docx
from docx.enum.section import WD_ORIENT
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Cm

SAVE_LESSON, VALIDATE_DOCX, REAL_MAPS = sys.argv.pop(1), sys.argv.pop(1), Path(sys.argv.pop(1))
spec = importlib.util.spec_from_file_location("validate_docx", VALIDATE_DOCX)
validate_docx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(validate_docx)

# What save_lesson's lesson gives each mark: every drop-down "поле N", N its number in the window.
VALUES = {"Номер урока": "12", "Класс": "5А", "Предмет": "Математика", "Тема": "поле 2", "Цель урока": "поле 3",
          "Результаты предметные": "поле 8", "Образовательные": "поле 14", "Тип урока": "поле 17",
          "Учебно-методический комплекс": "поле 18", "Организация пространства": "поле 20",
          "Домашнее задание": "поле 24", "Учитель": "Иванова Мария Петровна", "Организация": "МБОУ СОШ № 1",
          "Длительность": "45 мин"}
# save_lesson --stages=3: the sample stages numbered; by stage mark.
STAGES = [{"Этап": "1. Организационный этап", "Минуты": "2", "Деятельность учителя": "Приветствует учащихся",
           "Деятельность обучающихся": "Готовят рабочее место\nПриветствуют учителя", "УУД этапа": "Личностные: внимание"},
          {"Этап": "2. Актуализация знаний\nЦель: вспомнить правило", "Минуты": "10",
           "Деятельность учителя": "Задаёт вопросы", "Деятельность обучающихся": "Отвечают",
           "УУД этапа": "Познавательные: анализ"},
          {"Этап": "3. Рефлексия", "Минуты": "", "Деятельность учителя": "",
           "Деятельность обучающихся": "Оценивают свою работу", "УУД этапа": ""}]
MARK = re.compile(r"\{\{([^{}]+)\}\}")


def png(path, size):
    rows = b"".join(b"\x00" + bytes((x * 7 + y * 3) % 256 for x in range(size * 3)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def runs(paragraph, *pieces, bold=None, proofing=False):
    """The text in runs of its own, as Word splits what it checks and formats."""
    for number, piece in enumerate(pieces):
        if proofing and number:
            mark = OxmlElement("w:proofErr")
            mark.set(qn("w:type"), "spellStart")
            paragraph._p.append(mark)
        run = paragraph.add_run(piece)
        run.bold = number == bold


def page_field(paragraph):
    field = OxmlElement("w:fldSimple")
    field.set(qn("w:instr"), "PAGE")
    paragraph._p.append(field)


def stage_table(document, own):
    columns = ["Этап", "Минуты", "Деятельность учителя", "Деятельность обучающихся"] + own
    table = document.add_table(rows=3, cols=len(columns))
    table.style = "Table Grid"
    for column, title in enumerate(columns):
        table.cell(0, column).text = title.upper()
        table.cell(1, column).text = str(column + 1)
        runs(table.cell(2, column).paragraphs[0], "{{" + title[:2], title[2:] + "}}", bold=0)
    return table


def label_table(document, labels):
    table = document.add_table(rows=len(labels), cols=2)
    table.style = "Table Grid"
    for row, (label, mark) in enumerate(labels):
        table.cell(row, 0).text = label
        table.cell(row, 1).text = mark
    return table


def split_runs_logo_footer(folder):
    document = docx.Document()
    section = document.sections[0]
    section.orientation, section.page_width, section.page_height = WD_ORIENT.LANDSCAPE, Cm(29.7), Cm(21)
    png(folder / "logo.png", 64)
    header = section.header.paragraphs[0]
    header.add_run().add_picture(str(folder / "logo.png"))
    header.add_run(" {{Организация}}")
    page_field(section.footer.paragraphs[0])
    runs(document.add_paragraph(), "Технологическая карта урока № {{Ном", "е", "р урока}}", bold=1, proofing=True)
    document.add_paragraph("Класс: {{Класс}}. Предмет: {{Предмет}}. Учитель: {{Учитель}}, {{Длительность}}")
    label_table(document, [("Тема", "{{Тема}}"), ("Цель", "{{ цель  урока }}"), ("Тип урока", "{{Тип урока}}"),
                           ("Домашнее задание", "{{Домашнее задание}}")])
    document.add_paragraph("Ход урока")
    stage_table(document, ["УУД этапа"])
    document.add_paragraph("Итог урока: {{Образовательные}}")
    return document


def portrait_a4(folder):
    document = docx.Document()
    section = document.sections[0]
    section.page_width, section.page_height = Cm(21), Cm(29.7)
    section.left_margin = section.right_margin = Cm(2)
    document.add_paragraph("Урок № {{Номер урока}} ({{Класс}})")
    label_table(document, [("Тема", "{{Тема}}"), ("Цель", "{{Цель урока}}"), ("УМК", "{{Учебно-методический комплекс}}")])
    stage_table(document, [])
    return document


def own_columns(folder):
    document = docx.Document()
    document.add_paragraph("{{Тема}}")
    stage_table(document, ["Содержание", "Виды контроля"])
    return document


def classic_real(folder):
    """The classic form of a published map: its label/value table and its 7-column stage table
    with the row of column numbers, the values taken out and marks put in."""
    document = docx.Document(str(REAL_MAPS / "tku10_label_table_7_columns.docx"))
    marks = ["{{Цель урока}}", "{{Образовательные}}", "{{Тип урока}}", "{{Результаты предметные}}",
             "{{Организация пространства}}", "{{Учебно-методический комплекс}}", "{{Учитель}}"]
    for row, mark in zip(document.tables[0].rows, marks):
        row.cells[1].text = mark
    stages = document.tables[1]
    for row in list(stages.rows)[3:]:
        stages._tbl.remove(row._tr)
    for cell, mark in zip(stages.rows[2].cells, ["{{Этап}} ({{Минуты}} мин)", "{{Содержание урока}}",
                                                 "{{Деятельность учителя}}", "{{Деятельность обучающихся}}",
                                                 "{{Формы взаимодействия}}", "{{УУД этапа}}", "{{Виды контроля}}"]):
        cell.text = mark
    for paragraph in document.paragraphs:
        if paragraph.text.startswith("Тема:"):
            paragraph.text = "Тема: {{Тема}}"
    return document


def resaved_by_libreoffice(folder, make=split_runs_logo_footer):
    made = folder / "made"
    made.mkdir()
    make(folder).save(made / "form.docx")
    converted = folder / "converted"
    subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/profile", "--headless", "--convert-to",
                    "docx:MS Word 2007 XML", "--outdir", str(converted), str(made / "form.docx")],
                   check=True, capture_output=True, timeout=180)
    return docx.Document(str(converted / "form.docx"))


FORMS = [split_runs_logo_footer, portrait_a4, own_columns, classic_real, resaved_by_libreoffice]


def cell_texts(document):
    return [[[cell.text for cell in row.cells] for row in table.rows] for table in document.tables]


def stories(document):
    texts = [p.text for p in document.paragraphs]
    for section in document.sections:
        for part in (section.header, section.footer):
            texts += [p.text for p in part.paragraphs]
    return texts


def filled(text, stage=None):
    def value(found):
        name = " ".join(found.group(1).split())
        for known, given in list(VALUES.items()) + list((stage or {}).items()):
            if known.lower() == name.lower():
                return given
        return ""
    return MARK.sub(value, text)


def schema_faults(path):
    """The document's faults without where they stand, so that the form's own compare."""
    found = set()
    for line in validate_docx.faults(path):
        part, _, messages = line[len(str(path)) + 2:].partition(": ")
        for message in messages.split(" | "):
            found.add(part + ": " + re.sub(r"^[^:]+:\d+: ", "", message))
    return found


class SchoolForms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp())

    def save(self, make):
        folder = self.folder / make.__name__
        folder.mkdir()
        form = folder / "Форма карты.docx"
        make(folder).save(form)
        printed = subprocess.run([SAVE_LESSON, str(folder / "maps"), "--stages=3", "--pdf", f"--form={form}"], check=True,
                                 capture_output=True, text=True, timeout=300,
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        return form, Path(printed.strip())

    def test_each_form(self):
        for make in FORMS:
            with self.subTest(form=make.__name__):
                form_path, map_path = self.save(make)
                form, made = docx.Document(str(form_path)), docx.Document(str(map_path))
                self.assertEqual([filled(text) for text in stories(form)], stories(made))
                self.assertFalse([t for t in stories(made) + sum(sum(cell_texts(made), []), []) if "{{" in t])
                for before, after in zip(cell_texts(form), cell_texts(made)):
                    stage_row = next((r for r, row in enumerate(before) if any("{{Эт" in c for c in row)), None)
                    if stage_row is None:
                        self.assertEqual([[filled(c) for c in row] for row in before], after)
                        continue
                    self.assertEqual(before[:stage_row], after[:stage_row], "the rows above the stage row")
                    self.assertEqual([[filled(c, stage) for c in before[stage_row]] for stage in STAGES],
                                     after[stage_row:stage_row + 3])
                    self.assertEqual(before[stage_row + 1:], after[stage_row + 3:], "the rows below it")
                self.assertEqual([(s.orientation, s.page_width, s.page_height, s.left_margin) for s in form.sections],
                                 [(s.orientation, s.page_width, s.page_height, s.left_margin) for s in made.sections])
                # The map is the teacher's, made now, whoever made the form and when.
                self.assertEqual(made.core_properties.author, made.core_properties.last_modified_by)
                self.assertNotEqual(made.core_properties.author, "python-docx")
                self.assertEqual(made.core_properties.title, form.core_properties.title)
                self.assertGreater(made.core_properties.modified, datetime.datetime.utcnow() - datetime.timedelta(hours=1))
                with zipfile.ZipFile(form_path) as before, zipfile.ZipFile(map_path) as after:
                    self.assertEqual(sorted(before.namelist()), sorted(after.namelist()))
                    for name in before.namelist():
                        if name.startswith("word/media/") or "footer" in name:
                            self.assertEqual(before.read(name), after.read(name), name)
                if (validate_docx.SCHEMAS / "wml.xsd").is_file():
                    self.assertEqual(schema_faults(map_path) - schema_faults(form_path), set())
                # The PDF copy, laid out by LibreOffice: the school's pictures and headers too.
                pdf = map_path.with_suffix(".pdf")
                text = subprocess.run(["pdftotext", str(pdf), "-"], check=True, capture_output=True, text=True).stdout
                with zipfile.ZipFile(form_path) as before:
                    pictures = [name for name in before.namelist() if name.startswith("word/media/")]
                images = subprocess.run(["pdfimages", "-list", str(pdf)], check=True, capture_output=True,
                                        text=True).stdout.splitlines()[2:]
                self.assertEqual(len(images) > 0, len(pictures) > 0, images)
                for header in (p.text for s in made.sections for p in s.header.paragraphs):
                    self.assertIn("".join(header.split()), "".join(text.split()))
                squeezed = "".join(text.split())  # narrow columns wrap inside words
                self.assertIn("Организационныйэтап", squeezed)
                self.assertIn("Рефлексия", squeezed)

    def test_a_form_kept_as_odt(self):
        """LibreOffice's own format, read as LibreOffice converts it."""
        folder = self.folder / "odt"
        folder.mkdir()
        portrait_a4(folder).save(folder / "form.docx")
        subprocess.run(["soffice", f"-env:UserInstallation=file://{self.folder}/profile", "--headless", "--convert-to",
                        "odt", "--outdir", str(folder), str(folder / "form.docx")],
                       check=True, capture_output=True, timeout=180)
        printed = subprocess.run([SAVE_LESSON, str(folder / "maps"), "--stages=3", f"--form={folder / 'form.odt'}"],
                                 check=True, capture_output=True, text=True, timeout=300,
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        made = docx.Document(printed.strip())
        self.assertEqual(made.paragraphs[0].text, "Урок № 12 (5А)")
        # LibreOffice joins tables that no paragraph parts: the cells are read in reading order.
        cells = [cell for table in cell_texts(made) for row in table for cell in dict.fromkeys(row)]
        self.assertFalse([cell for cell in cells if "{{" in cell])
        for value in ["поле 2", "поле 3", "поле 18"] + [stage["Этап"] for stage in STAGES]:
            self.assertIn(value, cells)
        stage_cells = [cells.index(stage["Этап"]) for stage in STAGES]
        self.assertEqual(stage_cells, sorted(stage_cells), "the stages in order")

    def test_without_libreoffice_the_engine_draws_the_pdf_copy(self):
        folder = self.folder / "no_office"
        folder.mkdir()
        portrait_a4(folder).save(folder / "form.docx")
        printed = subprocess.run([SAVE_LESSON, str(folder / "maps"), "--stages=3", "--pdf", f"--form={folder / 'form.docx'}"],
                                 check=True, capture_output=True, text=True, timeout=300,
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen", PATH="/nonexistent")).stdout
        text = subprocess.run(["pdftotext", str(Path(printed.strip()).with_suffix(".pdf")), "-"], check=True,
                              capture_output=True, text=True).stdout
        squeezed = "".join(text.split())
        for value in ["Урок№12(5А)", "поле2", "поле18", "1.Организационныйэтап", "3.Рефлексия"]:
            self.assertIn(value, squeezed)


if __name__ == "__main__":
    unittest.main()
