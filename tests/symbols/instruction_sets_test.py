#!/usr/bin/env python3
"""Runs the instruction-set check over the fixture objects: a baseline object
beside one whose AVX2 code shares the baseline's inline function and lies
outside an avx2 namespace must fail on both counts; beside one that keeps its
AVX2 code in an avx2 namespace it must pass.

  instruction_sets_test.py CHECK OBJECTS
"""

import os
import re
import sys

import cases

check, objects = sys.argv[1], [o for o in sys.argv[2].split(";") if o]
by_source = {os.path.basename(o).split(".")[0]: o for o in objects}


def command(*sources):
    return [sys.executable, check, "--library", "fixture", *(by_source[s] for s in sources)]


def lines(*texts):
    return [re.escape(t) for t in texts]


cases.run([
    # (name, command, status, lines the output holds, texts it does not hold)
    ("shared inline function compiled both ways", command("baseline", "avx2_mixed"), 1,
     lines("fixture: 1 function(s) with a copy holding AVX instructions and a copy without:",
           "  twice(double)",
           "    with AVX:    avx2_mixed.cpp.o",
           "    without AVX: baseline.cpp.o",
           "fixture: 2 non-local function(s) holding AVX instructions outside an avx2 namespace:",
           "  twice(double)    (avx2_mixed.cpp.o)",
           "  twiceAvx2(double)    (avx2_mixed.cpp.o)"),
     ["twiceBaseline"]),
    ("AVX2 code in its own namespace", command("baseline", "avx2_apart"), 0,
     lines("fixture: 2 objects, AVX code only in avx2 namespaces and never beside a baseline copy"),
     ["square", "fixture::avx2"]),
    ("baseline code alone", command("baseline"), 0,
     lines("fixture: 1 objects, AVX code only in avx2 namespaces and never beside a baseline copy"), []),
])
