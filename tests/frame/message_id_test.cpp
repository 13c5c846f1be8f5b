// Message identifiers and the exceptions that carry them.
#include "frame/ids_bitsetget.hpp"
#include "frame/ids_logical.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <memory>

namespace {

using bitfcns::MsgIDException;
using testing_support::LegacyReturns;

// Default-constructed identifiers already carry their component and leaf, and no arguments.
TEST(MessageIdentifier, ComponentLeafAndNoArguments) {
    const ORVANE::Bitand::sparseArgs a;
    EXPECT_EQ(a.component(), "ORVANE:Bitand");
    EXPECT_EQ(a.leaf(), "sparseArgs");
    EXPECT_TRUE(a.args().empty());
    const ORVANE::bitxor::sparseArgs x;
    EXPECT_EQ(x.component(), "ORVANE:bitxor");
    const ORVANE::bitSetGet::BITOutOfRange b;
    EXPECT_EQ(b.component(), "ORVANE:bitSetGet");
    EXPECT_EQ(b.leaf(), "BITOutOfRange");
    // Copying to the base type slices the object, yet the copy still equals the original, so the
    // texts live in the base.
    const resource_core::BaseMsgID copy = b;
    EXPECT_TRUE(copy == b);
}

TEST(MessageIdentifier, RaisedThroughTheHostWhetherItsRaiserReturnsOrNot) {
    for (bool returns : {false, true}) {
        LegacyReturns guard(returns);
        try {
            bitfcns::raise<ORVANE::bitcmp::outOfRange>();
        } catch (const MsgIDException<ORVANE::bitcmp::outOfRange>& e) {
            EXPECT_EQ(e.GetID(), "ORVANE:bitcmp:outOfRange");
            EXPECT_EQ(e.GetBaseMsgIDObj().leaf(), "outOfRange");
            // No throw location may be attached, which BOOST_THROW_EXCEPTION would have added.
            EXPECT_EQ(boost::get_error_info<boost::throw_line>(e), nullptr);
            const std::exception& asStd = e;
            EXPECT_STREQ(asStd.what(), e.what());
            // Only this path skips the failure below, so each setting of the raiser must end in
            // the typed exception.
            continue;
        }
        ADD_FAILURE() << "no exception, returns=" << returns;
    }
}

TEST(MessageIdentifier, CloneAndRethrowKeepTheIdentifier) {
    // Built directly and never thrown, so the clone is tested apart from raise and the host.
    const MsgIDException<ORVANE::Bitor::mixedClasses> e{ORVANE::Bitor::mixedClasses{}};
    std::unique_ptr<const boost::exception_detail::clone_base> c(e.clone());
    // The cast proves that the clone has the full exception type, not merely the base that clone()
    // returns.
    const auto* copy = dynamic_cast<const MsgIDException<ORVANE::Bitor::mixedClasses>*>(c.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetID(), "ORVANE:Bitor:mixedClasses");
    EXPECT_TRUE(copy->GetBaseMsgIDObj() == e.GetBaseMsgIDObj());
    try {
        // Thrown from the clone and caught through the interface; the return in the handler is the
        // only way past the failure at the end.
        copy->rethrow();
    } catch (const foundation::core::except::IMsgIDException& r) {
        EXPECT_EQ(r.GetID(), "ORVANE:Bitor:mixedClasses");
        return;
    }
    ADD_FAILURE() << "rethrow did not throw";
}

}  // namespace
