#!/usr/bin/env python3
"""Checks the dynamic symbols a shared library defines against a list of the
allowed ones, and fails (status 1) on any other, or when a required one is
missing.

  check_exports.py [--nm PROGRAM] LIBRARY ALLOWED

ALLOWED holds one regular expression a line, matched against the whole
demangled name as `nm -D --defined-only -C` prints it; a line starting with
`required ` names a symbol that must be there. Blank lines and lines starting
with # are ignored.
"""

import argparse
import re
import subprocess
import sys


def read_allowed(path):
    allowed, required = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            must = line.startswith("required ")
            pattern = line[len("required "):].strip() if must else line
            try:
                compiled = re.compile(pattern)
            except re.error as e:
                raise ValueError(f"{path}:{number}: {e}") from None
            allowed.append(compiled)
            if must:
                required.append(compiled)
    return allowed, required


def exported(nm, library):
    """(type letter, demangled name) of each dynamic symbol the library defines."""
    result = subprocess.run([nm, "-D", "--defined-only", "-C", library], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{nm} failed on {library} (status {result.returncode}): {result.stderr.strip()}")
    symbols = []
    for line in result.stdout.splitlines():
        # "ADDRESS TYPE NAME"; NAME may hold spaces.
        parts = line.split(" ", 2)
        if len(parts) == 3:
            symbols.append((parts[1], parts[2]))
    return symbols


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("library")
    parser.add_argument("allowed")
    args = parser.parse_args(argv)
    try:
        allowed, required = read_allowed(args.allowed)
        symbols = exported(args.nm, args.library)
    except (OSError, RuntimeError, ValueError) as e:
        print(f"check_exports: {e}", file=sys.stderr)
        return 2
    unexpected = sorted({f"{kind} {name}" for kind, name in symbols
                         if not any(p.fullmatch(name) for p in allowed)})
    missing = [p.pattern for p in required if not any(p.fullmatch(name) for _, name in symbols)]
    if unexpected:
        print(f"{args.library} exports {len(unexpected)} symbol(s) that {args.allowed} does not allow:")
        print("\n".join(f"  {s}" for s in unexpected))
    if missing:
        print(f"{args.library} does not export {len(missing)} required symbol(s):")
        print("\n".join(f"  {p}" for p in missing))
    if unexpected or missing:
        return 1
    print(f"{args.library}: {len(symbols)} exported symbols, each allowed by {args.allowed}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
