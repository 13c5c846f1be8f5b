"""The cases of bench/compare: each path of the seven gateways, with its inputs
and the numpy code a user would write for the same work.

Inputs are recipes of bench/comparison/inputs.hpp (CLASS:SHAPE:RULE or
text:NAME), built by bitfcns_compare at each size; in the numpy code the
inputs are a, b, c, d in order (a 1-by-n row as a 1-D array, an r-by-1
column as shape (r, 1)), and the code leaves its result in r. Scalars that a
user would type appear in the code as literals.
"""

from collections import namedtuple

Case = namedtuple("Case", "name gateway args numpy")

# Double data read as uint64, the result back as double.
U = "a.astype(np.uint64)"
# Bit b of double data, positions of any class.
GET_U = f"r = (({U} >> (b.astype(np.uint64) - 1)) & 1).astype(np.float64)"
# Double data set or cleared at positions b of any class by logical c.
SET_U = f"u = {U}; m = np.uint64(1) << (b.astype(np.uint64) - 1); r = np.where(c, u | m, u & ~m).astype(np.float64)"
# Double data shifted by b of any class.
SHIFT_U = (f"u = {U}; s = b.astype(np.int64); "
           "r = np.where(s >= 0, u << s.astype(np.uint64), u >> (-s).astype(np.uint64)).astype(np.float64)")


def logical_cases():
    cases = []
    for fn, op in (("bitand", "&"), ("bitor", "|"), ("bitxor", "^")):
        for cls in ("uint8", "int16", "uint32", "uint64"):
            cases.append(Case(f"{fn}/{cls}/arrays", fn, [f"{cls}:n:bits", f"{cls}:n:bits"], f"r = a {op} b"))
    cases += [
        Case("bitand/uint8/double-scalar", "bitand", ["uint8:n:bits", "double:1:=3"], "r = a & 3"),
        Case("bitor/int16/double-scalar", "bitor", ["int16:n:bits", "double:1:=12"], "r = a | 12"),
        Case("bitxor/uint64/double-scalar", "bitxor", ["uint64:n:bits", "double:1:=255"], "r = a ^ 255"),
        Case("bitand/double/arrays", "bitand", ["double:n:bits", "double:n:bits"],
             f"r = ({U} & b.astype(np.uint64)).astype(np.float64)"),
        Case("bitxor/double/arrays", "bitxor", ["double:n:bits", "double:n:bits"],
             f"r = ({U} ^ b.astype(np.uint64)).astype(np.float64)"),
        Case("bitor/double/arrays-int16", "bitor", ["double:n:bits.int16", "double:n:bits.int16", "text:int16"],
             "r = (a.astype(np.int16) | b.astype(np.int16)).astype(np.float64)"),
        Case("bitand/logical/arrays", "bitand", ["logical:n:bool", "logical:n:bool"], "r = a & b"),
        Case("bitxor/logical/arrays", "bitxor", ["logical:n:bool", "logical:n:bool"], "r = a ^ b"),
        Case("bitand/uint8/expansion", "bitand", ["uint8:col:bits", "uint8:row:bits"], "r = a & b"),
        Case("bitor/uint32/expansion", "bitor", ["uint32:col:bits", "uint32:row:bits"], "r = a | b"),
        Case("bitxor/double/expansion", "bitxor", ["double:col:bits", "double:row:bits"],
             f"r = ({U} ^ b.astype(np.uint64)).astype(np.float64)"),
    ]
    return cases


def bitcmp_cases():
    return [
        Case("bitcmp/uint8", "bitcmp", ["uint8:n:bits"], "r = ~a"),
        Case("bitcmp/int32", "bitcmp", ["int32:n:bits"], "r = ~a"),
        Case("bitcmp/uint64", "bitcmp", ["uint64:n:bits"], "r = ~a"),
        Case("bitcmp/double", "bitcmp", ["double:n:bits"], f"r = (~{U}).astype(np.float64)"),
        Case("bitcmp/double/int8", "bitcmp", ["double:n:bits.int8", "text:int8"],
             "r = (~a.astype(np.int8)).astype(np.float64)"),
        Case("bitcmp/double/uint32", "bitcmp", ["double:n:bits.uint32", "text:uint32"],
             "r = (~a.astype(np.uint32)).astype(np.float64)"),
        # A host temporary: the output takes A's storage, and each call
        # complements the last one's result.
        Case("bitcmp/double/int8/in-place", "bitcmp", ["double:n:bits.int8:reuse", "text:int8"],
             "r = (~a.astype(np.int8)).astype(np.float64)"),
    ]


def bitget_cases():
    cases = [
        Case(f"bitget/{cls}/scalar", "bitget", [f"{cls}:n:bits", f"double:1:={p}"], f"r = (a >> {p - 1}) & 1")
        for cls, p in (("uint8", 3), ("int16", 16), ("int32", 5), ("uint64", 60))
    ]
    cases += [
        Case(f"bitget/{cls}/positions-{cls}", "bitget", [f"{cls}:n:bits", f"{cls}:n:pos.{w}"],
             "r = (a >> (b - 1)) & 1")
        for cls, w in (("uint8", 8), ("int32", 32), ("uint64", 64))
    ]
    cases += [
        Case("bitget/uint8/positions-double", "bitget", ["uint8:n:bits", "double:n:pos.8"],
             "r = (a >> (b.astype(np.uint8) - 1)) & 1"),
        Case("bitget/uint64/positions-double", "bitget", ["uint64:n:bits", "double:n:pos.64"],
             "r = (a >> (b.astype(np.uint64) - 1)) & 1"),
        Case("bitget/uint32/positions-single", "bitget", ["uint32:n:bits", "single:n:pos.32"],
             "r = (a >> (b.astype(np.uint32) - 1)) & 1"),
        Case("bitget/double/scalar", "bitget", ["double:n:bits", "double:1:=5"],
             f"r = (({U} >> 4) & 1).astype(np.float64)"),
        Case("bitget/double/positions-double", "bitget", ["double:n:bits", "double:n:pos.64"], GET_U),
        Case("bitget/double/positions-double-int16", "bitget", ["double:n:bits.int16", "double:n:pos.16", "text:int16"],
             "r = ((a.astype(np.int16) >> (b.astype(np.int16) - 1)) & 1).astype(np.float64)"),
        Case("bitget/double/positions-int8", "bitget", ["double:n:bits", "int8:n:pos.64"], GET_U),
    ]
    return cases


def bitset_cases():
    np_t = {"int8": "np.int8", "uint8": "np.uint8", "int16": "np.int16", "uint16": "np.uint16",
            "int32": "np.int32", "uint32": "np.uint32", "int64": "np.int64", "uint64": "np.uint64"}
    width = {"int8": 8, "uint8": 8, "int16": 16, "uint16": 16, "int32": 32, "uint32": 32, "int64": 64, "uint64": 64}
    cases = []
    # A scalar position: set, clear, and an array of values of the data's
    # class or logical.
    for cls in ("uint8", "int32", "uint64"):
        t = np_t[cls]
        cases += [
            Case(f"bitset/{cls}/scalar-position", "bitset", [f"{cls}:n:bits", "double:1:=3"], f"r = a | {t}(4)"),
            Case(f"bitset/{cls}/scalar-position-value0", "bitset", [f"{cls}:n:bits", "double:1:=3", "double:1:=0"],
                 f"r = a & ~{t}(4)"),
        ]
    for cls, values in (("uint8", "uint8"), ("int16", "int16"), ("int32", "logical"), ("uint64", "uint64")):
        t = np_t[cls]
        cases.append(Case(f"bitset/{cls}/scalar-position-{values}-values", "bitset",
                          [f"{cls}:n:bits", "double:1:=3", f"{values}:n:bool"],
                          f"m = {t}(4); r = np.where(c, a | m, a & ~m)"))
    # Arrays of positions, with logical values or one scalar value.
    for cls, pos in (("int8", "double"), ("uint8", "uint8"), ("uint16", "uint16"), ("int32", "int32"),
                     ("int32", "double"), ("uint64", "double")):
        t, w = np_t[cls], width[cls]
        shift = "(b - 1)" if pos == cls else f"(b.astype({t}) - 1)"
        cases.append(Case(f"bitset/{cls}/positions-{pos}-logical-values", "bitset",
                          [f"{cls}:n:bits", f"{pos}:n:pos.{w}", "logical:n:bool"],
                          f"m = {t}(1) << {shift}; r = np.where(c, a | m, a & ~m)"))
    # A host temporary: the output takes A's storage (setting a bit again
    # changes nothing).
    cases.append(Case("bitset/int32/scalar-position-in-place", "bitset", ["int32:n:bits:reuse", "double:1:=3"],
                      "np.bitwise_or(a, np.int32(4), out=a); r = a"))
    for cls, value in (("int32", 1), ("uint64", 0), ("int16", 1)):
        t, w = np_t[cls], width[cls]
        mask = f"({t}(1) << (b - 1))"
        code = f"r = a | {mask}" if value else f"r = a & ~{mask}"
        cases.append(Case(f"bitset/{cls}/positions-{cls}-value{value}", "bitset",
                          [f"{cls}:n:bits", f"{cls}:n:pos.{w}", f"double:1:={value}"], code))
    # Double data, read as uint64 unless a type name says otherwise.
    d = "np.uint64"
    cases += [
        Case("bitset/double/scalar-position", "bitset", ["double:n:bits", "double:1:=3"],
             f"r = ({U} | {d}(4)).astype(np.float64)"),
        Case("bitset/double/scalar-position-value0", "bitset", ["double:n:bits", "double:1:=3", "double:1:=0"],
             f"r = ({U} & ~{d}(4)).astype(np.float64)"),
        Case("bitset/double/scalar-position-logical-values", "bitset", ["double:n:bits", "double:1:=3", "logical:n:bool"],
             f"u = {U}; m = {d}(4); r = np.where(c, u | m, u & ~m).astype(np.float64)"),
        Case("bitset/double/positions-double-logical-values", "bitset",
             ["double:n:bits", "double:n:pos.64", "logical:n:bool"], SET_U),
        Case("bitset/double/positions-int8-logical-values", "bitset",
             ["double:n:bits", "int8:n:pos.64", "logical:n:bool"], SET_U),
        Case("bitset/double/positions-double-value1", "bitset", ["double:n:bits", "double:n:pos.64", "double:1:=1"],
             f"r = ({U} | ({d}(1) << (b.astype({d}) - 1))).astype(np.float64)"),
        Case("bitset/double/int16/positions-double-logical-values", "bitset",
             ["double:n:bits.int16", "double:n:pos.16", "logical:n:bool", "text:int16"],
             "u = a.astype(np.int16); m = np.int16(1) << (b.astype(np.int16) - 1); "
             "r = np.where(c, u | m, u & ~m).astype(np.float64)"),
    ]
    return cases


def bitshift_cases():
    cases = []
    for cls in ("uint8", "int32", "int64"):
        cases += [
            Case(f"bitshift/{cls}/left-scalar", "bitshift", [f"{cls}:n:bits", "double:1:=3"], "r = a << 3"),
            Case(f"bitshift/{cls}/right-scalar", "bitshift", [f"{cls}:n:bits", "double:1:=-5"], "r = a >> 5"),
        ]
    cases += [
        Case("bitshift/uint16/left-scalar", "bitshift", ["uint16:n:bits", "double:1:=3"], "r = a << 3"),
        Case("bitshift/uint64/right-scalar", "bitshift", ["uint64:n:bits", "double:1:=-5"], "r = a >> 5"),
        # Shifts by the width or more: all zero, or the sign fill of a signed class.
        Case("bitshift/uint8/left-by-width", "bitshift", ["uint8:n:bits", "double:1:=8"], "r = np.zeros_like(a)"),
        Case("bitshift/int16/right-by-width", "bitshift", ["int16:n:bits", "double:1:=-16"], "r = a >> 15"),
        # An array of shifts: left where positive, right where negative.
        Case("bitshift/uint8/shifts-int8", "bitshift", ["uint8:n:bits", "int8:n:shift.7"],
             "r = np.where(b >= 0, a << b.astype(np.uint8), a >> (-b).astype(np.uint8))"),
        Case("bitshift/int32/shifts-int32", "bitshift", ["int32:n:bits", "int32:n:shift.31"],
             "r = np.where(b >= 0, a << b, a >> -b)"),
        Case("bitshift/uint64/shifts-double", "bitshift", ["uint64:n:bits", "double:n:shift.63"],
             "s = b.astype(np.int64); r = np.where(s >= 0, a << s.astype(np.uint64), a >> (-s).astype(np.uint64))"),
        Case("bitshift/int16/shifts-single", "bitshift", ["int16:n:bits", "single:n:shift.15"],
             "s = b.astype(np.int16); r = np.where(s >= 0, a << s, a >> -s)"),
        # A host temporary: the output takes A's storage, each call shifting
        # the last one's result.
        Case("bitshift/uint8/left-scalar-in-place", "bitshift", ["uint8:n:bits:reuse", "double:1:=3"],
             "np.left_shift(a, 3, out=a); r = a"),
        # Double data, read as uint64 unless a type name says otherwise.
        Case("bitshift/double/left-scalar", "bitshift", ["double:n:bits", "double:1:=3"],
             f"r = ({U} << 3).astype(np.float64)"),
        Case("bitshift/double/right-scalar", "bitshift", ["double:n:bits", "double:1:=-5"],
             f"r = ({U} >> 5).astype(np.float64)"),
        Case("bitshift/double/shifts-double", "bitshift", ["double:n:bits", "double:n:shift.10"], SHIFT_U),
        Case("bitshift/double/shifts-int8", "bitshift", ["double:n:bits", "int8:n:shift.10"], SHIFT_U),
        Case("bitshift/double/int16/left-scalar", "bitshift", ["double:n:bits.int16", "double:1:=3", "text:int16"],
             "r = (a.astype(np.int16) << 3).astype(np.float64)"),
    ]
    return cases


CASES = logical_cases() + bitcmp_cases() + bitget_cases() + bitset_cases() + bitshift_cases()
