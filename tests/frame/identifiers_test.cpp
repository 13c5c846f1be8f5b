// The identifiers of bitset and bitshift, one row each: component, leaf and
// no arguments; raised through the host (also when its raiser returns) as
// the typed exception that carries the identifier, under its own text; and
// copies made by cloning, rethrown or not, keeping it.
#include "frame/ids_bitset.hpp"
#include "frame/ids_bitshift.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// Checks one identifier type from construction to rethrown copy. The expected texts come in as
// arguments, so the type's own strings are never compared with themselves.
template <class ID>
void checkIdentifier(const std::string& component, const char* leaf) {
    SCOPED_TRACE(component + ":" + leaf);
    const ID id;
    EXPECT_EQ(id.component(), component);
    EXPECT_EQ(id.leaf(), leaf);
    EXPECT_TRUE(id.args().empty());
    const std::string full = component + ":" + leaf;
    // Both behaviours of the host's raiser are tried; raise must end in the same typed exception
    // either way.
    for (bool returns : {false, true}) {
        LegacyReturns guard(returns);
        bool caught = false;
        // Catches as std::exception first, so that an exception of another type derived from it is
        // reported by the cast below instead of escaping the test.
        try {
            bitfcns::raise<ID>();
        } catch (const std::exception& e) {
            const auto* typed = dynamic_cast<const bitfcns::MsgIDException<ID>*>(&e);
            ASSERT_NE(typed, nullptr) << "returns=" << returns;
            EXPECT_EQ(typed->GetID(), full);
            EXPECT_TRUE(typed->GetBaseMsgIDObj() == id);
            // The text must be the same through the std::exception base and through the full type.
            EXPECT_STREQ(e.what(), typed->what());
            // Handlers may know only the interface, so the identifier is read through it as well.
            const foundation::core::except::IMsgIDException& base = *typed;
            EXPECT_EQ(base.GetID(), full);
            EXPECT_TRUE(base.GetBaseMsgIDObj() == id);
            // clone() returns a raw owning pointer, which the unique_ptr takes over at once so
            // that a failing ASSERT does not leak it.
            std::unique_ptr<const boost::exception_detail::clone_base> clone(typed->clone());
            // The copy must keep the full type and not just the clone_base part; otherwise the
            // identifier could not be recovered from it.
            const auto* copy = dynamic_cast<const bitfcns::MsgIDException<ID>*>(clone.get());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetID(), full);
            EXPECT_TRUE(copy->GetBaseMsgIDObj() == id);
            try {
                // Rethrowing from the copy is caught by the interface type, as a handler with no
                // knowledge of ID would do.
                clone->rethrow();
            } catch (const foundation::core::except::IMsgIDException& r) {
                EXPECT_EQ(r.GetID(), full);
                EXPECT_TRUE(r.GetBaseMsgIDObj() == id);
            }
            // Set outside the inner try, so it stays false when raise returns without throwing,
            // and the check after the handler then reports that.
            caught = true;
        }
        EXPECT_TRUE(caught) << "returns=" << returns;
    }
}

// Holds a plain function pointer, which lets rows for different identifier types share one vector.
struct IdRow {
    const char* leaf;
    void (*check)(const std::string& component, const char* leaf);
};

// Fixes ID in the choice of checkIdentifier's instance; after this the row carries no type.
template <class ID>
IdRow idRow(const char* leaf) {
    return {leaf, checkIdentifier<ID>};
}

TEST(Identifiers, TextsRaisingAndCopies) {
    const std::pair<const char*, std::vector<IdRow>> components[] = {
        {"ORVANE:bitset",
         {idRow<ORVANE::bitset::outOfRange>("outOfRange"), idRow<ORVANE::bitset::sparseArgs>("sparseArgs"),
          idRow<ORVANE::bitset::complexArgs>("complexArgs"), idRow<ORVANE::bitset::invalidV>("invalidV"),
          idRow<ORVANE::bitset::numericArg>("numericArg"), idRow<ORVANE::bitset::sizeMismatch>("sizeMismatch"),
          idRow<ORVANE::bitset::invalidTypeString>("invalidTypeString"),
          idRow<ORVANE::bitset::unknownTypeString>("unknownTypeString")}},
        {"ORVANE:bitshift",
         {idRow<ORVANE::bitshift::sparseArgs>("sparseArgs"), idRow<ORVANE::bitshift::numericArg>("numericArg"),
          idRow<ORVANE::bitshift::firstArgNotInt>("firstArgNotInt"), idRow<ORVANE::bitshift::complexArgs>("complexArgs"),
          idRow<ORVANE::bitshift::sizeMismatch>("sizeMismatch"),
          idRow<ORVANE::bitshift::unknownTypeString>("unknownTypeString"),
          idRow<ORVANE::bitshift::invalidTypeString>("invalidTypeString"),
          idRow<ORVANE::bitshift::inputsMustBeIntegers>("inputsMustBeIntegers"),
          idRow<ORVANE::bitshift::outOfRange>("outOfRange")}},
    };
    // The component text is written once per group and handed to each of its rows, so a leaf
    // raised under the wrong component fails.
    for (const auto& [component, rows] : components)
        for (const IdRow& r : rows) r.check(component, r.leaf);
}

// bitset's two size identifiers differ by component only.
TEST(Identifiers, BitsetsTwoSizeMismatches) {
    // Both leaves read the same, so the inequality below can only come from the component taking
    // part in the comparison.
    const ORVANE::bitset::sizeMismatch own;
    const ORVANE::bitSetGet::sizeMismatch shared;
    EXPECT_EQ(own.leaf(), shared.leaf());
    EXPECT_FALSE(own == shared);
}

}  // namespace
