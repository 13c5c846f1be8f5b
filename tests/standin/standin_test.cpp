// The stand-in host: records, extents, shared copies, conversion, the
// elementwise helpers and the integer complement, errors and hooks.
#include "ka/array.hpp"
#include "ka/elemtypes.hpp"
#include "ka/elementwise.hpp"
#include "ka/foundation.hpp"
#include "ka/numeric.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Dims = std::vector<std::uint64_t>;

// Ends a record through kastandin::destroy, the counterpart of newArray, newChar and newString, so
// that a failed assertion that leaves a test early still releases it. unique_ptr does not call
// this on null.
struct Deleter {
    void operator()(kaArray_tag* a) const noexcept { kastandin::destroy(a); }
};
using Rec = std::unique_ptr<kaArray_tag, Deleter>;

// The caller owns the record. misalign counts elements, not bytes, from a 64-byte boundary, and
// the elements start as zeros.
Rec array(kaClassID cls, const Dims& dims, std::size_t misalign = 0) {
    return Rec(kastandin::newArray(cls, dims, kaREAL, misalign));
}

// The copy counts bytes from v, so T must have the element size of cls and v must hold exactly the
// product of dims. Nothing ties T to cls: logical arrays take std::uint8_t and char arrays
// char16_t.
template <class T>
Rec filled(kaClassID cls, const Dims& dims, const std::vector<T>& v) {
    Rec r = array(cls, dims);
    EXPECT_EQ(v.size(), kastandin::numel(r.get()));
    // An empty vector or array may give a null pointer, which memcpy must not be handed even for
    // zero bytes.
    if (!v.empty()) std::memcpy(r->data, v.data(), v.size() * sizeof(T));
    return r;
}

// Copies the elements out, so the result stays valid when the argument comes from a temporary
// handle that dies at the end of the same expression. As in filled(), T must match the element
// size of the array's class.
template <class T>
std::vector<T> contents(const kaArray_tag* a) {
    std::vector<T> v(kastandin::numel(a));
    if (!v.empty()) std::memcpy(v.data(), a->data, v.size() * sizeof(T));
    return v;
}

// The engine's sequence is fixed by the standard, so one seed gives the same operands in every
// run. The cast keeps the low bits of each 64-bit draw, so signed types get negative values too.
template <class T>
std::vector<T> randomValues(std::size_t n, unsigned seed) {
    std::mt19937_64 g(seed);
    std::vector<T> v(n);
    for (auto& x : v) x = static_cast<T>(g());
    return v;
}

// ---- records ------------------------------------------------------------------

TEST(StandinRecords, FlagsAlignmentAndZeroFill) {
    struct Row {
        const char* name;
        kaClassID cls;
        std::size_t misalign;
        bool numeric;
    };
    const Row rows[] = {
        {"double", kaDOUBLE_CLASS, 0, true},   {"single", kaSINGLE_CLASS, 1, true},
        {"int8", kaINT8_CLASS, 3, true},       {"uint64", kaUINT64_CLASS, 1, true},
        {"logical", kaLOGICAL_CLASS, 0, false}, {"char", kaCHAR_CLASS, 2, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The counter is shared by the whole process, so the test compares against its value at
        // the start of each row rather than against zero.
        const long live = kastandin::liveArrays();
        {
            // The inner scope destroys the record before the counter is read again below.
            Rec a = array(r.cls, {3, 5}, r.misalign);
            EXPECT_EQ(kastandin::liveArrays(), live + 1);
            EXPECT_EQ(a->classId, r.cls);
            EXPECT_EQ((a->flags & kaFlagNumeric) != 0, r.numeric);
            EXPECT_EQ(a->ext.heap.count, 2u);
            EXPECT_EQ(a->ext.heap.ptr[0], 3u);
            EXPECT_EQ(a->ext.heap.ptr[1], 5u);
            const std::size_t es = kastandin::elementSize(r.cls);
            // The offset from the 64-byte boundary is in bytes: int8 with misalign 3 gives 3,
            // uint64 with misalign 1 gives 8, char with misalign 2 gives 4.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a->data) % 64, r.misalign * es);
            const auto* bytes = static_cast<const unsigned char*>(a->data);
            // 15 is the 3 by 5 element count. ASSERT stops at the first wrong byte instead of
            // reporting each of them.
            for (std::size_t i = 0; i < 15 * es; ++i) ASSERT_EQ(bytes[i], 0);
        }
        EXPECT_EQ(kastandin::liveArrays(), live);
    }
}

TEST(StandinRecords, ComplexNumericAndScalar) {
    Rec c(kastandin::newArray(kaDOUBLE_CLASS, {1, 1}, kaCOMPLEX));
    EXPECT_EQ(c->flags & (kaFlagNumeric | kaFlagComplexPart), kaFlagNumeric | kaFlagComplexPart);
    EXPECT_TRUE(matrix::detail::noninlined::ka_array_api::kaIsScalar(c.get()));
    // The temporary record lives until the end of the full expression, so the pointer stays valid
    // during the call.
    EXPECT_FALSE(matrix::detail::noninlined::ka_array_api::kaIsScalar(array(kaDOUBLE_CLASS, {1, 2}).get()));
    // An empty array is no scalar even though its other extent is 1: the product of the extents
    // has to be one.
    EXPECT_FALSE(matrix::detail::noninlined::ka_array_api::kaIsScalar(array(kaDOUBLE_CLASS, {0, 1}).get()));
}

TEST(StandinRecords, CharAndStringArrays) {
    // The text goes into storage in the order given and is not transposed for the 2 by 3 shape.
    // The two rows do not stop the array from counting as scalar text below.
    Rec ch(kastandin::newChar(u"abcdef", 2, 3));
    EXPECT_EQ(ch->classId, kaCHAR_CLASS);
    EXPECT_EQ(ch->flags & kaFlagNumeric, 0u);
    EXPECT_EQ(contents<char16_t>(ch.get()), (std::vector<char16_t>{u'a', u'b', u'c', u'd', u'e', u'f'}));
    EXPECT_TRUE(Tarnwick::String::isScalarText(ch.get(), false, true));
    EXPECT_FALSE(Tarnwick::String::isString(ch.get()));

    // std::nullopt makes a missing element, which is told apart by its missing flag and not by its
    // text.
    Rec s(kastandin::newString({1, 2}, {u"int8", std::nullopt}));
    EXPECT_EQ(s->classId, kaSTRING_CLASS);
    EXPECT_EQ(s->_get_class_id_non_trivial(), kaSTRING_CLASS);
    EXPECT_TRUE(Tarnwick::String::isScalarText(s.get(), false, true));
    // Only the last argument differs from the call above, and it alone turns the answer for this 1
    // by 2 string array.
    EXPECT_FALSE(Tarnwick::String::isScalarText(s.get(), false, false));
    const auto& sa = Tarnwick::String::getString(s.get());
    ASSERT_EQ(sa.numElements(), 2u);
    EXPECT_EQ(std::u16string(sa.element(0).data, sa.element(0).length), u"int8");
    EXPECT_TRUE(sa.element(1).missing);
    EXPECT_FALSE(Tarnwick::String::isScalarText(array(kaDOUBLE_CLASS, {1, 1}).get(), false, true));
}

// Opaque extents are filled in on demand, and several threads may ask for the same record at once.
// Eight threads race for the completion here, for extents kept in the record itself and for those
// behind a pointer.
TEST(StandinRecords, OpaqueExtentsCompleteOnceFromManyThreads) {
    for (bool inl : {false, true}) {
        SCOPED_TRACE(inl ? "inline" : "heap");
        Rec a = array(kaUINT16_CLASS, {4, 7});
        // The place of the extents is settled while they can still be read; hiding them comes
        // second.
        if (inl) kastandin::makeInline(a.get());
        kastandin::makeOpaque(a.get());
        if (inl) {
            // Inline extents have no pointer that could be null, so the hidden state shows only in
            // values that differ from the real ones. The heap form shows it by a null pointer,
            // with the count still readable.
            EXPECT_NE(a->ext.inl[0], 4u);
            EXPECT_NE(a->ext.inl[1], 7u);
        } else {
            EXPECT_EQ(a->ext.heap.ptr, nullptr);
            EXPECT_EQ(a->ext.heap.count, 2u);
        }
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) threads.emplace_back([&] { a->_complete_opaque_dimensions(); });
        // The extents are read only after all threads have joined, so the checks themselves add no
        // race.
        for (auto& t : threads) t.join();
        // One more call on a completed record must leave the extents as they are.
        a->_complete_opaque_dimensions();
        const std::uint64_t* ext = inl ? a->ext.inl : a->ext.heap.ptr;
        ASSERT_NE(ext, nullptr);
        EXPECT_EQ(ext[0], 4u);
        EXPECT_EQ(ext[1], 7u);
        EXPECT_EQ(kastandin::dimsOf(a.get()), (Dims{4, 7}));
    }
}

TEST(StandinRecords, DisguisedClassResolves) {
    for (kaClassID cls : {kaDOUBLE_CLASS, kaINT8_CLASS, kaUINT64_CLASS, kaLOGICAL_CLASS, kaCHAR_CLASS}) {
        Rec a = array(cls, {1, 1});
        kastandin::disguiseClass(a.get());
        // The raw field no longer equals the real class, so code that compares classId directly
        // misses such an array. It has to ask _get_class_id_non_trivial() or classOf().
        EXPECT_EQ(a->classId, 20 + cls);
        EXPECT_EQ(a->_get_class_id_non_trivial(), cls);
        EXPECT_EQ(kastandin::classOf(a.get()), cls);
    }
}

// ---- shared copies and conversion -----------------------------------------------

// Small arrays keep their elements in the record's own allocation, large
// ones in a block of their own; shared either way, they outlive the source.
TEST(StandinSharedCopy, SharesOnlyReusableStorage) {
    for (const Dims& dims : {Dims{2, 2}, Dims{100, 200}}) {
        for (bool reusable : {false, true}) {
            SCOPED_TRACE(std::to_string(dims[1]) + (reusable ? " reusable" : " not reusable"));
            // 2 by 2 is 16 bytes of int32, 100 by 200 is 80000, which puts the two cases on either
            // side of the storage choice.
            const auto values = randomValues<std::int32_t>(dims[0] * dims[1], 3);
            Rec a = filled<std::int32_t>(kaINT32_CLASS, dims, values);
            if (reusable) kastandin::setFlags(a.get(), kaFlagStorageReusable);
            kaOutputHandle c(matrix::detail::shared_copy(a.get()));
            ASSERT_TRUE(c);
            EXPECT_EQ(c->classId, kaINT32_CLASS);
            EXPECT_EQ(kastandin::dimsOf(c.get()), dims);
            EXPECT_EQ(c->flags & kaFlagNumeric, kaFlagNumeric);
            // The copy does not inherit the reusable flag, so it must be set on the copy again
            // before a further copy can share its storage.
            EXPECT_EQ(c->flags & kaFlagStorageReusable, 0u);
            EXPECT_EQ(contents<std::int32_t>(c.get()), values);
            EXPECT_EQ(c->data == a->data, reusable);
            // A shared copy of the shared copy holds the same elements.
            if (reusable) kastandin::setFlags(c.get(), kaFlagStorageReusable);
            kaOutputHandle second(matrix::detail::shared_copy(c.get()));
            ASSERT_TRUE(second);
            // Compared while the first record is still alive: after a.reset() its data pointer can
            // no longer be read.
            EXPECT_EQ(second->data == a->data, reusable);
            a.reset();  // shared storage outlives the records it came from
            EXPECT_EQ(contents<std::int32_t>(c.get()), values);
            // With both earlier records gone, the second copy alone has to keep the elements
            // alive.
            c.reset();
            EXPECT_EQ(contents<std::int32_t>(second.get()), values);
        }
    }
}

TEST(StandinConvert, ValuesConvertSafely) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN becomes 0, values beyond the range stop at 127 or -128, infinity included, and -0.0
    // becomes a plain 0.
    Rec d = filled<double>(kaDOUBLE_CLASS, {1, 6}, {std::nan(""), 1e300, -1e300, -inf, 3.0, -0.0});
    {
        // The counter follows converted arrays, not handles: copying the handle leaves it at conv
        // + 1, and it falls back only when the last handle lets go.
        const long conv = kastandin::liveConverted();
        matrix::ConvertedArrayHandle h = matrix::convert_if_needed(d.get(), kaINT8_CLASS);
        EXPECT_EQ(kastandin::liveConverted(), conv + 1);
        EXPECT_EQ(kastandin::classOf(h.get()), kaINT8_CLASS);
        EXPECT_EQ(contents<std::int8_t>(h.get()), (std::vector<std::int8_t>{0, 127, -128, -128, 3, 0}));
        matrix::ConvertedArrayHandle second = h;  // one more reference
        h.reset();
        EXPECT_EQ(kastandin::liveConverted(), conv + 1);
        second.reset();
        EXPECT_EQ(kastandin::liveConverted(), conv);
    }
    // The source is a temporary that is gone after this statement, so the result is read without
    // it. 2^64 is one above the largest uint64 and saturates. The literal 2^53 + 1 has no double
    // of its own and is already 2^53 before the conversion sees it.
    auto u64 = matrix::convert_if_needed(
        filled<double>(kaDOUBLE_CLASS, {1, 2}, {18446744073709551616.0, 9007199254740993.0}).get(), kaUINT64_CLASS);
    EXPECT_EQ(contents<std::uint64_t>(u64.get()),
              (std::vector<std::uint64_t>{std::numeric_limits<std::uint64_t>::max(), 9007199254740992u}));
    // A logical byte of 2 counts as true and converts to 1, not 2.
    Rec l = filled<std::uint8_t>(kaLOGICAL_CLASS, {1, 3}, {0, 1, 2});
    EXPECT_EQ(contents<std::uint16_t>(matrix::convert_if_needed(l.get(), kaUINT16_CLASS).get()),
              (std::vector<std::uint16_t>{0, 1, 1}));
    Rec i64 = filled<std::int64_t>(kaINT64_CLASS, {1, 2}, {std::numeric_limits<std::int64_t>::min(), -7});
    EXPECT_EQ(contents<double>(matrix::convert_if_needed(i64.get(), kaDOUBLE_CLASS).get()),
              (std::vector<double>{-9223372036854775808.0, -7.0}));
    // Integer to integer saturates as well: -5 stops at 0 and 300 at 255, where a plain cast would
    // give 251 and 44.
    Rec neg = filled<std::int16_t>(kaINT16_CLASS, {1, 2}, {-5, 300});
    EXPECT_EQ(contents<std::uint8_t>(matrix::convert_if_needed(neg.get(), kaUINT8_CLASS).get()),
              (std::vector<std::uint8_t>{0, 255}));
}

// A complex source converts to a complex array of any class (the complex-part
// and numeric flags together); a real one, or one with the complex-part flag
// but no numeric flag, to a real array whose flags follow its class.
TEST(StandinConvert, KeepsComplexity) {
    // Both flags are compared under one mask, so other flags in the result do not matter here.
    constexpr std::uint32_t kComplex = kaFlagNumeric | kaFlagComplexPart;
    struct Row {
        const char* name;
        kaClassID from;
        kaComplexity cplx;
        std::uint32_t extraFlags;
        bool complexResult;
    };
    const Row rows[] = {
        {"complex int16", kaINT16_CLASS, kaCOMPLEX, 0, true},
        {"complex double", kaDOUBLE_CLASS, kaCOMPLEX, 0, true},
        {"real int16", kaINT16_CLASS, kaREAL, 0, false},
        {"logical with the complex-part flag only", kaLOGICAL_CLASS, kaREAL, kaFlagComplexPart, false},
    };
    for (const Row& r : rows) {
        Rec src(kastandin::newArray(r.from, {1, 2}, r.cplx));
        // setFlags adds to the flags already there: the rows with 0 keep what newArray gave them.
        kastandin::setFlags(src.get(), r.extraFlags);
        for (kaClassID to : {kaDOUBLE_CLASS, kaINT8_CLASS, kaUINT64_CLASS, kaLOGICAL_CLASS}) {
            SCOPED_TRACE(std::string(r.name) + " to " + kastandin::className(to));
            const auto h = matrix::convert_if_needed(src.get(), to);
            // For a real source the target class decides: logical is not numeric, the other
            // targets are. A complex source overrides this, so even its logical result carries
            // both flags.
            const std::uint32_t classFlags = to == kaLOGICAL_CLASS ? 0 : kaFlagNumeric;
            EXPECT_EQ(h->flags & kComplex, r.complexResult ? kComplex : classFlags);
        }
    }
}

// Rounding to nearest, halves away from zero, then saturation; checked
// against std::round on both sides of every half and on large arrays, which
// convert in parallel.
TEST(StandinConvert, RoundsHalvesAwayFromZeroAndSaturates) {
    // 0.49999999999999994 is the largest double below one half: adding 0.5 and truncating would
    // make it 1. 4503599627370497 is 2^52 + 1, where adding 0.5 ties and rounds to 2^52 + 2.
    // 4503599627370495.5 is the last half below 2^52.
    const std::vector<double> v = {2.5,  -2.5, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5,
                                   1.5,  -1.5, 127.5, -128.5, 255.5, 4503599627370495.5, 4503599627370497.0,
                                   -4503599627370497.0, 9223372036854775808.0, -9223372036854775808.0, 1e19};
    Rec d = filled<double>(kaDOUBLE_CLASS, {1, v.size()}, v);
    // T cannot be deduced from the arguments, so the calls name it through operator(). T and cls
    // must stand for the same class.
    auto check = [&]<class T>(kaClassID cls) {
        const auto got = contents<T>(matrix::convert_if_needed(d.get(), cls).get());
        for (std::size_t i = 0; i < v.size(); ++i) {
            const long double r = std::round(static_cast<long double>(v[i]));
            const long double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
            // The bounds are tested before the cast, since casting a value outside T's range is
            // undefined. For int8, 127.5 rounds to 128 and gives 127, and -128.5 rounds to -129
            // and gives -128.
            const T expected = r <= lo ? std::numeric_limits<T>::min()
                               : r >= hi ? std::numeric_limits<T>::max()
                                         : static_cast<T>(r);
            EXPECT_EQ(got[i], expected) << "class " << cls << " value " << v[i];
        }
    };
    check.operator()<std::int8_t>(kaINT8_CLASS);
    check.operator()<std::uint8_t>(kaUINT8_CLASS);
    check.operator()<std::int32_t>(kaINT32_CLASS);
    check.operator()<std::int64_t>(kaINT64_CLASS);
    check.operator()<std::uint64_t>(kaUINT64_CLASS);

    const std::size_t n = 300000;
    std::vector<double> big(n);
    // Quarter steps are exact in double and run from -37500 to 37499.75, past both int16 bounds.
    // Every fourth value is a half: i = 150002 gives 0.5 and must become 1, i = 149998 gives -0.5
    // and must become -1.
    for (std::size_t i = 0; i < n; ++i) big[i] = (static_cast<double>(i) - 150000.0) * 0.25;
    Rec bd = filled<double>(kaDOUBLE_CLASS, {n, 1}, big);
    const auto got = contents<std::int16_t>(matrix::convert_if_needed(bd.get(), kaINT16_CLASS).get());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(got[i], static_cast<std::int16_t>(std::clamp(std::round(big[i]), -32768.0, 32767.0))) << i;
}

// The conversion runs in blocks (whole, in-range blocks by bit tricks, the
// others element by element) and in parallel chunks; whatever the block,
// each element must be what the scalar rule gives. Doubles take values from
// the whole range of the target class at every magnitude, with values the
// tricks must not see (halves, out of range, NaN, infinities, -0, the
// 64-bit bounds) in some blocks only; integers of every class at every
// magnitude convert to double exactly as static_cast rounds them.
TEST(StandinConvert, EveryBlockGivesTheElementRule) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double specials[] = {nan, inf, -inf, 0.5, -2.5, -0.0, 1e300, 9223372036854775808.0, -9223372036854775808.0,
                               18446744073709551616.0, 4503599627370495.5, 4503599627370497.0, 255.5, -129.0};
    std::mt19937_64 g(42);
    auto run = [&]<class T>(kaClassID cls, std::size_t n) {
        SCOPED_TRACE(kastandin::className(cls) + ", " + std::to_string(n) + " elements");
        std::vector<double> v(n);
        // The random shift spreads the values over every magnitude; without it nearly all 64-bit
        // draws would be close to the top of the range.
        for (auto& x : v) x = static_cast<double>(static_cast<T>(g() >> (g() % 64)));  // whole, in range
        std::vector<double> clean = v;
        // One special every 700 elements leaves whole blocks of 256 between them untouched: 300
        // falls in block 1, 1000 in block 3, 1700 in block 6. The lengths 1 and 3 get none, and
        // 300001 is long enough to go through the whole list many times.
        for (std::size_t i = 300; i < n; i += 700) v[i] = specials[(i / 700) % std::size(specials)];
        for (const std::vector<double>* in : {&clean, &v}) {
            Rec d = filled<double>(kaDOUBLE_CLASS, {1, n}, *in);
            const auto got = contents<T>(matrix::convert_if_needed(d.get(), cls).get());
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(got[i], (kastandin::floatToInteger<T>((*in)[i]))) << "element " << i << " = " << (*in)[i];
        }

        std::vector<T> ints(n);
        for (auto& x : ints) x = static_cast<T>(g() >> (g() % 64));
        // With n = 1 both writes hit the same element and the maximum stays.
        ints[0] = std::numeric_limits<T>::min();
        ints[n - 1] = std::numeric_limits<T>::max();
        Rec i = filled<T>(cls, {n, 1}, ints);
        const auto back = contents<double>(matrix::convert_if_needed(i.get(), kaDOUBLE_CLASS).get());
        for (std::size_t k = 0; k < n; ++k) {
            const double expected = static_cast<double>(ints[k]);
            // Comparing the bytes also tells 0.0 from -0.0, which == would not. The unary plus
            // prints 8-bit values as numbers instead of characters.
            ASSERT_EQ(std::memcmp(&back[k], &expected, sizeof expected), 0) << "element " << k << " = " << +ints[k];
        }
    };
    // 1 and 3 leave little or nothing for a full vector, 1537 is six blocks of 256 and one element
    // over, and 300001 is large and odd, so its end falls outside the whole vectors.
    for (std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{1537}, std::size_t{300001}}) {
        run.operator()<std::int8_t>(kaINT8_CLASS, n);
        run.operator()<std::uint8_t>(kaUINT8_CLASS, n);
        run.operator()<std::int16_t>(kaINT16_CLASS, n);
        run.operator()<std::uint16_t>(kaUINT16_CLASS, n);
        run.operator()<std::int32_t>(kaINT32_CLASS, n);
        run.operator()<std::uint32_t>(kaUINT32_CLASS, n);
        run.operator()<std::int64_t>(kaINT64_CLASS, n);
        run.operator()<std::uint64_t>(kaUINT64_CLASS, n);
    }
}

// Conversion to the class an array already has gives the same values, and
// they stay valid after the source is destroyed.
TEST(StandinConvert, SameClassOutlivesItsSource) {
    // The byte 2 must come back as 2: a conversion to the same class keeps the bytes, while one
    // from logical to a numeric class turns them into 0 or 1.
    Rec l = filled<std::uint8_t>(kaLOGICAL_CLASS, {1, 3}, {0, 2, 1});
    matrix::ConvertedArrayHandle h = matrix::convert_if_needed(l.get(), kaLOGICAL_CLASS);
    l.reset();
    EXPECT_EQ(kastandin::classOf(h.get()), kaLOGICAL_CLASS);
    EXPECT_EQ(kastandin::dimsOf(h.get()), (Dims{1, 3}));
    EXPECT_EQ(h->flags & kaFlagNumeric, 0u);
    EXPECT_EQ(contents<std::uint8_t>(h.get()), (std::vector<std::uint8_t>{0, 2, 1}));
}

// ---- elementwise helpers -------------------------------------------------------

// Reference: the expanded result by the index formula, one element at a time.
template <class T, class Op>
std::vector<T> expandReference(const std::vector<T>& a, Dims da, const std::vector<T>& b, Dims db, const Dims& dr,
                               Op op) {
    // Missing trailing dimensions count as extent 1: {2, 3} against a result of {2, 3, 4} becomes
    // {2, 3, 1}. An operand with more dimensions than the result loses only trailing ones, as
    // 2x3x1 does for a 2x3 result.
    da.resize(dr.size(), 1);
    db.resize(dr.size(), 1);
    std::uint64_t n = 1;
    for (auto e : dr) n *= e;
    // With a zero extent in the result, n is 0 and the loop does not run, so the remainder by
    // dr[k] below cannot divide by zero.
    std::vector<T> out(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Splits i into one index per dimension, the first running fastest, and builds both
        // operand offsets along the way. For 1x3 with 2x1 and i = 3, the indices are 1 and 1: a
        // stays at 0 in the first dimension and moves to a[1] in the second, b moves to b[1] and
        // stays there.
        std::uint64_t rem = i, ia = 0, ib = 0, sa = 1, sb = 1;
        for (std::size_t k = 0; k < dr.size(); ++k) {
            const std::uint64_t idx = rem % dr[k];
            rem /= dr[k];
            // An extent of 1 holds the operand still in that dimension. The strides grow by the
            // operand's own extents, not by those of the result.
            ia += (da[k] == 1 ? 0 : idx) * sa;
            ib += (db[k] == 1 ? 0 : idx) * sb;
            sa *= da[k];
            sb *= db[k];
        }
        out[i] = static_cast<T>(op(a[ia], b[ib]));
    }
    return out;
}

TEST(StandinElementwise, ImplicitExpansion) {
    struct Row {
        const char* name;
        Dims a, b, result;
    };
    // The result column is written out by hand, so the extents are checked independently of the
    // reference. Trailing ones are dropped, as in 2x3x1 with 2x3, and a zero extent wins over 1.
    const Row rows[] = {
        {"2x3 with 1x3", {2, 3}, {1, 3}, {2, 3}},
        {"2x3 with 2x1", {2, 3}, {2, 1}, {2, 3}},
        {"1x3 with 2x1", {1, 3}, {2, 1}, {2, 3}},
        {"2x3x4 with 2x3", {2, 3, 4}, {2, 3}, {2, 3, 4}},
        {"1x3x4 with 2x1", {1, 3, 4}, {2, 1}, {2, 3, 4}},
        {"scalar with 3x2", {1, 1}, {3, 2}, {3, 2}},
        {"same 5x7", {5, 7}, {5, 7}, {5, 7}},
        {"0x3 with 1x3", {0, 3}, {1, 3}, {0, 3}},
        {"1x1 with 1x0", {1, 1}, {1, 0}, {1, 0}},
        {"2x3x1 with 2x3", {2, 3, 1}, {2, 3}, {2, 3}},
        {"six dimensions with 1x4", {2, 1, 3, 1, 1, 2}, {1, 4}, {2, 4, 3, 1, 1, 2}},
        {"nine dimensions with 1x2", {2, 1, 1, 1, 1, 1, 1, 1, 3}, {1, 2}, {2, 2, 1, 1, 1, 1, 1, 1, 3}},
    };
    unsigned seed = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::uint64_t na = 1, nb = 1;
        for (auto e : r.a) na *= e;
        for (auto e : r.b) nb *= e;
        // Each operand draws from a seed of its own, so the two differ and swapped or misplaced
        // operands have a chance to show.
        const auto va = randomValues<std::uint16_t>(na, seed++);
        const auto vb = randomValues<std::uint16_t>(nb, seed++);
        Rec a = filled(kaUINT16_CLASS, r.a, va);
        Rec b = filled(kaUINT16_CLASS, r.b, vb);
        // One reference serves both orders below because bitand is commutative.
        const auto expected = expandReference(va, r.a, vb, r.b, r.result, std::bit_and<>());
        for (bool swapped : {false, true}) {
            kaOutputHandle out = swapped ? bitandBsxfunHelper(b.get(), a.get()) : bitandBsxfunHelper(a.get(), b.get());
            EXPECT_EQ(kastandin::classOf(out.get()), kaUINT16_CLASS);
            EXPECT_EQ(kastandin::dimsOf(out.get()), r.result);
            EXPECT_EQ(contents<std::uint16_t>(out.get()), expected);
        }
    }
}

TEST(StandinElementwise, OperandClasses) {
    Rec i8 = filled<std::int8_t>(kaINT8_CLASS, {1, 3}, {-1, 5, -128});
    Rec d = filled<double>(kaDOUBLE_CLASS, {1, 1}, {-3.0});
    // -3 is ...11111101 in int8.
    EXPECT_EQ(contents<std::int8_t>(bitandBsxfunHelper(i8.get(), d.get()).get()), (std::vector<std::int8_t>{-3, 5, -128}));
    EXPECT_EQ(contents<std::int8_t>(bitorBsxfunHelper(d.get(), i8.get()).get()), (std::vector<std::int8_t>{-1, -3, -3}));
    // In int8: -1 ^ -3 is 00000010 = 2, 5 ^ -3 is 11111000 = -8, and -128 ^ -3 is 01111101 = 125.
    // The integer class wins in either operand order, and the double scalar is converted to it
    // first.
    EXPECT_EQ(contents<std::int8_t>(bitxorBsxfunHelper(i8.get(), d.get()).get()), (std::vector<std::int8_t>{2, -8, 125}));
    EXPECT_EQ(kastandin::classOf(bitxorBsxfunHelper(d.get(), i8.get()).get()), kaINT8_CLASS);

    // Logical bytes other than 0 and 1 count as true; the result is double.
    Rec la = filled<std::uint8_t>(kaLOGICAL_CLASS, {1, 4}, {0, 1, 2, 0});
    Rec lb = filled<std::uint8_t>(kaLOGICAL_CLASS, {1, 4}, {0, 2, 1, 1});
    // The pairs (1, 2) and (2, 1) tell truth values from raw bytes: on the bytes, xor would give 3
    // and and would give 0, where the expected results are 0 and 1.
    kaOutputHandle x = bitxorBsxfunHelper(la.get(), lb.get());
    EXPECT_EQ(kastandin::classOf(x.get()), kaDOUBLE_CLASS);
    EXPECT_NE(x->flags & kaFlagNumeric, 0u);
    EXPECT_EQ(contents<double>(x.get()), (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(contents<double>(bitandBsxfunHelper(la.get(), lb.get()).get()), (std::vector<double>{0, 1, 1, 0}));
    EXPECT_EQ(contents<double>(bitorBsxfunHelper(la.get(), lb.get()).get()), (std::vector<double>{0, 1, 1, 1}));
}

// Large operands take the parallel paths; each must agree with a plain loop.
TEST(StandinElementwise, ParallelPathsMatchPlainLoop) {
    struct Row {
        const char* name;
        Dims a, b;
    };
    // The last row gives 1 by 300000 by 2: its first dimension has a single element, so all the
    // work lies in the outer dimensions.
    const Row rows[] = {
        {"same size", {1000, 300}, {1000, 300}},
        {"scalar", {1, 1}, {1000, 300}},
        {"column against row", {1000, 1}, {1, 300}},
        {"rows of one", {1, 300000}, {1, 1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::uint64_t na = 1, nb = 1;
        for (auto e : r.a) na *= e;
        for (auto e : r.b) nb *= e;
        const auto va = randomValues<std::uint64_t>(na, 7);
        const auto vb = randomValues<std::uint64_t>(nb, 8);
        Rec a = filled(kaUINT64_CLASS, r.a, va);
        Rec b = filled(kaUINT64_CLASS, r.b, vb);
        kaOutputHandle out = bitxorBsxfunHelper(a.get(), b.get());
        const auto got = contents<std::uint64_t>(out.get());
        // Keeps the table honest about size: a row cut below 131072 elements fails here instead of
        // passing as a large operand. The smallest row gives 300000.
        ASSERT_GE(got.size(), std::size_t{1} << 17);
        // The reference takes its extents from the result, so this compares the elements only; the
        // extents are checked in ImplicitExpansion.
        EXPECT_EQ(got, expandReference(va, r.a, vb, r.b, kastandin::dimsOf(out.get()), std::bit_xor<>()));
    }
}

// ---- integer complement --------------------------------------------------------

template <class T>
void checkBitcmp(std::size_t n, std::size_t outStride, std::size_t inStride, bool inPlace) {
    // n counts the elements to complement, while the buffers span n times the stride. In place,
    // input and output are one buffer, and the callers pass equal strides for it.
    auto in = randomValues<T>(n * inStride, 11);
    std::vector<T> out(inPlace ? 0 : n * outStride, T{0x5A});
    // The expected buffer starts as a copy of what is there before the call, so a write into the
    // gaps between strided elements fails the comparison.
    std::vector<T> expected = inPlace ? in : out;
    for (std::size_t i = 0; i < n; ++i)
        expected[i * outStride] = static_cast<T>(~static_cast<std::make_unsigned_t<T>>(in[i * inStride]));
    T* dst = inPlace ? in.data() : out.data();
    nk::IntVectorBitcmp<T>(dst, in.data(), outStride, inStride, n);
    EXPECT_EQ(inPlace ? in : out, expected);
}

TEST(StandinBitcmp, StridesInPlaceAndParallel) {
    // 0 must touch nothing, 37 leaves a remainder after whole vectors of any width, and the two
    // large sizes are there for the parallel path, the last with five elements beyond a power of
    // two.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{37}, std::size_t{1} << 17, (std::size_t{1} << 18) + 5}) {
        SCOPED_TRACE(n);
        checkBitcmp<std::int8_t>(n, 1, 1, false);
        checkBitcmp<std::uint16_t>(n, 1, 1, true);
        checkBitcmp<std::int32_t>(n, 2, 1, false);
        checkBitcmp<std::uint32_t>(n, 1, 3, false);
        checkBitcmp<std::int64_t>(n, 2, 2, true);
        checkBitcmp<std::uint64_t>(n, 1, 1, false);
    }
}

// ---- errors --------------------------------------------------------------------

struct TestId : resource_core::BaseMsgID {
    // The first two arguments are joined with a colon into the full identifier,
    // "ORVANE:bitget:sparseArgs".
    TestId() : resource_core::BaseMsgID("ORVANE:bitget", "sparseArgs", 0) {}
};
using TestError = foundation::core::except::Exception<TestId, std::exception, void>;

TEST(StandinErrors, ArgumentCountTexts) {
    struct Row {
        void (*raise)();
        const char* text;
    };
    const Row rows[] = {
        {matrix::detail::error_maxlhs, "Too many output arguments."},
        {matrix::detail::error_maxrhs, "Too many input arguments."},
        {matrix::detail::error_minrhs, "Not enough input arguments."},
    };
    for (const Row& r : rows) {
        try {
            r.raise();
            // Reached only when raise() returns, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no throw";
        } catch (const kastandin::HostError& e) {
            EXPECT_STREQ(e.what(), r.text);
        }
    }
}

TEST(StandinErrors, IdentifierAndMemoryExceptions) {
    const TestError e{TestId{}};
    EXPECT_EQ(e.GetID(), "ORVANE:bitget:sparseArgs");
    EXPECT_STREQ(e.what(), "ORVANE:bitget:sparseArgs");
    EXPECT_EQ(e.GetUnicodeMessageTxt(), u"ORVANE:bitget:sparseArgs");
    // UTF-16 in, UTF-8 out. U+00E9 takes two bytes; U+1F600 is a surrogate pair in the input and
    // has to come out as one four-byte sequence.
    EXPECT_EQ(e.convert_str(u"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");

    try {
        matrix::detail::do_legacy_ka_error(e);
        // Until the switch below is set, do_legacy_ka_error must not return. Catching TestError
        // shows that the exception keeps its type on the way.
        ADD_FAILURE() << "no throw";
    } catch (const TestError& thrown) {
        EXPECT_EQ(thrown.GetID(), "ORVANE:bitget:sparseArgs");
    }
    kastandin::setLegacyErrorReturns(true);
    EXPECT_NO_THROW(matrix::detail::do_legacy_ka_error(e));
    // The switch is global, so it goes back before other tests rely on the throw.
    kastandin::setLegacyErrorReturns(false);

    try {
        // Caught as std::bad_alloc, so host code that knows only the standard type handles it too.
        throw foundation::core::except::bad_alloc();
    } catch (const std::bad_alloc& b) {
        EXPECT_STREQ(b.what(), "Out of memory.");
    }
}

// ---- hooks ---------------------------------------------------------------------

TEST(StandinHooks, FailingAllocationsAndCounters) {
    const Dims dims{2, 2};
    Rec src = array(kaUINT8_CLASS, dims);
    // Taken after src is made and before the first failure is armed, so src is part of the
    // baseline.
    const long live = kastandin::liveArrays();

    // The number is how many allocations still succeed: first is created, and the next one fails.
    kastandin::failAllocationAfter(1);
    kaOutputHandle first(matrix::detail::create_uninitnumeric(2, dims.data(), kaUINT8_CLASS, kaREAL, 0, nullptr));
    EXPECT_TRUE(first);
    // shared_copy reports a failed allocation by null, while convert_if_needed and the elementwise
    // helpers below throw std::bad_alloc.
    EXPECT_EQ(matrix::detail::shared_copy(src.get()), nullptr);
    kaOutputHandle after(matrix::detail::shared_copy(src.get()));  // the hook fired once only
    EXPECT_TRUE(after);

    kastandin::failAllocationAfter(0);
    EXPECT_THROW(matrix::convert_if_needed(src.get(), kaDOUBLE_CLASS), std::bad_alloc);
    // Each failure uses up the hook, so it is armed again for the next call.
    kastandin::failAllocationAfter(0);
    EXPECT_THROW(bitandBsxfunHelper(src.get(), src.get()), std::bad_alloc);
    kastandin::failAllocationAfter(-1);
    // Only first and after are left over: the calls that threw gave back whatever they had made.
    EXPECT_EQ(kastandin::liveArrays(), live + 2);

    const long deleters = kastandin::deleterCalls();
    first.reset();
    after.reset();
    EXPECT_EQ(kastandin::deleterCalls(), deleters + 2);
    EXPECT_EQ(kastandin::liveArrays(), live);

    kastandin::setFillSentinel(0xA5);
    kaOutputHandle filledOut(matrix::detail::create_uninitnumeric(2, dims.data(), kaUINT8_CLASS, kaREAL, 0, nullptr));
    // Switched off before the check, so a failure there cannot leave the fill on for later tests.
    kastandin::setFillSentinel(-1);
    EXPECT_EQ(contents<std::uint8_t>(filledOut.get()), (std::vector<std::uint8_t>(4, 0xA5)));

    const long launches = kastandin::parallelLaunches();
    kastandin::noteParallelLaunch();
    EXPECT_EQ(kastandin::parallelLaunches(), launches + 1);
}

// Large freed blocks are kept for reuse; once the pool is full, the blocks
// kept longest make room for the newest, so a host that moves on to other
// sizes still gets its new sizes pooled.
TEST(StandinHooks, BlockPoolKeepsTheNewestSizes) {
    constexpr std::size_t kBase = (std::size_t{3} << 20) + 4096;  // sizes no other test uses
    // Makes an array and destroys it at once, which hands its block to the pool.
    auto release = [](std::size_t bytes) { kastandin::destroy(kastandin::newArray(kaUINT8_CLASS, {1, bytes})); };
    const std::size_t before = kastandin::pooledBlockBytes();
    release(kBase);
    if (kastandin::pooledBlockBytes() == before) GTEST_SKIP() << "no blocks are pooled in this build";
    // With the release above this makes twelve sizes, 4096 bytes apart. The pool holds eight of
    // them, so k = 0 to 3 are pushed out and k = 4 to 11 remain.
    for (std::size_t k = 1; k < 12; ++k) release(kBase + k * 4096);
    std::size_t newestEight = 0;
    for (std::size_t k = 4; k < 12; ++k) newestEight += kBase + k * 4096;
    // The total is exact, so blocks pooled by earlier tests must have been pushed out as well.
    EXPECT_EQ(kastandin::pooledBlockBytes(), newestEight);

    // A size in the pool is taken out of it; the oldest size is gone.
    Rec reused = array(kaUINT8_CLASS, {1, kBase + 11 * 4096});
    EXPECT_EQ(kastandin::pooledBlockBytes(), newestEight - (kBase + 11 * 4096));
    // kBase was released first and is no longer pooled, so this needs a new block and the pool's
    // total stays the same.
    Rec fresh = array(kaUINT8_CLASS, {1, kBase});
    EXPECT_EQ(kastandin::pooledBlockBytes(), newestEight - (kBase + 11 * 4096));
}

}  // namespace
