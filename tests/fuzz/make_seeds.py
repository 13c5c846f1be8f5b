#!/usr/bin/env python3
"""Writes the seed corpus: one file per interesting call, in the byte format
that fuzz_input.cpp reads. Run from anywhere; rewrites corpus/ entirely.
The inputs that fuzzing runs found (found.tar.xz, written by scripts/fuzz.sh)
are in the same format: a change of the format makes them other calls, so
replace them then by a new run, or by an empty archive (scripts/pack_corpus.sh
on an empty directory)."""
import os
import re
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
SRC = os.path.join(HERE, "..", "..", "src")


def parallel_from(folder, name):
    """A kernel's first parallel count, as src/<folder>/thresholds.hpp gives it."""
    with open(os.path.join(SRC, folder, "thresholds.hpp")) as f:
        return int(re.search(r"\b%s = (\d+);" % name, f.read()).group(1))


def around(folder, name):
    """The counts just below and at a kernel's first parallel count."""
    n = parallel_from(folder, name)
    return [n - 1, n]


# The order of the rows in gateway_table.cpp.
GATEWAYS = ["bitand", "bitor", "bitxor", "bitcmp", "bitget", "bitshift", "bitset"]

KINDS = {"double": 0, "single": 1, "int8": 2, "uint8": 3, "int16": 4, "uint16": 5, "int32": 6,
         "uint32": 7, "int64": 8, "uint64": 9, "logical": 10, "char": 11}
STRING_ARRAY, NAME_ROW, NAME_STRING, NAME_TWO_ROWS = 12, 13, 14, 15
PACK = {"double": "<d", "single": "<f", "int8": "<b", "uint8": "<B", "int16": "<h", "uint16": "<H",
        "int32": "<i", "uint32": "<I", "int64": "<q", "uint64": "<Q", "logical": "<B", "char": "<H"}
NAMES = ["int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64", "INT8", "UInt16",
         "int", "uint", "int6", "uint1", "int3", "uint6", "uint64x", "double", "", " int8",
         "\u0131nt8", "uint8\u00e9", "\u00e9", "\ud800", "int\uff18", "Int64", "uint32\0", "logical"]
SMALL = {1: 0, 0: 1, 2: 2, 3: 3, 4: 5}
# The large extents that the format encodes (fuzz_input.cpp), among them
# both sides of the kernels' parallel counts that the seeds below take.
LARGE = [16, 17, 33, 100, 2999, 3000, 7999, 8000, 11999, 12000, 29999, 30000, 39999, 40000, 65535, 65536]

SPARSE, COMPLEX, OPAQUE, REUSE, INLINE, DISGUISE, UNUSED, MISALIGN = (1 << i for i in range(8))


def extent(e):
    if e in SMALL:
        return bytes([SMALL[e]])
    if e < 0x60:
        return bytes([0x80 + e])
    return bytes([0xF0 + LARGE.index(e)])


def arr(cls, dims, values=(), flags=0, offset=1):
    """A numeric, logical or char array; values repeat to fill it. With the
    MISALIGN flag its data start `offset` (1 to 15) elements off the
    alignment."""
    out = bytes([KINDS[cls], flags])
    if flags & MISALIGN:
        out += bytes([offset - 1])
    out += bytes([len(dims)]) + b"".join(extent(e) for e in dims)
    out += bytes([len(values)])
    for v in values:
        out += b"\xc0" + struct.pack(PACK[cls], v)
    return out


def name(text, form=NAME_ROW, flags=0):
    return bytes([form, flags, NAMES.index(text)])


def strings(dims, elems, flags=0):
    """A string array; an element is a name of the table or None (missing)."""
    out = bytes([STRING_ARRAY, flags, len(dims)]) + b"".join(extent(e) for e in dims)
    return out + bytes(0x80 if e is None else NAMES.index(e) for e in elems)


def call(gateway, *records, nlhs=1, initial=False, legacy=False, fail=None):
    options = nlhs | (4 if initial else 0) | (8 if legacy else 0) | (0x10 if fail is not None else 0)
    out = bytes([GATEWAYS.index(gateway), options])
    if fail is not None:
        out += bytes([fail])
    return out + bytes([len(records)]) + b"".join(records)


def d(*v):
    return arr("double", [1, len(v)], v)


def seeds():
    s = {}
    two53, two63, two64 = 2.0 ** 53, 2.0 ** 63, 2.0 ** 64
    for op in ["bitand", "bitor", "bitxor"]:
        s[f"{op}-int8-arrays"] = call(op, arr("int8", [2, 3], [-128, 127, 0, -1, 5, 9]), arr("int8", [2, 3], [1, -1]))
        s[f"{op}-int8-double-scalar"] = call(op, arr("int8", [1, 4], [1, 2, 3, -4]), d(5))
        s[f"{op}-double-scalar-uint16"] = call(op, d(65535), arr("uint16", [2, 2], [1, 2, 65535, 0]))
        s[f"{op}-double-scalar-out-of-range"] = call(op, arr("int8", [1, 2], [1, 2]), d(300))
        s[f"{op}-double-scalar-nan"] = call(op, arr("uint64", [1, 1], [1]), d(float("nan")))
        s[f"{op}-doubles-edges"] = call(op, d(0.0, -0.0, two53 - 1, two53, two53 + 2, two64 - 2048),
                                        d(1, 2, 3, 4, 5, 6))
        s[f"{op}-doubles-2^64"] = call(op, d(two64), d(1))
        s[f"{op}-doubles-int8-named"] = call(op, d(-1, 127), d(-128, 3), name("int8"))
        s[f"{op}-doubles-int8-128"] = call(op, d(128), d(1), name("INT8"))
        s[f"{op}-logicals"] = call(op, arr("logical", [1, 3], [0, 1, 2]), arr("logical", [1, 3], [1, 1, 0]))
        s[f"{op}-logicals-uint8"] = call(op, arr("logical", [1, 2], [1, 0]), arr("logical", [1, 2], [1, 1]),
                                         name("uint8"))
        s[f"{op}-logical-double"] = call(op, arr("logical", [1, 2], [1, 0]), d(3, 4))
        s[f"{op}-expand-2x3-1x3"] = call(op, arr("uint32", [2, 3], [7]), arr("uint32", [1, 3], [1, 2, 4]))
        s[f"{op}-expand-3d"] = call(op, arr("int16", [2, 3, 4], [-1]), arr("int16", [2, 1], [3, 5]))
        s[f"{op}-mismatch"] = call(op, arr("double", [2, 3], [1]), arr("double", [3, 2], [1]))
        s[f"{op}-sparse-complex"] = call(op, arr("double", [1, 1], [1], SPARSE), arr("double", [1, 1], [1], COMPLEX))
        s[f"{op}-char"] = call(op, name("int8"), d(1))
        s[f"{op}-single"] = call(op, arr("single", [1, 1], [1.5]), d(2))
        s[f"{op}-single-int8"] = call(op, arr("single", [1, 1], [1]), arr("int8", [1, 1], [1]))
        s[f"{op}-mixed"] = call(op, arr("int8", [1, 1], [1]), arr("int16", [1, 1], [1]))
        s[f"{op}-disguised"] = call(op, arr("int8", [2, 2], [1, 2, 3, 4], DISGUISE), arr("int8", [2, 2], [5], DISGUISE))
        s[f"{op}-opaque-inline"] = call(op, arr("int32", [3, 4], [9], OPAQUE | INLINE),
                                        arr("int32", [3, 1], [1], OPAQUE))
        s[f"{op}-type-string-scalar"] = call(op, arr("int64", [1, 1], [-(2 ** 63)]), arr("int64", [1, 1], [5]),
                                             name("int64", NAME_STRING))
        s[f"{op}-type-two-rows"] = call(op, d(1), d(2), name("uint8", NAME_TWO_ROWS))
        s[f"{op}-type-missing"] = call(op, d(1), d(2), strings([1, 1], [None]))
        s[f"{op}-type-string-array"] = call(op, d(1), d(2), strings([1, 2], ["int8", "int8"]))
        s[f"{op}-type-non-ascii"] = call(op, d(1), d(2), name("\u0131nt8"))
        s[f"{op}-type-invalid"] = call(op, arr("int8", [1, 1], [1]), arr("int8", [1, 1], [1]), name("uint8"))
        s[f"{op}-type-unknown"] = call(op, arr("int8", [1, 1], [1]), arr("int8", [1, 1], [1]), name("int"))
        s[f"{op}-two-outputs"] = call(op, d(1), d(2), nlhs=2)
        s[f"{op}-one-input"] = call(op, d(1))
        s[f"{op}-four-inputs"] = call(op, d(1), d(2), d(3), d(4))
        s[f"{op}-no-output-initial-slot"] = call(op, d(1), d(2), nlhs=0, initial=True)
        s[f"{op}-large-int32"] = call(op, arr("int32", [1, 65536], [1, -7, 3]), arr("int32", [1, 1], [12]))
        for k in range(3):
            s[f"{op}-alloc-fail-{k}"] = call(op, d(1, 2), d(3, 4), fail=k)
        s[f"{op}-legacy-returns"] = call(op, arr("int8", [1, 1], [1]), d(0.5), legacy=True)
    op = "bitcmp"
    for n in around("logical", "kBitcmpDoubleParallelFrom"):
        s[f"bitcmp-double-{n}"] = call(op, arr("double", [1, n], [0, 1, 2 ** 64 - 2048, 7]))
    s["bitcmp-double-edges"] = call(op, d(0.0, -0.0, two53 - 1, two53, two53 + 2, two64 - 2048))
    s["bitcmp-double-minus-one"] = call(op, d(-1))
    s["bitcmp-double-2^64"] = call(op, d(two64))
    s["bitcmp-double-subnormal"] = call(op, d(5e-324))
    s["bitcmp-double-int64"] = call(op, d(-two63, two63 - 1024), name("int64"))
    s["bitcmp-double-int64-2^63"] = call(op, d(two63), name("Int64"))
    s["bitcmp-double-int8"] = call(op, d(5, -128, 127), name("int8"))
    s["bitcmp-double-infinities"] = call(op, d(float("inf"), float("-inf")), name("uint8"))
    s["bitcmp-int8-named"] = call(op, arr("int8", [2, 2], [-128, 127, 0, 1]), name("INT8"))
    s["bitcmp-int8-invalid"] = call(op, arr("int8", [1, 1], [1]), name("uint8"))
    s["bitcmp-int8-number"] = call(op, arr("int8", [1, 1], [1]), d(8))
    s["bitcmp-uint64-extremes"] = call(op, arr("uint64", [1, 3], [0, 2 ** 64 - 1, 2 ** 53 + 1]))
    s["bitcmp-reuse-double"] = call(op, arr("double", [1, 3], [1, 2, 3], REUSE))
    s["bitcmp-reuse-int16"] = call(op, arr("int16", [1, 3], [1, -2, 3], REUSE), initial=True)
    s["bitcmp-reuse-scalar"] = call(op, arr("uint8", [1, 1], [1], REUSE))
    s["bitcmp-single"] = call(op, arr("single", [1, 1], [1]))
    s["bitcmp-logical"] = call(op, arr("logical", [1, 1], [1]))
    s["bitcmp-char"] = call(op, name("int8"))
    s["bitcmp-sparse"] = call(op, arr("double", [1, 1], [1], SPARSE))
    s["bitcmp-complex-int"] = call(op, arr("int32", [1, 1], [1], COMPLEX))
    s["bitcmp-disguised-double"] = call(op, arr("double", [1, 1], [1], DISGUISE))
    s["bitcmp-empty-unknown"] = call(op, arr("double", [0, 3]), name("double"))
    s["bitcmp-empty"] = call(op, arr("double", [0, 3]))
    s["bitcmp-no-dims"] = call(op, arr("uint32", [], [5]))
    s["bitcmp-4d-opaque"] = call(op, arr("double", [2, 1, 3, 2], [1, 2], OPAQUE | MISALIGN))
    s["bitcmp-inline"] = call(op, arr("uint16", [3, 2], [1, 65535], INLINE))
    s["bitcmp-three-inputs"] = call(op, d(1), name("int8"), d(3))
    s["bitcmp-no-input"] = call(op)
    s["bitcmp-type-missing"] = call(op, d(1), strings([1, 1], [None]), nlhs=0)
    s["bitcmp-type-string-scalar"] = call(op, d(1), name("int8", NAME_STRING), nlhs=0, initial=True)
    s["bitcmp-type-string-array"] = call(op, d(1), strings([2, 1], ["int8", None]))
    s["bitcmp-type-non-ascii"] = call(op, arr("int8", [1, 1], [1]), name("uint8\u00e9"))
    s["bitcmp-type-surrogate"] = call(op, d(1), name("\ud800"))
    for k in range(2):
        s[f"bitcmp-alloc-fail-{k}"] = call(op, d(1, 2), fail=k)
        s[f"bitcmp-alloc-fail-int-{k}"] = call(op, arr("int8", [1, 2], [1, 2]), fail=k)
    s["bitcmp-legacy-returns"] = call(op, d(0.5), legacy=True)
    bitget_seeds(s)
    bitshift_seeds(s)
    bitset_seeds(s)
    return s


def call_and_failure_seeds(s, op):
    """Argument counts, no output, failed allocations on both paths and a
    raising routine that returns, for a gateway of two or three inputs."""
    s[f"{op}-two-outputs"] = call(op, d(1), d(1), nlhs=2)
    s[f"{op}-four-inputs"] = call(op, d(1), d(1), name("int8"), d(1))
    s[f"{op}-no-output"] = call(op, arr("int8", [1, 1], [1]), d(1), nlhs=0, initial=True)
    for k in range(3):
        s[f"{op}-alloc-fail-{k}"] = call(op, d(1, 2), arr("int8", [1, 2], [1, 2]), fail=k)
        s[f"{op}-alloc-fail-int-{k}"] = call(op, arr("int8", [1, 2], [1, 2]), d(1, 2), fail=k)
    s[f"{op}-legacy-returns"] = call(op, d(1), d(0.5), legacy=True, initial=True)


def bitget_seeds(s):
    op = "bitget"
    two63 = 2.0 ** 63
    s["bitget-int8-positions"] = call(op, arr("int8", [2, 4], [-128, 127, 0, -1, 5]), arr("double", [2, 4], [1, 2, 3, 4, 5, 6, 7, 8]))
    s["bitget-uint8-scalar-position"] = call(op, arr("uint8", [1, 5], [255, 1, 128]), arr("uint8", [1, 1], [8]))
    s["bitget-uint8-position-0"] = call(op, arr("uint8", [1, 2], [1, 2]), arr("int16", [1, 1], [0]))
    s["bitget-uint8-position-9"] = call(op, arr("uint8", [1, 2], [1, 2]), arr("uint64", [1, 1], [9]))
    s["bitget-int8-position-minus-one"] = call(op, arr("int8", [1, 2], [1, 2]), arr("int8", [1, 2], [1, -1]))
    s["bitget-uint64-position-64"] = call(op, arr("uint64", [1, 2], [2 ** 63, 1]), arr("single", [1, 1], [64]))
    s["bitget-position-2.5"] = call(op, arr("int32", [1, 2], [1, 2]), d(2.5))
    s["bitget-position-nan"] = call(op, arr("int32", [1, 2], [1, 2]), arr("single", [1, 2], [1, float("nan")]))
    s["bitget-scalar-a-array-positions"] = call(op, arr("int16", [1, 1], [-1]), arr("uint8", [2, 3], [1, 16, 2]))
    s["bitget-double-default"] = call(op, d(0.0, -0.0, 2 ** 53 + 2, 2 ** 64 - 2048), d(1, 2, 54, 64))
    s["bitget-double-int64-2^63"] = call(op, d(two63), d(1), name("int64"))
    s["bitget-double-uint64-2^63"] = call(op, d(two63), d(64), name("uint64"))
    s["bitget-double-minus-half"] = call(op, d(-0.5), d(1), name("int8"))
    s["bitget-double-256-uint8"] = call(op, d(255, 256), d(1), name("uint8"))
    s["bitget-double-unknown-type"] = call(op, d(1, 2), d(1), name("int"), initial=True)
    s["bitget-double-number-type"] = call(op, d(1, 2), d(1), d(8))
    s["bitget-double-value-and-position-bad"] = call(op, d(-1), d(65))
    s["bitget-double-int16-positions"] = call(op, d(3, 5), arr("int16", [1, 2], [1, 2]), name("int8"))
    s["bitget-double-int16-positions-mismatch"] = call(op, arr("double", [2, 2], [1]), arr("int16", [1, 4], [1]))
    s["bitget-double-single-positions"] = call(op, d(1), arr("single", [1, 1], [1]))
    s["bitget-double-mismatch"] = call(op, arr("double", [2, 2], [1]), arr("double", [1, 4], [1]))
    s["bitget-int-mismatch"] = call(op, arr("int8", [2, 2], [1]), arr("double", [1, 4], [1]))
    s["bitget-3x1-1x3"] = call(op, arr("uint16", [3, 1], [1]), arr("uint16", [1, 3], [1]))
    s["bitget-empty-scalar-9"] = call(op, arr("int8", [0, 3]), arr("int8", [1, 1], [9]))
    s["bitget-empty-empty"] = call(op, arr("int8", [0, 3]), arr("double", [0, 3]))
    s["bitget-single-a"] = call(op, arr("single", [1, 1], [1]), d(1))
    s["bitget-single-a-logical-positions"] = call(op, arr("single", [1, 1], [1]), arr("logical", [1, 1], [1]))
    s["bitget-logical-a"] = call(op, arr("logical", [1, 1], [1]), d(1))
    s["bitget-sparse-a-logical-positions"] = call(op, arr("double", [1, 1], [1], SPARSE), arr("logical", [1, 1], [1]))
    s["bitget-complex-int8"] = call(op, arr("int8", [1, 1], [1], COMPLEX), d(1))
    s["bitget-complex-single"] = call(op, arr("single", [1, 1], [1], COMPLEX), d(1))
    s["bitget-complex-double"] = call(op, arr("double", [1, 1], [1], COMPLEX), d(1))
    s["bitget-int8-named-int16"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int16"))
    s["bitget-int8-named-int"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int"))
    s["bitget-int8-named-string"] = call(op, arr("int8", [1, 1], [1]), d(1), name("INT8", NAME_STRING))
    s["bitget-int8-missing-type"] = call(op, arr("int8", [1, 1], [1]), d(1), strings([1, 1], [None]))
    s["bitget-int8-non-ascii-type"] = call(op, arr("int8", [1, 1], [1]), d(1), name("\u0131nt8"))
    s["bitget-reuse"] = call(op, arr("uint32", [1, 3], [1, 2, 3], REUSE), arr("uint32", [1, 1], [2]))
    s["bitget-reuse-double"] = call(op, arr("double", [1, 3], [1, 2, 3], REUSE), d(2))
    s["bitget-reuse-scalar"] = call(op, arr("uint32", [1, 1], [1], REUSE), arr("uint32", [1, 3], [1, 2, 3]))
    s["bitget-disguised-int8"] = call(op, arr("int8", [1, 3], [1, 2, 3], DISGUISE), d(1), name("int8"))
    s["bitget-disguised-double"] = call(op, arr("double", [1, 3], [1, 2, 3], DISGUISE), d(1))
    s["bitget-disguised-positions"] = call(op, arr("int64", [1, 3], [1, 2, 3]), arr("int8", [1, 3], [1, 2, 3], DISGUISE))
    s["bitget-opaque-inline"] = call(op, arr("int16", [3, 4], [7], OPAQUE | INLINE), arr("int16", [3, 4], [3], OPAQUE))
    s["bitget-char-positions"] = call(op, arr("int16", [1, 1], [7]), name("int8"))
    for n in around("bitget", "kBitgetPositionsParallelFrom"):
        s[f"bitget-vv-{n}"] = call(op, arr("int16", [1, n], [-1, 5, 7]), arr("uint8", [1, n], [1, 16, 3, 9]))
    for n in around("bitget", "kBitgetDoubleParallelFrom"):
        s[f"bitget-double-{n}"] = call(op, arr("double", [1, n], [1, 2 ** 52, 3]), arr("double", [1, n], [1, 53]))
    s["bitget-misaligned"] = call(op, arr("uint8", [1, 100], [1, 2, 3], MISALIGN), arr("uint8", [1, 1], [2]))
    for k in [3, 7, 15]:
        s[f"bitget-misaligned-{k}-in-place"] = call(op, arr("int16", [1, 41], [-1, 2, 3], MISALIGN | REUSE, k),
                                                   arr("int16", [1, 1], [16]))
    call_and_failure_seeds(s, op)


def bitshift_seeds(s):
    op = "bitshift"
    two53, two63, two64 = 2.0 ** 53, 2.0 ** 63, 2.0 ** 64
    s["bitshift-int8-array-shifts"] = call(op, arr("int8", [2, 4], [-128, 127, 0, -1, 5]),
                                           arr("int8", [2, 4], [1, -1, 7, -7, 8, -8, 127, -128]))
    s["bitshift-uint64-scalar-left"] = call(op, arr("uint64", [1, 5], [2 ** 64 - 1, 1, 2 ** 63]), arr("uint8", [1, 1], [63]))
    s["bitshift-int64-scalar-right"] = call(op, arr("int64", [1, 3], [-(2 ** 63), -1, 2 ** 63 - 1]),
                                            arr("int64", [1, 1], [-(2 ** 63)]))
    s["bitshift-int64-right-63"] = call(op, arr("int64", [1, 3], [-(2 ** 63), -5, 2 ** 53 + 1]), arr("int8", [1, 1], [-63]))
    s["bitshift-uint32-shift-int64-min"] = call(op, arr("uint32", [1, 2], [1, 2]), arr("int64", [1, 1], [-(2 ** 63)]))
    s["bitshift-int16-shift-uint64-max"] = call(op, arr("int16", [1, 2], [1, -2]), arr("uint64", [1, 1], [2 ** 64 - 1]))
    s["bitshift-int32-single-shifts"] = call(op, arr("int32", [1, 4], [1, -1]), arr("single", [1, 4], [31, -31, 32, -0.0]))
    s["bitshift-int8-shift-1e300"] = call(op, arr("int8", [1, 2], [-3, 3]), d(-1e300))
    s["bitshift-int8-shift-half"] = call(op, arr("int8", [1, 2], [1, 2]), d(0.5))
    s["bitshift-int8-shift-nan-array"] = call(op, arr("int8", [1, 2], [1, 2]), d(1, float("nan")))
    s["bitshift-uint8-shift-inf"] = call(op, arr("uint8", [1, 1], [1]), d(float("inf")))
    s["bitshift-scalar-a-array-shifts"] = call(op, arr("uint16", [1, 1], [0x8001]), arr("int8", [2, 3], [1, -1, 15, -15, 16, 0]))
    s["bitshift-double-default"] = call(op, d(1, 0.0, -0.0, two53 - 1, two64 - 2048), d(63, 64, -64, 11, -1))
    s["bitshift-double-2^64"] = call(op, d(two64), d(1))
    s["bitshift-double-negative"] = call(op, d(-1), d(1))
    s["bitshift-double-int8"] = call(op, d(-1, 127, -5, -128, 1), d(7, 1, -1, -100, 8), name("int8"))
    s["bitshift-double-int64-2^63"] = call(op, d(-two63, two63), d(-63), name("int64"))
    s["bitshift-double-uint8-256"] = call(op, d(255, 256), d(1), name("uint8"))
    s["bitshift-double-shift-nan"] = call(op, d(1), d(float("nan")))
    s["bitshift-double-shift-minus-1e300"] = call(op, d(-5, 5), d(-1e300), name("int16"))
    s["bitshift-double-bad-a-and-shift"] = call(op, d(0.5), d(0.5))
    s["bitshift-double-nan-empty-shifts"] = call(op, d(float("nan")), arr("double", [1, 0]))
    s["bitshift-double-empty-half"] = call(op, arr("double", [0, 3]), d(0.5))
    s["bitshift-double-unknown-type"] = call(op, d(1, 2, 3), d(1), name("int"), initial=True)
    s["bitshift-double-type-double"] = call(op, d(1, 2), d(1), name("double"))
    s["bitshift-double-number-type"] = call(op, d(1, 2), d(1), d(8))
    s["bitshift-double-int16-shifts"] = call(op, d(3, 5), arr("int16", [1, 2], [1, -1]), name("uint8"))
    s["bitshift-double-single-shifts"] = call(op, d(1), arr("single", [1, 1], [1]))
    s["bitshift-double-complex-int-shifts"] = call(op, d(1), arr("int8", [1, 1], [1], COMPLEX))
    s["bitshift-double-mismatch"] = call(op, arr("double", [2, 3], [1]), arr("double", [3, 2], [1]))
    s["bitshift-int-mismatch"] = call(op, arr("int32", [2, 3], [1]), arr("int32", [3, 2], [1]))
    s["bitshift-double-int-shifts-mismatch"] = call(op, arr("double", [2, 2], [1]), arr("int8", [1, 4], [1]))
    s["bitshift-empty-scalar"] = call(op, arr("int8", [1, 1], [1]), arr("int8", [1, 0]))
    s["bitshift-empty-a-reuse"] = call(op, arr("int8", [0, 3], [], REUSE), arr("int8", [1, 1], [1]))
    s["bitshift-logical-a"] = call(op, arr("logical", [1, 1], [1]), d(1))
    s["bitshift-char-shift"] = call(op, arr("int8", [1, 1], [1]), name("int8"))
    s["bitshift-single-a"] = call(op, arr("single", [1, 1], [1]), d(1))
    s["bitshift-complex-int8"] = call(op, arr("int8", [1, 1], [1], COMPLEX), d(1))
    s["bitshift-complex-double"] = call(op, arr("double", [1, 1], [1], COMPLEX), d(1))
    s["bitshift-sparse-shift"] = call(op, arr("int8", [1, 1], [1]), arr("double", [1, 1], [1], SPARSE))
    s["bitshift-sparse-double"] = call(op, arr("double", [1, 1], [1], SPARSE), d(1))
    s["bitshift-int16-named"] = call(op, arr("int16", [1, 2], [1, 2]), d(1), name("UInt16"))
    s["bitshift-int16-named-int16"] = call(op, arr("int16", [1, 2], [1, 2]), d(1), name("int16", NAME_STRING))
    s["bitshift-int8-named-int"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int"))
    s["bitshift-int8-missing-type"] = call(op, arr("int8", [1, 1], [1]), d(1), strings([1, 1], [None]))
    s["bitshift-int8-two-row-type"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int8", NAME_TWO_ROWS))
    s["bitshift-int8-non-ascii-type"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int\uff18"))
    s["bitshift-reuse"] = call(op, arr("uint32", [1, 3], [1, 2, 3], REUSE), arr("int8", [1, 1], [-1]))
    s["bitshift-reuse-half"] = call(op, arr("uint32", [1, 3], [1, 2, 3], REUSE), d(0.5), initial=True)
    s["bitshift-reuse-double"] = call(op, arr("double", [1, 3], [1, 2, 3], REUSE), d(2))
    s["bitshift-reuse-scalar"] = call(op, arr("int16", [1, 1], [1], REUSE), arr("int16", [1, 3], [1, 2, 3]))
    s["bitshift-disguised-int8"] = call(op, arr("int8", [1, 3], [1, 2, 3], DISGUISE), d(1), name("int8"))
    s["bitshift-disguised-double"] = call(op, arr("double", [1, 3], [1, 2, 3], DISGUISE), d(1))
    s["bitshift-disguised-shifts"] = call(op, arr("int64", [1, 3], [1, 2, 3]), arr("int8", [1, 3], [1, -2, 3], DISGUISE))
    s["bitshift-disguised-double-shifts"] = call(op, d(4), arr("double", [1, 3], [1, -2, 3], DISGUISE))
    s["bitshift-opaque-inline"] = call(op, arr("int16", [3, 4], [7], OPAQUE | INLINE), arr("int16", [3, 4], [3, -3], OPAQUE))
    s["bitshift-4d"] = call(op, arr("uint8", [2, 1, 3, 2], [1, 255], MISALIGN), arr("double", [2, 1, 3, 2], [1, -1, 8, -8]))
    for n in around("bitshift", "kBitshiftArrayParallelFrom"):
        s[f"bitshift-vv-{n}"] = call(op, arr("int16", [1, n], [-1, 5, 7]), arr("int8", [1, n], [1, -16, 3, 9]))
    for n in around("bitshift", "kBitshiftDoubleParallelFrom"):
        s[f"bitshift-double-{n}"] = call(op, arr("double", [1, n], [1, 2 ** 52, 3]), arr("double", [1, n], [1, -53]))
    s["bitshift-misaligned-left"] = call(op, arr("uint8", [1, 100], [1, 2, 3], MISALIGN), arr("uint8", [1, 1], [2]))
    s["bitshift-misaligned-right"] = call(op, arr("int32", [1, 33], [-1, 2, 3], MISALIGN), arr("int32", [1, 1], [-2]))
    for k in [5, 11, 15]:
        s[f"bitshift-misaligned-{k}-in-place"] = call(op, arr("uint8", [1, 77], [1, 255, 3], MISALIGN | REUSE, k),
                                                     arr("int8", [1, 1], [-3]))
    s["bitshift-one-input"] = call(op, d(1))
    call_and_failure_seeds(s, op)


def bitset_seeds(s):
    op = "bitset"
    two53, two63, two64 = 2.0 ** 53, 2.0 ** 63, 2.0 ** 64
    s["bitset-int8-positions"] = call(op, arr("int8", [2, 4], [-128, 127, 0, -1, 5]), arr("double", [2, 4], [1, 2, 3, 4, 5, 6, 7, 8]))
    s["bitset-int8-positions-values"] = call(op, arr("int8", [1, 4], [-128, 127, 0, -1]), arr("uint8", [1, 4], [8, 8, 1, 1]),
                                             arr("logical", [1, 4], [0, 1, 2, 0]))
    s["bitset-uint8-scalar-position"] = call(op, arr("uint8", [1, 5], [255, 1, 128]), arr("uint8", [1, 1], [8]))
    s["bitset-uint8-scalar-position-clear"] = call(op, arr("uint8", [1, 5], [255, 1, 128]), arr("int16", [1, 1], [8]),
                                                   arr("logical", [1, 1], [0]))
    s["bitset-uint8-scalar-position-own-values"] = call(op, arr("uint8", [1, 17], [255, 1, 128]), arr("int8", [1, 1], [1]),
                                                        arr("uint8", [1, 17], [0, 1, 2]))
    s["bitset-int32-values-nan"] = call(op, arr("int32", [1, 3], [0]), arr("int32", [1, 1], [32]), d(float("nan"), -0.0, 1))
    s["bitset-uint64-position-64"] = call(op, arr("uint64", [1, 2], [0, 2 ** 64 - 1]), arr("single", [1, 1], [64]),
                                          arr("single", [1, 2], [1, 0]))
    s["bitset-int64-positions-int64"] = call(op, arr("int64", [1, 3], [-(2 ** 63), 0, 1]), arr("int64", [1, 3], [64, 64, 2 ** 32 + 1]))
    s["bitset-position-0"] = call(op, arr("uint8", [1, 2], [1, 2]), arr("int16", [1, 1], [0]))
    s["bitset-position-9"] = call(op, arr("uint8", [1, 2], [1, 2]), arr("uint64", [1, 1], [9]))
    s["bitset-position-minus-one"] = call(op, arr("int8", [1, 2], [1, 2]), arr("int8", [1, 2], [1, -1]))
    s["bitset-position-int-min"] = call(op, arr("int32", [1, 1], [1]), arr("int32", [1, 1], [-(2 ** 31)]))
    s["bitset-position-2.5"] = call(op, arr("int32", [1, 2], [1, 2]), d(2.5))
    s["bitset-position-nan"] = call(op, arr("int32", [1, 2], [1, 2]), arr("single", [1, 2], [1, float("nan")]))
    s["bitset-scalar-a-array-positions"] = call(op, arr("int16", [1, 1], [0]), arr("uint8", [2, 3], [1, 16, 2]))
    s["bitset-scalar-a-scalar-position-values"] = call(op, arr("int16", [1, 1], [0]), arr("uint8", [1, 1], [16]),
                                                       arr("logical", [2, 2], [1, 0]))
    s["bitset-scalar-a-positions-values-mismatch"] = call(op, arr("uint8", [1, 1], [0]), arr("uint8", [1, 4], [1]),
                                                          arr("uint8", [4, 1], [1]))
    s["bitset-mismatch-no-values"] = call(op, arr("uint8", [2, 3], [1]), arr("uint8", [3, 2], [1]))
    s["bitset-mismatch-values"] = call(op, arr("uint8", [2, 3], [1]), arr("uint8", [3, 2], [1]), arr("logical", [1, 1], [1]))
    s["bitset-mismatch-value-array"] = call(op, arr("uint8", [2, 3], [1]), arr("uint8", [1, 1], [1]), arr("logical", [3, 2], [1]))
    s["bitset-empty-scalar-position"] = call(op, arr("int8", [0, 3]), arr("int8", [1, 1], [9]))
    s["bitset-empty-reuse"] = call(op, arr("int8", [0, 3], [], REUSE), arr("int8", [1, 1], [1]))
    s["bitset-double-default"] = call(op, d(5, 5, 0, 0.0, -0.0, two53 + 2, two53, two64 - 2048), d(2, 3, 64, 1, 5, 1, 1, 11))
    s["bitset-double-clear"] = call(op, d(5, -0.0), d(1), arr("logical", [1, 1], [0]))
    s["bitset-double-int8"] = call(op, d(0, -1), d(8), d(1, 0), name("int8"))
    s["bitset-double-int64-2^63"] = call(op, d(-two63, two63), d(64), name("int64"))
    s["bitset-double-int32"] = call(op, d(0), d(32), name("int32", NAME_STRING))
    s["bitset-double-minus-one"] = call(op, d(-1), d(1))
    s["bitset-double-nan"] = call(op, d(float("nan")), d(1))
    s["bitset-double-position-65"] = call(op, d(1), d(65))
    s["bitset-double-position-0-empty-a"] = call(op, arr("double", [0, 3]), d(0))
    s["bitset-double-nan-empty-positions"] = call(op, d(float("nan")), arr("double", [1, 0]))
    s["bitset-double-unknown-type"] = call(op, d(1, 2), d(1), name("int"), initial=True)
    s["bitset-double-number-type"] = call(op, d(1, 2), d(1), d(1), d(8))
    s["bitset-double-values-single"] = call(op, d(1), d(1), arr("single", [1, 1], [1]))
    s["bitset-double-values-complex-single"] = call(op, d(1), d(1), arr("single", [1, 1], [1], COMPLEX))
    s["bitset-double-values-complex"] = call(op, d(1), d(1), arr("double", [1, 1], [1], COMPLEX))
    s["bitset-double-values-char"] = call(op, d(1), d(1), name("int8"), d(1))
    s["bitset-double-values-string"] = call(op, d(1), d(1), strings([1, 2], ["int8", None]))
    s["bitset-double-values-sparse"] = call(op, d(1), d(1), arr("logical", [1, 1], [1], SPARSE))
    s["bitset-double-values-nan"] = call(op, d(1, 2), d(2), d(float("nan"), 0))
    s["bitset-double-scalar-a-values"] = call(op, d(1), d(2), arr("logical", [2, 2], [1, 0]))
    s["bitset-double-mismatch"] = call(op, arr("double", [2, 3], [1]), arr("double", [3, 2], [1]))
    s["bitset-double-values-mismatch"] = call(op, arr("double", [2, 2], [1]), d(1), arr("double", [1, 4], [1]))
    s["bitset-double-int16-positions"] = call(op, d(3, 5), arr("int16", [1, 2], [1, 2]), name("int8"))
    s["bitset-double-int16-positions-bad"] = call(op, d(3, 5), arr("int16", [1, 2], [1, 9]), name("int8"), initial=True)
    s["bitset-double-int16-positions-single-values"] = call(op, d(3, 5), arr("int16", [1, 2], [1, 2]),
                                                            arr("single", [1, 2], [1, 0]))
    s["bitset-double-int16-positions-bad-value"] = call(op, d(-3), arr("int16", [1, 1], [1]), initial=True)
    s["bitset-double-single-positions"] = call(op, d(1), arr("single", [1, 1], [1]))
    s["bitset-double-logical-positions"] = call(op, d(1), arr("logical", [1, 1], [1]))
    s["bitset-single-a"] = call(op, arr("single", [1, 1], [1]), d(1))
    s["bitset-logical-a"] = call(op, arr("logical", [1, 1], [1]), d(1))
    s["bitset-char-values"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int8"), name("int8"))
    s["bitset-char-type-as-values"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int8", NAME_TWO_ROWS))
    s["bitset-sparse-values"] = call(op, arr("int8", [1, 1], [1]), d(1), arr("logical", [1, 1], [1], SPARSE))
    s["bitset-complex-values"] = call(op, arr("int8", [1, 1], [1]), d(1), arr("double", [1, 1], [1], COMPLEX))
    s["bitset-complex-int16"] = call(op, arr("int16", [1, 1], [1], COMPLEX), d(1))
    s["bitset-int8-named-int16"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int16"))
    s["bitset-int8-named-int"] = call(op, arr("int8", [1, 1], [1]), d(1), name("int"))
    s["bitset-int8-named-string"] = call(op, arr("int8", [1, 1], [1]), d(1), name("INT8", NAME_STRING))
    s["bitset-int8-values-named"] = call(op, arr("int8", [1, 1], [1]), d(1), d(0), name("int8"))
    s["bitset-int8-number-type"] = call(op, arr("int8", [1, 1], [1]), d(1), d(0), d(8))
    s["bitset-int8-missing-type"] = call(op, arr("int8", [1, 1], [1]), d(1), d(1), strings([1, 1], [None]))
    s["bitset-int8-non-ascii-type"] = call(op, arr("int8", [1, 1], [1]), d(1), name("\u0131nt8"))
    s["bitset-reuse"] = call(op, arr("uint32", [1, 3], [1, 2, 3], REUSE), arr("uint32", [1, 1], [2]))
    s["bitset-reuse-bad-position"] = call(op, arr("uint32", [1, 3], [1, 2, 3], REUSE), arr("uint32", [1, 1], [33]), initial=True)
    s["bitset-reuse-double"] = call(op, arr("double", [1, 3], [1, 2, 3], REUSE), d(2))
    s["bitset-reuse-double-bad"] = call(op, arr("double", [1, 3], [1, 2, 3], REUSE), d(65))
    s["bitset-reuse-scalar"] = call(op, arr("uint32", [1, 1], [1], REUSE), arr("uint32", [1, 3], [1, 2, 3]))
    s["bitset-disguised-int8"] = call(op, arr("int8", [1, 3], [1, 2, 3], DISGUISE), d(1), name("int8"))
    s["bitset-disguised-double"] = call(op, arr("double", [1, 3], [1, 2, 3], DISGUISE), d(1))
    s["bitset-disguised-positions"] = call(op, arr("int64", [1, 3], [1, 2, 3]), arr("int8", [1, 3], [1, 2, 3], DISGUISE))
    s["bitset-disguised-values"] = call(op, arr("int64", [1, 3], [1, 2, 3]), d(1), arr("logical", [1, 3], [1, 0, 1], DISGUISE))
    s["bitset-opaque-inline"] = call(op, arr("int16", [3, 4], [7], OPAQUE | INLINE), arr("int16", [3, 4], [3], OPAQUE),
                                     arr("logical", [3, 4], [1, 0], INLINE))
    s["bitset-4d"] = call(op, arr("uint16", [2, 1, 3, 2], [1, 65535], MISALIGN), arr("double", [2, 1, 3, 2], [1, 16, 8]))
    for n in around("bitset", "kBitsetValuesParallelFrom"):
        s[f"bitset-scalar-position-values-{n}"] = call(op, arr("int16", [1, n], [-1, 5, 7]), d(3), arr("double", [1, n], [1, 0, 2]))
    for n in around("bitset", "kBitsetThreeInputParallelFrom"):
        s[f"bitset-three-input-{n}"] = call(op, arr("int16", [1, n], [-1, 5, 7]), arr("uint8", [1, n], [1, 16, 3, 9]),
                                            arr("logical", [1, n], [1, 0, 0]))
    for n in around("bitset", "kBitsetScalarValueParallelFrom"):
        s[f"bitset-scalar-value-{n}"] = call(op, arr("uint32", [1, n], [1, 2 ** 32 - 1]), arr("int8", [1, n], [1, 32, 5]),
                                             arr("logical", [1, 1], [0]))
    for n in around("bitset", "kBitsetDoubleParallelFrom"):
        s[f"bitset-double-{n}"] = call(op, arr("double", [1, n], [1, 2 ** 52, 3]), arr("double", [1, n], [1, 53]))
        s[f"bitset-double-bad-{n}"] = call(op, arr("double", [1, n], [1, 2 ** 52, 3]), arr("double", [1, n], [1, 65]))
    s["bitset-misaligned"] = call(op, arr("uint8", [1, 100], [1, 2, 3], MISALIGN), arr("uint8", [1, 1], [2]),
                                  arr("uint8", [1, 100], [0, 1], MISALIGN))
    for k in [2, 9, 15]:
        s[f"bitset-misaligned-{k}-in-place"] = call(op, arr("int16", [1, 53], [1, -2, 3], MISALIGN | REUSE, k),
                                                   arr("int8", [1, 1], [16]), arr("int16", [1, 53], [0, 7], MISALIGN, k))
    # One position with values of the data's own class (the 128-bit route up
    # to 32 bits), every class, aligned and in place off the alignment.
    for cls in ["int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64"]:
        w = int(cls.lstrip("uint"))
        s[f"bitset-scalar-position-own-values-{cls}"] = call(op, arr(cls, [1, 37], [0, 1, 5, 6]), arr("uint8", [1, 1], [w]),
                                                            arr(cls, [1, 37], [1, 0, 0, 3, 1]))
        s[f"bitset-scalar-position-own-values-{cls}-in-place"] = call(
            op, arr(cls, [1, 37], [0, 1, 5, 6], MISALIGN | REUSE, 5), arr("double", [1, 1], [2]),
            arr(cls, [1, 37], [1, 0, 0, 3, 1], MISALIGN, 5))
    s["bitset-two-outputs"] = call(op, d(1), d(1), nlhs=2)
    s["bitset-one-input"] = call(op, d(1))
    s["bitset-five-inputs"] = call(op, d(1), d(1), d(1), name("int8"), d(1))
    s["bitset-no-output"] = call(op, arr("int8", [1, 1], [1]), d(1), nlhs=0, initial=True)
    for k in range(3):
        s[f"bitset-alloc-fail-{k}"] = call(op, d(1, 2), arr("int8", [1, 2], [1, 2]), d(1), fail=k)
        s[f"bitset-alloc-fail-int-{k}"] = call(op, arr("int8", [1, 2], [1, 2]), d(1, 2), d(0), fail=k)
        s[f"bitset-alloc-fail-double-{k}"] = call(op, d(1, 2), d(1, 2), d(0, 1), fail=k)
    s["bitset-legacy-returns"] = call(op, d(1), d(0.5), legacy=True, initial=True)


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    os.makedirs(CORPUS)
    for n, b in sorted(seeds().items()):
        with open(os.path.join(CORPUS, n), "wb") as f:
            f.write(b)
    print(f"{len(seeds())} seeds written to {CORPUS}")


if __name__ == "__main__":
    main()
