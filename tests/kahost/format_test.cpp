// kahost's result lines: the class, the dimensions and the elements laid out
// as scalars, vectors, matrices (row by row) and pages of more dimensions.
#include "format.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// In every row the values number the product of the dimensions, and a zero extent goes with an
// empty list. The values fill columns first while the text prints rows: 2x3 data 1 4 2 5 3 6 has
// the columns (1,4), (2,5), (3,6) and prints as [1 2 3; 4 5 6].
struct Case {
    std::vector<std::uint64_t> dims;
    std::vector<std::int8_t> values;  // column-major
    std::string expected;
};

// A plain vector prints without brackets, but a page of a larger array has them even when it is a
// vector or one element. Page subscripts advance with the third dimension fastest, so (:,:,2,1)
// comes before (:,:,1,2).
TEST(KahostFormat, LaysOutElementsByDimensions) {
    const Case cases[] = {
        {{1, 1}, {5}, "int8 1x1: 5"},
        {{1, 3}, {1, 2, 3}, "int8 1x3: 1 2 3"},
        {{3, 1}, {1, 2, 3}, "int8 3x1: 1 2 3"},
        {{2, 2}, {1, 3, 2, 4}, "int8 2x2: [1 2; 3 4]"},
        {{2, 3}, {1, 4, 2, 5, 3, 6}, "int8 2x3: [1 2 3; 4 5 6]"},
        {{3, 2}, {-1, 3, 5, 2, 4, 6}, "int8 3x2: [-1 2; 3 4; 5 6]"},
        {{0, 0}, {}, "int8 0x0:"},
        {{2, 0}, {}, "int8 2x0:"},
        {{2, 2, 0}, {}, "int8 2x2x0:"},
        {{2, 2, 2}, {1, 3, 2, 4, 5, 7, 6, 8}, "int8 2x2x2: (:,:,1) [1 2; 3 4] (:,:,2) [5 6; 7 8]"},
        {{1, 2, 3}, {1, 2, 3, 4, 5, 6}, "int8 1x2x3: (:,:,1) [1 2] (:,:,2) [3 4] (:,:,3) [5 6]"},
        {{2, 1, 2}, {1, 2, 3, 4}, "int8 2x1x2: (:,:,1) [1; 2] (:,:,2) [3; 4]"},
        {{1, 1, 2, 2}, {1, 2, 3, 4}, "int8 1x1x2x2: (:,:,1,1) [1] (:,:,2,1) [2] (:,:,1,2) [3] (:,:,2,2) [4]"},
    };
    for (const Case& c : cases) {
        const Record r = make<std::int8_t>(c.dims, c.values);
        EXPECT_EQ(kahost::formatRecord(r.get()), c.expected);
    }
}

TEST(KahostFormat, MatrixElementsKeepTheirClassForms) {
    EXPECT_EQ(kahost::formatRecord(make<double>({2, 2}, {0.5, kNaN, -kInf, 1e300}).get()),
              "double 2x2: [0.5 -Inf; NaN 1e+300]");
    EXPECT_EQ(kahost::formatRecord(make<float>({2, 2}, {0.1f, 2, 3, 4}).get()), "single 2x2: [0.1 3; 2 4]");
    // The first element is 2^64 - 1, which no double holds, so formatting it by way of double
    // would change its digits.
    EXPECT_EQ(kahost::formatRecord(make<std::uint64_t>({2, 2}, {18446744073709551615u, 0, 1, 2}).get()),
              "uint64 2x2: [18446744073709551615 1; 0 2]");
    using bitfcns::Logical;
    // The element stored as 2 must print as 1, like every other nonzero logical.
    EXPECT_EQ(kahost::formatRecord(make<Logical>({2, 2}, {Logical{1}, Logical{0}, Logical{0}, Logical{2}}).get()),
              "logical 2x2: [1 0; 0 1]");
}

TEST(KahostFormat, StringArraysFollowTheSameLayout) {
    const Record row(kastandin::newString({1, 2}, {u"ab", std::nullopt}));
    EXPECT_EQ(kahost::formatRecord(row.get()), "string 1x2: \"ab\" <missing>");
    const Record matrix(kastandin::newString({2, 2}, {u"a", u"b", u"c", std::nullopt}));
    EXPECT_EQ(kahost::formatRecord(matrix.get()), "string 2x2: [\"a\" \"c\"; \"b\" <missing>]");
}

}  // namespace
