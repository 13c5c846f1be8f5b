// bitset: how a value is read as true or false, the same on every path. Each
// value of the table runs through the gateway on int8 data in the four
// calling forms (scalar or array position, scalar or array values), and the
// logical and absent values also on double data; every element is compared
// with the reference.
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <type_traits>

using namespace testing_support;
using bitfcns::Logical;

namespace {

constexpr std::size_t kCount = 40;  // enough for whole 128-bit steps of int8 lanes

// A 1-by-n array of class classIdOf<T>() whose elements all hold v.
template <class T>
Record filled(T v, std::size_t n) {
    return make<T>({1, n}, std::vector<T>(n, v));
}

struct TruthCase {
    const char* name;
    std::function<Record(std::size_t n)> values;  // null: bitset called without values
    bool truth;
    bool logicalOrAbsent = false;  // also run on double data
};

template <class T>
std::function<Record(std::size_t)> valuesOf(T v) {
    return [v](std::size_t n) { return filled<T>(v, n); };
}

std::vector<TruthCase> truthCases() {
    using F = float;
    using D = double;
    return {
        {"double NaN", valuesOf<D>(std::numeric_limits<D>::quiet_NaN()), true},
        {"double +0", valuesOf<D>(0.0), false},
        {"double -0", valuesOf<D>(-0.0), false},
        {"double subnormal", valuesOf<D>(std::numeric_limits<D>::denorm_min()), true},
        {"double +Inf", valuesOf<D>(std::numeric_limits<D>::infinity()), true},
        {"double -Inf", valuesOf<D>(-std::numeric_limits<D>::infinity()), true},
        {"double 0.5", valuesOf<D>(0.5), true},
        {"single NaN", valuesOf<F>(std::numeric_limits<F>::quiet_NaN()), true},
        {"single +0", valuesOf<F>(0.0f), false},
        {"single -0", valuesOf<F>(-0.0f), false},
        {"single subnormal", valuesOf<F>(std::numeric_limits<F>::denorm_min()), true},
        {"single +Inf", valuesOf<F>(std::numeric_limits<F>::infinity()), true},
        {"single -Inf", valuesOf<F>(-std::numeric_limits<F>::infinity()), true},
        {"single 0.5", valuesOf<F>(0.5f), true},
        {"int64 2^32 (low word zero)", valuesOf<long>(4294967296L), true},
        {"uint64 2^63", valuesOf<unsigned long>(1UL << 63), true},
        {"int64 0", valuesOf<long>(0), false},
        {"int32 65536", valuesOf<int>(65536), true},
        {"uint16 256 (low byte zero)", valuesOf<unsigned short>(256), true},
        {"int8 -1", valuesOf<signed char>(-1), true},
        {"int8 -128", valuesOf<signed char>(-128), true},
        {"int8 0", valuesOf<signed char>(0), false},
        {"uint8 255", valuesOf<unsigned char>(255), true},
        {"logical byte 0", valuesOf<Logical>(Logical{0}), false, true},
        {"logical byte 1", valuesOf<Logical>(Logical{1}), true, true},
        {"logical byte 2", valuesOf<Logical>(Logical{2}), true, true},
        {"absent", nullptr, true, true},
    };
}

struct Form {
    const char* name;
    bool scalarBit;
    bool scalarV;  // with values: one value for all elements
};

const Form kForms[] = {
    {"scalar position, array values", true, false},
    {"scalar position, scalar value", true, true},
    {"array of positions, scalar value", false, true},
    {"array of positions, array values", false, false},
};

// Runs one form on data of class T (int8 or double) and checks every element.
template <class T>
void checkForm(const TruthCase& c, const Form& f) {
    if (!c.values && !f.scalarV) return;  // absent values are one true for all elements
    SCOPED_TRACE(f.name);
    std::vector<T> a(kCount);
    std::vector<double> positions(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        // int8 data of either sign; double data whole and inside uint64.
        a[i] = std::is_same_v<T, double> ? static_cast<T>((i * 37 + 11) % 256)
                                         : static_cast<T>(static_cast<signed char>(i * 37 + 11));
        positions[i] = static_cast<double>(1 + (i * 5) % 8);
    }
    const Record ra = row<T>(a, 3);
    const Record bit = f.scalarBit ? scalar<double>(7) : row<double>(positions, 1);
    Record v;
    if (c.values) v = c.values(f.scalarV ? 1 : kCount);
    Outcome o = v ? call(intlogicBitSetFcn, args(ra, bit, v)) : call(intlogicBitSetFcn, args(ra, bit));
    ASSERT_TRUE(o.ok()) << o.error;
    ASSERT_EQ(kastandin::classOf(o.out.get()), bitfcns::classIdOf<T>());
    const std::vector<T> out = values<T>(o.out.get());
    ASSERT_EQ(out.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        const int k = static_cast<int>(f.scalarBit ? 7 : positions[i]) - 1;
        // Double data are read as uint64 (no type name).
        if constexpr (std::is_same_v<T, double>)
            ASSERT_EQ(out[i], static_cast<double>(reference::setBitOf(static_cast<unsigned long>(a[i]), k + 1, c.truth)))
                << "element " << i;
        else
            ASSERT_EQ(out[i], reference::setBitOf(a[i], k + 1, c.truth)) << "element " << i;
    }
}

TEST(BitsetTruth, EveryFormReadsAValueAlike) {
    for (const TruthCase& c : truthCases()) {
        SCOPED_TRACE(c.name);
        for (const Form& f : kForms) checkForm<signed char>(c, f);
    }
}

// Double data read logical values (any nonzero byte is true) and absent
// values the same way.
TEST(BitsetTruth, DoubleDataReadLogicalAndAbsentValuesAlike) {
    for (const TruthCase& c : truthCases()) {
        if (!c.logicalOrAbsent) continue;
        SCOPED_TRACE(c.name);
        for (const Form& f : kForms) checkForm<double>(c, f);
    }
}

}  // namespace
