"""Files from elsewhere opened with "Файл → Открыть карту…": archives that inflate far beyond
any map, XML that expands or nests, and our own largest maps. Each is opened in a process of
its own (open_map): what no map can be is refused within 3 s and 600 MB, the typed lesson left
in the form and the memory given back; what a map can be opens whole."""
import hashlib
import json
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

from generated_text import generated_text

OPEN_MAP, SAVE_LESSON = sys.argv.pop(1), sys.argv.pop(1)
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
DOCUMENT_START = f'<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="{W}"><w:body>'.encode()
PACKAGE_RELATIONSHIPS = (
    b'<?xml version="1.0" encoding="UTF-8"?>'
    b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    b'<Relationship Id="rId1" Target="word/document.xml" '
    b'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"/>'
    b'</Relationships>')
GiB = 1 << 30


def write_package(path, parts):
    """A .docx of parts {name: bytes or a function yielding chunks}, streamed into the zip so that
    no part is ever held whole."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, content in parts.items():
            with archive.open(name, "w") as part:
                for chunk in (content() if callable(content) else [content]):
                    part.write(chunk)


def repeated(start, unit, total, end=b""):
    """start, then unit over and over to total bytes, then end."""
    def chunks():
        yield start
        block = unit * max(1, (1 << 21) // len(unit))
        for _ in range(total // len(block)):
            yield block
        yield end
    return chunks


def declare_size(path, name, size):
    """Makes the archive declare size bytes for the part, in its local header and its central
    directory, whatever the part inflates to."""
    data = bytearray(path.read_bytes())
    with zipfile.ZipFile(path) as archive:
        local = archive.getinfo(name).header_offset
    struct.pack_into("<I", data, local + 22, size)
    central = 0
    while True:
        central = data.index(b"PK\x01\x02", central)
        name_length = struct.unpack_from("<H", data, central + 28)[0]
        if data[central + 46:central + 46 + name_length] == name.encode():
            struct.pack_into("<I", data, central + 24, size)
            break
        central += 4
    path.write_bytes(data)


class OversizedFiles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def open_map(self, path, bounded=True):
        result = subprocess.run([OPEN_MAP, str(path)], check=True, capture_output=True, text=True, timeout=300)
        report = json.loads(result.stdout)
        print(f"{path.name}: {report['seconds']:.2f} s, peak {report['peak_mb']:.0f} MB, "
              f"messages {report['messages']}", file=sys.stderr)
        if bounded:
            self.assertLessEqual(report["seconds"], 3, path.name)
            self.assertLessEqual(report["peak_mb"], 600, path.name)
        return report

    def assert_refused(self, path, reason):
        report = self.open_map(path)
        # The error box ends the message with a full stop where it lacks one.
        self.assertEqual([message.removesuffix(".") for message in report["messages"]],
                         [f"Не удалось открыть документ «{path}»: {reason}"], path.name)
        self.assertTrue(report["unchanged"], f"{path.name}: the form keeps the typed lesson")
        self.assertLessEqual(report["after_mb"], report["before_mb"] + 50, f"{path.name}: memory given back")

    def saved_map(self, *fields):
        subprocess.run([SAVE_LESSON, str(self.root / "карты"), *fields], check=True, capture_output=True,
                       timeout=600)
        return self.root / "карты" / "5А" / "Математика" / "Математика_5А_12.docx"

    def assert_opens_whole(self, path, texts, bounded=True):
        report = self.open_map(path, bounded)
        self.assertEqual(report["messages"], [], path.name)
        for field, text in texts.items():
            expected = {"length": len(text), "sha1": hashlib.sha1(text.encode()).hexdigest()}
            self.assertEqual(report["fields"][field], expected, f"{path.name}: {field}")

    def test_parts_past_their_limits_are_refused(self):
        too_large = "файл слишком велик ({})"
        cases = [
            # A megabyte that inflates to 1 GiB of document, paragraphs padded with spaces.
            ("документ 1 ГиБ.docx",
             {"_rels/.rels": PACKAGE_RELATIONSHIPS,
              "word/document.xml": repeated(DOCUMENT_START, b"<w:p>" + b" " * 4085 + b"</w:p>", GiB)},
             too_large.format("больше 256 МБ после распаковки")),
            ("текст 1 ГиБ.docx",
             {"word/document.xml": repeated(DOCUMENT_START + b"<w:p><w:r><w:t>", "урок ".encode(), GiB)},
             too_large.format("больше 64 МБ текста без разметки подряд")),
            ("связи 1 ГиБ.docx",
             {"_rels/.rels": repeated(PACKAGE_RELATIONSHIPS[:-len(b"</Relationships>")], b" ", GiB),
              "word/document.xml": DOCUMENT_START + b"</w:body></w:document>"},
             too_large.format("больше 16 МБ после распаковки")),
            # Markup the XML reader holds whole to its end, whatever "<" and ">" it holds.
            ("комментарий.docx",
             {"word/document.xml": repeated(DOCUMENT_START + b"<!--", b"<w:p>" * 100 + b">" * 500, GiB)},
             too_large.format("комментарий длиннее 1 МБ")),
            ("раздел CDATA.docx",
             {"word/document.xml": repeated(DOCUMENT_START + b"<w:p><w:r><w:t><![CDATA[", b"<w:p>" * 100 + b">" * 500, GiB)},
             too_large.format("больше 64 МБ текста без разметки подряд")),
            ("ячейки.docx",
             {"word/document.xml": repeated(DOCUMENT_START + b"<w:tbl><w:tr>", b"<w:tc/>", 64 << 20)},
             too_large.format("больше 1\u00a0000\u00a0000 тегов разметки в одной части")),
            ("атрибуты.docx",
             {"word/document.xml": repeated(DOCUMENT_START + b"<w:p ", b'a="" ', 64 << 20)},
             too_large.format("тег длиннее 1 МБ")),
            ("абзацы.docx",
             {"word/document.xml": repeated(DOCUMENT_START, b"<w:p><w:r><w:t>" + b"a" * 60_000 + b"</w:t></w:r></w:p>",
                                            200 << 20)},
             too_large.format("больше 64 млн знаков текста")),
        ]
        for name, parts, reason in cases:
            with self.subTest(name):
                path = self.root / name
                write_package(path, parts)
                self.assert_refused(path, reason)

    def test_a_part_that_inflates_past_its_declared_size_is_refused(self):
        path = self.root / "размер.docx"
        write_package(path, {"word/document.xml": repeated(DOCUMENT_START, b"<w:p>" + b" " * 4085 + b"</w:p>", GiB)})
        declare_size(path, "word/document.xml", 1024)
        self.assert_refused(path, "файл повреждён")

    def test_entities_that_expand_are_refused_at_once(self):
        entities = "".join(f'<!ENTITY e{n} "{f"&e{n - 1};" * 10}">' for n in range(1, 10))
        bomb = (f'<?xml version="1.0"?><!DOCTYPE w:document [<!ENTITY e0 "урок">{entities}]>'
                f'<w:document xmlns:w="{W}"><w:body><w:p><w:r><w:t>&e9;</w:t></w:r></w:p></w:body></w:document>')
        path = self.root / "сущности.docx"
        write_package(path, {"word/document.xml": bomb.encode()})
        self.assert_refused(path, "файл повреждён")

    def test_deep_nesting_and_our_largest_maps_open_whole(self):
        map_path = self.saved_map()
        nested = self.root / "вложенность.docx"
        with zipfile.ZipFile(map_path) as source, zipfile.ZipFile(nested, "w", zipfile.ZIP_DEFLATED) as target:
            for item in source.infolist():
                data = source.read(item)
                if item.filename == "word/document.xml":
                    depth = 200_000
                    data = data.replace(b"<w:body>", b"<w:body>" + b'<x:a xmlns:x="urn:x">' + b"<x:a>" * (depth - 1)
                                        + b"</x:a>" * depth, 1)
                target.writestr(item, data)
        lesson = {f"ComboBox{number}": f"поле {number}" for number in range(2, 25)}
        self.assert_opens_whole(nested, lesson)

        # Time and memory of these go mostly to the fields' own layout; bench/run measures them.
        fields = [f"ComboBox{number}" for number in range(2, 25)]
        for name, arguments, texts in [
            ("10 млн знаков в одном поле", ["ComboBox22=10000000"], {"ComboBox22": generated_text("ComboBox22", 10_000_000)}),
            ("1 млн знаков в каждом поле", [f"{field}=1000000" for field in fields],
             {field: generated_text(field, 1_000_000) for field in fields}),
        ]:
            with self.subTest(name):
                self.assert_opens_whole(self.saved_map(*arguments), texts, bounded=False)


if __name__ == "__main__":
    unittest.main()
