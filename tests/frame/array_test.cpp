// Array records: the element count of inline, opaque and dimensionless
// extents, and output creation when the host runs out of memory.
#include "frame/array.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <new>

using namespace testing_support;

namespace {

TEST(ElementCount, InlineOpaqueAndDimensionless) {
    auto inl = make<double>({3, 4});
    // The extents 3 and 4 must still multiply to 12 once the record is switched to the inline
    // form.
    kastandin::makeInline(inl.get());
    EXPECT_EQ(bitfcns::elementCount(inl.get()), 12u);
    auto opaque = make<double>({2, 3, 4});
    kastandin::makeOpaque(opaque.get());
    EXPECT_EQ(bitfcns::elementCount(opaque.get()), 24u);
    auto both = make<double>({5, 2});
    kastandin::makeInline(both.get());
    kastandin::makeOpaque(both.get());
    EXPECT_EQ(bitfcns::elementCount(both.get()), 10u);
    // With no extents the product is empty and therefore 1, while a single zero extent, as in the
    // next case, makes it 0.
    auto none = make<double>({});
    EXPECT_EQ(bitfcns::elementCount(none.get()), 1u);
    auto empty = make<double>({3, 0, 2});
    EXPECT_EQ(bitfcns::elementCount(empty.get()), 0u);
}

TEST(OutputCreation, OutOfMemoryAndNullSharedCopy) {
    const std::uint64_t dims[] = {2, 2};
    kastandin::failAllocationAfter(0);
    EXPECT_THROW(bitfcns::makeUninitNumeric(2, dims, kaDOUBLE_CLASS), std::bad_alloc);
    auto a = make<double>({2, 2});
    // Armed only once the source array exists, or make itself would run into the failure.
    kastandin::failAllocationAfter(0);
    EXPECT_THROW(bitfcns::makeSharedCopy(a.get()), std::bad_alloc);
    // Turns the forced failure off. A null source then yields null instead of an exception.
    kastandin::failAllocationAfter(-1);
    EXPECT_EQ(bitfcns::makeSharedCopy(nullptr), nullptr);
}

}  // namespace
