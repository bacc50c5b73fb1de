"""The schema check on a sample of what the engine fuzzer wrote this run: up to SAMPLE inputs of
its corpus and seeds, chosen anew each run, replayed once each with their documents kept, and
every document validated.    validate_fuzzer_sample.py FUZZER VALIDATE FOLDER..."""
import os
import random
import subprocess
import sys
import tempfile
from pathlib import Path

SAMPLE = 40


def main(fuzzer, validate, *folders):
    inputs = sorted(path for folder in folders for path in Path(folder).iterdir() if path.is_file())
    if not inputs:
        print("no inputs: the fuzzer's corpus and seeds are empty", file=sys.stderr)
        return 1
    chosen = random.sample(inputs, min(SAMPLE, len(inputs)))
    print(f"{len(chosen)} of {len(inputs)} inputs")
    with tempfile.TemporaryDirectory() as kept:
        subprocess.run([fuzzer, *map(str, chosen)], check=True, capture_output=True,
                       env=dict(os.environ, VELUNOR_FUZZ_SAMPLE_DIR=kept))
        documents = sorted(str(path) for path in Path(kept).glob("*.docx"))
        if not documents:
            print("the fuzzer kept no document", file=sys.stderr)
            return 1
        return subprocess.run([sys.executable, validate, *documents]).returncode


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
