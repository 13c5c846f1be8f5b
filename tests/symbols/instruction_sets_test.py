#!/usr/bin/env python3
"""Runs the instruction-set check over the fixture objects: a baseline object
beside one whose AVX2 code shares the baseline's inline function and lies
outside an avx2 namespace must fail on both counts; beside one that keeps its
AVX2 code in an avx2 namespace it must pass.

  instruction_sets_test.py CHECK OBJECTS
"""

import os
import subprocess
import sys

check, objects = sys.argv[1], [o for o in sys.argv[2].split(";") if o]
by_source = {os.path.basename(o).split(".")[0]: o for o in objects}

CASES = [
    # (name, sources, status, lines the output holds, texts it does not hold)
    ("shared inline function compiled both ways", ["baseline", "avx2_mixed"], 1,
     ["fixture: 1 function(s) with a copy holding AVX instructions and a copy without:",
      "  twice(double)",
      "    with AVX:    avx2_mixed.cpp.o",
      "    without AVX: baseline.cpp.o",
      "fixture: 2 non-local function(s) holding AVX instructions outside an avx2 namespace:",
      "  twice(double)    (avx2_mixed.cpp.o)",
      "  twiceAvx2(double)    (avx2_mixed.cpp.o)"],
     ["twiceBaseline"]),
    ("AVX2 code in its own namespace", ["baseline", "avx2_apart"], 0,
     ["fixture: 2 objects, AVX code only in avx2 namespaces and never beside a baseline copy"],
     ["square", "fixture::avx2"]),
    ("baseline code alone", ["baseline"], 0,
     ["fixture: 1 objects, AVX code only in avx2 namespaces and never beside a baseline copy"], []),
]

failures = 0
for name, sources, status, present, absent in CASES:
    command = [sys.executable, check, "--library", "fixture", *(by_source[s] for s in sources)]
    run = subprocess.run(command, capture_output=True, text=True)
    lines = run.stdout.splitlines()
    problems = [f"status {run.returncode}, expected {status}"] if run.returncode != status else []
    problems += [f"missing line: {line!r}" for line in present if line not in lines]
    problems += [f"unexpected text: {text!r}" for text in absent if text in run.stdout]
    if problems:
        failures += 1
        print(f"FAIL {name}:\n  " + "\n  ".join(problems) + f"\n--- output:\n{run.stdout}{run.stderr}---")
    else:
        print(f"ok   {name}")
print(f"{len(CASES) - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
