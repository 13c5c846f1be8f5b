#!/usr/bin/env python3
"""Checks where the AVX code of a shared library lies, from its object files.

Fails (status 1) when, within one library,
  (a) a function defined in several objects has a copy with AVX instructions
      and a copy without: the linker keeps either one, so the baseline path
      may run AVX instructions on a processor without them;
  (b) a non-local (global or weak) function holds AVX instructions and has
      no `avx2` namespace among the scopes of its name: code compiled for
      AVX2 lives in that namespace, so no baseline code can share its symbol.
AVX instructions are the VEX- or EVEX-encoded ones: a `v` mnemonic of the
vector extensions, or a ymm or zmm register. Local functions are each their
own object's, so they take part in neither rule. Meant for a Debug (-O0)
build, where nothing is inlined away.

  check_instruction_sets.py [--objdump PROGRAM] [--jobs N]
      --library NAME OBJECTS [--library NAME OBJECTS ...]

OBJECTS are object files, as separate arguments up to the next option or
as one semicolon-separated list (a CMake list). The disassembler defaults to
llvm-objdump where there is one (GNU objdump is slow on objects with
thousands of sections), else objdump.
"""

import argparse
import bisect
import concurrent.futures
import dataclasses
import functools
import os
import re
import shutil
import subprocess
import sys

# Mnemonics that start with v and are not vector instructions (segment
# verification, VMX and SVM).
_NOT_VECTOR = frozenset(
    "verr verw vmcall vmclear vmfunc vmgexit vmlaunch vmload vmmcall vmptrld vmptrst vmread vmresume "
    "vmrun vmsave vmwrite vmxoff vmxon".split())
_PREFIXES = frozenset(
    "addr32 bnd cs data16 ds es fs gs lock notrack rep repe repne repnz repz rex rex.w ss xacquire "
    "xrelease".split())
_WIDE_REGISTER = re.compile(r"%[yz]mm\d")
_SYMBOL = re.compile(r"^([0-9a-f]+) (.{7}) (\S+)\t([0-9a-f]+) (?:\.hidden |\.protected |\.internal )?(\S+)$")
_INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+(\S.*)$")
_SECTION = re.compile(r"^Disassembly of section (\S+):$")


def is_avx(instruction):
    """Whether one disassembled instruction (AT&T syntax) is VEX or EVEX encoded."""
    words = instruction.lower().split()
    mnemonic = next((w for w in words if w not in _PREFIXES and not w.startswith("{")), "")
    if mnemonic.startswith("v") and mnemonic not in _NOT_VECTOR:
        return True
    return _WIDE_REGISTER.search(instruction) is not None


@dataclasses.dataclass
class Function:
    name: str  # mangled
    local: bool
    avx: bool = False


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed (status {result.returncode}): {result.stderr.strip()}")
    return result.stdout


def read_object(objdump, path):
    """The functions an object defines, with whether each holds AVX instructions."""
    ranges = {}  # section -> [(start, end, Function)]
    functions = []
    for line in run([objdump, "-t", path]).splitlines():
        m = _SYMBOL.match(line)
        if not m or m.group(2)[6] != "F" or m.group(3) == "*UND*":
            continue
        binding = m.group(2)[0]
        function = Function(m.group(5), local=binding == "l" or (binding == " " and m.group(2)[1] != "w"))
        functions.append(function)
        start = int(m.group(1), 16)
        ranges.setdefault(m.group(3), []).append((start, start + int(m.group(4), 16), function))
    for spans in ranges.values():
        spans.sort(key=lambda span: span[0])
    starts = {section: [span[0] for span in spans] for section, spans in ranges.items()}

    spans, begins = [], []
    for line in run([objdump, "-d", "--no-show-raw-insn", path]).splitlines():
        m = _INSTRUCTION.match(line)
        if m is None:
            m = _SECTION.match(line)
            if m:
                spans, begins = ranges.get(m.group(1), []), starts.get(m.group(1), [])
            continue
        if not spans or not is_avx(m.group(2)):
            continue
        # Functions of one section do not overlap; aliases share their start
        # (and lie side by side in the sorted list).
        address = int(m.group(1), 16)
        i = bisect.bisect_right(begins, address) - 1
        first = begins[i] if i >= 0 else None
        while i >= 0 and begins[i] == first:
            if address < spans[i][1]:
                spans[i][2].avx = True
            i -= 1
    return functions


def demangle(names):
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return dict(zip(names, out))


_OPERATOR = re.compile(r"operator(?:<<=|>>=|<=>|<<|>>|<=|>=|->\*|->|<|>|\(\)|\[\])")
_SPECIAL = re.compile(r"^(?:(?:non-virtual |virtual |covariant return )thunk to |transaction clone for )+")
_OPEN = "<([{"
_CLOSE = ">)]}"


def scopes(demangled):
    """The scopes that qualify a demangled function name (template arguments,
    parameter lists and the return type left out): ["kastandin", "avx2", "run"]
    for "kastandin::avx2::run<int>(int)::{lambda(int)#1}::operator()(int) const"."""
    text = _OPERATOR.sub("operator@", _SPECIAL.sub("", demangled)).split(" [clone")[0]
    depth, top = 0, []
    for c in text:
        if c in _OPEN:
            depth += 1
        elif c in _CLOSE:
            depth = max(depth - 1, 0)
        elif depth == 0:
            top.append(c)
    words = "".join(top).split()
    while words and words[-1] in ("const", "volatile", "&", "&&"):
        words.pop()
    if not words:
        return []
    # The name is the last word (a return type stands before it), or the one
    # that holds the operator: a conversion operator's type follows it.
    name = next((w for w in words if "operator" in w), words[-1])
    return [p for p in name.split("::")[:-1] if p]


def check(library, objects, functions_of, names):
    """The offences of one library, as printable lines."""
    copies = {}  # mangled name -> {True: [objects], False: [objects]}
    outside = {}  # demangled name -> [objects]
    for obj in objects:
        for f in functions_of[obj]:
            if f.local:
                continue
            copies.setdefault(f.name, {True: [], False: []})[f.avx].append(obj)
            if f.avx and "avx2" not in scopes(names[f.name]):
                outside.setdefault(names[f.name], []).append(obj)

    base = os.path.commonpath([os.path.dirname(os.path.abspath(o)) for o in objects])
    short = lambda objs: ", ".join(sorted(os.path.relpath(os.path.abspath(o), base) for o in objs))
    lines = []
    mixed = sorted((names[n], c) for n, c in copies.items() if c[True] and c[False])
    if mixed:
        lines.append(f"{library}: {len(mixed)} function(s) with a copy holding AVX instructions and a copy without:")
        for name, c in mixed:
            lines += [f"  {name}", f"    with AVX:    {short(c[True])}", f"    without AVX: {short(c[False])}"]
    if outside:
        lines.append(f"{library}: {len(outside)} non-local function(s) holding AVX instructions outside an avx2 "
                     "namespace:")
        for name in sorted(outside):
            lines.append(f"  {name}    ({short(outside[name])})")
    return lines


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--objdump", default=shutil.which("llvm-objdump") or "objdump")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--library", nargs="+", action="append", required=True, metavar=("NAME", "OBJECTS"))
    args = parser.parse_args(argv)
    libraries = []
    for name, *objects in args.library:
        objects = [o for arg in objects for o in arg.split(";") if o]
        if not objects:
            parser.error(f"library {name} has no object files")
        libraries.append((name, objects))
    return args, libraries


def main(argv):
    args, libraries = parse_arguments(argv)
    objects = sorted({o for _, objs in libraries for o in objs})
    try:
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
            functions_of = dict(zip(objects, pool.map(functools.partial(read_object, args.objdump), objects)))
        names = demangle(sorted({f.name for fs in functions_of.values() for f in fs if not f.local}))
    except (OSError, RuntimeError, subprocess.CalledProcessError) as e:
        print(f"check_instruction_sets: {e}", file=sys.stderr)
        return 2
    failed = False
    for library, objs in libraries:
        lines = check(library, objs, functions_of, names)
        if lines:
            failed = True
            print("\n".join(lines))
        else:
            print(f"{library}: {len(objs)} objects, AVX code only in avx2 namespaces and never beside a baseline "
                  "copy")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
