"""Reads a map written by the document engine with python-docx and LibreOffice."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

DOCUMENT = Path(sys.argv.pop(1))
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def convert_to_pdf(document: Path, out: Path) -> Path:
    profile = out / "profile"
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                    "--convert-to", "pdf", "--outdir", str(out), str(document)],
                   check=True, capture_output=True, timeout=180)
    return out / (document.stem + ".pdf")


class EngineDocument(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.doc = docx.Document(str(DOCUMENT))

    def test_page_is_landscape_a4_with_the_maps_margins(self):
        section = self.doc.sections[0]
        self.assertEqual(section.orientation, WD_ORIENT.LANDSCAPE)
        self.assertEqual((section.page_width.twips, section.page_height.twips), (16838, 11906))
        self.assertEqual((section.top_margin.pt, section.left_margin.pt, section.right_margin.pt), (56, 28, 28))

    def test_heading_and_title(self):
        texts = [p.text for p in self.doc.paragraphs]
        self.assertEqual(texts, ["Дата: 16.12.2026", "Класс: 5А", "Технологическая карта урока № 12", "", ""])
        date, klass, title = self.doc.paragraphs[:3]
        for paragraph in (date, klass):
            run = paragraph.runs[0]
            self.assertEqual((run.font.name, run.font.size, run.bold, run.italic),
                             ("Times New Roman", Pt(14), True, True))
            self.assertIn(paragraph.alignment, (None, WD_ALIGN_PARAGRAPH.LEFT))
        self.assertEqual(title.alignment, WD_ALIGN_PARAGRAPH.CENTER)
        self.assertEqual((title.runs[0].bold, bool(title.runs[0].italic)), (True, False))

    def test_table_rows_merges_and_widths(self):
        table = self.doc.tables[0]
        self.assertEqual((len(table.rows), len(table.columns)), (15, 2))
        widths = [int(col.get(W + "w")) for col in table._tbl.tblGrid.findall(W + "gridCol")]
        self.assertEqual(widths, [5000, 10800])
        for number, row in enumerate(table.rows, start=1):
            cells = row._tr.findall(W + "tc")
            merged = number in (1, 5, 9)
            self.assertEqual(len(cells), 1 if merged else 2, number)
            if merged:
                self.assertEqual(cells[0].find(f"{W}tcPr/{W}gridSpan").get(W + "val"), "2")
        aim = table.cell(2, 1).paragraphs
        self.assertEqual(len(aim), 6)
        self.assertEqual(aim[1].text, "Формировать УУД: ")
        label = table.cell(1, 0).paragraphs[0].runs[0]
        value = table.cell(1, 1).paragraphs[0].runs[0]
        self.assertEqual((label.bold, value.bold, bool(value.italic)), (True, None, False))
        borders = table._tbl.tblPr.find(W + "tblBorders")
        self.assertEqual({b.get(W + "val") for b in borders}, {"single"})

    def test_libreoffice_renders_a_landscape_page_with_every_text(self):
        with tempfile.TemporaryDirectory() as out:
            pdf = convert_to_pdf(DOCUMENT, Path(out))
            info = subprocess.run(["pdfinfo", str(pdf)], check=True, capture_output=True, text=True).stdout
            width, height = [float(v) for v in info.split("Page size:")[1].split("pts")[0].split(" x ")]
            self.assertGreater(width, height)
            text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True,
                                  capture_output=True, text=True).stdout
            words = " ".join(text.split())
            for expected in ["Дата: 16.12.2026", "Класс: 5А", "Технологическая карта урока № 12",
                             "Целевой блок", "Организационно-деятельностный блок",
                             "текст lesson topic", "текст homework", "Домашнее задание"]:
                self.assertIn(expected, words)


if __name__ == "__main__":
    unittest.main(verbosity=2)
