// bitset: which check wins when several fail, on every path (double data
// with and without values, integer data, double data with converted
// positions), and what the first output slot holds afterwards.
#include "support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace testing_support;

namespace {

// Takes the record by value and hands it back, so calls nest inside a row, as in
// sparse(logicals({1})). Only the flag is set here and no sparse index data is built, so the
// result suits rows that expect an error, not a computed output.
Record sparse(Record r) {
    kastandin::setFlags(r.get(), kaFlagSparse);
    return r;
}
// The element values are left as newArray made them, because the rows turn on the complexity flag
// and the dimensions alone. The default is a 1x1 array; passing {2, 3} beside a 3x2 position array
// adds a size fault, which shows that the complex check wins.
Record complexOf(kaClassID cls, std::vector<std::uint64_t> dims = {1, 1}) {
    return Record(kastandin::newArray(cls, dims, kaCOMPLEX));
}
// Builds a 1xN logical row vector, so logicals({1}) is a 1x1 value.
Record logicals(std::vector<std::uint8_t> v) {
    Record r(kastandin::newArray(kaLOGICAL_CLASS, {1, v.size()}));
    // The byte count equals the element count only because a logical element is one byte wide. The
    // bytes are copied unconverted, so a value other than 0 or 1 would be stored as it is.
    std::memcpy(r->data, v.data(), v.size());
    return r;
}
// Changes how the class is recorded, not the data. The row using it expects firstArgNotInt for a
// disguised double with an int8 position, whereas a plain double with an int8 position goes
// through the conversion rows at the end of the table.
Record disguised(Record r) {
    kastandin::disguiseClass(r.get());
    return r;
}

// After the error the first slot keeps what it held, or (double data with
// double positions, failing after the output exists) holds the new output.
enum class Slot { kept, replaced };

// One row of the table, filled by position. Because nlhs comes after slot, a row that needs
// another output count must also spell out its slot, as the first row does with Slot::kept, 2.
struct ErrorCase {
    const char* name;
    // A function rather than ready records, so that each row's arrays are created after the test
    // has taken its leak and deleter baselines, and are gone again before the leak check.
    std::function<std::vector<Record>()> inputs;
    // Compared as a whole, prefix included. The integer path needs this: 2x3 data with a 3x2
    // position array gives bitSetGet:sizeMismatch without values, but bitset:sizeMismatch once a
    // scalar value is added.
    const char* error;
    Slot slot = Slot::kept;
    int nlhs = 1;
};


// To pin the order of checks, a row carries two faults and names the error of the one that must
// win. Data -1 with position 0 expects outOfRange, the value's error, while data 1 with position
// 65 shows the position error alone. When adding a row, make sure that the losing fault would
// raise a different error by itself, otherwise the row proves nothing about order.
std::vector<ErrorCase> errorCases() {
    using D = double;
    using I8 = signed char;
    using U8 = unsigned char;
    // Text as the last of three inputs is a type name, but as the third of four it is the value
    // argument. Empty operands do not switch the checks off: 300 for int8 fails with 0x3
    // positions, and position 0 fails with 0x3 data, though neither has an element to compute.
    return {
        // argument counts come first
        {"two outputs before five inputs",
         [] { return records(scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1)); },
         "host:Too many output arguments.", Slot::kept, 2},
        {"five inputs", [] { return records(scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1), scalar<D>(1)); },
         "host:Too many input arguments."},
        {"one input", [] { return records(sparse(scalar<D>(1))); }, "host:Not enough input arguments."},

        // double data, double positions, no values
        {"double: sparse A beats complex bit", [] { return records(sparse(scalar<D>(1)), complexOf(kaDOUBLE_CLASS)); },
         "ORVANE:bitset:sparseArgs"},
        {"double: sparse bit", [] { return records(scalar<D>(1), sparse(scalar<D>(1))); }, "ORVANE:bitset:sparseArgs"},
        {"double: complex A beats sizes",
         [] { return records(complexOf(kaDOUBLE_CLASS, {2, 3}), make<D>({3, 2})); }, "ORVANE:bitset:complexArgs"},
        {"double: 2x3 A with 3x2 bit", [] { return records(make<D>({2, 3}), make<D>({3, 2})); },
         "ORVANE:bitset:sizeMismatch"},
        {"double: sizes before the type name", [] { return records(make<D>({2, 3}), make<D>({3, 2}), text(u"dbl")); },
         "ORVANE:bitset:sizeMismatch"},
        {"double: non-ASCII type name before the output",
         [] { return records(scalar<D>(kNaN), scalar<D>(1), text(u"int\u00e9")); },
         "ctype:Invalid character error."},
        {"double: unknown type name beats a NaN value",
         [] { return records(scalar<D>(kNaN), scalar<D>(0), text(u"dbl")); }, "ORVANE:bitset:unknownTypeString",
         Slot::replaced},
        {"double: value before position", [] { return records(scalar<D>(-1), scalar<D>(0)); },
         "ORVANE:bitset:outOfRange", Slot::replaced},
        {"double: position 65 of uint64", [] { return records(scalar<D>(1), scalar<D>(65)); },
         "ORVANE:bitSetGet:BITOutOfRange", Slot::replaced},
        {"double: 300 in int8 with empty positions",
         [] { return records(scalar<D>(300), make<D>({0, 3}), text(u"int8")); }, "ORVANE:bitset:outOfRange",
         Slot::replaced},
        {"double: position 0 with empty A", [] { return records(make<D>({0, 3}), scalar<D>(0)); },
         "ORVANE:bitSetGet:BITOutOfRange", Slot::replaced},

        // double data, double positions, values
        {"double+V: sparse V", [] { return records(scalar<D>(1), scalar<D>(1), sparse(logicals({1}))); },
         "ORVANE:bitset:sparseArgs"},
        {"double+V: single V beats complex A",
         [] { return records(complexOf(kaDOUBLE_CLASS), scalar<D>(1), scalar<float>(1)); }, "ORVANE:bitset:invalidV"},
        {"double+V: complex single V", [] { return records(scalar<D>(1), scalar<D>(1), complexOf(kaSINGLE_CLASS)); },
         "ORVANE:bitset:invalidV"},
        {"double+V: complex double V", [] { return records(scalar<D>(1), scalar<D>(1), complexOf(kaDOUBLE_CLASS)); },
         "ORVANE:bitset:complexArgs"},
        {"double+V: text V with complex A",
         [] { return records(complexOf(kaDOUBLE_CLASS), scalar<D>(1), text(u"ab"), text(u"uint8")); },
         "ORVANE:bitset:complexArgs"},
        {"double+V: text V", [] { return records(scalar<D>(1), scalar<D>(1), text(u"ab"), text(u"uint8")); },
         "ORVANE:bitset:invalidV"},
        {"double+V: 2x3 A with 3x2 V", [] { return records(make<D>({2, 3}), scalar<D>(1), make<D>({3, 2})); },
         "ORVANE:bitset:sizeMismatch"},
        {"double+V: scalar A, 1x4 bit, 4x1 V",
         [] { return records(scalar<D>(1), make<D>({1, 4}, {1, 1, 1, 1}), make<D>({4, 1})); },
         "ORVANE:bitset:sizeMismatch"},
        {"double+V: numeric fourth input", [] { return records(scalar<D>(1), scalar<D>(1), logicals({1}), scalar<D>(8)); },
         "ORVANE:bitset:unknownTypeString", Slot::replaced},
        {"double+V: value before position",
         [] { return records(scalar<D>(kNaN), scalar<D>(kNaN), logicals({1})); }, "ORVANE:bitset:outOfRange",
         Slot::replaced},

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
        {"int: single A beats complex bit", [] { return records(scalar<float>(1), complexOf(kaINT8_CLASS)); },
         "ORVANE:bitSetGet:firstArgNotInt"},
        {"int: disguised double A with int8 bit", [] { return records(disguised(scalar<D>(1)), scalar<I8>(1)); },
         "ORVANE:bitSetGet:firstArgNotInt"},
        {"int: complex int16 A", [] { return records(complexOf(kaINT16_CLASS), scalar<I8>(1)); },
         "ORVANE:bitset:complexArgs"},
        {"int: complex V", [] { return records(scalar<I8>(1), scalar<I8>(1), complexOf(kaINT8_CLASS)); },
         "ORVANE:bitset:complexArgs"},
        {"int: 2x3 A with 3x2 bit", [] { return records(make<U8>({2, 3}), make<U8>({3, 2})); },
         "ORVANE:bitSetGet:sizeMismatch"},
        {"int: 2x3 A with 3x2 bit and a scalar V", [] { return records(make<U8>({2, 3}), make<U8>({3, 2}), scalar<D>(1)); },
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
         [] { return records(make<I8>({0, 3}), scalar<D>(0), make<I8>({0, 3})); }, "ORVANE:bitSetGet:BITOutOfRange"},
        {"int: position -1 with scalar A and empty V", [] { return records(scalar<I8>(1), scalar<I8>(-1), make<D>({0, 0})); },
         "ORVANE:bitSetGet:BITOutOfRange"},

        // double data with positions of another class: converted, then the
        // double-input path on a local output
        {"converted: complex A", [] { return records(complexOf(kaDOUBLE_CLASS), scalar<I8>(1)); },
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

// Runs the rows independently. The checks are EXPECT, not ASSERT, so one failing row does not hide
// the later ones, and the trace names the row at fault.
TEST(BitsetErrors, FirstFailingCheckWinsAndNothingLeaks) {
    for (const ErrorCase& c : errorCases()) {
        SCOPED_TRACE(c.name);
        const LeakCheck leaks;
        // Read before any array of this row exists, so the later difference covers the whole row
        // up to the point of comparison.
        const long deletes = kastandin::deleterCalls();
        {
            const std::vector<Record> inputs = c.inputs();
            // These are plain pointers into the records, so inputs has to stay alive until the
            // call has returned.
            const std::vector<const kaArray_tag*> ptrs = args(inputs);
            // The slot starts with a real array instead of being empty, so that keeping the old
            // content can be told apart from never writing the slot.
            kaOutputHandle previous(kastandin::newArray(kaDOUBLE_CLASS, {1, 1}));
            // Must be read before the handle is moved into the call. Afterwards it serves only as
            // an address to compare and must not be dereferenced, since a replaced array has been
            // deleted by then.
            const kaArray_tag* before = previous.get();
            Outcome o = call(intlogicBitSetFcn, ptrs, c.nlhs, std::move(previous));
            EXPECT_EQ(o.error, c.error);
            if (c.slot == Slot::kept) {
                // Tests identity, not equality: a fresh copy with the same contents would fail.
                EXPECT_EQ(o.out.get(), before);
            } else {
                // An emptied slot would also differ from the old address, so null has to be ruled
                // out separately.
                EXPECT_NE(o.out.get(), nullptr);
                EXPECT_NE(o.out.get(), before);
                // The new output is double even when the type name asks for something else, as in
                // the row with 300 and int8.
                EXPECT_EQ(kastandin::classOf(o.out.get()), kaDOUBLE_CLASS);
                // The count is exact because the inputs and the new output are still alive here.
                // Moving this check below the end of the block would count their deletion too.
                EXPECT_EQ(kastandin::deleterCalls(), deletes + 1);  // the previous content
            }
        }
        // Placed after the inner block so that the inputs, the outcome and the handle are already
        // destroyed. What is still allocated at this point was lost on the error path.
        EXPECT_TRUE(leaks.clean());
    }
}

}  // namespace
