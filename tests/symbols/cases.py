"""Runs a table of cases of a check script: each case is a name, a command,
the exit status it must give, regular expressions that lines of its output
must match whole, and texts its output must not hold. Failures found
beforehand (by calling the script's functions) count too."""

import re
import subprocess
import sys


def run(cases, failed=()):
    for message in failed:
        print(f"FAIL {message}")
    failures = len(failed)
    for name, command, status, present, absent in cases:
        result = subprocess.run(command, capture_output=True, text=True)
        lines = result.stdout.splitlines()
        problems = [f"status {result.returncode}, expected {status}"] if result.returncode != status else []
        problems += [f"no line matches {p!r}" for p in present if not any(re.fullmatch(p, l) for l in lines)]
        problems += [f"unexpected text: {t!r}" for t in absent if t in result.stdout]
        if problems:
            failures += 1
            print(f"FAIL {name}:\n  " + "\n  ".join(problems) + f"\n--- output:\n{result.stdout}{result.stderr}---")
        else:
            print(f"ok   {name}")
    print(f"{len(cases) + len(failed) - failures} passed, {failures} failed")
    sys.exit(1 if failures else 0)
