// Argument counts of every gateway: the host's three errors, in the order
// outputs, too many inputs, too few inputs, raised before any input is read.
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace testing_support;

struct Gateway {
    const char* name;
    kaGatewayFcn* fcn;
    int minIn;
    int maxIn;
};

const Gateway kGateways[] = {
    {"bitand", intlogicBitAndFcn, 2, 3},   {"bitor", intlogicBitOrFcn, 2, 3},
    {"bitxor", intlogicBitXorFcn, 2, 3},   {"bitcmp", intlogicBitCmpFcn, 1, 2},
    {"bitget", intlogicBitGetFcn, 2, 3},   {"bitset", intlogicBitSetFcn, 2, 4},
    {"bitshift", intlogicBitShiftFcn, 2, 3},
};

constexpr const char* kTooManyOut = "host:Too many output arguments.";
constexpr const char* kTooManyIn = "host:Too many input arguments.";
constexpr const char* kTooFewIn = "host:Not enough input arguments.";

// Calls with `nrhs` copies of one valid scalar (valid for every gateway and
// every argument position except type names, which are not reached when the
// counts are wrong).
Outcome callWith(const Gateway& g, int nlhs, int nrhs, const Record& one) {
    std::vector<const kaArray_tag*> in(static_cast<std::size_t>(nrhs), one.get());
    return call(g.fcn, in, nlhs);
}

TEST(ArgumentCounts, EveryGatewayRaisesTheHostErrorsInOrder) {
    // Inputs of the integer and of the double path: no path reads one first.
    const std::pair<const char*, Record> ones[] = {
        {"uint8", scalar<std::uint8_t>(1)}, {"int32", scalar<std::int32_t>(1)}, {"double", scalar<double>(1)}};
    for (const auto& [cls, one] : ones)
        for (const Gateway& g : kGateways) {
            SCOPED_TRACE(testing::Message() << g.name << " on " << cls);
            struct Row {
                int nlhs;
                int nrhs;
                const char* error;
            };
            const Row rows[] = {
                {2, g.minIn, kTooManyOut},      // outputs are checked first
                {2, g.maxIn + 1, kTooManyOut},  // ... even when inputs are wrong too
                {2, g.minIn - 1, kTooManyOut}, {2, 0, kTooManyOut},
                {1, g.maxIn + 1, kTooManyIn},  {0, g.maxIn + 1, kTooManyIn},
                {1, g.minIn - 1, kTooFewIn},   {1, 0, kTooFewIn},  // no input at all: nothing may be read
            };
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << "nlhs " << r.nlhs << " nrhs " << r.nrhs);
                LeakCheck leaks;
                Outcome o = callWith(g, r.nlhs, r.nrhs, one);
                EXPECT_EQ(o.error, r.error);
                EXPECT_EQ(o.out, nullptr);
                o.out.reset();
                EXPECT_TRUE(leaks.clean());
            }
            // The smallest count, with zero or one output requested, succeeds.
            for (int nlhs : {0, 1}) {
                Outcome o = callWith(g, nlhs, g.minIn, one);
                EXPECT_EQ(o.error, "") << "nlhs " << nlhs;
                EXPECT_NE(o.out, nullptr) << "nlhs " << nlhs;
            }
        }
}

}  // namespace
