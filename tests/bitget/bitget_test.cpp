// bitget through its gateway: positions of every class against data of
// every class, random data against the reference's bit rule, error order, empty
// operands, storage reuse and the parallel thresholds.
#include "bitget/bitget.hpp"
#include "bitget/thresholds.hpp"
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;
using bitfcns::TypeTag;

namespace {

const std::string kBitOutOfRange = "ORVANE:bitSetGet:BITOutOfRange";

template <class T>
std::string className() {
    return kastandin::className(bitfcns::classIdOf<T>());
}

// Calls f(TypeTag<T>) for every integer element type, single and double.
template <class F>
void forEachPositionType(F&& f) {
    forEachIntegerType(f);
    f(TypeTag<float>{});
    f(TypeTag<double>{});
}

template <class T>
T randomValue(std::mt19937_64& rng) {
    return static_cast<T>(rng());
}

// Integer data with the extremes in front.
template <class A>
std::vector<A> randomData(std::size_t n, std::mt19937_64& rng) {
    std::vector<A> v(n);
    for (auto& x : v) x = randomValue<A>(rng);
    const A special[] = {0, 1, static_cast<A>(-1), std::numeric_limits<A>::min(), std::numeric_limits<A>::max()};
    for (std::size_t i = 0; i < std::size(special) && i < n; ++i) v[i] = special[i];
    return v;
}

// ---- positions of every class against data of every class ----------------

// A named position value, as a long double (NaN, infinities and fractions
// included); w is the data width.
struct PositionKind {
    const char* name;
    std::function<long double(int w)> value;
};

template <class B>
const std::vector<PositionKind>& positionKinds() {
    using Lim = std::numeric_limits<B>;
    static const std::vector<PositionKind> kinds = {
        {"0", [](int) { return 0.0L; }},
        {"-0", [](int) { return -0.0L; }},
        {"1", [](int) { return 1.0L; }},
        {"w", [](int w) { return static_cast<long double>(w); }},
        {"w+1", [](int w) { return w + 1.0L; }},
        {"w+0.5", [](int w) { return w + 0.5L; }},
        {"255", [](int) { return 255.0L; }},
        {"-1", [](int) { return -1.0L; }},
        {"class minimum", [](int) { return static_cast<long double>(Lim::lowest()); }},
        {"2^32+1", [](int) { return 4294967297.0L; }},
        {"NaN", [](int) { return static_cast<long double>(kNaN); }},
        {"+Inf", [](int) { return static_cast<long double>(kInf); }},
        {"-Inf", [](int) { return static_cast<long double>(-kInf); }},
        {"0.5", [](int) { return 0.5L; }},
        {"below 1", [](int) { return static_cast<long double>(std::nextafter(B(1), B(0))); }},
        {"above 1", [](int) { return static_cast<long double>(std::nextafter(B(1), B(2))); }},
        {"below w", [](int w) { return static_cast<long double>(std::nextafter(B(w), B(0))); }},
        {"above w", [](int w) { return static_cast<long double>(std::nextafter(B(w), B(2 * w))); }},
    };
    return kinds;
}

// The position as a B, when B holds it exactly.
template <class B>
std::optional<B> asPosition(long double x) {
    if constexpr (std::is_floating_point_v<B>) {
        const B b = static_cast<B>(x);
        if (!(static_cast<long double>(b) == x) && !std::isnan(x)) return std::nullopt;
        return b;
    } else {
        if (!std::isfinite(x) || x != std::floor(x)) return std::nullopt;
        if (x < static_cast<long double>(std::numeric_limits<B>::min()) ||
            x > static_cast<long double>(std::numeric_limits<B>::max()))
            return std::nullopt;
        return static_cast<B>(x);
    }
}

// One data class D (an integer type, or double read as uint64) against one
// position of class B, as a scalar position and inside an array of
// positions: an error exactly when the reference refuses the position.
template <class D, class B>
void checkPositionKind(const PositionKind& kind) {
    constexpr int w = std::is_same_v<D, double> ? 64 : static_cast<int>(sizeof(D) * 8);
    const long double x = kind.value(w);
    const std::optional<B> b = asPosition<B>(x);
    if (!b) return;  // the class cannot hold this value
    const std::string label = className<D>() + " data, " + className<B>() + " position " + kind.name;
    std::mt19937_64 rng(w);
    std::vector<D> data;
    if constexpr (std::is_same_v<D, double>) {
        data = {0, 18446744073709549568.0, 9223372036854775808.0, 1, 9223372036854774784.0};
    } else {
        data = randomData<D>(5, rng);  // 0, 1, -1, the minimum and the maximum
    }
    auto a = row<D>(data);
    const bool singleBesideDouble = std::is_same_v<D, double> && std::is_same_v<B, float>;
    const bool valid = reference::position(static_cast<double>(x), w).has_value();
    const int p = valid ? static_cast<int>(x) : 0;
    auto expectBits = [&](const Outcome& o, const std::vector<int>& ps, const std::string& form) {
        if (singleBesideDouble) {
            EXPECT_EQ(o.error, "ORVANE:bitSetGet:firstArgNotInt") << label << form;
            return;
        }
        if (!valid) {
            EXPECT_EQ(o.error, kBitOutOfRange) << label << form;
            return;
        }
        ASSERT_TRUE(o.ok()) << label << form << ": " << o.error;
        const auto got = values<D>(o.out.get());
        for (std::size_t i = 0; i < data.size(); ++i) {
            int want;
            if constexpr (std::is_same_v<D, double>) {
                want = reference::bitOf(static_cast<unsigned long>(data[i]), ps[i]);
            } else {
                want = reference::bitOf(data[i], ps[i]);
            }
            EXPECT_EQ(static_cast<int>(got[i]), want) << label << form << " element " << i;
        }
    };
    auto s = scalar<B>(*b);
    expectBits(call(intlogicBitGetFcn, args(a, s)), {p, p, p, p, p}, " (scalar)");
    auto arr = row<B>({B(1), *b, B(w), *b, B(1)});
    expectBits(call(intlogicBitGetFcn, args(a, arr)), {1, p, w, p, 1}, " (array)");
}

TEST(BitgetPositions, EveryPositionClassAgainstEveryDataClass) {
    auto perData = [](auto dataTag) {
        using D = typename decltype(dataTag)::type;
        forEachPositionType([](auto posTag) {
            using B = typename decltype(posTag)::type;
            for (const PositionKind& k : positionKinds<B>()) checkPositionKind<D, B>(k);
        });
    };
    forEachIntegerType(perData);
    perData(TypeTag<double>{});
}

// ---- random data against the reference, every class pair ------------------

enum class Form { ArrayArray, ArrayScalar, ScalarArray };

template <class A, class B>
void checkRandomPair(Form form, std::size_t misalign, bool reusable, std::mt19937_64& rng) {
    constexpr int w = sizeof(A) * 8;
    const std::size_t n = 41;
    const std::size_t na = form == Form::ScalarArray ? 1 : n;
    const std::size_t nb = form == Form::ArrayScalar ? 1 : n;
    std::vector<A> data = randomData<A>(na, rng);
    std::vector<B> pos(nb);
    std::vector<int> p(nb);
    for (std::size_t i = 0; i < nb; ++i) {
        p[i] = static_cast<int>(1 + rng() % w);
        pos[i] = static_cast<B>(p[i]);
    }
    auto a = make<A>({1, na}, data, misalign);
    auto b = make<B>({1, nb}, pos, misalign);
    if (reusable) kastandin::setFlags(a.get(), kaFlagStorageReusable);
    const auto o = call(intlogicBitGetFcn, args(a, b));
    const std::string label = className<A>() + "/" + className<B>() + " form " + std::to_string(int(form)) +
                              (reusable ? " in place" : "") + " misalign " + std::to_string(misalign);
    ASSERT_TRUE(o.ok()) << label << ": " << o.error;
    EXPECT_EQ(kastandin::classOf(o.out.get()), bitfcns::classIdOf<A>()) << label;
    EXPECT_EQ(kastandin::dimsOf(o.out.get()), (std::vector<std::uint64_t>{1, n})) << label;
    if (reusable && form != Form::ScalarArray) {
        EXPECT_EQ(o.out->data, a->data) << label << ": not in place";
    }
    if (form == Form::ScalarArray) {
        EXPECT_NE(o.out->data, a->data) << label;
    }
    const auto got = values<A>(o.out.get());
    for (std::size_t i = 0; i < n; ++i) {
        const A x = data[form == Form::ScalarArray ? 0 : i];
        const int q = p[form == Form::ArrayScalar ? 0 : i];
        ASSERT_EQ(static_cast<int>(got[i]), reference::bitOf(x, q)) << label << " element " << i << " value " << +x
                                                            << " position " << q;
    }
}

TEST(BitgetModel, EveryClassPairEveryForm) {
    std::mt19937_64 rng(2024);
    forEachIntegerType([&](auto aTag) {
        using A = typename decltype(aTag)::type;
        forEachPositionType([&](auto bTag) {
            using B = typename decltype(bTag)::type;
            for (Form f : {Form::ArrayArray, Form::ArrayScalar, Form::ScalarArray})
                for (std::size_t mis : {0, 1, 3})
                    for (bool reuse : {false, true}) checkRandomPair<A, B>(f, mis, reuse, rng);
        });
    });
}

// Double data read as each assumed type, positions double or of an integer
// class (converted to double).
template <class T, class B>
void checkDoubleData(const char16_t* typeName, Form form, bool reusable, std::mt19937_64& rng) {
    constexpr int w = sizeof(T) * 8;
    const std::size_t n = 29;
    const std::size_t na = form == Form::ScalarArray ? 1 : n;
    const std::size_t nb = form == Form::ArrayScalar ? 1 : n;
    std::vector<double> data(na);
    std::vector<T> exact(na);
    for (std::size_t i = 0; i < na; ++i) {
        // A value of T that a double holds exactly: at most 53 significant bits.
        T v = static_cast<T>(rng());
        if constexpr (sizeof(T) == 8) v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(v) & ~0x7FFull);
        if (i == 0) v = std::numeric_limits<T>::min();
        if (i == 1) v = std::is_signed_v<T> ? T(-1) : static_cast<T>(std::numeric_limits<T>::max() & ~T(0x7FF));
        exact[i] = v;
        data[i] = static_cast<double>(v);
    }
    std::vector<B> pos(nb);
    std::vector<int> p(nb);
    for (std::size_t i = 0; i < nb; ++i) {
        p[i] = static_cast<int>(1 + rng() % w);
        pos[i] = static_cast<B>(p[i]);
    }
    auto a = make<double>({1, na}, data);
    auto b = make<B>({1, nb}, pos);
    if (reusable) kastandin::setFlags(a.get(), kaFlagStorageReusable);
    auto t = typeName ? text(typeName) : Record{};
    const auto o = typeName ? call(intlogicBitGetFcn, args(a, b, t)) : call(intlogicBitGetFcn, args(a, b));
    const std::string label = "double as " + className<T>() + ", " + className<B>() + " positions, form " +
                              std::to_string(int(form));
    ASSERT_TRUE(o.ok()) << label << ": " << o.error;
    EXPECT_EQ(kastandin::classOf(o.out.get()), kaDOUBLE_CLASS) << label;
    if (reusable && form != Form::ScalarArray) {
        EXPECT_EQ(o.out->data, a->data) << label << ": not in place";
    }
    const auto got = values<double>(o.out.get());
    ASSERT_EQ(got.size(), n) << label;
    for (std::size_t i = 0; i < n; ++i) {
        const T x = exact[form == Form::ScalarArray ? 0 : i];
        const int q = p[form == Form::ArrayScalar ? 0 : i];
        ASSERT_EQ(got[i], static_cast<double>(reference::bitOf(x, q))) << label << " element " << i;
        ASSERT_FALSE(std::signbit(got[i])) << label;
    }
}

TEST(BitgetModel, DoubleDataEveryAssumedType) {
    std::mt19937_64 rng(99);
    struct Named {
        const char16_t* name;
        std::function<void(Form, bool)> run;
    };
    const Named types[] = {
        {u"int8", [&](Form f, bool r) { checkDoubleData<signed char, double>(u"int8", f, r, rng); }},
        {u"uint8", [&](Form f, bool r) { checkDoubleData<unsigned char, double>(u"uint8", f, r, rng); }},
        {u"int16", [&](Form f, bool r) { checkDoubleData<short, double>(u"int16", f, r, rng); }},
        {u"uint16", [&](Form f, bool r) { checkDoubleData<unsigned short, double>(u"uint16", f, r, rng); }},
        {u"int32", [&](Form f, bool r) { checkDoubleData<int, double>(u"int32", f, r, rng); }},
        {u"uint32", [&](Form f, bool r) { checkDoubleData<unsigned int, double>(u"uint32", f, r, rng); }},
        {u"int64", [&](Form f, bool r) { checkDoubleData<long, double>(u"int64", f, r, rng); }},
        {u"uint64", [&](Form f, bool r) { checkDoubleData<unsigned long, double>(u"uint64", f, r, rng); }},
        {u"(none)", [&](Form f, bool r) { checkDoubleData<unsigned long, double>(nullptr, f, r, rng); }},
        {u"int8, uint8 positions", [&](Form f, bool r) { checkDoubleData<signed char, unsigned char>(u"int8", f, r, rng); }},
        {u"int64, int16 positions", [&](Form f, bool r) { checkDoubleData<long, short>(u"int64", f, r, rng); }},
        {u"(none), uint64 positions", [&](Form f, bool r) { checkDoubleData<unsigned long, unsigned long>(nullptr, f, r, rng); }},
    };
    for (const auto& t : types)
        for (Form f : {Form::ArrayArray, Form::ArrayScalar, Form::ScalarArray})
            for (bool reuse : {false, true}) t.run(f, reuse);
}

// ---- values of double data ---------------------------------------------------

struct DoubleValueCase {
    const char* name;
    const char16_t* type;  // nullptr: uint64
    double value;
    double position;
    const char* expected;  // "0", "1" or an identifier leaf
};

TEST(BitgetDouble, ValuesAndBounds) {
    const DoubleValueCase cases[] = {
        {"uint64 largest double, bit 64", nullptr, 18446744073709549568.0, 64, "1"},
        {"uint64 2^64", nullptr, 18446744073709551616.0, 1, "outOfRange"},
        {"uint64 2^63 bit 64", nullptr, 9223372036854775808.0, 64, "1"},
        {"uint64 2^63 bit 63", nullptr, 9223372036854775808.0, 63, "0"},
        {"int64 minimum bit 64", u"int64", -9223372036854775808.0, 64, "1"},
        {"int64 2^63", u"int64", 9223372036854775808.0, 1, "outOfRange"},
        {"int64 largest double", u"int64", 9223372036854774784.0, 63, "1"},
        {"uint8 255 bit 8", u"uint8", 255, 8, "1"},
        {"uint8 256", u"uint8", 256, 1, "outOfRange"},
        {"uint8 -1", u"uint8", -1, 1, "outOfRange"},
        {"uint8 -0", u"uint8", -0.0, 1, "0"},
        {"int8 -1 bit 8", u"int8", -1, 8, "1"},
        {"int8 -128 bit 8", u"int8", -128, 8, "1"},
        {"int8 -128 bit 7", u"int8", -128, 7, "0"},
        {"int8 127 bit 8", u"int8", 127, 8, "0"},
        {"int8 128", u"int8", 128, 1, "outOfRange"},
        {"int8 -129", u"int8", -129, 1, "outOfRange"},
        {"uint32 max bit 32", u"uint32", 4294967295.0, 32, "1"},
        {"int32 minimum bit 32", u"int32", -2147483648.0, 32, "1"},
        {"2.5", nullptr, 2.5, 1, "outOfRange"},
        {"-0.5", u"int8", -0.5, 1, "outOfRange"},
        {"NaN", u"int16", kNaN, 1, "outOfRange"},
        {"+Inf", nullptr, kInf, 1, "outOfRange"},
        {"-Inf", u"int64", -kInf, 1, "outOfRange"},
        {"bad value before bad position", u"uint8", 256, 0, "outOfRange"},
        {"position 0", nullptr, 1, 0, "BITOutOfRange"},
        {"position w+1", u"int16", 1, 17, "BITOutOfRange"},
        {"position 1.5", nullptr, 1, 1.5, "BITOutOfRange"},
        {"position NaN", nullptr, 1, kNaN, "BITOutOfRange"},
        {"position +Inf", nullptr, 1, kInf, "BITOutOfRange"},
        {"position -Inf", nullptr, 1, -kInf, "BITOutOfRange"},
        {"position w", u"uint16", 32768, 16, "1"},
    };
    for (const auto& c : cases) {
        auto a = scalar<double>(c.value);
        auto b = scalar<double>(c.position);
        auto t = c.type ? text(c.type) : Record{};
        const auto o = c.type ? call(intlogicBitGetFcn, args(a, b, t)) : call(intlogicBitGetFcn, args(a, b));
        const std::string e = c.expected;
        if (e == "0" || e == "1") {
            ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
            EXPECT_EQ(values<double>(o.out.get())[0], e == "1" ? 1.0 : 0.0) << c.name;
        } else {
            const std::string component = e == "BITOutOfRange" ? "ORVANE:bitSetGet:" : "ORVANE:bitget:";
            EXPECT_EQ(o.error, component + e) << c.name;
        }
    }
}

// A bad value at the last index wins over a bad position at index 0.
TEST(BitgetDouble, ValuesAreCheckedBeforePositions) {
    auto a = row<double>({1, 2, 3, 2.5});
    auto b = row<double>({0, 1, 1, 1});
    EXPECT_EQ(call(intlogicBitGetFcn, args(a, b)).error, "ORVANE:bitget:outOfRange");
}

// A test name from a case name: its letters and digits.
template <class Info>
std::string caseName(const Info& info) {
    std::string id;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) id += *p;
    return id;
}

// A bad position anywhere leaves the dispatcher's output unwritten.
TEST(BitgetErrors, DispatcherWritesNothingBeforeAllPositionsPass) {
    const std::size_t n = 30000;
    std::vector<int> a(n, -1), out(n, 0x77);
    std::vector<double> p(n, 32.0);
    p.back() = 32.5;
    auto pos = make<double>({1, n}, p);
    EXPECT_THROW(bitfcns::bitgetIntegerByClass<int>(out.data(), a.data(), pos.get(), 1, 1, n),
                 foundation::core::except::IMsgIDException);
    EXPECT_EQ(out, std::vector<int>(n, 0x77));
    std::vector<unsigned long> ul(n, 3), outl(n, 5);
    auto posl = make<unsigned long>({1, n}, ul);
    static_cast<unsigned long*>(posl->data)[n - 1] = 0;
    EXPECT_THROW(bitfcns::bitgetIntegerByClass<unsigned long>(outl.data(), ul.data(), posl.get(), 1, 1, n),
                 foundation::core::except::IMsgIDException);
    EXPECT_EQ(outl, std::vector<unsigned long>(n, 5));
}

// ---- shapes, empty operands, records --------------------------------------------

struct ShapeCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    std::string error;                 // empty: success
    std::vector<std::uint64_t> dims;   // of the result
    kaClassID cls;
};

const ShapeCase kShapeCases[] = {
    {"scalar int8, 2x3 positions", [] { return records(scalar<signed char>(5), make<double>({2, 3}, {1, 2, 3, 1, 2, 3})); },
     "", {2, 3}, kaINT8_CLASS},
    {"2x3 int8, scalar position", [] { return records(make<signed char>({2, 3}), scalar<double>(1)); }, "", {2, 3},
     kaINT8_CLASS},
    {"3x1 and 3x1", [] { return records(make<short>({3, 1}), make<short>({3, 1}, {1, 2, 3})); }, "", {3, 1},
     kaINT16_CLASS},
    {"3x1 and 1x3", [] { return records(make<short>({3, 1}), make<short>({1, 3}, {1, 2, 3})); },
     "ORVANE:bitSetGet:sizeMismatch", {}, kaINT16_CLASS},
    {"2x3 and 2x3x1", [] { return records(make<short>({2, 3}), make<double>({2, 3, 1}, {1, 1, 1, 1, 1, 1})); },
     "ORVANE:bitSetGet:sizeMismatch", {}, kaINT16_CLASS},
    {"0x3 and 0x3", [] { return records(make<unsigned int>({0, 3}), make<unsigned char>({0, 3})); }, "", {0, 3},
     kaUINT32_CLASS},
    {"double 0x3 and 0x3", [] { return records(make<double>({0, 3}), make<double>({0, 3})); }, "", {0, 3},
     kaDOUBLE_CLASS},
    {"scalar int8, empty int8 positions", [] { return records(scalar<signed char>(1), make<signed char>({1, 0})); }, "",
     {1, 0}, kaINT8_CLASS},
    {"scalar uint16, empty single positions", [] { return records(scalar<unsigned short>(1), make<float>({0, 0})); },
     "", {0, 0}, kaUINT16_CLASS},
    {"scalar int64, empty double positions", [] { return records(scalar<long>(1), make<double>({0, 4})); }, "", {0, 4},
     kaINT64_CLASS},
    {"scalar double, empty uint64 positions", [] { return records(scalar<double>(7), make<unsigned long>({3, 0})); },
     "", {3, 0}, kaDOUBLE_CLASS},
    {"scalar double, empty double positions", [] { return records(scalar<double>(7), make<double>({0, 1})); }, "",
     {0, 1}, kaDOUBLE_CLASS},
    {"empty uint8, good scalar position", [] { return records(make<unsigned char>({0, 5}), scalar<long>(8)); }, "",
     {0, 5}, kaUINT8_CLASS},
    {"empty uint8, good scalar single position", [] { return records(make<unsigned char>({2, 0}), scalar<float>(8)); },
     "", {2, 0}, kaUINT8_CLASS},
    {"empty double, good scalar position", [] { return records(make<double>({0, 5}), scalar<double>(64)); }, "",
     {0, 5}, kaDOUBLE_CLASS},
    {"scalar int32, empty positions, type name int32", [] {
         return records(scalar<int>(1), make<double>({1, 0}), text(u"int32"));
     }, "", {1, 0}, kaINT32_CLASS},
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class BitgetShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BitgetShapes, ResultShape) {
    const ShapeCase& c = GetParam();
    const std::vector<Record> in = c.inputs();
    const Outcome o = call(intlogicBitGetFcn, args(in));
    EXPECT_EQ(o.error, c.error) << c.name;
    if (!c.error.empty()) return;
    ASSERT_TRUE(o.out) << c.name;
    EXPECT_EQ(kastandin::dimsOf(o.out.get()), c.dims) << c.name;
    EXPECT_EQ(kastandin::classOf(o.out.get()), c.cls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BitgetShapes, ::testing::ValuesIn(kShapeCases),
                         caseName<::testing::TestParamInfo<ShapeCase>>);

TEST(BitgetGateway, ZeroRequestedOutputsStillStoresTheResult) {
    for (bool doubleData : {false, true}) {
        auto a = doubleData ? row<double>({6}) : row<unsigned char>({6});
        auto b = row<double>({1, 2, 3});
        const Outcome o = call(intlogicBitGetFcn, args(a, b), 0);
        ASSERT_TRUE(o.ok()) << o.error;
        ASSERT_TRUE(o.out);
        EXPECT_EQ(kastandin::numel(o.out.get()), 3u);
    }
}

// Opaque and inline extents, and class ids above 16 (resolved through the
// host) on data and positions.
TEST(BitgetGateway, RecordForms) {
    struct Case {
        const char* name;
        void (*prepare)(kaArray_tag* a, kaArray_tag* b);
    };
    const Case cases[] = {
        {"opaque data", [](kaArray_tag* a, kaArray_tag*) { kastandin::makeOpaque(a); }},
        {"opaque positions", [](kaArray_tag*, kaArray_tag* b) { kastandin::makeOpaque(b); }},
        {"inline extents", [](kaArray_tag* a, kaArray_tag* b) { kastandin::makeInline(a); kastandin::makeInline(b); }},
        {"disguised data class", [](kaArray_tag* a, kaArray_tag*) { kastandin::disguiseClass(a); }},
        {"disguised position class", [](kaArray_tag*, kaArray_tag* b) { kastandin::disguiseClass(b); }},
    };
    for (const auto& c : cases) {
        auto a = make<short>({2, 2}, {-1, 2, 4, 8});
        auto b = make<unsigned char>({2, 2}, {16, 2, 3, 4});
        c.prepare(a.get(), b.get());
        const Outcome o = call(intlogicBitGetFcn, args(a, b));
        ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
        EXPECT_EQ(values<short>(o.out.get()), (std::vector<short>{1, 1, 1, 1})) << c.name;
    }
}

// ---- thresholds -------------------------------------------------------------------

template <class A>
void checkScalarPositionAt(std::size_t n, bool parallel) {
    std::mt19937_64 rng(n);
    std::vector<A> data(n);
    for (auto& x : data) x = static_cast<A>(rng());
    const int p = static_cast<int>(sizeof(A) * 8);  // the sign bit
    auto a = make<A>({n, 1}, data);
    auto b = scalar<unsigned char>(static_cast<unsigned char>(p));
    const long launches = kastandin::parallelLaunches();
    const Outcome o = call(intlogicBitGetFcn, args(a, b));
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(kastandin::parallelLaunches() - launches, parallel ? 1 : 0) << className<A>() << " n=" << n;
    const A* got = static_cast<const A*>(o.out->data);
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<int>(got[i]) != reference::bitOf(data[i], p)) FAIL() << className<A>() << " n=" << n << " element " << i;
}

TEST(BitgetThresholds, ScalarPositionByWidth) {
    using bitfcns::kBitgetShiftAndParallelFrom;
    checkScalarPositionAt<unsigned char>(kBitgetShiftAndParallelFrom<unsigned char> - 1, false);
    checkScalarPositionAt<signed char>(kBitgetShiftAndParallelFrom<signed char>, true);
    checkScalarPositionAt<short>(kBitgetShiftAndParallelFrom<short> - 1, false);
    checkScalarPositionAt<unsigned short>(kBitgetShiftAndParallelFrom<unsigned short>, true);
    checkScalarPositionAt<int>(kBitgetShiftAndParallelFrom<int> - 1, false);
    checkScalarPositionAt<unsigned int>(kBitgetShiftAndParallelFrom<unsigned int>, true);
    checkScalarPositionAt<unsigned long>(kBitgetShiftAndParallelFrom<unsigned long> - 1, false);
    checkScalarPositionAt<long>(kBitgetShiftAndParallelFrom<long>, true);
}

template <class A, class B>
void checkPositionArrayAt(std::size_t n, bool parallel) {
    std::mt19937_64 rng(n);
    std::vector<A> data(n);
    std::vector<B> pos(n);
    std::vector<int> p(n);
    for (std::size_t i = 0; i < n; ++i) {
        data[i] = static_cast<A>(rng());
        p[i] = static_cast<int>(1 + rng() % (sizeof(A) * 8));
        pos[i] = static_cast<B>(p[i]);
    }
    auto a = make<A>({1, n}, data);
    auto b = make<B>({1, n}, pos);
    const long launches = kastandin::parallelLaunches();
    const Outcome o = call(intlogicBitGetFcn, args(a, b));
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(kastandin::parallelLaunches() - launches, parallel ? 1 : 0) << className<A>() << "/" << className<B>()
                                                                          << " n=" << n;
    const auto got = values<A>(o.out.get());
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<int>(got[i]) != reference::bitOf(data[i], p[i])) FAIL() << className<A>() << " n=" << n << " element " << i;
}

TEST(BitgetThresholds, PositionArrays) {
    constexpr std::size_t from = bitfcns::kBitgetPositionsParallelFrom;
    checkPositionArrayAt<short, unsigned char>(from - 1, false);
    checkPositionArrayAt<short, unsigned char>(from, true);
    checkPositionArrayAt<unsigned long, double>(from - 1, false);
    checkPositionArrayAt<unsigned long, double>(from, true);
    checkPositionArrayAt<signed char, float>(from - 1, false);
    checkPositionArrayAt<signed char, float>(from, true);
}

TEST(BitgetThresholds, DoubleData) {
    constexpr std::size_t from = bitfcns::kBitgetDoubleParallelFrom;
    for (std::size_t n : {from - 1, from}) {
        std::mt19937_64 rng(n);
        std::vector<double> data(n), pos(n);
        std::vector<unsigned char> exact(n);
        for (std::size_t i = 0; i < n; ++i) {
            exact[i] = static_cast<unsigned char>(rng());
            data[i] = exact[i];
            pos[i] = static_cast<double>(1 + rng() % 8);
        }
        auto a = make<double>({n, 1}, data);
        auto b = make<double>({n, 1}, pos);
        auto t = text(u"uint8");
        const long launches = kastandin::parallelLaunches();
        const Outcome o = call(intlogicBitGetFcn, args(a, b, t));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_EQ(kastandin::parallelLaunches() - launches, n >= from ? 1 : 0) << n;
        const auto got = values<double>(o.out.get());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(got[i], reference::bitOf(exact[i], static_cast<int>(pos[i]))) << "n=" << n << " element " << i;
    }
}

}  // namespace
