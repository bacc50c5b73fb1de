"""The map of the sample lesson (save_lesson with no field given: lesson 12 of 5А,
"Математика", 16 December 2026, every drop-down "поле N"), saved with Russian date formats, is
the golden map kept beside the tests, part by part and byte by byte. Only what changes from one
save to the next is left out: the dates and the user in docProps/core.xml.

    check_golden_map.py SAVE_LESSON GOLDEN_DOCX"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

SAVE_LESSON, GOLDEN = sys.argv.pop(1), Path(sys.argv.pop(1))
CHANGING = re.compile(rb"(<(dc:creator|cp:lastModifiedBy|dcterms:created|dcterms:modified)\b[^>]*>)[^<]*(</\2>)")


def parts(path):
    with zipfile.ZipFile(path) as archive:
        return {name: CHANGING.sub(rb"\1\3", archive.read(name)) if name == "docProps/core.xml" else archive.read(name)
                for name in archive.namelist()}


class GoldenMap(unittest.TestCase):
    def test_the_sample_lessons_map_is_the_golden_one(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run([SAVE_LESSON, root], check=True, capture_output=True, timeout=120,
                           env=dict(os.environ, LC_ALL="ru_RU.UTF-8", QT_QPA_PLATFORM="offscreen"))
            saved = parts(Path(root) / "5А" / "Математика" / "Математика_5А_12.docx")
        golden = parts(GOLDEN)
        self.assertEqual(list(saved), list(golden), "the same parts in the same order")
        for name in golden:
            self.assertEqual(saved[name], golden[name], name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
