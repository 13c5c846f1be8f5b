// Test helpers for bitshift: visiting a pair of data and shift classes,
// and sample data. The shift rule itself is reference::shiftOf.
#pragma once

#include "frame/classes.hpp"
#include "reference/arithmetic.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace bitshift_model {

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
