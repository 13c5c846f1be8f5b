#!/usr/bin/env python3
"""Runs the export check over the fixture library: an allowed list that names
its own functions alone must fail on the standard library's instances it
exports; one that allows them passes, unless it requires a symbol the library
lacks.

  exports_test.py CHECK NM LIBRARY
"""

import os
import subprocess
import sys
import tempfile

check, nm, library = sys.argv[1:4]
OWN = r"fixtureAnswer\(\)|fixtureDigits\(int\)"

CASES = [
    # (name, allowed list, status, lines the output holds, texts it does not hold)
    ("an unexpected symbol", [OWN], 1,
     [f"{library} exports", "  W std::vector<int, std::allocator<int> >::"],
     ["fixtureAnswer", "fixtureDigits", "required"]),
    ("every symbol allowed", [OWN, r"(?!fixture).*"], 0,
     [f"{library}: "], ["does not"]),
    ("a required symbol missing", [OWN, r"(?!fixture).*", r"required fixtureMissing\(\)"], 1,
     [f"{library} does not export 1 required symbol(s):", r"  fixtureMissing\(\)"], ["does not allow"]),
]

failures = 0
with tempfile.TemporaryDirectory() as directory:
    for number, (name, allowed, status, present, absent) in enumerate(CASES):
        path = os.path.join(directory, f"case{number}.exports")
        with open(path, "w", encoding="utf-8") as f:
            f.write("# fixture\n" + "\n".join(allowed) + "\n")
        run = subprocess.run([sys.executable, check, "--nm", nm, library, path], capture_output=True, text=True)
        lines = run.stdout.splitlines()
        problems = [f"status {run.returncode}, expected {status}"] if run.returncode != status else []
        problems += [f"missing line: {p!r}" for p in present if not any(l.startswith(p) for l in lines)]
        problems += [f"unexpected text: {t!r}" for t in absent if t in run.stdout]
        if problems:
            failures += 1
            print(f"FAIL {name}:\n  " + "\n  ".join(problems) + f"\n--- output:\n{run.stdout}{run.stderr}---")
        else:
            print(f"ok   {name}")
print(f"{len(CASES) - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
