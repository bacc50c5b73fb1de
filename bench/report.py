"""Runs the benchmarks of a Release tree and the python-docx peer, and prints one table of
medians with their goals. Inputs (phrase folders, output folders) are made here, in a
temporary folder, never committed.    report.py RELEASE_TREE BENCH_FOLDER
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

TREE, BENCH = Path(sys.argv[1]), Path(sys.argv[2])
REPETITIONS = 5
PHRASE_FILES = ["predm", "temaur", "celur", "lich_uud", "reg_uud", "kom_uud", "poz_uud", "pl_predm", "pl_lich",
                "pl_metapredm", "pl_reg", "pl_kom", "pl_poz", "zobr", "zrazv", "zvosp", "tipur", "umk", "osnp",
                "orgpr", "mezpr", "dobuch", "diagn", "dz"]
rows = []


def row(figure, value, goal, met=None):
    rows.append((figure, value, goal, "" if met is None else ("yes" if met else "NO")))


def google_benchmarks():
    out = subprocess.run([str(TREE / "bench" / "velunor_bench"), "--benchmark_format=json",
                          f"--benchmark_repetitions={REPETITIONS}", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    medians = {}
    for entry in json.loads(out.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            medians[entry["run_name"]] = entry
    return medians


def seconds(entry):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
    return entry["real_time"] * scale


def median_of_runs(command, runs=REPETITIONS):
    results = [subprocess.run(command, check=True, capture_output=True, text=True,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout.split() for _ in range(runs)]
    return statistics.median(float(r[0]) for r in results), max(float(r[1]) for r in results)


def school_forms(forms, medians):
    """Save in a school's form against the built-in Save of the same run and the docxtpl peer."""
    built_in = seconds(medians["saveMap/typical"])
    peers = [float(line) for line in subprocess.run(
        ["/usr/bin/python3", str(BENCH / "school_forms.py"), "peer", str(forms), "20"],
        check=True, capture_output=True, text=True).stdout.split()]
    for (name, label), peer in zip((("logo", "a form with a 1 MB logo"), ("classic", "the classic form, 12 stages")),
                                   peers):
        ours = seconds(medians[f"saveMapInForm/{name}"])
        row(f"Save in {label}", f"{ours * 1e3:.2f} ms", "≤ 3× built-in Save", ours <= 3 * built_in)
        row("  docxtpl peer / Velunor", f"{peer / ours:.0f}× ({peer * 1e3:.1f} ms)", "≥ 20×", peer / ours >= 20)
    blank = seconds(medians["saveMapInForm/blank"])
    row("Save in a blank form, 12 stages (by its labels)", f"{blank * 1e3:.2f} ms", "≤ 3× built-in Save", blank <= 3 * built_in)
    unpacked = sum(info.file_size for info in zipfile.ZipFile(forms / "logo.docx").infolist()) / 2**20
    _, peak = median_of_runs([str(TREE / "bench" / "large_save"), "0", str(forms / "maps"), str(forms / "logo.docx")])
    _, built_in_peak = median_of_runs([str(TREE / "bench" / "large_save"), "0", str(forms / "maps")])
    row("  peak memory of that Save (built-in Save)", f"{peak:.0f} MB ({built_in_peak:.0f} MB)",
        f"≤ 2 × {unpacked:.1f} + 50 MB", peak <= 2 * unpacked + 50)


def main():
    with tempfile.TemporaryDirectory() as forms:
        forms = Path(forms)
        subprocess.run(["/usr/bin/python3", str(BENCH / "school_forms.py"), "make", str(forms)], check=True)
        os.environ["VELUNOR_BENCH_FORMS"] = str(forms)
        medians = google_benchmarks()
        school_forms(forms, medians)
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        peer = float(subprocess.run(["/usr/bin/python3", str(BENCH / "peer_python_docx.py"), "30", str(scratch)],
                                    check=True, capture_output=True, text=True).stdout)
        ours = seconds(medians["saveMap/typical"])
        row("Save, typical map (viewer off)", f"{ours * 1e3:.2f} ms", "")
        row("  python-docx peer, same map", f"{peer * 1e3:.2f} ms", "")
        row("  peer / Velunor", f"{peer / ours:.0f}×", "≥ 30×", peer / ours >= 30)
        plain = seconds(medians["typeIntoTenThousandWords/0"])
        spelled = seconds(medians["typeIntoTenThousandWords/1"])
        row("Keystroke in a field of 10,000 words", f"{plain * 1e3:.2f} ms", "")
        row("  the same with spelling, more by", f"{(spelled - plain) * 1e3:.2f} ms", "≤ 2 ms", spelled - plain <= 0.002)
        course = seconds(medians["saveMap/longCourse"])
        row("Save with 40 stages of 2,000 characters", f"{course * 1e3:.2f} ms", "≤ 5 ms", course <= 0.005)
        for name, label in (("addStageToLongCourse", "add and remove a stage"),
                            ("typeIntoLongStageCell", "a letter typed into a cell"),
                            ("scrollLongCourse", "a scroll step, drawn")):
            taken = seconds(medians[name])
            row(f"  stage table of 40 such stages: {label}", f"{taken * 1e3:.2f} ms", "≤ 16 ms (a frame)",
                taken <= 0.016)

        sizes = [(100_000, "100 KB"), (1_000_000, "1 MB"), (10_000_000, "10 MB")]
        large = {}
        for characters, name in sizes:
            large[characters] = median_of_runs([str(TREE / "bench" / "large_save"), str(characters),
                                                str(scratch / "large")])
            time_taken, peak = large[characters]
            goal, met = ("≤ 0.5 s, ≤ 250 MB", time_taken <= 0.5 and peak <= 250) if characters == 10_000_000 else ("", None)
            row(f"Save with {name} in one field", f"{time_taken:.3f} s, peak {peak:.0f} MB", goal, met)
        growth = (large[10_000_000][0] / large[1_000_000][0])
        row("  time 10 MB / 1 MB", f"{growth:.1f}", "close to 10 (linear)", 5 <= growth <= 15)

        # The last map saved above, with 10 MB in one field.
        largest_map = scratch / "large" / "5А" / "Математика" / "Математика_5А_12.docx"
        openings = [subprocess.run([str(TREE / "bench" / "large_open"), str(largest_map)], check=True,
                                   capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen")
                                   ).stdout.split() for _ in range(REPETITIONS)]
        reading = statistics.median(float(o[0]) for o in openings)
        opening = statistics.median(float(o[1]) for o in openings)
        peak = max(float(o[2]) for o in openings)
        row("Open the map with 10 MB in one field", f"{opening:.3f} s, peak {peak:.0f} MB", "≤ 1 s", opening <= 1)
        row("  of which the map read back", f"{reading:.3f} s", "")

        for name, label in (("readPhraseFile/codePage1251", "code page 1251"), ("readPhraseFile/utf8", "UTF-8")):
            rate = medians[name]["bytes_per_second"] / 1e6
            row(f"Phrase reading, 50 MB, {label}", f"{rate:.0f} MB/s", "≥ 300 MB/s", rate >= 300)

        phrases = scratch / "phrases"
        phrases.mkdir()
        line = "формирование умения работать с текстом учебника и находить ответы на вопросы {}\r\n"
        for name in PHRASE_FILES:
            text = "".join(line.format(number) for number in range(10_000))
            (phrases / f"{name}.txt").write_bytes(text.encode("cp1251"))
        start, peak = median_of_runs([str(TREE / "bench" / "start_up"), str(phrases)])
        row("Start: window, 24 lists of 10,000 lines, shown", f"{start:.3f} s, peak {peak:.0f} MB",
            "≤ 0.3 s, ≤ 150 MB", start <= 0.3 and peak <= 150)
        empty = scratch / "empty"
        empty.mkdir()
        start_empty, peak_empty = median_of_runs([str(TREE / "bench" / "start_up"), str(empty)])
        row("  the same start without phrase files", f"{start_empty:.3f} s, peak {peak_empty:.0f} MB", "")

    for name, label in (("openPlan/docx", ".docx through the engine"), ("openPlan/csv", "CSV, code page 1251")):
        taken = seconds(medians[name])
        row(f"Open a year plan of 200 lessons, {label}", f"{taken:.3f} s", "≤ 0.3 s", taken <= 0.3)
    programme = seconds(medians["readHundredPageProgramme"])
    row("Read a work programme of 100 pages", f"{programme:.3f} s", "≤ 0.3 s", programme <= 0.3)
    programme_plan = seconds(medians["openHundredPageProgrammesPlan"])
    row("  its plan of 850 lessons, as a year plan", f"{programme_plan:.3f} s", "printed")
    values = seconds(medians["oneLessonsValues"]) * 1e3
    row("A lesson's values from the programme", f"{values:.3f} ms", "≤ 1 ms", values <= 1)
    valued_maps = seconds(medians["makeThirtyFiveMapsWithValues"])
    row("Make 35 maps from the plan, each with its programme's values", f"{valued_maps:.3f} s", "≤ 1 s", valued_maps <= 1)
    stems = seconds(medians["stemOneTopic"]) * 1e6
    row("  the stems of one topic (Snowball)", f"{stems:.1f} µs", "printed")
    maps = seconds(medians["makeThirtyFiveMaps"])
    row("Make 35 maps from the plan", f"{maps:.3f} s", "≤ 1 s", maps <= 1)
    indexing = seconds(medians["indexTwoThousandMaps"])
    row("Index 2,000 saved maps, the first time", f"{indexing:.3f} s", "≤ 5 s", indexing <= 5)
    lookup = seconds(medians["findTopicAmongTwoThousandMaps"]) * 1e3
    row("  find a topic's maps among them", f"{lookup:.3f} ms", "≤ 10 ms", lookup <= 10)

    review = seconds(medians["reviewLongCourse"]) * 1e3
    row("Review of a lesson with 40 stages, spelling on", f"{review:.3f} ms", "≤ 2 ms", review <= 2)
    folder_review = seconds(medians["reviewFiveHundredMaps"])
    row("Review a folder of 500 maps, spelling on", f"{folder_review:.3f} s", "≤ 10 s", folder_review <= 10)
    reload = seconds(medians["reloadPhraseFileChangedElsewhere"])
    row("A phrase file changed by another program, in the list", f"{reload:.3f} s", "≤ 2 s", reload <= 2)
    keystroke = seconds(medians["completeOneKeystroke"]) * 1e3
    row("One keystroke of completion, 10,000 phrases", f"{keystroke:.3f} ms", "≤ 2 ms", keystroke <= 2)
    row("One automation call into the engine", f"{medians['automationCall']['real_time']:.0f} ns", "printed")

    width = max(len(r[0]) for r in rows)
    print(f"{'figure':<{width}}  {'median':<26}  {'goal':<22}  met")
    for figure, value, goal, met in rows:
        print(f"{figure:<{width}}  {value:<26}  {goal:<22}  {met}")


if __name__ == "__main__":
    main()
