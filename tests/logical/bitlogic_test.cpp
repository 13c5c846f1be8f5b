// bitand, bitor and bitxor: the two paths, implicit expansion, conversions
// and the output slot (their checks: gateways/error_order_test.cpp).
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace testing_support;

namespace {

// Pairs a gateway with the reference rule for its operation. fn combines 64-bit patterns; because
// each bit is computed on its own, a narrower result is just the low bits of what fn returns.
struct Op {
    const char* component;
    kaGatewayFcn* gateway;
    reference::Logic logic;
    std::uint64_t fn(std::uint64_t a, std::uint64_t b) const { return reference::logicOf<std::uint64_t>(logic, a, b); }
};

const Op kOps[] = {
    {"ORVANE:Bitand", intlogicBitAndFcn, reference::Logic::And},
    {"ORVANE:Bitor", intlogicBitOrFcn, reference::Logic::Or},
    {"ORVANE:bitxor", intlogicBitXorFcn, reference::Logic::Xor},
};

// Widens the elements of a record to the type that fn returns, so that both can be compared as one
// vector. A negative element would be sign-extended, so expected values for signed classes need
// the same treatment.
template <class T>
std::vector<std::uint64_t> asU64(const kaArray_tag* r) {
    std::vector<std::uint64_t> out;
    for (T v : values<T>(r)) out.push_back(static_cast<std::uint64_t>(v));
    return out;
}

TEST(BitLogical, IntegerPathKeepsTheClass) {
    for (const Op& op : kOps) {
        auto a = row<short>({-1, 12, 0x0F0F, -32768});
        auto b = row<short>({12, -1, 0x00FF, -1});
        auto o = call(op.gateway, args(a, b));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_EQ(o.out->classId, kaINT16_CLASS);
        const auto got = values<short>(o.out.get());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Going through uint16_t keeps the sign from spreading into the upper 48 bits: -1
            // becomes 0xFFFF. With 12 as the other operand, and gives 12, or gives 0xFFFF, which
            // is -1, and xor gives 0xFFF3, which is -13.
            const auto x = static_cast<std::uint16_t>(values<short>(a.get())[i]);
            const auto y = static_cast<std::uint16_t>(values<short>(b.get())[i]);
            EXPECT_EQ(static_cast<std::uint16_t>(got[i]), static_cast<std::uint16_t>(op.fn(x, y)));
        }
        // A double scalar beside an integer array, on either side, with the type named.
        auto s = scalar<double>(5);
        auto u = row<unsigned short>({1, 6, 65535});
        // The type name is in capitals because its case must not matter. The result takes the
        // class of the integer operand although the double comes first.
        auto o2 = call(op.gateway, args(s, u, text(u"UINT16")));
        ASSERT_TRUE(o2.ok()) << o2.error;
        EXPECT_EQ(o2.out->classId, kaUINT16_CLASS);
        EXPECT_EQ(asU64<unsigned short>(o2.out.get()),
                  (std::vector<std::uint64_t>{op.fn(5, 1), op.fn(5, 6), op.fn(5, 65535)}));
    }
}

TEST(BitLogical, DoublePathConvertsAndReturnsDouble) {
    for (const Op& op : kOps) {
        // The records and outcomes live in the inner block so that they are destroyed before the
        // leak check is asked for its verdict.
        LeakCheck leaks;
        {
            // The first pair is 2^64 - 2048, the largest double below 2^64, and 2^63. All three
            // results (2^63, 2^64 - 2048 and 2^63 - 2048) are exact in double, so a lost low or
            // high bit would show.
            auto a = row<double>({18446744073709549568.0, 3, 0});
            auto b = row<double>({9223372036854775808.0, 5, 7});
            auto o = call(op.gateway, args(a, b));
            ASSERT_TRUE(o.ok()) << o.error;
            EXPECT_EQ(o.out->classId, kaDOUBLE_CLASS);
            const auto got = values<double>(o.out.get());
            EXPECT_EQ(got[0], static_cast<double>(op.fn(18446744073709549568ull, 9223372036854775808ull)));
            EXPECT_EQ(got[1], static_cast<double>(op.fn(3, 5)));
            EXPECT_EQ(got[2], static_cast<double>(op.fn(0, 7)));
            // -1 is fine as int8.
            auto m = scalar<double>(-1);
            auto o2 = call(op.gateway, args(m, row<double>({1, -128}), text(u"int8")));
            ASSERT_TRUE(o2.ok()) << o2.error;
            const auto got2 = values<double>(o2.out.get());
            // The operands are combined as 8-bit patterns and the result is read back as signed:
            // 0xFF with 1 gives 1 for and, -1 for or, and 0xFE, which is -2, for xor.
            EXPECT_EQ(got2[0], static_cast<double>(static_cast<signed char>(op.fn(0xFF, 1))));
            EXPECT_EQ(got2[1], static_cast<double>(static_cast<signed char>(op.fn(0xFF, 0x80))));
        }
        EXPECT_TRUE(leaks.clean());
    }
}

TEST(BitLogical, LogicalOperands) {
    for (const Op& op : kOps) {
        auto a = logicals({1, 0, 1, 0});
        auto b = logicals({1, 1, 0, 0});
        // Two logicals alone go to the host routine unconverted.
        auto o = call(op.gateway, args(a, b));
        ASSERT_TRUE(o.ok()) << o.error;
        // With a type name they are converted, and the result is double.
        auto o2 = call(op.gateway, args(a, b, text(u"uint8")));
        ASSERT_TRUE(o2.ok()) << o2.error;
        EXPECT_EQ(o2.out->classId, kaDOUBLE_CLASS);
        const auto got = values<double>(o2.out.get());
        // The two conditions rebuild the operands: i % 2 == 0 is 1 0 1 0 and i < 2 is 1 1 0 0,
        // which together cover all four truth pairs.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], static_cast<double>(op.fn(i % 2 == 0, i < 2)));
        // A logical beside a double: both as uint64, result double.
        auto o3 = call(op.gateway, args(a, row<double>({3, 3, 3, 3})));
        ASSERT_TRUE(o3.ok()) << o3.error;
        EXPECT_EQ(o3.out->classId, kaDOUBLE_CLASS);
        // The double keeps its value 3 and is not reduced to a truth value, so or gives 3 and xor
        // gives 2.
        EXPECT_EQ(values<double>(o3.out.get())[0], static_cast<double>(op.fn(1, 3)));
    }
}

struct ShapeCase {
    const char* name;
    std::vector<std::uint64_t> a, b, out;
};

// An extent of 1 stretches to the other operand's extent, and a dimension that one operand lacks
// counts as 1. The 0x3 case has no elements, so only its dimensions are checked.
TEST(BitLogical, ImplicitExpansion) {
    const ShapeCase cases[] = {
        {"2x3 with 1x3", {2, 3}, {1, 3}, {2, 3}},
        {"2x3 with 2x1", {2, 3}, {2, 1}, {2, 3}},
        {"2x3x4 with 2x3", {2, 3, 4}, {2, 3}, {2, 3, 4}},
        {"1x3 with 2x1", {1, 3}, {2, 1}, {2, 3}},
        {"0x3 with 1x3", {0, 3}, {1, 3}, {0, 3}},
    };
    for (const auto& c : cases) {
        auto a = make<int>(c.a);
        auto b = make<int>(c.b);
        int* pa = static_cast<int*>(a->data);
        int* pb = static_cast<int*>(b->data);
        // No value repeats within an operand, and xor changes whenever just one of its operands
        // does. Reading a wrong element on one side therefore always changes the result, which
        // bitand or bitor could hide.
        for (std::uint64_t i = 0; i < kastandin::numel(a.get()); ++i) pa[i] = static_cast<int>(i * 7 + 1);
        for (std::uint64_t i = 0; i < kastandin::numel(b.get()); ++i) pb[i] = static_cast<int>(i * 3 + 2);
        auto o = call(intlogicBitXorFcn, args(a, b));
        ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
        EXPECT_EQ(kastandin::dimsOf(o.out.get()), c.out) << c.name;
        // Element (i, j, k) of the result pairs the operands' elements with
        // every extent-1 index taken as 0.
        const auto got = values<int>(o.out.get());
        std::vector<std::uint64_t> idx(c.out.size(), 0);
        for (std::size_t lin = 0; lin < got.size(); ++lin) {
            // Column-major offset of the current subscripts in an operand of dimensions d. For d =
            // 1x3 and subscripts (1, 2) the first dimension adds 0 and the second 2 * 1, giving
            // offset 2. The loop stops at d's own rank, so a 2x3 operand is reused for each page
            // of a 2x3x4 result.
            auto offset = [&](const std::vector<std::uint64_t>& d) {
                std::uint64_t off = 0, mul = 1;
                for (std::size_t k = 0; k < d.size(); ++k) {
                    off += (d[k] == 1 ? 0 : idx[k]) * mul;
                    mul *= d[k];
                }
                return off;
            };
            EXPECT_EQ(got[lin], pa[offset(c.a)] ^ pb[offset(c.b)]) << c.name << " at " << lin;
            // Steps the subscripts like an odometer, first dimension fastest. One that reaches its
            // extent returns to 0 and carries into the next: for 2x3 they run (0,0), (1,0), (0,1).
            // The loop ends at the first subscript that does not wrap.
            for (std::size_t k = 0; k < idx.size() && ++idx[k] == c.out[k]; ++k) idx[k] = 0;
        }
    }
}

TEST(BitLogical, OutputSlotAndReleases) {
    auto a = row<unsigned char>({1, 2, 3});
    auto b = row<unsigned char>({3, 3, 3});
    // Marks the first operand as reusable, the state in which bitcmp writes in place. Here the
    // result must still get storage of its own.
    kastandin::setFlags(a.get(), kaFlagStorageReusable);
    for (int nlhs : {0, 1}) {
        // Read before the call and compared while a, b and the result are still alive, so the only
        // release counted is that of the slot's old array.
        const long before = kastandin::deleterCalls();
        kaOutputHandle old(kastandin::newArray(kaDOUBLE_CLASS, {1, 1}));
        auto o = call(intlogicBitAndFcn, args(a, b), nlhs, std::move(old));
        ASSERT_TRUE(o.ok()) << o.error;
        EXPECT_EQ(kastandin::deleterCalls() - before, 1) << "old content released once";
        EXPECT_EQ(values<unsigned char>(o.out.get()), (std::vector<unsigned char>{1, 2, 3}));
        EXPECT_NE(o.out->data, a->data) << "never reuses an operand's storage";
    }
    // An error leaves the slot as it was.
    kaOutputHandle old(kastandin::newArray(kaDOUBLE_CLASS, {1, 1}));
    // The address is taken before the slot is moved into the call, because old is empty
    // afterwards. 256 does not fit uint8, so the call fails and the outcome must still hold this
    // same array.
    kaArray_tag* oldPtr = old.get();
    auto o = call(intlogicBitAndFcn, args(a, scalar<double>(256)), 1, std::move(old));
    EXPECT_EQ(o.error, "ORVANE:Bitand:outOfRangeMixedType");
    EXPECT_EQ(o.out.get(), oldPtr);
}

// No element values are given, so the test asks only that the call succeeds and that 2x3 with 1x3
// expands to 2x3 for records in these forms.
TEST(BitLogical, OpaqueAndDisguisedRecords) {
    auto a = make<int>({2, 3});
    auto b = make<int>({1, 3});
    kastandin::makeOpaque(a.get());
    kastandin::makeInline(b.get());
    kastandin::makeOpaque(b.get());
    auto o = call(intlogicBitAndFcn, args(a, b));
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(kastandin::dimsOf(o.out.get()), (std::vector<std::uint64_t>{2, 3}));
}

}  // namespace
