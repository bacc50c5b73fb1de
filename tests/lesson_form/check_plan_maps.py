"""Reads maps made from the year plan with python-docx: each map's title names its lesson's
number, its heading the lesson's date, and its topic row the lesson's topic.

Usage: check_plan_maps.py <map.docx> <number> <date text> <topic> [<map.docx> …]"""
import sys

import docx


def check(path, number, date, topic):
    document = docx.Document(path)
    paragraphs = [paragraph.text for paragraph in document.paragraphs]
    faults = []
    if f"Технологическая карта урока № {number}" not in paragraphs:
        faults.append(f"no title of lesson {number} in {paragraphs[:5]}")
    if f"Дата: {date}" not in paragraphs:
        faults.append(f"no date line «Дата: {date}» in {paragraphs[:5]}")
    rows = {row.cells[0].text: row.cells[1].text for row in document.tables[0].rows}
    if rows.get("Тема") != topic:
        faults.append(f"topic row {rows.get('Тема')!r}, expected {topic!r}")
    return [f"{path}: {fault}" for fault in faults]


def main():
    arguments = sys.argv[1:]
    faults = []
    for index in range(0, len(arguments), 4):
        faults += check(*arguments[index:index + 4])
    print("\n".join(faults) if faults else "ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
