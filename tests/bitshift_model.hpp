// Reference model of bitshift, written from the arithmetic definition in
// 128-bit integers: for s >= 0 the result is a * 2^s reduced modulo 2^w and
// read in the data class; for s < 0 it is floor(a / 2^-s).
#pragma once

#include "frame/classes.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace bitshift_model {

template <class A>
A shift(A a, long double s) {
    constexpr int w = sizeof(A) * 8;
    const __int128 x = a;
    __int128 r;
    if (s >= 0) {
        unsigned __int128 u = 0;
        if (s < w) u = static_cast<unsigned __int128>(x * (static_cast<__int128>(1) << static_cast<int>(s)));
        u &= (static_cast<unsigned __int128>(1) << w) - 1;
        r = static_cast<__int128>(u);
        if (std::is_signed_v<A> && (u >> (w - 1)) != 0) r -= static_cast<__int128>(1) << w;
    } else if (-s >= w) {
        r = x < 0 ? -1 : 0;
    } else {
        const __int128 d = static_cast<__int128>(1) << static_cast<int>(-s);
        r = x / d;
        if (x % d != 0 && x < 0) --r;
    }
    return static_cast<A>(r);
}

// The model on double data read as T.
template <class T>
double shiftDouble(double a, double s) {
    return static_cast<double>(shift<T>(static_cast<T>(a), s));
}


// Calls f(TypeTag<A>, TypeTag<N>) for a data class and a shift class.
template <class F>
void visitShiftPair(std::int32_t aCls, std::int32_t nCls, F&& f) {
    bitfcns::visitIntegerClass(aCls, [&](auto ta) { bitfcns::visitPositionClass(nCls, [&](auto tn) { f(ta, tn); }); });
}

// Data of class A: the extremes and their neighbours, then random values.
template <class A>
std::vector<A> sampleData(std::size_t n, std::uint64_t seed) {
    using L = std::numeric_limits<A>;
    std::vector<A> v = {L::min(), static_cast<A>(L::min() + 1), A{0}, A{1}, static_cast<A>(L::max() - 1), L::max(),
                        static_cast<A>(A{1} << (sizeof(A) * 8 - 2)), static_cast<A>(5)};
    if constexpr (std::is_signed_v<A>) {
        v.push_back(A{-1});
        v.push_back(A{-5});
        v.push_back(A{-7});
    }
    std::mt19937_64 rng(seed);
    while (v.size() < n) v.push_back(static_cast<A>(rng()));
    v.resize(n);
    return v;
}

}  // namespace bitshift_model
