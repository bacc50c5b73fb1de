"""Validates every part of .docx files against the ECMA-376 transitional schemas with xmllint,
as strict as Word is about element order, values and unknown elements.

    validate_docx.py DOCX...

Each part is checked against the schema of its content type; a part of a type without a schema
here is an error too, so that a new kind of part is validated from the day it is written.
Prints one line per fault ("FILE: PART: message") and exits 1 if there was any.

The schemas are read from ../shared/ooxml-schemas beside the checkout, where the project keeps
the data it did not write, or from the folder VELUNOR_OOXML_SCHEMAS names. Without them the check
exits 77 (skipped) and names the folder; under CI (CI=true) that fails instead, with 1."""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile
from pathlib import Path, PurePosixPath

SCHEMAS = Path(os.environ.get("VELUNOR_OOXML_SCHEMAS",
                              Path(__file__).resolve().parents[3] / "shared" / "ooxml-schemas"))
SKIPPED = 77
CONTENT_TYPES = "{http://schemas.openxmlformats.org/package/2006/content-types}"
WORDPROCESSING = "application/vnd.openxmlformats-officedocument.wordprocessingml."
SCHEMA_OF_TYPE = {
    "application/vnd.openxmlformats-package.relationships+xml": "opc-relationships.xsd",
    "application/vnd.openxmlformats-package.core-properties+xml": "opc-coreProperties.xsd",
    "application/vnd.openxmlformats-officedocument.extended-properties+xml": "shared-documentPropertiesExtended.xsd",
}


def content_types(archive):
    """The content type of every part, by its name in the archive."""
    root = ElementTree.fromstring(archive.read("[Content_Types].xml"))
    defaults = {d.get("Extension").lower(): d.get("ContentType") for d in root.iter(CONTENT_TYPES + "Default")}
    overrides = {o.get("PartName").lstrip("/"): o.get("ContentType") for o in root.iter(CONTENT_TYPES + "Override")}
    # "_rels/.rels" has the extension "rels", although a path takes ".rels" for a name.
    return {name: overrides.get(name, defaults.get(PurePosixPath(name).name.rpartition(".")[2].lower()))
            for name in archive.namelist() if name != "[Content_Types].xml" and not name.endswith("/")}


def schema_for(content_type):
    if content_type in SCHEMA_OF_TYPE:
        return SCHEMA_OF_TYPE[content_type]
    if content_type and content_type.startswith(WORDPROCESSING) and content_type.endswith("+xml"):
        return "wml.xsd"
    return None


def faults(docx):
    """Every fault of one document, as "FILE: PART: message" lines."""
    found = []
    with zipfile.ZipFile(docx) as archive, tempfile.TemporaryDirectory() as folder:
        parts = {"[Content_Types].xml": "opc-contentTypes.xsd"}
        for name, content_type in content_types(archive).items():
            parts[name] = schema_for(content_type)
        for name, schema in parts.items():
            if schema is None:
                found.append(f"{docx}: {name}: no schema for its content type")
                continue
            path = Path(folder) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(archive.read(name))
            check = subprocess.run(["xmllint", "--noout", "--nonet", "--schema", str(SCHEMAS / schema), str(path)],
                                   capture_output=True, text=True)
            if check.returncode != 0:
                messages = [line.replace(str(path), name) for line in check.stderr.splitlines()
                            if not line.endswith("fails to validate")]
                found.append(f"{docx}: {name}: " + " | ".join(messages))
    return found


def main(paths):
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    if not (SCHEMAS / "wml.xsd").is_file():
        print(f"skipped: the ECMA-376 schemas are missing at {SCHEMAS}")
        return 1 if os.environ.get("CI") == "true" else SKIPPED
    found = [fault for path in paths for fault in faults(path)]
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
