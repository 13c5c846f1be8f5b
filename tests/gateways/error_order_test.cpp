// The order of every gateway's checks: calls where several checks fail at
// once, each with the one identifier that must win (or "" where a check one
// might expect is not made and the call succeeds), the first slot as the
// order of storing leaves it, and every converted array and new output
// released.
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Inputs = std::vector<Record>;

// What the first slot holds after the call.
enum class Slot {
    // The call gets a null handle, so there is no earlier content to compare. Only error rows are
    // asserted on: a success row with this value, such as bitcmp of an int8 named Int8, checks the
    // empty error and the leak count but says nothing about the output.
    none,       // the call starts with an empty slot, and an error leaves it empty
    // Only the pointer is compared, so the call may still create and destroy arrays of its own,
    // for instance a local output that is dropped when a later check fails.
    kept,       // the previous content stays
    // Stricter than kept: the deleter count must not move either, which shows that the error was
    // raised before an output existed that would have had to be destroyed.
    untouched,  // the previous content stays, and nothing was destroyed during the call
    // Used where an error comes after the output has gone into the slot, so a failing call still
    // leaves the caller with a new array. Its contents are not asserted, only its class.
    replaced,   // a new double array, stored at its creation; the previous content destroyed once
    // Serves bitshift, whose output class follows the data, for failing and successful rows alike.
    // An int16 row that names INT16 succeeds and a row with the shift 2.5 fails, yet both must
    // leave a new array in the slot.
    stored,     // a new array (of any class), stored at its creation; the previous content destroyed once
};

// One call and what it must leave behind. Rows are written as aggregates, so the order of the
// fields matters, and a row that stops after the error gets the last two defaults: it starts with
// a filled slot, expects that content back and asks for one output.
struct Row {
    std::string name;
    // A factory rather than ready arrays: the arrays are built inside the leak-checked block of
    // the test and die with it, so they cancel out in the count, and no row can see arrays that
    // another row has used.
    std::function<Inputs()> inputs;
    // Compared for exact equality with the error of the call, so capitals and the final full stop
    // count. Texts that come without an identifier carry the prefix host: or ctype: in place of
    // one.
    std::string error;  // the identifier or host text that wins; "" for success
    Slot slot = Slot::kept;
    // The number of outputs requested. The rows that set it to 2 also carry bad operands or too
    // many inputs, to show that the output count is tested ahead of both.
    int nlhs = 1;
};

// A gateway with the function that builds its table. Holding a function pointer instead of the
// rows delays building the table until the test body runs, after the namespace-scope strings it
// uses are initialised, and keeps the parameter cheap to copy.
struct Gateway {
    const char* name;
    kaGatewayFcn* fcn;
    std::vector<Row> (*rows)();
};

// The component here is bitSetGet, not the name of a gateway: bitget and bitset raise this same
// identifier for a bad position, on the integer path and the double path alike.
const std::string kBitOutOfRange = "ORVANE:bitSetGet:BITOutOfRange";

// bitand, bitor and bitxor share their checks; each raises the leaf named
// here under its own component.
struct LogicalCase {
    // A plain literal; it is copied into the string of the Row, where it becomes the trace text of
    // a failure.
    const char* name;
    std::function<Inputs()> inputs;
    // The part after the last colon only. With sparseArgs here, the bitor table expects
    // ORVANE:Bitor:sparseArgs and the bitxor table ORVANE:bitxor:sparseArgs.
    const char* leaf;
};

// Most rows break two rules at once and so pin a pair of neighbouring checks. Complex A with char
// B gives operandsNotNumeric, so the numeric test precedes the complex one; int8 2x2 with int16
// 3x3 gives sizeMismatch, so sizes precede classes; int8 with int16 and the name int8 gives
// mixedClasses, so classes precede the type name.
std::vector<LogicalCase> logicalCases() {
    // A single operand fails in two ways: firstArgsNotInt when neither operand has an integer
    // class, mixedClasses when the other one has. A double beside int8 depends on its shape: a 2x2
    // array is mixedClasses whatever it holds, while a scalar is judged by its value, so 300 and
    // 3.5 give outOfRangeMixedType.
    return {
        {"sparse A beats complex B", [] { return records(sparse(scalar<double>(1)), complexArray(kaDOUBLE_CLASS)); },
         "sparseArgs"},
        {"sparse B", [] { return records(scalar<double>(1), sparse(scalar<double>(1))); }, "sparseArgs"},
        {"complex A with a char B", [] { return records(complexArray(kaDOUBLE_CLASS), text(u"ab")); },
         "operandsNotNumeric"},
        {"char A", [] { return records(text(u"ab"), scalar<double>(1)); }, "operandsNotNumeric"},
        {"complex B", [] { return records(scalar<double>(1), complexArray(kaINT8_CLASS)); }, "complexInputs"},
        {"single and single", [] { return records(scalar<float>(1), scalar<float>(2)); }, "firstArgsNotInt"},
        {"single and double", [] { return records(scalar<float>(1), scalar<double>(2)); }, "firstArgsNotInt"},
        {"double and single", [] { return records(scalar<double>(1), scalar<float>(2)); }, "firstArgsNotInt"},
        {"logical and single", [] { return records(logicals({1}), scalar<float>(2)); }, "firstArgsNotInt"},
        {"single and int8", [] { return records(scalar<float>(1), scalar<signed char>(2)); }, "mixedClasses"},
        {"int8 and single", [] { return records(scalar<signed char>(1), scalar<float>(2)); }, "mixedClasses"},
        {"2x3 and 3x2", [] { return records(make<double>({2, 3}), make<double>({3, 2})); },
         "sizeMismatch"},
        {"sizes before classes", [] { return records(make<signed char>({2, 2}), make<short>({3, 3})); },
         "sizeMismatch"},
        {"int8 and int16", [] { return records(scalar<signed char>(1), scalar<short>(1)); }, "mixedClasses"},
        {"int8 and a double array", [] { return records(make<signed char>({2, 2}), make<double>({2, 2})); },
         "mixedClasses"},
        {"logical and int8", [] { return records(logicals({1}), scalar<signed char>(1)); }, "mixedClasses"},
        {"mixed classes before the type name",
         [] { return records(scalar<signed char>(1), scalar<short>(1), text(u"int8")); }, "mixedClasses"},
        {"int8 with uint8 named",
         [] { return records(scalar<signed char>(1), scalar<signed char>(1), text(u"uint8")); }, "invalidTypeString"},
        {"int8 with no type named",
         [] { return records(scalar<signed char>(1), scalar<signed char>(1), text(u"dbl")); }, "unknownTypeString"},
        {"int8 with a number as type",
         [] { return records(scalar<signed char>(1), scalar<signed char>(1), scalar<double>(8)); },
         "unknownTypeString"},
        {"double scalar 300 beside int8", [] { return records(scalar<signed char>(1), scalar<double>(300)); },
         "outOfRangeMixedType"},
        {"double scalar 3.5 beside int8", [] { return records(scalar<signed char>(1), scalar<double>(3.5)); },
         "outOfRangeMixedType"},
        {"NaN beside int8", [] { return records(scalar<double>(kNaN), scalar<signed char>(1)); },
         "outOfRangeMixedType"},
        {"Inf beside uint16", [] { return records(scalar<double>(kInf), make<unsigned short>({2, 2})); },
         "outOfRangeMixedType"},
        {"-1 as uint64", [] { return records(scalar<double>(-1), scalar<double>(1)); }, "outOfRange"},
        {"128 as int8", [] { return records(scalar<double>(1), scalar<double>(128), text(u"int8")); }, "outOfRange"},
        {"double path with no type named", [] { return records(scalar<double>(1), scalar<double>(1), text(u"x")); },
         "unknownTypeString"},
        {"2^64 as uint64", [] { return records(scalar<double>(18446744073709551616.0), logicals({1})); }, "outOfRange"},
        // Extents must be equal or 1: an empty extent against a longer one
        // is no match.
        {"3x2 and 0x2", [] { return records(make<double>({3, 2}), make<double>({0, 2})); },
         "sizeMismatch"},
        {"int8 0x2 and 3x2", [] { return records(make<signed char>({0, 2}), make<signed char>({3, 2})); },
         "sizeMismatch"},
    };
}

// The component is a template argument so that each instance is an ordinary function without
// captures, which is what Gateway::rows can point to. Such an argument must be an array with
// static storage, not a string literal, hence the named arrays below.
template <const char* Component>
std::vector<Row> logicalRows() {
    std::vector<Row> rows;
    // The temporary vector lives until the loop ends, and the name, factory and joined identifier
    // are copied or built into each Row, so nothing in the result refers back to it. Every shared
    // case starts with an empty slot and must leave it empty.
    for (const LogicalCase& c : logicalCases())
        rows.push_back({c.name, c.inputs, std::string(Component) + ":" + c.leaf, Slot::none});
    return rows;
}
// The capitals differ on purpose of the comparison: the identifiers are matched exactly, and
// bitand and bitor are expected with a capital B while bitxor is expected in lower case.
constexpr char kBitand[] = "ORVANE:Bitand", kBitor[] = "ORVANE:Bitor", kBitxor[] = "ORVANE:bitxor";

// The shared table plus one case that needs two double operands: A holds 1, which passes, and B
// holds 0.5, which does not. The error therefore comes when work for A has already been done, and
// the leak check at the end of the row shows whether it was given back.
std::vector<Row> bitorRows() {
    std::vector<Row> rows = logicalRows<kBitor>();
    // B out of range once A is converted: A's conversion is released.
    rows.push_back({"range error on B after A was converted",
                    [] { return records(row<double>({1}), row<double>({0.5})); }, "ORVANE:Bitor:outOfRange",
                    Slot::none});
    return rows;
}

// With a single operand the order runs from sparse through complex to the type name and last the
// values. The complex double row also carries the bad name x and still expects complexOperands.
// The sparse test belongs to the double path alone, so a sparse int32 matrix succeeds. An empty
// double has no value to reject, yet its bad name is still refused.
std::vector<Row> bitcmpRows() {
    return {
        {"single", [] { return records(scalar<float>(1)); }, "ORVANE:bitcmp:firstArgNotInt", Slot::none},
        {"logical", [] { return records(Record(kastandin::newArray(kaLOGICAL_CLASS, {1, 1}))); },
         "ORVANE:bitcmp:firstArgNotInt", Slot::none},
        {"char", [] { return records(text(u"a")); }, "ORVANE:bitcmp:firstArgNotInt", Slot::none},
        {"sparse before complex",
         [] { return records(withFlags(make<double>({2, 2}), kaFlagSparse | kaFlagNumeric | kaFlagComplexPart)); },
         "ORVANE:bitcmp:sparseArgs", Slot::none},
        {"integer path has no sparse test", [] { return records(sparse(make<int>({2, 2}))); }, "", Slot::none},
        {"complex double", [] { return records(complexArray(kaDOUBLE_CLASS), text(u"x")); },
         "ORVANE:bitcmp:complexOperands", Slot::none},
        {"complex int8", [] { return records(complexArray(kaINT8_CLASS), text(u"uint8")); },
         "ORVANE:bitcmp:complexOperands", Slot::none},
        {"int8 named uint8", [] { return records(scalar<signed char>(1), text(u"uint8")); },
         "ORVANE:bitcmp:invalidTypeString", Slot::none},
        {"int8 named Int8", [] { return records(scalar<signed char>(1), text(u"Int8")); }, "", Slot::none},
        {"int8 with a number", [] { return records(scalar<signed char>(1), scalar<double>(8)); },
         "ORVANE:bitcmp:unknownTypeString", Slot::none},
        {"double with a number", [] { return records(scalar<double>(1), scalar<double>(8)); },
         "ORVANE:bitcmp:unknownTypeString", Slot::none},
        {"empty double still parses the name", [] { return records(make<double>({0, 3}), text(u"int")); },
         "ORVANE:bitcmp:unknownTypeString", Slot::none},
        {"missing string", [] { return records(scalar<double>(1), str(std::nullopt)); },
         "ORVANE:string:MissingNotSupported", Slot::none},
        {"bad value before nothing else", [] { return records(make<double>({1, 3}, {1, 2, 0.5})); },
         "ORVANE:bitcmp:outOfRange", Slot::none},
    };
}

// The slot tells which path ran. Double data with double positions stores its output before it
// looks up the type name, so later errors leave a new array: 300 at position 0 with the name int
// breaks three rules, and unknownTypeString wins with the slot replaced. Integer data, and double
// data with integer positions, keep the previous content on every error.
std::vector<Row> bitgetRows() {
    // For integer data the rows fix this order: argument counts, sparse, numeric, class, complex,
    // sizes, type name, positions. For example int8 2x2 with a 1x4 position and the name xx gives
    // sizeMismatch, and int8 with the name int16 and position 9 gives invalidTypeString. The size
    // identifier depends on the data: bitSetGet for int8, bitget for double.
    std::vector<Row> rows = {
        {"two outputs before anything", [] { return records(sparse(scalar<float>(1)), scalar<double>(0)); },
         "host:Too many output arguments.", Slot::kept, 2},
        {"four inputs",
         [] { return records(scalar<signed char>(1), scalar<double>(9), text(u"int8"), scalar<double>(1)); },
         "host:Too many input arguments.", Slot::kept},
        {"one input", [] { return records(sparse(scalar<double>(1))); },
         "host:Not enough input arguments.", Slot::kept},
        {"sparse positions beside logical data",
         [] { return records(make<bitfcns::Logical>({1, 1}), sparse(scalar<double>(1))); },
         "ORVANE:bitget:sparseArgs", Slot::kept},
        {"sparse double data, complex positions",
         [] { return records(sparse(scalar<double>(1)), withComplexPart(scalar<double>(1))); },
         "ORVANE:bitget:sparseArgs", Slot::kept},
        {"logical data, complex single positions",
         [] { return records(make<bitfcns::Logical>({1, 1}), withComplexPart(scalar<float>(1))); },
         "ORVANE:bitget:numericArg", Slot::kept},
        {"single data, logical positions", [] { return records(scalar<float>(1), make<bitfcns::Logical>({1, 1})); },
         "ORVANE:bitget:numericArg", Slot::kept},
        {"single data, int8 positions", [] { return records(scalar<float>(1), scalar<signed char>(1)); },
         "ORVANE:bitSetGet:firstArgNotInt", Slot::kept},
        {"complex single data", [] { return records(withComplexPart(scalar<float>(1)), scalar<double>(1)); },
         "ORVANE:bitSetGet:firstArgNotInt", Slot::kept},
        {"double data, single positions of another size", [] { return records(matrix22<double>(), row4<float>()); },
         "ORVANE:bitSetGet:firstArgNotInt", Slot::kept},
        {"complex int8 data, sizes differ",
         [] { return records(withComplexPart(matrix22<signed char>()), row4<double>()); },
         "ORVANE:bitget:complexArgs", Slot::kept},
        {"int8 data, complex positions",
         [] { return records(scalar<signed char>(1), withComplexPart(scalar<double>(1))); },
         "ORVANE:bitget:complexArgs", Slot::kept},
        {"int8 2x2, double 1x4, bad type name",
         [] { return records(matrix22<signed char>(), row4<double>(), text(u"xx")); },
         "ORVANE:bitSetGet:sizeMismatch", Slot::kept},
        {"double 2x2, double 1x4", [] { return records(matrix22<double>(), row4<double>()); },
         "ORVANE:bitget:sizeMismatch", Slot::kept},
        {"double 2x2, int16 1x4", [] { return records(matrix22<double>(), row4<short>()); },
         "ORVANE:bitget:sizeMismatch", Slot::kept},
        {"int8, short type name, bad position",
         [] { return records(scalar<signed char>(1), scalar<double>(9), text(u"int")); },
         "ORVANE:bitget:unknownTypeString", Slot::kept},
        {"int8, numeric type argument",
         [] { return records(scalar<signed char>(1), scalar<double>(1), scalar<double>(8)); },
         "ORVANE:bitget:unknownTypeString", Slot::kept},
        {"int8, type int16, bad position",
         [] { return records(scalar<signed char>(1), scalar<double>(9), text(u"int16")); },
         "ORVANE:bitget:invalidTypeString", Slot::kept},
        {"int8, non-ASCII type name",
         [] { return records(scalar<signed char>(1), scalar<double>(9), text(u"in\u00e9")); },
         "ctype:Invalid character error.", Slot::kept},
        {"double, unknown type: after the output",
         [] { return records(scalar<double>(300), scalar<double>(0), text(u"int")); },
         "ORVANE:bitget:unknownTypeString", Slot::replaced},
        {"double 256 as uint8, bad position",
         [] { return records(scalar<double>(256), scalar<double>(0), text(u"uint8")); },
         "ORVANE:bitget:outOfRange", Slot::replaced},
        {"double, bad position",
         [] { return records(row4<double>(), scalar<double>(65)); }, kBitOutOfRange, Slot::replaced},
        {"double data, int8 positions, bad value", [] { return records(scalar<double>(-1), row4<signed char>()); },
         "ORVANE:bitget:outOfRange", Slot::kept},
        {"double data, uint8 positions, bad position",
         [] { return records(row4<double>(), scalar<unsigned char>(65)); }, kBitOutOfRange, Slot::kept},
        {"int8, position 9",
         [] { return records(row4<signed char>(), scalar<double>(9)); }, kBitOutOfRange, Slot::kept},
        {"empty int8, scalar position 9", [] { return records(make<signed char>({0, 3}), scalar<int>(9)); },
         kBitOutOfRange, Slot::kept},
        {"empty uint8, scalar single position 0", [] { return records(make<unsigned char>({0, 3}), scalar<float>(0)); },
         kBitOutOfRange, Slot::kept},
        {"empty double, scalar position 0", [] { return records(make<double>({0, 3}), scalar<double>(0)); },
         kBitOutOfRange, Slot::replaced},
        {"scalar bad double value, empty positions", [] { return records(scalar<double>(0.5), make<double>({1, 0})); },
         "ORVANE:bitget:outOfRange", Slot::replaced},
        {"last of many positions bad", [] {
             // Position 3 is valid for int32, so 29,999 of the 30,000 positions pass and only a
             // scan that reaches the very last element can find the error.
             std::vector<double> p(30000, 3.0);
             // One past the highest position of a 32-bit integer, the smallest value that is too
             // large.
             p.back() = 33;
             // The data and the positions have equal sizes, so the size test passes and the
             // position check is what decides. The slot must keep its old content although nearly
             // all elements were valid.
             return records(make<int>({1, 30000}), make<double>({1, 30000}, p));
         }, kBitOutOfRange, Slot::kept},
    };
    return rows;
}

// The groups follow the paths through the gateway, chosen by the classes of the data and the
// positions. Two doubles take the double path, which replaces the slot before the lookup of the
// type name, the value check and the position check. Double data with int8 positions goes through
// the same checks but keeps the slot, because that output is local until the call succeeds.
std::vector<Row> bitsetRows() {
    using D = double;
    using I8 = signed char;
    using U8 = unsigned char;
    // Rows without a slot value expect the previous content back. On the double path values are
    // tested before positions, so -1 at position 0 is outOfRange. On the integer path a bad scalar
    // position is refused even when there is nothing to write: position 9 of an empty int8 array
    // still fails. A mismatch between data and positions is bitSetGet:sizeMismatch without a value
    // operand and bitset:sizeMismatch with one.
    return {
        // argument counts come first
        {"two outputs before five inputs",
         [] { return records(scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1)); },
         "host:Too many output arguments.", Slot::kept, 2},
        {"five inputs", [] { return records(scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1)); },
         "host:Too many input arguments."},
        {"one input", [] { return records(sparse(scalar<D>(1))); }, "host:Not enough input arguments."},

        // double data, double positions, no values
        {"double: sparse A beats complex bit",
         [] { return records(sparse(scalar<D>(1)), complexArray(kaDOUBLE_CLASS)); }, "ORVANE:bitset:sparseArgs"},
        {"double: sparse bit", [] { return records(scalar<D>(1), sparse(scalar<D>(1))); }, "ORVANE:bitset:sparseArgs"},
        {"double: complex A beats sizes", [] { return records(complexArray(kaDOUBLE_CLASS, {2, 3}), make<D>({3, 2})); },
         "ORVANE:bitset:complexArgs"},
        {"double: 2x3 A with 3x2 bit", [] { return records(make<D>({2, 3}), make<D>({3, 2})); },
         "ORVANE:bitset:sizeMismatch"},
        {"double: sizes before the type name", [] { return records(make<D>({2, 3}), make<D>({3, 2}), text(u"dbl")); },
         "ORVANE:bitset:sizeMismatch"},
        {"double: non-ASCII type name before the output",
         [] { return records(scalar<D>(kNaN), scalar<D>(1), text(u"int\u00e9")); }, "ctype:Invalid character error."},
        {"double: unknown type name beats a NaN value",
         [] { return records(scalar<D>(kNaN), scalar<D>(0), text(u"dbl")); }, "ORVANE:bitset:unknownTypeString",
         Slot::replaced},
        {"double: value before position", [] { return records(scalar<D>(-1), scalar<D>(0)); },
         "ORVANE:bitset:outOfRange", Slot::replaced},
        {"double: position 65 of uint64", [] { return records(scalar<D>(1), scalar<D>(65)); },
         "ORVANE:bitSetGet:BITOutOfRange", Slot::replaced},
        {"double: 300 in int8 with empty positions",
         [] { return records(scalar<D>(300), make<D>({0, 3}), text(u"int8")); },
         "ORVANE:bitset:outOfRange", Slot::replaced},
        {"double: position 0 with empty A", [] { return records(make<D>({0, 3}), scalar<D>(0)); },
         "ORVANE:bitSetGet:BITOutOfRange", Slot::replaced},

        // double data, double positions, values
        {"double+V: sparse V", [] { return records(scalar<D>(1), scalar<D>(1), sparse(logicals({1}))); },
         "ORVANE:bitset:sparseArgs"},
        {"double+V: single V beats complex A",
         [] { return records(complexArray(kaDOUBLE_CLASS), scalar<D>(1), scalar<float>(1)); },
         "ORVANE:bitset:invalidV"},
        {"double+V: complex single V", [] { return records(scalar<D>(1), scalar<D>(1), complexArray(kaSINGLE_CLASS)); },
         "ORVANE:bitset:invalidV"},
        {"double+V: complex double V", [] { return records(scalar<D>(1), scalar<D>(1), complexArray(kaDOUBLE_CLASS)); },
         "ORVANE:bitset:complexArgs"},
        {"double+V: text V with complex A",
         [] { return records(complexArray(kaDOUBLE_CLASS), scalar<D>(1), text(u"ab"), text(u"uint8")); },
         "ORVANE:bitset:complexArgs"},
        {"double+V: text V", [] { return records(scalar<D>(1), scalar<D>(1), text(u"ab"), text(u"uint8")); },
         "ORVANE:bitset:invalidV"},
        {"double+V: 2x3 A with 3x2 V", [] { return records(make<D>({2, 3}), scalar<D>(1), make<D>({3, 2})); },
         "ORVANE:bitset:sizeMismatch"},
        {"double+V: scalar A, 1x4 bit, 4x1 V",
         [] { return records(scalar<D>(1), make<D>({1, 4}, {1, 1, 1, 1}), make<D>({4, 1})); },
         "ORVANE:bitset:sizeMismatch"},
        {"double+V: numeric fourth input",
         [] { return records(scalar<D>(1), scalar<D>(1), logicals({1}), scalar<D>(8)); },
         "ORVANE:bitset:unknownTypeString", Slot::replaced},
        {"double+V: value before position", [] { return records(scalar<D>(kNaN), scalar<D>(kNaN), logicals({1})); },
         "ORVANE:bitset:outOfRange", Slot::replaced},

        // integer path
        {"int: sparse V beats a text A", [] { return records(text(u"ab"), scalar<I8>(1), sparse(logicals({1}))); },
         "ORVANE:bitset:sparseArgs"},
        {"int: logical A", [] { return records(logicals({1}), scalar<I8>(1)); }, "ORVANE:bitset:numericArg"},
        {"int: logical bit", [] { return records(scalar<I8>(1), logicals({1})); }, "ORVANE:bitset:numericArg"},
        {"int: text V", [] { return records(scalar<I8>(1), scalar<I8>(1), text(u"ab"), text(u"int8")); },
         "ORVANE:bitset:numericArg"},
        {"int: text V beside double A", [] { return records(scalar<D>(1), scalar<I8>(1), text(u"ab"), text(u"int8")); },
         "ORVANE:bitset:numericArg"},
        {"int: double A with single bit", [] { return records(scalar<D>(1), scalar<float>(1)); },
         "ORVANE:bitSetGet:firstArgNotInt"},
        {"int: single A beats complex bit", [] { return records(scalar<float>(1), complexArray(kaINT8_CLASS)); },
         "ORVANE:bitSetGet:firstArgNotInt"},
        {"int: disguised double A with int8 bit", [] { return records(disguised(scalar<D>(1)), scalar<I8>(1)); },
         "ORVANE:bitSetGet:firstArgNotInt"},
        {"int: complex int16 A", [] { return records(complexArray(kaINT16_CLASS), scalar<I8>(1)); },
         "ORVANE:bitset:complexArgs"},
        {"int: complex V", [] { return records(scalar<I8>(1), scalar<I8>(1), complexArray(kaINT8_CLASS)); },
         "ORVANE:bitset:complexArgs"},
        {"int: 2x3 A with 3x2 bit", [] { return records(make<U8>({2, 3}), make<U8>({3, 2})); },
         "ORVANE:bitSetGet:sizeMismatch"},
        {"int: 2x3 A with 3x2 bit and a scalar V",
         [] { return records(make<U8>({2, 3}), make<U8>({3, 2}), scalar<D>(1)); },
         "ORVANE:bitset:sizeMismatch"},
        {"int: scalar A, 1x4 bit, 4x1 V",
         [] { return records(scalar<U8>(1), make<U8>({1, 4}, {1, 1, 1, 1}), make<U8>({4, 1})); },
         "ORVANE:bitset:sizeMismatch"},
        {"int: sizes before the type name", [] { return records(make<U8>({2, 3}), make<U8>({3, 2}), text(u"dbl")); },
         "ORVANE:bitSetGet:sizeMismatch"},
        {"int: int8 A named uint8", [] { return records(scalar<I8>(1), scalar<I8>(1), text(u"uint8")); },
         "ORVANE:bitset:invalidTypeString"},
        {"int: 'int' names no type", [] { return records(scalar<I8>(1), scalar<I8>(1), text(u"int")); },
         "ORVANE:bitset:unknownTypeString"},
        {"int: 'double' names no type", [] { return records(scalar<I8>(1), scalar<I8>(1), text(u"double")); },
         "ORVANE:bitset:unknownTypeString"},
        {"int: numeric fourth input", [] { return records(scalar<I8>(1), scalar<I8>(1), scalar<I8>(1), scalar<D>(8)); },
         "ORVANE:bitset:unknownTypeString"},
        {"int: type name before positions", [] { return records(scalar<I8>(1), scalar<I8>(9), text(u"int16")); },
         "ORVANE:bitset:invalidTypeString"},
        {"int: position 9 of int8", [] { return records(scalar<I8>(1), scalar<I8>(9)); },
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"int: position 9 with an empty A", [] { return records(make<I8>({0, 3}), scalar<D>(9)); },
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"int: position 0 with an empty A and empty V",
         [] { return records(make<I8>({0, 3}), scalar<D>(0), make<I8>({0, 3})); },
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"int: position -1 with scalar A and empty V",
         [] { return records(scalar<I8>(1), scalar<I8>(-1), make<D>({0, 0})); },
         "ORVANE:bitSetGet:BITOutOfRange"},

        // double data with positions of another class: converted, then the
        // double-input path on a local output
        {"converted: complex A", [] { return records(complexArray(kaDOUBLE_CLASS), scalar<I8>(1)); },
         "ORVANE:bitset:complexArgs"},
        {"converted: value out of range", [] { return records(scalar<D>(-1), scalar<I8>(1)); },
         "ORVANE:bitset:outOfRange"},
        {"converted: unknown type name", [] { return records(scalar<D>(1), scalar<I8>(1), text(u"dbl")); },
         "ORVANE:bitset:unknownTypeString"},
        {"converted: position 9 of int8",
         [] { return records(scalar<D>(1), scalar<I8>(9), logicals({1}), text(u"int8")); },
         "ORVANE:bitSetGet:BITOutOfRange"},
        {"converted: 2x3 A with 3x2 V", [] { return records(make<D>({2, 3}), scalar<I8>(1), make<I8>({3, 2})); },
         "ORVANE:bitset:sizeMismatch"},
    };
}

// Errors split at the creation of the output. Up to the size test and the reading of the type name
// they must leave the slot untouched; a bad shift or a bad double value is found later and leaves
// the new array stored. Unlike bitget and bitset, double data with int8 or int16 shifts also
// stores its output early, so its value errors are marked stored as well.
std::vector<Row> bitshiftRows() {
    // An unknown type name falls on different sides: with int8 data it is refused before the
    // output, with double data after it. Errors of the text reader itself, such as a non-ASCII
    // letter, come before the output on both paths. The row with data 1, -1 and shifts 0.5, 1
    // expects outOfRange although the bad shift stands first, so all of the data is tested before
    // any shift.
    return {
        {"sparse A beats a char N", [] { return records(withFlags(row<int>({1, 2}), kaFlagSparse), text(u"ab")); },
         "ORVANE:bitshift:sparseArgs", Slot::untouched},
        {"sparse N", [] { return records(row<int>({1, 2}), withFlags(row<int>({1, 2}), kaFlagSparse)); },
         "ORVANE:bitshift:sparseArgs", Slot::untouched},
        {"logical A", [] { return records(logicals({0, 0}), scalar<float>(1)); },
         "ORVANE:bitshift:numericArg", Slot::untouched},
        {"char N", [] { return records(row<int>({1, 2}), text(u"a")); }, "ORVANE:bitshift:numericArg", Slot::untouched},
        {"non-numeric double A",
         [] { return records(withFlags(row<double>({1}), 0, kaFlagNumeric), scalar<short>(1)); },
         "ORVANE:bitshift:numericArg", Slot::untouched},
        {"single A", [] { return records(complexArray(kaSINGLE_CLASS, {1, 3}), scalar<int>(1)); },
         "ORVANE:bitshift:firstArgNotInt", Slot::untouched},
        {"double A with single N", [] { return records(row<double>({1}), complexArray(kaSINGLE_CLASS, {1, 3})); },
         "ORVANE:bitshift:firstArgNotInt", Slot::untouched},
        {"disguised double A takes the integer path",
         [] { return records(disguised(row<double>({1})), row<double>({1})); }, "ORVANE:bitshift:firstArgNotInt",
         Slot::untouched},
        {"disguised single A", [] { return records(disguised(row<float>({1})), scalar<int>(1)); },
         "ORVANE:bitshift:firstArgNotInt", Slot::untouched},
        {"complex int8 A", [] { return records(complexArray(kaINT8_CLASS, {1, 3}), make<int>({3, 2})); },
         "ORVANE:bitshift:complexArgs", Slot::untouched},
        {"complex N", [] { return records(row<int>({1, 2, 3}), complexArray(kaINT16_CLASS, {1, 3})); },
         "ORVANE:bitshift:complexArgs", Slot::untouched},
        {"2x3 and 3x2", [] { return records(make<int>({2, 3}), make<int>({3, 2})); },
         "ORVANE:bitshift:sizeMismatch", Slot::untouched},
        {"size before type name", [] { return records(make<int>({2, 3}), make<int>({1, 6}), text(u"x")); },
         "ORVANE:bitshift:sizeMismatch", Slot::untouched},
        {"size before the reader's own errors",
         [] { return records(make<int>({2, 3}), make<int>({1, 6}), text(u"in\u00e98")); },
         "ORVANE:bitshift:sizeMismatch", Slot::untouched},
        {"non-ASCII type name", [] { return records(row<signed char>({1}), scalar<int>(1), text(u"in\u00e98")); },
         "ctype:Invalid character error.", Slot::untouched},
        {"missing string as type name",
         [] { return records(row<signed char>({1}), scalar<int>(1), str(std::nullopt)); },
         "ORVANE:string:MissingNotSupported", Slot::untouched},
        {"other class named", [] { return records(row<signed char>({1}), scalar<int>(1), text(u"uint8")); },
         "ORVANE:bitshift:invalidTypeString", Slot::untouched},
        {"too short a name", [] { return records(row<signed char>({1}), scalar<int>(1), text(u"int")); },
         "ORVANE:bitshift:unknownTypeString", Slot::untouched},
        {"double named", [] { return records(row<short>({1}), scalar<int>(1), str(u"double")); },
         "ORVANE:bitshift:unknownTypeString", Slot::untouched},
        {"a number for the name", [] { return records(row<short>({1}), scalar<int>(1), scalar<double>(8)); },
         "ORVANE:bitshift:unknownTypeString", Slot::untouched},
        {"own class named in capitals", [] { return records(row<short>({1}), scalar<int>(1), text(u"INT16")); }, "",
         Slot::stored},
        {"int8 prefix", [] { return records(row<signed char>({1}), scalar<int>(1), text(u"int8")); }, "", Slot::stored},
        {"disguised int16 A", [] { return records(disguised(row<short>({1, 2})), scalar<int>(1)); }, "", Slot::stored},
        {"bad last shift", [] { return records(row<int>({1, 2, 3}), row<double>({1, 2, 2.5})); },
         "ORVANE:bitshift:inputsMustBeIntegers", Slot::stored},
        {"NaN single shift", [] { return records(row<int>({1, 2, 3}), scalar<float>(NAN)); },
         "ORVANE:bitshift:inputsMustBeIntegers", Slot::stored},
        // The double path, directly and from the integer path.
        {"sparse double A",
         [] { return records(withFlags(row<double>({1}), kaFlagSparse), complexArray(kaDOUBLE_CLASS, {1, 3})); },
         "ORVANE:bitshift:sparseArgs", Slot::untouched},
        {"sparse double N", [] { return records(row<double>({1}), withFlags(row<double>({1}), kaFlagSparse)); },
         "ORVANE:bitshift:sparseArgs", Slot::untouched},
        {"complex double A", [] { return records(complexArray(kaDOUBLE_CLASS, {1, 3}), make<double>({2, 2})); },
         "ORVANE:bitshift:complexArgs", Slot::untouched},
        {"complex int N beside double A",
         [] { return records(row<double>({1, 2, 3}), complexArray(kaINT16_CLASS, {1, 3})); },
         "ORVANE:bitshift:complexArgs", Slot::untouched},
        {"double sizes", [] { return records(make<double>({2, 3}), make<double>({3, 2}), text(u"int")); },
         "ORVANE:bitshift:sizeMismatch", Slot::untouched},
        {"double: reader's errors before the output",
         [] { return records(row<double>({1}), row<double>({0.5}), text(u"in\u00e98")); },
         "ctype:Invalid character error.", Slot::untouched},
        {"double: two strings as type name", [] {
             // The data and the shift are valid and both strings name a known type, so the number
             // of strings is the only thing that can be refused.
             return records(row<double>({1}), row<double>({1}),
                            Record(kastandin::newString({1, 2}, {u"int8", u"int8"})));
         },
         "ORVANE:string:MustBeStringScalarOrCharacterVector", Slot::untouched},
        {"double unknown type, after the output",
         [] { return records(row<double>({1}), row<double>({0.5}), text(u"int")); },
         "ORVANE:bitshift:unknownTypeString", Slot::stored},
        {"double: A tested before N", [] { return records(row<double>({1, -1}), row<double>({0.5, 1})); },
         "ORVANE:bitshift:outOfRange", Slot::stored},
        {"double: bad shift", [] { return records(row<double>({1, 1}), row<double>({1, kInf})); },
         "ORVANE:bitshift:inputsMustBeIntegers", Slot::stored},
        {"double A, int16 N, out of range", [] { return records(row<double>({-1}), scalar<short>(1)); },
         "ORVANE:bitshift:outOfRange", Slot::stored},
        {"double A, int8 N, any type name",
         [] { return records(row<double>({1}), scalar<signed char>(1), text(u"uint8")); }, "", Slot::stored},
        {"disguised single N", [] { return records(row<int>({1, 2}), disguised(row<float>({1, 2.5f}))); },
         "ORVANE:bitshift:inputsMustBeIntegers", Slot::stored},
        {"double A, disguised double N", [] { return records(row<double>({4}), disguised(scalar<double>(-1))); }, "",
         Slot::stored},
        // Only a stored single id is refused beside double data; a single
        // behind an id above 16 is converted like an integer class.
        {"double A, disguised single N", [] { return records(row<double>({4}), disguised(scalar<float>(-1))); }, "",
         Slot::stored},
        {"double A, disguised single N of 2.5",
         [] { return records(row<double>({4}), disguised(scalar<float>(2.5f))); },
         "ORVANE:bitshift:inputsMustBeIntegers", Slot::stored},
    };
}

// Adding a gateway takes one entry here: a name, the function and its table. The name also becomes
// the suffix of the test, so it must be unique and may hold only letters, digits and underscores.
const Gateway kGateways[] = {
    {"bitand", intlogicBitAndFcn, logicalRows<kBitand>}, {"bitor", intlogicBitOrFcn, bitorRows},
    {"bitxor", intlogicBitXorFcn, logicalRows<kBitxor>}, {"bitcmp", intlogicBitCmpFcn, bitcmpRows},
    {"bitget", intlogicBitGetFcn, bitgetRows},           {"bitset", intlogicBitSetFcn, bitsetRows},
    {"bitshift", intlogicBitShiftFcn, bitshiftRows},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Gateway. Without it a parameter would be printed as raw bytes, pointers included, which differ
// from run to run.
void PrintTo(const Gateway& g, std::ostream* os) { *os << g.name; }

// No state of its own: the parameter chooses the gateway, and everything else is local to one row.
class ErrorOrder : public ::testing::TestWithParam<Gateway> {};

// Runs every row of one gateway in sequence: build the inputs and the previous content, make the
// call, compare the error, then check the slot by the rule of the row, and count live arrays once
// all of them are gone.
TEST_P(ErrorOrder, OneIdentifierWinsWithTheSlotAsStoredAndNothingLeaked) {
    const Gateway& g = GetParam();
    for (const Row& r : g.rows()) {
        SCOPED_TRACE(r.name);
        // Must come before the inputs and the previous content are made, so that its baseline
        // holds none of them. Started later, it would count their release in the inner block as a
        // difference.
        const LeakCheck leaks;
        {
            const Inputs in = r.inputs();
            // A uint8 array, so its class alone already sets it apart from the double output that
            // a replaced slot must hold. For Slot::none the handle is null.
            kaOutputHandle previous(r.slot == Slot::none ? nullptr : kastandin::newArray(kaUINT8_CLASS, {1, 1}));
            // Taken before the handle is moved into the call. It serves as an address to compare
            // and must not be dereferenced afterwards, since the array behind it is destroyed
            // whenever the slot is replaced.
            const kaArray_tag* before = previous.get();
            // Read after the inputs are built and compared while the inputs and the outcome are
            // still alive, so only what is destroyed around the call itself enters the difference.
            const long deletes = kastandin::deleterCalls();
            // Ownership of the previous content passes to the call, and the outcome then owns
            // whatever the slot holds at the end, on failure too.
            Outcome o = call(g.fcn, args(in), r.nlhs, std::move(previous));
            EXPECT_EQ(o.error, r.error);
            switch (r.slot) {
                case Slot::none:
                    // The expected error decides, not the actual one, so a call that should have
                    // failed but succeeded is reported here as well as by the comparison above.
                    if (!r.error.empty()) {
                        EXPECT_EQ(o.out, nullptr);
                    }
                    break;
                // The deleter count is left out on purpose of this weaker rule: a call that fails
                // late may have destroyed a local output.
                case Slot::kept: EXPECT_EQ(o.out.get(), before); break;
                case Slot::untouched:
                    EXPECT_EQ(o.out.get(), before);
                    EXPECT_EQ(kastandin::deleterCalls(), deletes);
                    break;
                case Slot::replaced:
                case Slot::stored:
                    // Fatal checks, because the class is read from this pointer next. A failure
                    // leaves the test body, so the remaining rows of this gateway do not run; the
                    // other gateways are separate tests and still do.
                    ASSERT_NE(o.out.get(), before);
                    ASSERT_NE(o.out.get(), nullptr);
                    // Only the rows of the double paths of bitget and bitset promise a double. A
                    // stored row may hold an int16 or int8 result, so its class is not compared.
                    if (r.slot == Slot::replaced) {
                        EXPECT_EQ(kastandin::classOf(o.out.get()), kaDOUBLE_CLASS);
                    }
                    // The difference must be exactly one: zero would mean that the old array was
                    // never released, and two or more that a further array was made and dropped,
                    // or that the output was stored twice. The new array is still owned by the
                    // outcome and does not count yet.
                    EXPECT_EQ(kastandin::deleterCalls(), deletes + 1) << "the previous content destroyed once";
                    break;
            }
        }
        // Stands outside the inner block, where the inputs and the outcome with its slot have
        // already been released. What is still live beyond the baseline was lost by the call.
        EXPECT_TRUE(leaks.clean());
    }
}

// Makes one test per gateway, with the name of the gateway in place of the running index, so a
// single one can be selected by a filter such as one ending in bitshift. GoogleTest copies the
// entries, which share the same table functions.
INSTANTIATE_TEST_SUITE_P(Gateways, ErrorOrder, ::testing::ValuesIn(kGateways),
                         [](const ::testing::TestParamInfo<Gateway>& info) { return std::string(info.param.name); });

}  // namespace
