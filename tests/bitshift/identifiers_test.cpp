// The identifiers of bitshift: texts, raising through the host (also when
// its raiser returns), and copies.
#include "frame/ids_bitshift.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

// Checks one identifier type from end to end: its parts, the exception that raise throws for it,
// and a clone of that exception. The leaf is passed as text because the expected full identifier
// is built from it.
template <class ID>
void checkIdentifier(const char* leaf) {
    SCOPED_TRACE(leaf);
    const ID id;
    EXPECT_EQ(id.component(), "ORVANE:bitshift");
    EXPECT_EQ(id.leaf(), leaf);
    EXPECT_TRUE(id.args().empty());
    const std::string full = std::string("ORVANE:bitshift:") + leaf;
    for (bool returns : {false, true}) {
        LegacyReturns guard(returns);
        // Without this flag, a raise that simply returned would skip the handler and the test
        // would pass.
        bool caught = false;
        try {
            bitfcns::raise<ID>();
        } catch (const std::exception& e) {
            // The pointer form of the cast gives null on a wrong type, which the ASSERT can
            // report.
            const auto* typed = dynamic_cast<const bitfcns::MsgIDException<ID>*>(&e);
            ASSERT_NE(typed, nullptr) << "returns=" << returns;
            EXPECT_EQ(typed->GetID(), full);
            EXPECT_TRUE(typed->GetBaseMsgIDObj() == id);
            EXPECT_STREQ(e.what(), typed->what());
            const foundation::core::except::IMsgIDException& base = *typed;
            EXPECT_EQ(base.GetID(), full);
            // The caller owns the pointer that clone returns, so it is held at once. The cast back
            // shows that the copy keeps its full type.
            std::unique_ptr<const boost::exception_detail::clone_base> clone(typed->clone());
            const auto* copy = dynamic_cast<const bitfcns::MsgIDException<ID>*>(clone.get());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetID(), full);
            EXPECT_TRUE(copy->GetBaseMsgIDObj() == id);
            caught = true;
        }
        EXPECT_TRUE(caught) << "returns=" << returns;
    }
}

// Each text repeats the name of its type, so a swapped pair of identifiers fails here.
TEST(BitshiftIdentifiers, TextsRaisingAndCopies) {
    checkIdentifier<ORVANE::bitshift::sparseArgs>("sparseArgs");
    checkIdentifier<ORVANE::bitshift::numericArg>("numericArg");
    checkIdentifier<ORVANE::bitshift::firstArgNotInt>("firstArgNotInt");
    checkIdentifier<ORVANE::bitshift::complexArgs>("complexArgs");
    checkIdentifier<ORVANE::bitshift::sizeMismatch>("sizeMismatch");
    checkIdentifier<ORVANE::bitshift::unknownTypeString>("unknownTypeString");
    checkIdentifier<ORVANE::bitshift::invalidTypeString>("invalidTypeString");
    checkIdentifier<ORVANE::bitshift::inputsMustBeIntegers>("inputsMustBeIntegers");
    checkIdentifier<ORVANE::bitshift::outOfRange>("outOfRange");
}

// With the host's raiser returning, a gateway call still ends with the
// identifier and nothing after the raise runs.
TEST(BitshiftIdentifiers, GatewayStopsWhenTheHostRaiserReturns) {
    // One call for each path: 0.5 is refused as a shift of integer data, and -1 as double data
    // under the default uint64.
    LegacyReturns guard(true);
    auto o = call(intlogicBitShiftFcn, args(row<int>({1, 2}), row<double>({1, 0.5})));
    EXPECT_EQ(o.error, "ORVANE:bitshift:inputsMustBeIntegers");
    auto d = call(intlogicBitShiftFcn, args(row<double>({-1}), row<double>({1})));
    EXPECT_EQ(d.error, "ORVANE:bitshift:outOfRange");
}

}  // namespace
