#!/usr/bin/env python3
"""Runs the export check over the fixture library: an allowed list that names
its own functions alone must fail on the standard library's instances it
exports; one that allows them passes, unless it requires a symbol the library
lacks.

  exports_test.py CHECK NM LIBRARY
"""

import os
import re
import sys
import tempfile

import cases

check, nm, library = sys.argv[1:4]
OWN = r"fixtureAnswer\(\)|fixtureDigits\(int\)"
LIBRARY = re.escape(library)

with tempfile.TemporaryDirectory() as directory:
    def command(*allowed):
        path = os.path.join(directory, f"{len(os.listdir(directory))}.exports")
        with open(path, "w", encoding="utf-8") as f:
            f.write("# fixture\n" + "\n".join(allowed) + "\n")
        return [sys.executable, check, "--nm", nm, library, path]

    cases.run([
        # (name, command, status, lines the output holds, texts it does not hold)
        ("an unexpected symbol", command(OWN), 1,
         [rf"{LIBRARY} exports \d+ symbol\(s\) that .* does not allow:", r"  W std::vector<int, .*"],
         ["fixtureAnswer", "fixtureDigits", "required"]),
        ("every symbol allowed", command(OWN, r"(?!fixture).*"), 0,
         [rf"{LIBRARY}: \d+ exported symbols, each allowed by .*"], ["does not"]),
        ("a required symbol missing", command(OWN, r"(?!fixture).*", r"required fixtureMissing\(\)"), 1,
         [rf"{LIBRARY} does not export 1 required symbol\(s\):", re.escape(r"  fixtureMissing\(\)")],
         ["does not allow"]),
    ])
