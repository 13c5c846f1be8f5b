#!/usr/bin/env python3
"""Runs the instruction-set check over the fixture objects: a baseline object
beside one whose AVX2 code shares the baseline's inline function and lies
outside an avx2 namespace must fail on both counts; beside one that keeps its
AVX2 code in an avx2 namespace it must pass. And the scopes it reads from
demangled names, for the names compilers give.

  instruction_sets_test.py CHECK OBJECTS
"""

import importlib.util
import os
import re
import sys

import cases

check, objects = sys.argv[1], [o for o in sys.argv[2].split(";") if o]
by_source = {os.path.basename(o).split(".")[0]: o for o in objects}

spec = importlib.util.spec_from_file_location("check_instruction_sets", check)
script = importlib.util.module_from_spec(spec)
spec.loader.exec_module(script)
NAMES = [
    # (demangled function name, whether an avx2 namespace qualifies it)
    ("kastandin::avx2::run<int>(int)::{lambda(int)#1}::operator()(int) const", True),
    ("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > "
     "kastandin::avx2::name[abi:cxx11](int)", True),
    ("bitfcns::avx2::Lanes::operator unsigned long() const", True),
    ("bitfcns::avx2::Lanes::operator<(bitfcns::avx2::Lanes) const", True),
    ("non-virtual thunk to bitfcns::avx2::X::~X()", True),
    ("bitfcns::avx2::f(int) [clone .cold]", True),
    ("void kastandin::convert_lanes::wholeToInteger<int>(double const*, int*, unsigned long)", False),
    ("fixture::avx2::Kit<double> makeKit(double)", False),
    ("std::vector<bitfcns::avx2::X, std::allocator<bitfcns::avx2::X> >::size() const", False),
    ("void std::min<bitfcns::avx2::X>(bitfcns::avx2::X const&, bitfcns::avx2::X const&)", False),
    ("twice(double)", False),
]
misread = [f"scopes of {name!r}: {script.scopes(name)}" for name, inside in NAMES
           if ("avx2" in script.scopes(name)) != inside]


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
], misread)
