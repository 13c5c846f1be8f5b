// The eight identifiers of bitset: texts, the exceptions that carry them,
// and their copies.
#include "frame/ids_bitset.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct IdCase {
    const char* leaf;
    std::function<void()> raise;
    std::function<resource_core::BaseMsgID()> make;
};

template <class ID>
IdCase idCase(const char* leaf) {
    return {leaf, [] { bitfcns::raise<ID>(); }, [] { return ID{}; }};
}

TEST(BitsetIdentifiers, RaisedWithTheirTextsAndCopiedWhole) {
    using namespace ORVANE::bitset;
    const IdCase cases[] = {
        idCase<outOfRange>("outOfRange"),       idCase<sparseArgs>("sparseArgs"),
        idCase<complexArgs>("complexArgs"),     idCase<invalidV>("invalidV"),
        idCase<numericArg>("numericArg"),       idCase<sizeMismatch>("sizeMismatch"),
        idCase<invalidTypeString>("invalidTypeString"), idCase<unknownTypeString>("unknownTypeString"),
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.leaf);
        const resource_core::BaseMsgID id = c.make();
        EXPECT_EQ(id.component(), "ORVANE:bitset");
        EXPECT_EQ(id.leaf(), c.leaf);
        EXPECT_TRUE(id.args().empty());
        const std::string full = std::string("ORVANE:bitset:") + c.leaf;
        try {
            c.raise();
            ADD_FAILURE() << "returned";
        } catch (const foundation::core::except::IMsgIDException& e) {
            EXPECT_EQ(e.GetID(), full);
            EXPECT_TRUE(e.GetBaseMsgIDObj() == id);
            const auto* asStd = dynamic_cast<const std::exception*>(&e);
            ASSERT_NE(asStd, nullptr);
            EXPECT_STREQ(asStd->what(), e.what());
            std::unique_ptr<const boost::exception_detail::clone_base> copy(e.clone());
            try {
                copy->rethrow();
            } catch (const foundation::core::except::IMsgIDException& r) {
                EXPECT_EQ(r.GetID(), full);
                EXPECT_TRUE(r.GetBaseMsgIDObj() == id);
            }
        }
    }
}

// The two size identifiers differ by component only.
TEST(BitsetIdentifiers, TwoSizeMismatches) {
    const ORVANE::bitset::sizeMismatch own;
    const ORVANE::bitSetGet::sizeMismatch shared;
    EXPECT_EQ(own.leaf(), shared.leaf());
    EXPECT_FALSE(own == shared);
}

}  // namespace
