// bitset on integer data whose position and value records carry class ids
// above 16: dispatched by the class the host resolves for them, and their
// positions still checked.
#include "byclass_model.hpp"

#include <gtest/gtest.h>

namespace {

using namespace bitset_model;
using testing_support::Record;

// Records whose class id lies above 16 are dispatched by the class that the
// host resolves for them, for positions and values alike.
TEST(BitsetClassIds, ResolvedForSinglePositionsAndInt64Values) {
    const std::size_t n = 50;
    Record a(kastandin::newArray(kaUINT16_CLASS, {1, n}));
    Record bit(kastandin::newArray(kaSINGLE_CLASS, {1, n}));
    Record v(kastandin::newArray(kaINT64_CLASS, {1, n}));
    std::mt19937_64 rng(5);
    for (std::size_t i = 0; i < n; ++i) {
        static_cast<unsigned short*>(a->data)[i] = static_cast<unsigned short>(rng());
        store(bit.get(), i, randomPosition(rng, 16));
        static_cast<long*>(v->data)[i] = i % 3 == 0 ? 0 : 1L << (32 + i % 31);  // true only above the low word
    }
    std::vector<unsigned short> want(n);
    for (std::size_t i = 0; i < n; ++i)
        want[i] =
            reference::setBitOf<unsigned short>(static_cast<unsigned short*>(a->data)[i], positionAt(bit.get(), i), i % 3 != 0);
    kastandin::disguiseClass(bit.get());
    kastandin::disguiseClass(v.get());
    ASSERT_GT(bit->classId, 16);
    ASSERT_GT(v->classId, 16);
    std::vector<unsigned short> out(n);
    ASSERT_EQ(runByClass<unsigned short>(out.data(), static_cast<const unsigned short*>(a->data), bit.get(), v.get(), 1,
                                         1, 1, n),
              "");
    EXPECT_EQ(out, want);
}

// Position and value records whose class ids lie above 16 are dispatched by
// the class the host resolves: int64 positions tested on all their bits and
// uint64 values true above their low word.
TEST(BitsetClassIds, ResolvedOnWideDataAndStillChecked) {
    for (unsigned width : {32u, 64u})
        forEachDataClassOfWidth(width, [&]<class A>(bitfcns::TypeTag<A>) {
            SCOPED_TRACE(className(bitfcns::classIdOf<A>()));
            const std::size_t n = 40;
            std::mt19937_64 rng(width);
            std::vector<A> a(n);
            for (A& x : a) x = static_cast<A>(rng());
            Record bit(kastandin::newArray(kaINT64_CLASS, {1, n}));
            Record v(kastandin::newArray(kaUINT64_CLASS, {1, n}));
            for (std::size_t i = 0; i < n; ++i) {
                store(bit.get(), i, randomPosition(rng, width));
                store(v.get(), i, i % 3 == 0 ? 0UL : 1UL << (32 + i % 32));
            }
            std::vector<A> want(n);
            for (std::size_t i = 0; i < n; ++i) want[i] = reference::setBitOf<A>(a[i], positionAt(bit.get(), i), i % 3 != 0);
            kastandin::disguiseClass(bit.get());
            kastandin::disguiseClass(v.get());
            ASSERT_GT(bit->classId, 16);
            ASSERT_GT(v->classId, 16);
            std::vector<A> out(n);
            ASSERT_EQ(runByClass<A>(out.data(), a.data(), bit.get(), v.get(), 1, 1, 1, n), "");
            EXPECT_EQ(out, want);

            // A disguised position 2^32 + 1 is still refused.
            store(bit.get(), n - 1, (1L << 32) + 1);
            std::vector<A> untouched(n, A{7});
            EXPECT_EQ(runByClass<A>(untouched.data(), a.data(), bit.get(), v.get(), 1, 1, 1, n), kOutOfRange);
            EXPECT_EQ(untouched, std::vector<A>(n, A{7}));
        });
}

}  // namespace
