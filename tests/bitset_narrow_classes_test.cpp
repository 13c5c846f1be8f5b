// bitset on uint8, int16 and uint16 data: the edges of each class through
// every position class and every value class, values tested at their own
// width and precision, the route of one position with an array of values
// (the 128-bit kernel for values of the data's own class only) at its
// threshold pair, int8 data among them, and absent values.
#include "bitset/thresholds.hpp"
#include "bitset_byclass_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace bitset_model;
using testing_support::Record;

// f(TypeTag<A>) for A of uint8, int16 and uint16.
template <class F>
void forEachNarrowClass(F&& f) {
    for (kaClassID cls : {kaUINT8_CLASS, kaINT16_CLASS, kaUINT16_CLASS}) withDataClass(cls, f);
}

// ---- sign bit and width, for every position and value class ---------------

struct WidthEdge {
    const char* name;
    kaClassID data;
    long long a;
    int position;
    bool value;
    long long want;
};

const WidthEdge kWidthEdges[] = {
    {"uint8 position 8 set on 0", kaUINT8_CLASS, 0, 8, true, 128},
    {"uint8 position 8 cleared on 255", kaUINT8_CLASS, 255, 8, false, 127},
    {"uint8 position 1 cleared on 255", kaUINT8_CLASS, 255, 1, false, 254},
    {"uint8 position 1 set on 255", kaUINT8_CLASS, 255, 1, true, 255},
    {"uint8 position 1 cleared on 0", kaUINT8_CLASS, 0, 1, false, 0},
    {"int16 position 16 set on 0", kaINT16_CLASS, 0, 16, true, -32768},
    {"int16 position 16 cleared on -1", kaINT16_CLASS, -1, 16, false, 32767},
    {"int16 position 16 cleared on -32768", kaINT16_CLASS, -32768, 16, false, 0},
    {"int16 position 16 set on -32768", kaINT16_CLASS, -32768, 16, true, -32768},
    {"int16 position 1 set on 0", kaINT16_CLASS, 0, 1, true, 1},
    {"int16 position 1 cleared on -32767", kaINT16_CLASS, -32767, 1, false, -32768},
    {"int16 position 1 cleared on 32767", kaINT16_CLASS, 32767, 1, false, 32766},
    {"int16 position 2 set on 5", kaINT16_CLASS, 5, 2, true, 7},
    {"int16 position 9 set on 5", kaINT16_CLASS, 5, 9, true, 261},
    {"uint16 position 16 set on 0", kaUINT16_CLASS, 0, 16, true, 32768},
    {"uint16 position 16 cleared on 65535", kaUINT16_CLASS, 65535, 16, false, 32767},
    {"uint16 position 1 set on 5", kaUINT16_CLASS, 5, 1, true, 5},
    {"uint16 position 1 cleared on 5", kaUINT16_CLASS, 5, 1, false, 4},
    {"uint16 position 9 set on 65279", kaUINT16_CLASS, 65279, 9, true, 65535},
};

// Each edge with the position in every position class, scalar or in an
// array, and the value absent (true only), scalar or in an array of every
// value class.
TEST(BitsetNarrowClasses, WidthEdgesInEveryClassAndForm) {
    const std::size_t n = 37;
    for (const WidthEdge& e : kWidthEdges) {
        withDataClass(e.data, [&]<class A>(bitfcns::TypeTag<A>) {
            const Record a = filled(e.data, n, e.a);
            const A want = static_cast<A>(e.want);
            for (kaClassID bitClass : kPositionClasses)
                for (bool scalarBit : {true, false}) {
                    const Record bit = filled(bitClass, scalarBit ? 1 : n, e.position);
                    auto run = [&](const kaArray_tag* v, bool arrayV, const std::string& values) {
                        std::vector<A> out(n);
                        ASSERT_EQ(runByClass<A>(out.data(), static_cast<const A*>(a->data), bit.get(), v, 1,
                                                scalarBit ? 0 : 1, arrayV ? 1 : 0, n),
                                  "");
                        for (std::size_t i = 0; i < n; ++i)
                            ASSERT_EQ(+out[i], +want) << e.name << ", " << className(bitClass)
                                                      << (scalarBit ? " scalar" : " array") << " position, "
                                                      << values << ", element " << i;
                    };
                    if (e.value) run(nullptr, false, "no values");
                    for (kaClassID valueClass : kValueClasses)
                        for (bool arrayV : {false, true}) {
                            const Record v = filled(valueClass, arrayV ? n : 1, e.value ? 1 : 0);
                            run(v.get(), arrayV,
                                className(valueClass) + (arrayV ? " array" : " scalar") + " value");
                        }
                }
        });
    }
}

// ---- values at their own width and precision --------------------------------

struct ValueCase {
    const char* name;
    kaClassID cls;
    double value;  // stored in the value's class
    bool truth;
};

const ValueCase kValueCases[] = {
    {"uint16 256", kaUINT16_CLASS, 256, true},
    {"int16 -32768", kaINT16_CLASS, -32768, true},
    {"uint32 65536", kaUINT32_CLASS, 65536, true},
    {"int32 65536", kaINT32_CLASS, 65536, true},
    {"uint64 2^32", kaUINT64_CLASS, 4294967296.0, true},
    {"int64 2^32", kaINT64_CLASS, 4294967296.0, true},
    {"int64 -2^63", kaINT64_CLASS, -9223372036854775808.0, true},
    {"int8 -128", kaINT8_CLASS, -128, true},
    {"int8 -1", kaINT8_CLASS, -1, true},
    {"logical byte 2", kaLOGICAL_CLASS, 2, true},
    {"logical byte 0", kaLOGICAL_CLASS, 0, false},
    {"single NaN", kaSINGLE_CLASS, NAN, true},
    {"single +infinity", kaSINGLE_CLASS, INFINITY, true},
    {"single -infinity", kaSINGLE_CLASS, -INFINITY, true},
    {"single subnormal 1e-40", kaSINGLE_CLASS, 1e-40, true},
    {"single 0.5", kaSINGLE_CLASS, 0.5, true},
    {"single -0.0", kaSINGLE_CLASS, -0.0, false},
    {"single +0.0", kaSINGLE_CLASS, 0.0, false},
    {"double NaN", kaDOUBLE_CLASS, NAN, true},
    {"double -infinity", kaDOUBLE_CLASS, -INFINITY, true},
    {"double smallest subnormal", kaDOUBLE_CLASS, std::numeric_limits<double>::denorm_min(), true},
    {"double 0.5", kaDOUBLE_CLASS, 0.5, true},
    {"double -0.0", kaDOUBLE_CLASS, -0.0, false},
};

// Every value case, scalar and in an array, with a scalar and an array
// position at the top bit, on random data of each class.
TEST(BitsetNarrowClasses, ValuesTestedAtTheirOwnWidth) {
    std::mt19937_64 rng(17);
    const std::size_t n = 41;
    forEachNarrowClass([&]<class A>(bitfcns::TypeTag<A>) {
        constexpr int width = sizeof(A) * 8;
        const kaClassID data = bitfcns::classIdOf<A>();
        Record a(kastandin::newArray(data, {1, n}));
        A* ad = static_cast<A*>(a->data);
        for (std::size_t i = 0; i < n; ++i) ad[i] = static_cast<A>(rng());
        for (const ValueCase& c : kValueCases)
            for (bool scalarBit : {true, false})
                for (bool arrayV : {false, true}) {
                    const Record bit = filled(kaINT8_CLASS, scalarBit ? 1 : n, width);
                    const Record v = filled(c.cls, arrayV ? n : 1, c.value);
                    std::vector<A> out(n);
                    ASSERT_EQ(runByClass<A>(out.data(), ad, bit.get(), v.get(), 1, scalarBit ? 0 : 1,
                                            arrayV ? 1 : 0, n),
                              "");
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(+out[i], +reference::setBitOf<A>(ad[i], width, c.truth))
                            << className(data) << " data, " << c.name << (arrayV ? " array" : " scalar")
                            << ", " << (scalarBit ? "scalar" : "array") << " position, element " << i;
                }
    });
}

// ---- one position with an array of values ------------------------------------

// Only values of exactly the data's class take the 128-bit kernel, which
// stays serial longer; every other value class (the twin of the other
// signedness and logical among them) takes the element kernel. The positions
// are int16.
const RouteCase kRoutes[] = {
    {"int8 data, int8 values: 128-bit kernel", kaINT8_CLASS, kaINT8_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::int8_t>},
    {"int8 data, uint8 values: element kernel", kaINT8_CLASS, kaUINT8_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int8 data, logical values: element kernel", kaINT8_CLASS, kaLOGICAL_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint8 data, uint8 values: 128-bit kernel", kaUINT8_CLASS, kaUINT8_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::uint8_t>},
    {"uint8 data, int8 values: element kernel", kaUINT8_CLASS, kaINT8_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint8 data, logical values: element kernel", kaUINT8_CLASS, kaLOGICAL_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int16 data, int16 values: 128-bit kernel", kaINT16_CLASS, kaINT16_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::int16_t>},
    {"int16 data, uint16 values: element kernel", kaINT16_CLASS, kaUINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"int16 data, uint8 values: element kernel", kaINT16_CLASS, kaUINT8_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint16 data, uint16 values: 128-bit kernel", kaUINT16_CLASS, kaUINT16_CLASS, bitfcns::kBitsetSimdValuesParallelFrom<std::uint16_t>},
    {"uint16 data, int16 values: element kernel", kaUINT16_CLASS, kaINT16_CLASS, bitfcns::kBitsetValuesParallelFrom},
    {"uint16 data, uint8 values: element kernel", kaUINT16_CLASS, kaUINT8_CLASS, bitfcns::kBitsetValuesParallelFrom},
};

// One element below the kernel's threshold runs on this thread, the
// threshold itself as one parallel loop; both match the model.
TEST(BitsetNarrowClasses, ScalarPositionArrayValuesRouteAndThreshold) {
    std::mt19937_64 rng(23);
    checkRoutesAtThreshold(kRoutes, kaINT16_CLASS, rng);
}

// ---- absent values -------------------------------------------------------------

// Without values every position is set, read as one true at stride 0 even
// when the caller passes a value stride of 1.
TEST(BitsetNarrowClasses, AbsentValuesAreOneTrueWhateverTheStride) {
    std::mt19937_64 rng(29);
    const std::size_t n = 50;
    forEachNarrowClass([&]<class A>(bitfcns::TypeTag<A>) {
        constexpr unsigned width = sizeof(A) * 8;
        std::vector<A> a(n);
        for (A& x : a) x = static_cast<A>(rng());
        for (bool scalarBit : {true, false}) {
            Record bit(kastandin::newArray(kaUINT16_CLASS, {1, scalarBit ? 1 : n}));
            for (std::size_t i = 0; i < kastandin::numel(bit.get()); ++i)
                store(bit.get(), i, randomPosition(rng, width));
            std::vector<A> out(n);
            ASSERT_EQ(runByClass<A>(out.data(), a.data(), bit.get(), nullptr, 1, scalarBit ? 0 : 1, 1, n), "");
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(+out[i], +reference::setBitOf<A>(a[i], positionAt(bit.get(), scalarBit ? 0 : i), true))
                    << className(bitfcns::classIdOf<A>()) << (scalarBit ? ", scalar" : ", array")
                    << " position, element " << i;
        }
    });
}

}  // namespace
