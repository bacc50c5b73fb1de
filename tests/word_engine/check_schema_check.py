"""The schema check must refuse what Word would repair: a document of the engine's with two
elements of a cell's properties swapped, or with an element the schema does not know, each
named by file and part; the document as written passes."""
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

VALIDATE, SAMPLE = sys.argv.pop(1), Path(sys.argv.pop(1))


def doctored(folder, name, change):
    """The sample with its document part changed, as a file of its own."""
    path = Path(folder) / name
    with zipfile.ZipFile(SAMPLE) as source, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item)
            if item.filename == "word/document.xml":
                changed = change(data.decode())
                assert changed != data.decode(), f"{name}: the change found nothing to change"
                data = changed.encode()
            target.writestr(item, data)
    return path


def validate(path):
    return subprocess.run([sys.executable, VALIDATE, str(path)], capture_output=True, text=True)


def setUpModule():
    result = validate(SAMPLE)
    if result.returncode == 77:
        raise unittest.SkipTest(result.stdout.strip())


class SchemaCheck(unittest.TestCase):
    def test_the_sample_passes(self):
        result = validate(SAMPLE)
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_documents_word_would_repair_are_refused(self):
        cases = [
            ("swapped.docx", lambda xml: xml.replace('<w:tcW w:w="15800" w:type="dxa"/><w:gridSpan w:val="2"/>',
                                                     '<w:gridSpan w:val="2"/><w:tcW w:w="15800" w:type="dxa"/>', 1),
             "element tcW"),
            ("unknown.docx", lambda xml: xml.replace("<w:b/>", "<w:b/><w:sparkle/>", 1), "element sparkle"),
            ("out of range.docx", lambda xml: xml.replace('w:orient="landscape"', 'w:orient="sideways"', 1),
             "'sideways'"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, change, fault in cases:
                with self.subTest(name):
                    path = doctored(folder, name, change)
                    result = validate(path)
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertTrue(result.stdout.startswith(f"{path}: word/document.xml: "), result.stdout)
                    self.assertIn(fault, result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
