"""The map of a lesson with its course (save_lesson --stages), read by outside readers:
python-docx finds the stage table after the map table with its header row repeated, its widths
and its texts; the schemas accept it; LibreOffice's PDF of it and our own PDF copy hold
"Ход урока" and every stage in order, the header row at the top of every page of the table.

    check_stage_table.py SAVE_LESSON VALIDATE_DOCX"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import qn

SAVE_LESSON, VALIDATE_DOCX = sys.argv.pop(1), sys.argv.pop(1)
TITLES = ["Этап урока", "Время, мин", "Деятельность учителя", "Деятельность обучающихся", "Формируемые УУД"]
WIDTHS_IN_TWIPS = [2600, 900, 4500, 4500, 3300]
# The sample stages that save_lesson numbers and repeats: name, minutes, the three other columns.
SAMPLES = [
    ("Организационный этап", "2", "Приветствует учащихся", "Готовят рабочее место\nПриветствуют учителя",
     "Личностные: внимание"),
    ("Актуализация знаний\nЦель: вспомнить правило", "10", "Задаёт вопросы", "Отвечают", "Познавательные: анализ"),
    ("Рефлексия", "", "", "Оценивают свою работу", ""),
]


def save(root, *arguments):
    printed = subprocess.run([SAVE_LESSON, str(root), *arguments], check=True, capture_output=True, text=True,
                             timeout=300, env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    return Path(printed.strip())


def pdf_text(pdf):
    return subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True, capture_output=True,
                          text=True).stdout


def office_pdf(document, folder):
    subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/profile", "--headless", "--convert-to", "pdf",
                    "--outdir", str(folder), str(document)], check=True, capture_output=True, timeout=300)
    return folder / (document.stem + ".pdf")


class StageTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = Path(cls.folder.name)
        cls.short = save(cls.root / "short", "--stages=3")
        # Long enough to run over several pages.
        cls.long = save(cls.root / "long", "--pdf", "--stages=12:600")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_python_docx_reads_the_stage_table_after_the_map_table(self):
        document = docx.Document(str(self.short))
        self.assertEqual(len(document.tables), 2)
        stages = document.tables[1]
        self.assertEqual(len(stages.columns), 5)
        self.assertEqual([cell.text for cell in stages.rows[0].cells], TITLES)
        self.assertEqual(len(stages.rows), 4)
        for number, (row, sample) in enumerate(zip(stages.rows[1:], SAMPLES), start=1):
            expected = [f"{number}. {sample[0]}", *sample[1:]]
            self.assertEqual([cell.text for cell in row.cells], expected)
        grid = [int(column.get(qn("w:w"))) for column in stages._tbl.tblGrid.findall(qn("w:gridCol"))]
        self.assertEqual(grid, WIDTHS_IN_TWIPS)

        rows = stages._tbl.findall(qn("w:tr"))
        self.assertIsNotNone(rows[0].find(f"{qn('w:trPr')}/{qn('w:tblHeader')}"), "the header row repeats")
        self.assertTrue(all(row.find(f"{qn('w:trPr')}/{qn('w:tblHeader')}") is None for row in rows[1:]))
        for cell in stages.rows[0].cells:
            self.assertEqual(cell.paragraphs[0].alignment, WD_ALIGN_PARAGRAPH.CENTER)
            self.assertTrue(all(run.bold for run in cell.paragraphs[0].runs))
        self.assertEqual(stages.cell(1, 1).paragraphs[0].alignment, WD_ALIGN_PARAGRAPH.CENTER, "minutes centred")
        self.assertEqual(len(stages.cell(1, 3).paragraphs), 2, "a line break is a paragraph")
        for run in stages.cell(1, 2).paragraphs[0].runs:
            self.assertEqual((run.font.name, run.font.size.pt, bool(run.bold)), ("Times New Roman", 12, False))

        body = list(document.element.body.iterchildren())
        first, second = (body.index(table._tbl) for table in document.tables)
        between = [docx.text.paragraph.Paragraph(element, document) for element in body[first + 1:second]]
        self.assertEqual([paragraph.text for paragraph in between], ["", "Ход урока"])
        heading = between[1]
        self.assertEqual(heading.alignment, WD_ALIGN_PARAGRAPH.CENTER)
        self.assertEqual([(run.font.name, run.font.size.pt, run.bold) for run in heading.runs],
                         [("Times New Roman", 14, True)])

    def test_the_schemas_accept_maps_with_stages(self):
        result = subprocess.run([sys.executable, VALIDATE_DOCX, str(self.short), str(self.long)],
                                capture_output=True, text=True)
        if result.returncode == 77:
            self.skipTest(result.stdout.strip())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def check_pdf(self, text, source):
        pages = text.split("\f")[:-1]
        self.assertIn("Ход урока", text, source)
        # Each name is its number and the generated text of the column's title.
        names = [f"{number}. Этап урока:" for number in range(1, 13)]
        positions = [text.find(name) for name in names]
        self.assertTrue(all(position >= 0 for position in positions), f"{source}: {positions}")
        self.assertEqual(positions, sorted(positions), f"{source}: the stages in order")
        table_pages = [page for page in pages if re.search(r"\d+\. Этап урока:", page)]
        self.assertGreater(len(table_pages), 2, f"{source}: the table runs over several pages")
        for number, page in enumerate(table_pages):
            self.assertIn("Деятельность обучающихся", page, f"{source}: the header row on page {number + 1} of the table")

    def test_libreoffice_and_our_pdf_show_every_stage_in_order_under_a_repeated_header(self):
        self.check_pdf(pdf_text(office_pdf(self.long, self.root)), "LibreOffice")
        self.check_pdf(pdf_text(self.long.with_suffix(".pdf")), "our PDF copy")


if __name__ == "__main__":
    unittest.main(verbosity=2)
