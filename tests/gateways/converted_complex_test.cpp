// Double data beside integer positions, values or shifts: the gateway
// converts that operand through the host and hands it to the double path.
// A complex operand must still be refused there with the function's own
// complexity identifier (ahead of the size test), the first slot keeps its
// previous content, and every converted array is released. The real forms
// of the same calls succeed, so the conversion marks only complex sources.
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

template <class T>
Record complexRow(const std::vector<T>& v) {
    Record r(kastandin::newArray(bitfcns::classIdOf<T>(), {1, v.size()}, kaCOMPLEX));
    std::memcpy(r->data, v.data(), v.size() * sizeof(T));
    return r;
}

struct Case {
    const char* name;
    kaGatewayFcn* gateway;
    std::function<std::vector<Record>()> inputs;
    const char* error;                  // empty: the call succeeds with `result`
    std::vector<double> result = {};
};

std::vector<Case> cases() {
    using I8 = signed char;
    using I16 = short;
    using U16 = unsigned short;
    return {
        {"bitget: complex int16 positions", intlogicBitGetFcn,
         [] { return records(row<double>({5, 6}), complexRow<I16>({1, 2})); }, "ORVANE:bitget:complexArgs"},
        {"bitget: complex int16 positions of another size", intlogicBitGetFcn,
         [] { return records(row<double>({5, 6}), complexRow<I16>({1, 2, 3})); }, "ORVANE:bitget:complexArgs"},
        {"bitget: complex uint8 positions with a type name", intlogicBitGetFcn,
         [] { return records(row<double>({5, 6}), complexRow<unsigned char>({1, 2}), text(u"int8")); },
         "ORVANE:bitget:complexArgs"},
        {"bitget: real int16 positions", intlogicBitGetFcn,
         [] { return records(row<double>({5, 6}), row<I16>({1, 2})); }, "", {1, 1}},

        {"bitset: complex int8 position", intlogicBitSetFcn,
         [] { return records(scalar<double>(5), complexRow<I8>({2})); }, "ORVANE:bitset:complexArgs"},
        {"bitset: complex int8 positions of another size", intlogicBitSetFcn,
         [] { return records(row<double>({5, 6}), complexRow<I8>({1, 2, 3})); }, "ORVANE:bitset:complexArgs"},
        {"bitset: complex int8 value", intlogicBitSetFcn,
         [] { return records(scalar<double>(5), scalar<I8>(2), complexRow<I8>({1})); }, "ORVANE:bitset:complexArgs"},
        {"bitset: complex double value", intlogicBitSetFcn,
         [] { return records(scalar<double>(5), scalar<I8>(2), complexRow<double>({0})); },
         "ORVANE:bitset:complexArgs"},
        {"bitset: complex uint16 values of another size with a type name", intlogicBitSetFcn,
         [] { return records(row<double>({5, 6}), row<I8>({1, 2}), complexRow<U16>({1, 0, 1}), text(u"uint8")); },
         "ORVANE:bitset:complexArgs"},
        {"bitset: real int8 position and value", intlogicBitSetFcn,
         [] { return records(scalar<double>(5), scalar<I8>(2), scalar<I8>(1)); }, "", {7}},

        {"bitshift: complex int8 shifts", intlogicBitShiftFcn,
         [] { return records(row<double>({5, 6}), complexRow<I8>({1, 2})); }, "ORVANE:bitshift:complexArgs"},
        {"bitshift: complex int8 shifts of another size", intlogicBitShiftFcn,
         [] { return records(row<double>({5, 6}), complexRow<I8>({1, 2, 3})); }, "ORVANE:bitshift:complexArgs"},
        {"bitshift: real int8 shifts", intlogicBitShiftFcn,
         [] { return records(row<double>({5, 6}), row<I8>({1, -1})); }, "", {10, 3}},
    };
}

TEST(ConvertedComplexOperands, RefusedByTheDoublePathWithTheSlotKeptAndNothingLeaked) {
    for (const Case& c : cases()) {
        for (bool returns : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (returns ? " (host raiser returns)" : ""));
            const std::vector<Record> inputs = c.inputs();
            kaOutputHandle previous(kastandin::newArray(kaUINT8_CLASS, {1, 1}));
            const kaArray_tag* before = previous.get();
            const LeakCheck leaks;
            Outcome o;
            {
                const LegacyReturns raiser(returns);
                o = call(c.gateway, args(inputs), 1, std::move(previous));
            }
            EXPECT_EQ(o.error, c.error);
            if (o.ok()) {
                ASSERT_NE(o.out.get(), before);
                EXPECT_EQ(kastandin::classOf(o.out.get()), kaDOUBLE_CLASS);
                EXPECT_EQ(values<double>(o.out.get()), c.result);
            } else {
                EXPECT_EQ(o.out.get(), before);
            }
            // The slot's array replaces the previous one, so the count holds.
            EXPECT_TRUE(leaks.clean()) << "live arrays " << kastandin::liveArrays() - leaks.arrays << ", converted "
                                       << kastandin::liveConverted() - leaks.converted;
        }
    }
}

}  // namespace
