"""Saves watched from outside the program: killed at random points, very large texts, and text
pasted from other documents. Every map that is left must open in python-docx, the pasted one in
LibreOffice too, and no temporary file may stay behind."""
import random
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import docx
from generated_text import generated_text

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from validate_docx import faults  # noqa: E402

SAVE_LESSON = sys.argv.pop(1)
FIELDS = [f"ComboBox{number}" for number in range(2, 25)]


def save(root, *fields):
    subprocess.run([SAVE_LESSON, str(root), *fields], check=True, capture_output=True, timeout=600)
    return root / "5А" / "Математика" / "Математика_5А_12.docx"


def table_text(path):
    """The map's table as python-docx reads it, once the map has passed the schema check."""
    found = faults(path)
    if found:
        raise AssertionError("\n".join(found))
    return "\n".join(cell.text for row in docx.Document(str(path)).tables[0].rows for cell in row.cells)


class FaultSaves(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name) / "Технологические карты"

    def tearDown(self):
        self.folder.cleanup()

    def test_saves_killed_at_random_points_leave_whole_maps_and_no_temporary_files(self):
        chance = random.Random(20261215)
        finished = 0
        for _ in range(25):
            saving = subprocess.Popen([SAVE_LESSON, str(self.root), "--loop", "ComboBox22=200000"],
                                      stdout=subprocess.PIPE)
            time.sleep(chance.uniform(0.02, 0.4))
            saving.send_signal(signal.SIGKILL)
            finished += len(saving.communicate()[0].splitlines())  # a line for every save that finished
        self.assertGreater(finished, 0, "no save finished before its process was killed: the kills tested nothing")
        kept = []
        for path in sorted(path for path in self.root.rglob("*") if path.is_file()):
            if path.suffix == ".docx":
                kept.append(path)
                self.assertIn(generated_text("ComboBox22", 200000), table_text(path), path.name)
            else:
                self.assertRegex(path.name, r"^Математика_5А_[123]\.docx\.[A-Za-z0-9]{6}$",
                                 "only a temporary file of a killed save may stay beside the maps")
        self.assertTrue(kept, f"{finished} saves finished, but no map was left")

        # A later save of each lesson cleans up what a killed one left beside its map, as a kill
        # between QSaveFile's temporary file and its rename would leave it.
        folder = self.root / "5А" / "Математика"
        (folder / "Математика_5А_2.docx.Ab3xYz").write_bytes(b"half a map")
        for lesson in ("1", "2", "3"):
            subprocess.run([SAVE_LESSON, str(self.root), f"--lesson={lesson}", "ComboBox22=200000"], check=True,
                           capture_output=True, timeout=120)
        left = sorted(path for path in self.root.rglob("*") if path.is_file())
        self.assertEqual([path.name for path in left], [f"Математика_5А_{lesson}.docx" for lesson in ("1", "2", "3")])
        for path in left:
            self.assertIn(generated_text("ComboBox22", 200000), table_text(path), path.name)

    def test_ten_megabytes_in_one_field_read_back_equal(self):
        text = table_text(save(self.root, "ComboBox22=10000000"))
        self.assertIn(generated_text("ComboBox22", 10000000), text)

    def test_a_megabyte_in_every_field_reads_back_equal(self):
        text = table_text(save(self.root, *(f"{field}=1000000" for field in FIELDS)))
        for field in FIELDS:
            self.assertIn(generated_text(field, 1000000), text, field)

    def test_text_pasted_from_other_documents_opens_in_python_docx_and_libreoffice(self):
        saved = save(self.root, *(f"{field}=pasted" for field in FIELDS))
        text = table_text(saved)
        # DEL (127) is a character XML can hold, so the engine keeps it.
        for piece in ["Таблица:\tстолбец\x7f конец", "😀👩‍🏫 שלום עולם مرحبا e\u0301 й\u0306", "вторая строка\nперенос"]:
            self.assertIn(piece, text)
        profile = Path(self.folder.name) / "profile"
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", "pdf",
                        "--outdir", self.folder.name, str(saved)], check=True, capture_output=True, timeout=180)
        self.assertGreater((Path(self.folder.name) / "Математика_5А_12.pdf").stat().st_size, 1000)


if __name__ == "__main__":
    unittest.main()
