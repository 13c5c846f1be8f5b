// The reference itself: its rules on values worked out by hand, its
// verdict on every gateway over every class pair and calling form (scalar
// and array operands, outputs in place, misaligned data), and that it
// reports a wrong element and an operand the function must refuse.
#include "reference/arithmetic.hpp"
#include "reference/outputs.hpp"
#include "support/records.hpp"
#include "support/reference_call.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;
using reference::Function;

namespace {

// ---- the rules on values worked out by hand ----------------------------------

TEST(ReferenceRules, KnownValues) {
    using reference::Logic;
    // One table serves classes of different widths, so results are widened to long long and want
    // is the class's own signed or unsigned value: an int8 with just its top bit set is -128, a
    // uint8 with the same bits is 128.
    struct Case {
        const char* name;
        long long got, want;
    };
    // Positive amounts shift left, negative ones right, and positions count from 1, so bit 8 of an
    // int8 is its sign. Worked on int8 -5, bits 11111011: << 7 keeps only the lowest bit, now on
    // top, giving -128; << 8 pushes everything out, giving 0; >> 1 rounds down from -2.5 to -3; >>
    // 8 leaves only copies of the sign, -1. The int64 minimum is written as -0x7FFFFFFFFFFFFFFF -
    // 1 because the literal 2^63 does not fit a signed 64-bit type.
    const Case cases[] = {
        {"int8 -5 << 1", reference::shiftOf<signed char>(-5, 1), -10},
        {"int8 -5 << 7", reference::shiftOf<signed char>(-5, 7), -128},
        {"int8 -5 << 8", reference::shiftOf<signed char>(-5, 8), 0},
        {"int8 -5 >> 1", reference::shiftOf<signed char>(-5, -1), -3},
        {"int8 -5 >> 8", reference::shiftOf<signed char>(-5, -8), -1},
        {"int8 64 << 1", reference::shiftOf<signed char>(64, 1), -128},
        {"uint8 251 >> 1", reference::shiftOf<unsigned char>(251, -1), 125},
        {"uint8 251 << 7", reference::shiftOf<unsigned char>(251, 7), 128},
        {"int32 -7 >> 1e300", reference::shiftOf<int>(-7, -1e300L), -1},
        {"int32 -7 << 1e300", reference::shiftOf<int>(-7, 1e300L), 0},
        {"int64 2^62 << 1", reference::shiftOf<long>(long{1} << 62, 1), static_cast<long long>(-0x7FFFFFFFFFFFFFFF - 1)},
        {"uint64 max >> 63", static_cast<long long>(reference::shiftOf<unsigned long>(~0ul, -63)), 1},
        {"uint64 max >> 64", static_cast<long long>(reference::shiftOf<unsigned long>(~0ul, -64)), 0},
        {"complement int8 5", reference::complementOf<signed char>(5), -6},
        {"complement int8 -128", reference::complementOf<signed char>(-128), 127},
        {"complement uint8 0", reference::complementOf<unsigned char>(0), 255},
        {"complement uint16 1", reference::complementOf<unsigned short>(1), 65534},
        {"bit 8 of int8 -128", reference::bitOf<signed char>(-128, 8), 1},
        {"bit 7 of int8 -128", reference::bitOf<signed char>(-128, 7), 0},
        {"bit 64 of uint64 2^63", reference::bitOf<unsigned long>(1ul << 63, 64), 1},
        {"bit 1 of int16 -1", reference::bitOf<short>(-1, 1), 1},
        {"set bit 8 of int8 0", reference::setBitOf<signed char>(0, 8, true), -128},
        {"clear bit 8 of int8 -1", reference::setBitOf<signed char>(-1, 8, false), 127},
        {"set bit 8 of int8 -128", reference::setBitOf<signed char>(-128, 8, true), -128},
        {"clear bit 1 of int8 -1", reference::setBitOf<signed char>(-1, 1, false), -2},
        {"set bit 32 of int32 0", reference::setBitOf<int>(0, 32, true), -2147483648LL},
        {"int16 -1 and 12", reference::logicOf<short>(Logic::And, -1, 12), 12},
        {"int16 -32768 or 1", reference::logicOf<short>(Logic::Or, -32768, 1), -32767},
        {"int16 -1 xor 0x0F0F", reference::logicOf<short>(Logic::Xor, -1, 0x0F0F), -0x0F10},
        {"uint8 255 xor 15", reference::logicOf<unsigned char>(Logic::Xor, 255, 15), 240},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

    // The width in bits, then whether the class is signed.
    constexpr reference::IntClass u64{64, false}, i64{64, true}, u8{8, false};
    // 2^64 - 2048, the largest double below 2^64. The next double is 2^64 itself, one past the
    // uint64 maximum, and must be rejected.
    EXPECT_TRUE(reference::wholeIn(18446744073709549568.0, u64));
    EXPECT_FALSE(reference::wholeIn(18446744073709551616.0, u64));
    // The int64 range is lopsided: 2^63 is one too large, while -2^63 is exactly the minimum.
    EXPECT_FALSE(reference::wholeIn(9223372036854775808.0, i64));
    EXPECT_TRUE(reference::wholeIn(-9223372036854775808.0, i64));
    // Negative zero is accepted even for an unsigned class and reads as plain 0, so the value is
    // compared here and not just its presence.
    EXPECT_EQ(reference::wholeIn(-0.0, u8), reference::Int{0});
    EXPECT_FALSE(reference::wholeIn(-1.0, u8));
    EXPECT_FALSE(reference::wholeIn(0.5, u8));
    EXPECT_FALSE(reference::wholeIn(kNaN, u8));
    EXPECT_EQ(reference::toDouble(reference::highest(u64)), 18446744073709551616.0);  // nearest double to 2^64 - 1
    // The input is 2^53 + 2 and setting bit 1 gives 2^53 + 3. Doubles are 2 apart at this size, so
    // that lies halfway between 2^53 + 2 and 2^53 + 4, and the tie goes to the one with the even
    // significand, 2^53 + 4.
    EXPECT_EQ(reference::toDouble(reference::setBit(9007199254740994, 1, true, u64)), 9007199254740996.0);  // ties to even
    // Truth means "differs from zero": NaN and the smallest subnormal count as true, while
    // negative zero is false.
    EXPECT_TRUE(reference::truth(kNaN));
    EXPECT_FALSE(reference::truth(-0.0));
    EXPECT_TRUE(reference::truth(4.9e-324));
    // A position has to be a whole number no larger than the width, so both 0.5 and 9 are refused
    // for 8 bits.
    EXPECT_FALSE(reference::position(0.5, 8));
    EXPECT_FALSE(reference::position(reference::Int{9}, 8));
    // A finite amount beyond the width is cut to the width, which loses nothing because shifting
    // by 16 has already moved out all 16 bits. Infinity is refused instead of being cut.
    EXPECT_EQ(reference::shiftAmount(-1e300, 16), -16);
    EXPECT_FALSE(reference::shiftAmount(kInf, 16));
}

// ---- every gateway against the reference ---------------------------------------------

const kaClassID kIntegerClasses[] = {kaINT8_CLASS,  kaUINT8_CLASS, kaINT16_CLASS, kaUINT16_CLASS,
                                     kaINT32_CLASS, kaUINT32_CLASS, kaINT64_CLASS, kaUINT64_CLASS};
// The classes tried for positions and shift amounts: the integer classes plus single and double.
const kaClassID kOperandClasses[] = {kaINT8_CLASS,  kaUINT8_CLASS,  kaINT16_CLASS, kaUINT16_CLASS,
                                     kaINT32_CLASS, kaUINT32_CLASS, kaINT64_CLASS, kaUINT64_CLASS,
                                     kaSINGLE_CLASS, kaDOUBLE_CLASS};
// Indexed by c - kaINT8_CLASS, so the order has to follow the class identifiers. A name out of
// place would make the doubles be drawn for one type and read as another.
const char16_t* const kTypeNames[] = {u"int8", u"uint8", u"int16", u"uint16", u"int32", u"uint32", u"int64", u"uint64"};

int widthOf(kaClassID c) { return static_cast<int>(kastandin::elementSize(c) * 8); }
// Relies on the identifiers alternating signed and unsigned from kaINT8_CLASS on. The answer means
// nothing for single, double or logical, so callers must rule those out first.
bool isSignedClass(kaClassID c) { return (c - kaINT8_CLASS) % 2 == 0; }

// Stores the whole number v (inside the class) as element i.
void put(kaArray_tag* r, std::size_t i, long double v) {
    // Turns the record's run-time class into the type T. A logical element is written as a plain
    // byte, so a value such as 2 is stored as 2.
    bitfcns::visitValueClass(kastandin::classOf(r), [&]<class T>(bitfcns::TypeTag<T>) {
        using E = std::conditional_t<std::is_same_v<T, bitfcns::Logical>, std::uint8_t, T>;
        // For integer classes v must be in range, since converting an out-of-range floating value
        // to an integer type is undefined.
        const E e = static_cast<E>(v);
        // Copied bytewise because the data may be misaligned, where a store through an E pointer
        // would be undefined.
        std::memcpy(static_cast<char*>(r->data) + i * sizeof(E), &e, sizeof(E));
    });
}

// A random whole number of integer class c, at most 53 significant bits
// when it is to be held by a double.
long double randomWhole(std::mt19937_64& rng, kaClassID c, bool asDouble) {
    const int w = widthOf(c);
    // Only the 64-bit classes need the cap of 53 bits; narrower values always fit a double
    // exactly.
    const int bits = asDouble && w == 64 ? 53 : w;
    // Keeps the top bits of the draw, giving 0 to 2^bits - 1.
    long double v = static_cast<long double>(rng() >> (64 - bits));
    // Moves the range down by half: for int8, 0..255 becomes -128..127.
    if (isSignedClass(c)) v -= std::ldexp(1.0L, bits - 1);
    // 53 + 11 = 64 bits, so the result stays inside the class: at most 2^64 - 2048 for uint64, and
    // from -2^63 to 2^63 - 2048 for int64.
    if (asDouble && w == 64 && rng() % 4 == 0) v = std::ldexp(v, 11);  // large values, still exact
    return v;
}

// How the inputs of one call are laid out: which of the first two is a scalar, whether the storage
// of those made by data() may be reused for the output, and the misalignment passed to newArray.
struct Form {
    const char* name;
    bool scalarA, scalarB, inPlace;
    std::size_t misalign;
};
// No form makes both operands scalar, so each call has an array of kCount elements to work
// through.
const Form kForms[] = {
    {"arrays", false, false, false, 0},       {"arrays in place, misaligned", false, false, true, 1},
    {"array and scalar", false, true, false, 3}, {"scalar and array", true, false, false, 0},
    {"array and scalar in place", false, true, true, 0},
};

constexpr std::size_t kCount = 37;

// Each caller fills the elements with put.
Record array(kaClassID c, bool scalar, std::size_t misalign) {
    return Record(kastandin::newArray(c, {1, scalar ? 1 : kCount}, kaREAL, misalign));
}

// Data of class c (an integer class, or double holding whole numbers of t).
Record data(std::mt19937_64& rng, kaClassID c, kaClassID t, const Form& f) {
    // Only scalarA is looked at here. To build a second operand, callers pass a copy of the form
    // with scalarB moved into scalarA.
    Record r = array(c, f.scalarA, f.misalign);
    // With double storage the values still come from the range of t, so the function can read them
    // as whole numbers of that type.
    for (std::size_t i = 0; i < kastandin::numel(r.get()); ++i) put(r.get(), i, randomWhole(rng, t, c == kaDOUBLE_CLASS));
    // Plants a negative zero, which must be read as the whole number 0. A scalar has no element 1
    // and is left alone.
    if (c == kaDOUBLE_CLASS && kastandin::numel(r.get()) > 1) put(r.get(), 1, -0.0L);
    // Lets the gateway write its output over this input, so a check has to work from elements
    // saved before the call.
    if (f.inPlace) kastandin::setFlags(r.get(), kaFlagStorageReusable);
    return r;
}

std::string label(const char* what, kaClassID a, kaClassID b, const Form& f) {
    return std::string(what) + " " + kastandin::className(a) + "/" + kastandin::className(b) + ", " + f.name;
}

TEST(ReferenceOutputs, LogicalOperationsOnEveryPath) {
    // A fixed seed repeats the same number sequence, so a failure can be reproduced. The generator
    // is shared by the whole test: adding or removing a draw changes the values of the cases after
    // it.
    std::mt19937_64 rng(11);
    const std::pair<Function, kaGatewayFcn*> ops[] = {
        {Function::BitAnd, intlogicBitAndFcn}, {Function::BitOr, intlogicBitOrFcn}, {Function::BitXor, intlogicBitXorFcn}};
    for (const auto& [f, gw] : ops) {
        for (const Form& form : kForms) {
            for (kaClassID c : kIntegerClasses) {
                // Integer path: the same class, or a double scalar beside it.
                Record a = data(rng, c, c, form);
                Form second = form;
                second.scalarA = form.scalarB;
                EXPECT_EQ(runAndCheck(f, gw, records(std::move(a), data(rng, c, c, second))), "")
                    << label("same class", c, c, form);
                // A scalar double holding a whole number of c, whatever the form; of this Form's
                // fields, data() uses the scalar flag, the in-place flag and the misalignment.
                Record s = data(rng, kaDOUBLE_CLASS, c, Form{"", true, true, false, 0});
                EXPECT_EQ(runAndCheck(f, gw, records(data(rng, c, c, form), std::move(s))), "")
                    << label("double scalar", c, kaDOUBLE_CLASS, form);
                // Double path: whole numbers of each named type.
                const char16_t* name = kTypeNames[c - kaINT8_CLASS];
                // Both inputs are double here, so the type comes from the name passed as third
                // input.
                Record da = data(rng, kaDOUBLE_CLASS, c, form);
                EXPECT_EQ(runAndCheck(f, gw, records(std::move(da), data(rng, kaDOUBLE_CLASS, c, second), text(name))), "")
                    << label("doubles named", c, c, form);
            }
            // Logical operands, alone and beside double data.
            Record la = array(kaLOGICAL_CLASS, form.scalarA, form.misalign);
            // Logical inputs are not marked reusable, even in the in-place forms, and only the
            // first one is misaligned.
            Record lb = array(kaLOGICAL_CLASS, form.scalarB, 0);
            // Draws 0, 1 or 2, so some true elements hold a byte other than 1.
            for (std::size_t i = 0; i < kastandin::numel(la.get()); ++i) put(la.get(), i, static_cast<long double>(rng() % 3));
            for (std::size_t i = 0; i < kastandin::numel(lb.get()); ++i) put(lb.get(), i, static_cast<long double>(rng() % 3));
            EXPECT_EQ(runAndCheck(f, gw, records(std::move(la), std::move(lb))), "") << label("logicals", kaLOGICAL_CLASS, kaLOGICAL_CLASS, form);
            Record l = array(kaLOGICAL_CLASS, form.scalarA, 0);
            for (std::size_t i = 0; i < kastandin::numel(l.get()); ++i) put(l.get(), i, static_cast<long double>(rng() % 2));
            Form second = form;
            second.scalarA = form.scalarB;
            // No type name is passed, and the doubles are drawn as whole numbers of uint64.
            EXPECT_EQ(runAndCheck(f, gw, records(std::move(l), data(rng, kaDOUBLE_CLASS, kaUINT64_CLASS, second))), "")
                << label("logical and double", kaLOGICAL_CLASS, kaDOUBLE_CLASS, form);
        }
        // Implicit expansion: a column against a row.
        Record col(kastandin::newArray(kaUINT16_CLASS, {5, 1}));
        // 5-by-1 against 1-by-4-by-2 expands to 5-by-4-by-2, so 40 output elements come from 5 and
        // 8 input elements.
        Record rowr(kastandin::newArray(kaUINT16_CLASS, {1, 4, 2}));
        for (std::size_t i = 0; i < 5; ++i) put(col.get(), i, static_cast<long double>(rng() % 65536));
        for (std::size_t i = 0; i < 8; ++i) put(rowr.get(), i, static_cast<long double>(rng() % 65536));
        EXPECT_EQ(runAndCheck(f, gw, records(std::move(col), std::move(rowr))), "") << "expansion";
    }
}

TEST(ReferenceOutputs, ComplementOfEveryClassAndAssumedType) {
    std::mt19937_64 rng(12);
    for (const Form& form : kForms) {
        // The complement has no second operand, so a form with a scalar one would add nothing but
        // another array case.
        if (form.scalarB) continue;
        for (kaClassID c : kIntegerClasses) {
            EXPECT_EQ(runAndCheck(Function::BitCmp, intlogicBitCmpFcn, records(data(rng, c, c, form))), "")
                << label("integer", c, c, form);
            EXPECT_EQ(runAndCheck(Function::BitCmp, intlogicBitCmpFcn,
                                  records(data(rng, kaDOUBLE_CLASS, c, form), text(kTypeNames[c - kaINT8_CLASS]))),
                      "")
                << label("double as", c, c, form);
        }
    }
}

// Positions (bitget, bitset) or shift amounts (bitshift) of class b for
// data of width w: valid positions, or shifts on both sides of the width.
Record operands(std::mt19937_64& rng, Function f, kaClassID b, int w, const Form& form) {
    // Offsets the operand one byte more than the data (1 gives 2, 3 gives 4), so the two inputs
    // are misaligned differently. An aligned form stays aligned.
    Record r = array(b, form.scalarB, form.misalign ? form.misalign + 1 : 0);
    // The floating classes are excluded before isSignedClass is asked, as its parity rule holds
    // for integer classes only.
    const bool isUnsigned = b != kaSINGLE_CLASS && b != kaDOUBLE_CLASS && !isSignedClass(b);
    for (std::size_t i = 0; i < kastandin::numel(r.get()); ++i) {
        // Valid positions run from 1 to w.
        long double v = 1 + static_cast<long double>(rng() % w);
        if (f == Function::BitShift) {
            // Covers -w-3 to w+3; for w = 8 the remainder 0..22 becomes -11..11, reaching past the
            // width on both sides. The cast to int must come before the subtraction, which would
            // otherwise wrap in unsigned arithmetic. Even w = 64 gives at most 67 in size, which
            // fits an int8 operand.
            v = static_cast<long double>(static_cast<int>(rng() % (2 * w + 7)) - w - 3);
            // An unsigned class cannot hold a negative amount, so it is mirrored and such operands
            // test left shifts only.
            if (isUnsigned && v < 0) v = -v;
        }
        put(r.get(), i, v);
    }
    // Returned without the reusable flag, so in the in-place forms only the data can give up its
    // storage.
    return r;
}

// Shared by bitget and bitshift. Integer data meets each operand class in each form; double data
// is read as the named type and meets one floating and one integer operand class.
void checkDataAndOperand(Function f, kaGatewayFcn* gw, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    for (const Form& form : kForms)
        for (kaClassID a : kIntegerClasses) {
            for (kaClassID b : kOperandClasses)
                EXPECT_EQ(runAndCheck(f, gw, records(data(rng, a, a, form), operands(rng, f, b, widthOf(a), form))), "")
                    << label("integer data", a, b, form);
            for (kaClassID b : {kaDOUBLE_CLASS, kaINT16_CLASS})
                EXPECT_EQ(runAndCheck(f, gw, records(data(rng, kaDOUBLE_CLASS, a, form), operands(rng, f, b, widthOf(a), form),
                                                     text(kTypeNames[a - kaINT8_CLASS]))),
                          "")
                    << label("double data as", a, b, form);
        }
}

TEST(ReferenceOutputs, BitgetOfEveryClassPair) { checkDataAndOperand(Function::BitGet, intlogicBitGetFcn, 13); }
TEST(ReferenceOutputs, BitshiftOfEveryClassPair) { checkDataAndOperand(Function::BitShift, intlogicBitShiftFcn, 14); }

TEST(ReferenceOutputs, BitsetOfEveryClassTripleAndForm) {
    std::mt19937_64 rng(15);
    const kaClassID values[] = {kaINT8_CLASS,  kaUINT8_CLASS,  kaINT16_CLASS, kaUINT16_CLASS, kaINT32_CLASS, kaUINT32_CLASS,
                                kaINT64_CLASS, kaUINT64_CLASS, kaSINGLE_CLASS, kaDOUBLE_CLASS, kaLOGICAL_CLASS};
    // Only the two zeros should clear a bit; the rest count as true. Stored as single, 4.9e-324
    // rounds to 0 and clears it as well, so the outcome depends on the stored element and not on
    // this list.
    const double floats[] = {0.0, -0.0, kNaN, 0.5, -kInf, 4.9e-324, 3};
    auto valuesOf = [&](kaClassID v, bool scalar) {
        Record r = array(v, scalar, 0);
        for (std::size_t i = 0; i < kastandin::numel(r.get()); ++i) {
            // Floating classes draw from the list above. The others get zero about half the time
            // so that both setting and clearing occur, and logicals borrow the uint8 range because
            // randomWhole needs an integer class.
            if (v == kaSINGLE_CLASS || v == kaDOUBLE_CLASS) put(r.get(), i, floats[rng() % std::size(floats)]);
            else put(r.get(), i, rng() % 2 ? randomWhole(rng, v == kaLOGICAL_CLASS ? kaUINT8_CLASS : v, false) : 0);
        }
        return r;
    };
    for (const Form& form : kForms)
        for (kaClassID a : kIntegerClasses)
            for (kaClassID b : kOperandClasses) {
                const int w = widthOf(a);
                EXPECT_EQ(runAndCheck(Function::BitSet, intlogicBitSetFcn,
                                      records(data(rng, a, a, form), operands(rng, Function::BitSet, b, w, form))),
                          "")
                    << label("no values", a, b, form);
                // Values are tried as a scalar and as an array in each form. The array always
                // fits, because data or positions already have kCount elements.
                for (kaClassID v : values)
                    for (bool scalarV : {false, true})
                        EXPECT_EQ(runAndCheck(Function::BitSet, intlogicBitSetFcn,
                                              records(data(rng, a, a, form), operands(rng, Function::BitSet, b, w, form),
                                                      valuesOf(v, scalarV))),
                                  "")
                            << label("values", a, b, form) << ", values " << kastandin::className(v)
                            << (scalarV ? " scalar" : "");
                // Double data does not depend on the class v, so it runs once per form and data
                // class, outside the loop over values.
                if (b == kaDOUBLE_CLASS) {
                    EXPECT_EQ(runAndCheck(Function::BitSet, intlogicBitSetFcn,
                                          records(data(rng, kaDOUBLE_CLASS, a, form), operands(rng, Function::BitSet, b, w, form),
                                                  valuesOf(kaDOUBLE_CLASS, false), text(kTypeNames[a - kaINT8_CLASS]))),
                              "")
                        << label("double data as", a, b, form);
                }
            }
}

// ---- the reference reports what differs ---------------------------------------------

TEST(ReferenceOutputs, ReportsAWrongElementAndARefusedOperand) {
    auto a = row<short>({-1, 5, 7, -32768});
    auto b = scalar<unsigned char>(3);
    Outcome o = call(intlogicBitShiftFcn, args(a, b));
    // ASSERT rather than EXPECT, because the lines below dereference the output.
    ASSERT_TRUE(o.ok()) << o.error;
    // The untouched output must pass first; otherwise the mismatch below could have another cause.
    // This overload reads the inputs as they are now, so it needs an output that did not overwrite
    // them.
    EXPECT_EQ(reference::checkOutput(Function::BitShift, args(a, b), o.out.get()), "");
    // Elements count from 0, so this is 7 << 3 = 56, and flipping the bit worth 4 makes it 60.
    static_cast<short*>(o.out->data)[2] ^= 4;
    EXPECT_NE(reference::checkOutput(Function::BitShift, args(a, b), o.out.get()).find("element 2 is"), std::string::npos);

    // Double output compared bit for bit: -0.0 is not +0.0.
    auto d = row<double>({0, 0});
    auto p = scalar<double>(1);
    Outcome g = call(intlogicBitGetFcn, args(d, p));
    ASSERT_TRUE(g.ok()) << g.error;
    EXPECT_EQ(reference::checkOutput(Function::BitGet, args(d, p), g.out.get()), "");
    // Equal to the correct 0.0 under ==, so only a comparison of the bits can notice the change.
    static_cast<double*>(g.out->data)[1] = -0.0;
    EXPECT_NE(reference::checkOutput(Function::BitGet, args(d, p), g.out.get()), "");

    // A position the function must refuse, in an output made up for it.
    auto bad = scalar<unsigned char>(9);
    // The gateway is not called here. The made-up output needs the same dimensions as data8, since
    // checkOutput compares those too.
    auto fake = make<unsigned char>({1, 2});
    auto data8 = row<unsigned char>({1, 2});
    // Position 9 lies past the 8 bits of a uint8. Searching for "refuses" tells this verdict apart
    // from an ordinary wrong element.
    EXPECT_NE(reference::checkOutput(Function::BitGet, args(data8, bad), fake.get()).find("refuses"), std::string::npos);
}

}  // namespace
