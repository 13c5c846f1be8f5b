// bitset on integer data through the gateway: one call per data class and
// calling form, the result read back from the output slot.
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using namespace testing_support;

struct GatewayCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    std::string error;                              // "" when the call succeeds
    std::function<void(const kaArray_tag*)> check;  // the output, on success
};

template <class T>
std::function<void(const kaArray_tag*)> gives(std::vector<T> want) {
    return [want](const kaArray_tag* out) {
        ASSERT_EQ(kastandin::classOf(out), bitfcns::classIdOf<T>());
        EXPECT_EQ(values<T>(out), want);
    };
}

using bitfcns::Logical;

const std::string kOutOfRange = "ORVANE:bitSetGet:BITOutOfRange";

const GatewayCase kCases[] = {
    {"uint8 data, scalar position",
     [] {
         return records(row<unsigned char>({0, 255, 1}), scalar<double>(8));
     },
     "", gives<unsigned char>({128, 255, 129})},
    {"int8 data, positions and values",
     [] {
         return records(row<signed char>({0, -1, 5}), row<double>({8, 8, 1}), row<double>({1, 0, 0}));
     },
     "", gives<signed char>({-128, 127, 4})},
    {"int16 data, int16 positions, logical values",
     [] {
         return records(row<short>({0, -1}), row<short>({16, 16}), row<Logical>({Logical{2}, Logical{0}}));
     },
     "", gives<short>({-32768, 32767})},
    {"uint16 data, scalar position, uint16 values",
     [] {
         return records(row<unsigned short>({65535, 0, 7}), scalar<unsigned short>(1), row<unsigned short>({0, 256, 0}));
     },
     "", gives<unsigned short>({65534, 1, 6})},
    {"int32 data, position 32 set", [] { return records(scalar<int>(0), scalar<double>(32)); }, "", gives<int>({INT_MIN})},
    {"uint32 data, single positions, scalar false",
     [] {
         return records(row<unsigned int>({0xFFFFFFFFu, 1}), row<float>({32, 1}), scalar<double>(-0.0));
     },
     "", gives<unsigned int>({0x7FFFFFFFu, 0})},
    {"int64 data, position 64 cleared on -1",
     [] { return records(scalar<long>(-1), scalar<long>(64), scalar<Logical>(Logical{0})); }, "", gives<long>({LONG_MAX})},
    {"uint64 scalar data, array of positions",
     [] {
         return records(scalar<unsigned long>(0), row<unsigned char>({1, 64, 33}));
     },
     "", gives<unsigned long>({1, 1UL << 63, 1UL << 32})},
    {"uint32 data, position 33 refused",
     [] {
         return records(row<unsigned int>({1, 2}), scalar<double>(33));
     },
     kOutOfRange, nullptr},
    {"int64 data, position 2^32 + 1 refused",
     [] {
         return records(row<long>({1, 2}), scalar<unsigned long>((1UL << 32) + 1));
     },
     kOutOfRange, nullptr},
    {"int8 data, last position refused",
     [] {
         return records(row<signed char>({1, 2, 3}), row<double>({1, 2, 9}), row<double>({1, 1, 1}));
     },
     kOutOfRange, nullptr},
};

TEST(BitsetIntegerGateway, CallingFormsPerClass) {
    for (const GatewayCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LeakCheck leaks;
        {
            const std::vector<Record> in = c.inputs();
            std::vector<const kaArray_tag*> ptrs;
            for (const Record& r : in) ptrs.push_back(r.get());
            Outcome o = call(intlogicBitSetFcn, ptrs);
            EXPECT_EQ(o.error, c.error);
            if (c.error.empty()) {
                ASSERT_NE(o.out, nullptr);
                c.check(o.out.get());
            } else {
                EXPECT_EQ(o.out, nullptr);
            }
        }
        EXPECT_TRUE(leaks.clean());
    }
}

}  // namespace
