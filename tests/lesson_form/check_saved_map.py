"""Reads the lesson maps saved from the window (button, then menu) with python-docx and LibreOffice.

The form was filled with lesson 12, class 5А and the first phrase of every phrase file.
"""
import os
import pwd
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from map_layout import map_rows  # noqa: E402

BUTTON, MENU, PHRASES = (Path(arg) for arg in sys.argv[1:4])
del sys.argv[1:4]
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"

FILES = ["predm", "temaur", "celur", "lich_uud", "reg_uud", "kom_uud", "poz_uud", "pl_predm", "pl_lich",
         "pl_metapredm", "pl_reg", "pl_kom", "pl_poz", "zobr", "zrazv", "zvosp", "tipur", "umk", "osnp",
         "orgpr", "mezpr", "dobuch", "diagn", "dz"]


def first_phrase(name):
    return (PHRASES / f"{name}.txt").read_text(encoding="cp1251").splitlines()[0]


F = {number: first_phrase(name) for number, name in enumerate(FILES, start=1)}

# Row label and value paragraphs, as a teacher reads the map; None marks a block row.
ROWS = map_rows(F)


class SavedMap(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.doc = docx.Document(str(BUTTON))
        cls.table = cls.doc.tables[0]

    def test_button_and_menu_save_the_same_document(self):
        parts = [zipfile.ZipFile(path).read("word/document.xml") for path in (BUTTON, MENU)]
        self.assertEqual(parts[0], parts[1])

    def test_heading_lines_and_title(self):
        date, klass, title = self.doc.paragraphs[:3]
        self.assertTrue(date.text.startswith("Дата: ") and len(date.text) > len("Дата: "))
        self.assertEqual(klass.text, "Класс: 5А")
        self.assertEqual(title.text, "Технологическая карта урока № 12")
        for line in (date, klass):
            self.assertTrue(all(run.bold and run.italic for run in line.runs))
            self.assertEqual({(run.font.name, run.font.size) for run in line.runs}, {("Times New Roman", Pt(14))})
        self.assertEqual(title.alignment, WD_ALIGN_PARAGRAPH.CENTER)
        self.assertTrue(all(run.bold and not run.italic for run in title.runs))
        self.assertEqual(self.doc.sections[0].orientation, WD_ORIENT.LANDSCAPE)

    def test_every_row_holds_its_label_and_values(self):
        rows = self.table._tbl.findall(W + "tr")
        self.assertEqual(len(rows), 15)
        self.assertEqual(len(self.table.columns), 2)
        for number, (row, (label, values)) in enumerate(zip(rows, ROWS), start=1):
            cells = row.findall(W + "tc")
            texts = [["".join(t.text for t in p.iter(W + "t")) for p in cell.findall(W + "p")] for cell in cells]
            if values is None:
                self.assertEqual(texts, [[label]], number)
                self.assertEqual(cells[0].find(f"{W}tcPr/{W}gridSpan").get(W + "val"), "2")
            else:
                self.assertEqual(texts, [[label], values], number)

    def test_every_field_text_appears_exactly_once(self):
        everything = "\n".join(p.text for row in self.table.rows for cell in row.cells[:1] for p in cell.paragraphs)
        values = "\n".join(p.text for row in self.table.rows for p in row.cells[1].paragraphs)
        for number in range(2, 25):
            self.assertEqual(values.count(F[number]), 1, F[number])
        for header in ("5А", "Математика", "12"):
            self.assertNotIn(header, everything + values)

    def test_the_document_is_in_russian_by_the_user_who_saved_it(self):
        rpr_default = self.doc.styles.element.find(f"{W}docDefaults/{W}rPrDefault/{W}rPr")
        language = rpr_default.find(f"{W}lang")
        self.assertEqual({name.removeprefix(W): value for name, value in language.attrib.items()},
                         {"val": "ru-RU", "eastAsia": "en-US", "bidi": "ar-SA"})
        full_name = pwd.getpwuid(os.getuid()).pw_gecos.split(",")[0].strip()
        self.assertEqual(self.doc.core_properties.author, full_name)
        self.assertEqual(self.doc.core_properties.last_modified_by, full_name)

    def test_libreoffice_shows_every_text_in_russian(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["soffice", f"-env:UserInstallation=file://{out}/profile", "--headless",
                            "--convert-to", "pdf", "--outdir", out, str(BUTTON)],
                           check=True, capture_output=True, timeout=180)
            pdf = Path(out) / (BUTTON.stem + ".pdf")
            text = subprocess.run(["pdftotext", str(pdf), "-"], check=True, capture_output=True, text=True).stdout
            self.assertRegex(pdf.read_bytes(), re.compile(rb"/Lang\s*\(ru-RU\)"), "the PDF's language")
        words = " ".join(text.split())
        for label, values in ROWS:
            for expected in [label] + (values or []):
                self.assertIn(" ".join(expected.split()), words)


if __name__ == "__main__":
    unittest.main(verbosity=2)
