// bitset on integer data through the gateway: one call per data class and
// calling form, the result read back from the output slot.
#include "support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using namespace testing_support;

// The inputs are built by a function instead of being stored, so a case's records come into being
// inside the test loop, after its leak check has started. Building them in the table would
// allocate them at static initialisation, outside the span being checked.
struct GatewayCase {
    const char* name;
    std::function<std::vector<Record>()> inputs;
    std::string error;                                      // "" when the call succeeds
    // Left null in the refused cases. The test calls it only when the expected error is empty,
    // because calling an empty std::function throws.
    std::function<void(const kaArray_tag*)> check;          // the output, on success
};

// The returned function keeps its own copy of the expected values, since the parameter is gone by
// the time it runs. The class is asserted first, so a mismatch leaves the function before the data
// is read as the wrong element type.
template <class T>
std::function<void(const kaArray_tag*)> gives(std::vector<T> want) {
    return [want](const kaArray_tag* out) {
        ASSERT_EQ(kastandin::classOf(out), bitfcns::classIdOf<T>());
        EXPECT_EQ(values<T>(out), want);
    };
}

const std::string kOutOfRange = "ORVANE:bitSetGet:BITOutOfRange";

// Position p means bit p - 1, and a call without values sets the bit: uint8 0 at position 8
// becomes 128. Values count as true when nonzero, so the uint16 value 256 sets although its low
// byte is 0, while -0.0 clears. Position 2^32 + 1 would turn into a valid 1 if cut to 32 bits, so
// that case needs the range check to see the full width.
const GatewayCase kCases[] = {
    {"uint8 data, scalar position", [] { std::vector<Record> r; r.push_back(row<unsigned char>({0, 255, 1})); r.push_back(scalar<double>(8)); return r; },
     "", gives<unsigned char>({128, 255, 129})},
    {"int8 data, positions and values", [] { std::vector<Record> r; r.push_back(row<signed char>({0, -1, 5})); r.push_back(row<double>({8, 8, 1})); r.push_back(row<double>({1, 0, 0})); return r; },
     "", gives<signed char>({-128, 127, 4})},
    {"int16 data, int16 positions, logical values", [] { std::vector<Record> r; r.push_back(row<short>({0, -1})); r.push_back(row<short>({16, 16})); r.push_back(row<bitfcns::Logical>({bitfcns::Logical{2}, bitfcns::Logical{0}})); return r; },
     "", gives<short>({-32768, 32767})},
    {"uint16 data, scalar position, uint16 values", [] { std::vector<Record> r; r.push_back(row<unsigned short>({65535, 0, 7})); r.push_back(scalar<unsigned short>(1)); r.push_back(row<unsigned short>({0, 256, 0})); return r; },
     "", gives<unsigned short>({65534, 1, 6})},
    {"int32 data, position 32 set", [] { std::vector<Record> r; r.push_back(scalar<int>(0)); r.push_back(scalar<double>(32)); return r; },
     "", gives<int>({INT_MIN})},
    {"uint32 data, single positions, scalar false", [] { std::vector<Record> r; r.push_back(row<unsigned int>({0xFFFFFFFFu, 1})); r.push_back(row<float>({32, 1})); r.push_back(scalar<double>(-0.0)); return r; },
     "", gives<unsigned int>({0x7FFFFFFFu, 0})},
    {"int64 data, position 64 cleared on -1", [] { std::vector<Record> r; r.push_back(scalar<long>(-1)); r.push_back(scalar<long>(64)); r.push_back(scalar<bitfcns::Logical>(bitfcns::Logical{0})); return r; },
     "", gives<long>({LONG_MAX})},
    {"uint64 scalar data, array of positions", [] { std::vector<Record> r; r.push_back(scalar<unsigned long>(0)); r.push_back(row<unsigned char>({1, 64, 33})); return r; },
     "", gives<unsigned long>({1, 1UL << 63, 1UL << 32})},
    {"uint32 data, position 33 refused", [] { std::vector<Record> r; r.push_back(row<unsigned int>({1, 2})); r.push_back(scalar<double>(33)); return r; },
     kOutOfRange, nullptr},
    {"int64 data, position 2^32 + 1 refused", [] { std::vector<Record> r; r.push_back(row<long>({1, 2})); r.push_back(scalar<unsigned long>((1UL << 32) + 1)); return r; },
     kOutOfRange, nullptr},
    {"int8 data, last position refused", [] { std::vector<Record> r; r.push_back(row<signed char>({1, 2, 3})); r.push_back(row<double>({1, 2, 9})); r.push_back(row<double>({1, 1, 1})); return r; },
     kOutOfRange, nullptr},
};

TEST(BitsetIntegerGateway, CallingFormsPerClass) {
    for (const GatewayCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LeakCheck leaks;
        {
            // These records own the arrays and the pointers below merely borrow them, so they must
            // outlive the call. Their order is the argument order: data, positions, then values if
            // given.
            const std::vector<Record> in = c.inputs();
            std::vector<const kaArray_tag*> ptrs;
            for (const Record& r : in) ptrs.push_back(r.get());
            Outcome o = call(intlogicBitSetFcn, ptrs);
            EXPECT_EQ(o.error, c.error);
            if (c.error.empty()) {
                // Fatal, because the check would read through this pointer; a failure here ends
                // the whole test, not just this case.
                ASSERT_NE(o.out, nullptr);
                c.check(o.out.get());
            } else {
                EXPECT_EQ(o.out, nullptr);
            }
        }
        // Must come after the inner block has closed. Inputs and output are released there, and
        // would count as leaks if this ran earlier.
        EXPECT_TRUE(leaks.clean());
    }
}

}  // namespace
