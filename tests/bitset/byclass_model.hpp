// Call helpers for the per-class bitset entry: records of any class built
// at run time, read back as positions and truth values, and the expected
// element from the reference's bit rule.
#pragma once

#include "bitset/byclass/dispatch.hpp"
#include "frame/classes.hpp"
#include "ka/foundation.hpp"
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace bitset_model {

using testing_support::Record;

inline const std::vector<kaClassID> kPositionClasses = {kaUINT8_CLASS,  kaUINT16_CLASS, kaUINT32_CLASS, kaUINT64_CLASS,
                                                        kaINT8_CLASS,   kaINT16_CLASS,  kaINT32_CLASS,  kaINT64_CLASS,
                                                        kaSINGLE_CLASS, kaDOUBLE_CLASS};
inline const std::vector<kaClassID> kValueClasses = {kaUINT8_CLASS,  kaUINT16_CLASS, kaUINT32_CLASS, kaUINT64_CLASS,
                                                     kaINT8_CLASS,   kaINT16_CLASS,  kaINT32_CLASS,  kaINT64_CLASS,
                                                     kaSINGLE_CLASS, kaDOUBLE_CLASS, kaLOGICAL_CLASS};

inline const std::vector<kaClassID> kDataClasses = {kaINT8_CLASS,  kaUINT8_CLASS,  kaINT16_CLASS, kaUINT16_CLASS,
                                             kaINT32_CLASS, kaUINT32_CLASS, kaINT64_CLASS, kaUINT64_CLASS};

// One call's operands: A (scalar or array), positions, values (absent,
// scalar or array), and where the output goes.
struct Shape {
    bool scalarA;
    bool scalarBit;
    enum Values { absent, scalarV, arrayV } values;
    bool inPlace;
};

inline std::string describe(const Shape& s) {
    static const char* names[] = {"absent", "scalar", "array"};
    return std::string(s.scalarA ? "scalar A" : "array A") + (s.scalarBit ? ", scalar bit" : ", array bit") + ", " +
           names[s.values] + " V" + (s.inPlace ? ", in place" : "");
}

using kastandin::className;

// Stores x, converted to the element type of cls, as element i.
template <class X>
void store(kaArray_tag* r, std::size_t i, X x) {
    bitfcns::visitValueClass(kastandin::classOf(r), [&]<class T>(bitfcns::TypeTag<T>) {
        T t;
        if constexpr (std::is_same_v<T, bitfcns::Logical>)
            t = static_cast<T>(static_cast<std::uint8_t>(x));
        else
            t = static_cast<T>(x);
        std::memcpy(static_cast<char*>(r->data) + i * sizeof(T), &t, sizeof(T));
    });
}

// f(TypeTag<A>{}) for the data class cls (an integer class).
template <class F>
void withDataClass(kaClassID cls, F&& f) {
    bitfcns::visitIntegerClass(cls, f);
}

// Calls f(TypeTag<A>{}) for each data class of the width, signed first.
template <class F>
void forEachDataClassOfWidth(unsigned width, F&& f) {
    if (width == 32) {
        f(bitfcns::TypeTag<int>{});
        f(bitfcns::TypeTag<unsigned int>{});
    } else {
        f(bitfcns::TypeTag<long>{});
        f(bitfcns::TypeTag<unsigned long>{});
    }
}

// A row of n elements of class cls, each holding x.
template <class X>
Record filled(kaClassID cls, std::size_t n, X x) {
    Record r(kastandin::newArray(cls, {1, n}));
    for (std::size_t i = 0; i < n; ++i) store(r.get(), i, x);
    return r;
}

// The position at element i, as a whole number (valid positions only).
inline long positionAt(const kaArray_tag* r, std::size_t i) {
    long p = 0;
    bitfcns::visitPositionClass(kastandin::classOf(r), [&]<class T>(bitfcns::TypeTag<T>) {
        T t;
        std::memcpy(&t, static_cast<const char*>(r->data) + i * sizeof(T), sizeof(T));
        p = static_cast<long>(t);
    });
    return p;
}

// The truth of the value at element i, by the reference's rule.
inline bool truthAt(const kaArray_tag* r, std::size_t i) {
    bool t = false;
    bitfcns::visitValueClass(kastandin::classOf(r), [&]<class T>(bitfcns::TypeTag<T>) {
        using E = std::conditional_t<std::is_same_v<T, bitfcns::Logical>, std::uint8_t, T>;
        E e;
        std::memcpy(&e, static_cast<const char*>(r->data) + i * sizeof(E), sizeof(E));
        t = reference::truth(e);
    });
    return t;
}

// A random valid position, from 1 to width.
inline long randomPosition(std::mt19937_64& rng, unsigned width) { return static_cast<long>(rng() % width) + 1; }

// A random value of class cls, zero about half the time, with the special
// values of each kind among the rest.
inline void storeRandomValue(kaArray_tag* r, std::size_t i, std::mt19937_64& rng) {
    const kaClassID c = kastandin::classOf(r);
    const bool zero = rng() % 2 == 0;
    if (c == kaSINGLE_CLASS || c == kaDOUBLE_CLASS) {
        static const double nonzero[] = {NAN, 0.5, -3.0, INFINITY, -INFINITY, 4.9e-324, 1e-40, 65536.0};
        static const double zeros[] = {0.0, -0.0};
        const double d = zero ? zeros[rng() % 2] : nonzero[rng() % 8];
        if (c == kaSINGLE_CLASS)
            store(r, i, static_cast<float>(d));
        else
            store(r, i, d);
        return;
    }
    const std::size_t size = kastandin::elementSize(c);
    unsigned char* p = static_cast<unsigned char*>(r->data) + i * size;
    std::memset(p, 0, size);
    if (!zero) p[rng() % size] = static_cast<unsigned char>(1 + rng() % 255);  // one nonzero byte anywhere
}

// The outcome of one per-class call: "" or the identifier text.
template <class A>
std::string runByClass(A* out, const A* a, const kaArray_tag* bit, const kaArray_tag* v, std::size_t strideA,
                       std::size_t strideBit, std::size_t strideV, std::size_t n) {
    try {
        bitfcns::bitsetIntegerByClass<A>(out, a, bit, v, 1, strideA, strideBit, strideV, n);
    } catch (const foundation::core::except::IMsgIDException& e) {
        return e.GetID();
    }
    return "";
}

inline const std::string kOutOfRange = "ORVANE:bitSetGet:BITOutOfRange";

// One position for the whole array with an array of values: data of class
// `data`, values of class `values`, and the count from which the route runs
// as one parallel loop.
struct RouteCase {
    const char* name;
    kaClassID data;
    kaClassID values;
    kaClassID positions;
    std::size_t parallelFrom;
};

// Each route one element below its threshold runs on this thread, at the
// threshold as one parallel loop; random data, one random position of the
// route's class and random values, every element compared with the model.
inline void checkRoutesAtThreshold(std::span<const RouteCase> routes, std::mt19937_64& rng) {
    for (const RouteCase& c : routes) {
        withDataClass(c.data, [&]<class A>(bitfcns::TypeTag<A>) {
            constexpr unsigned width = sizeof(A) * 8;
            for (std::size_t n : {c.parallelFrom - 1, c.parallelFrom}) {
                SCOPED_TRACE(::testing::Message() << c.name << ", n " << n);
                Record a(kastandin::newArray(c.data, {1, n}));
                A* ad = static_cast<A*>(a->data);
                for (std::size_t i = 0; i < n; ++i) ad[i] = static_cast<A>(rng());
                const Record bit = filled(c.positions, 1, randomPosition(rng, width));
                Record v(kastandin::newArray(c.values, {1, n}));
                for (std::size_t i = 0; i < n; ++i) storeRandomValue(v.get(), i, rng);
                std::vector<A> out(n);
                const long before = kastandin::parallelLaunches();
                ASSERT_EQ(runByClass<A>(out.data(), ad, bit.get(), v.get(), 1, 0, 1, n), "");
                EXPECT_EQ(kastandin::parallelLaunches() - before, n == c.parallelFrom ? 1 : 0);
                const long p = positionAt(bit.get(), 0);
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(+out[i], +reference::setBitOf<A>(ad[i], p, truthAt(v.get(), i))) << "element " << i;
            }
        });
    }
}

}  // namespace bitset_model
