// The element loop of a double path, written once over a lane kit L and the
// double path's lane rule R (a rule of R<L, T> form, see double_path.hpp).
#pragma once

#include "kit/target.hpp"

#include "frame/double_path_runs.hpp"

#include <cstddef>

namespace bitfcns::KIT_TARGET {

// out[i] for i from begin, L::size elements at a time, while a whole
// register fits before end: from A, B and V lanes (loaded, or one scalar
// operand in every lane) through rule(a, b, v masks), or, when B is scalar
// and the rule has one, through its Uniform rule made from that B, called
// with (a, v masks). Returns the first index not written.
template <class L, class Rule, int Arity, bool ArrA, bool ArrB, bool ArrV>
std::size_t runLanes(const DoublePathSpan& s, std::size_t begin, std::size_t end) noexcept {
    using D = typename L::D;
    using I = typename L::I;
    const double* const pa = s.a;
    const double* const pb = s.b;
    const std::uint8_t* const pv = s.v;
    double* const dst = s.out;
    const D a0 = ArrA ? L::zeroD() : L::splat(pa[0]);
    D b0 = L::zeroD();
    I m0 = L::zeroI();
    if constexpr (Arity >= 2 && !ArrB) b0 = L::splat(pb[0]);
    if constexpr (Arity == 3 && !ArrV) m0 = L::valueMask(pv[0]);
    std::size_t i = begin;
    if constexpr (Arity >= 2 && !ArrB && requires { typename Rule::Uniform; }) {
        const typename Rule::Uniform u(pb[0]);
        for (; i + L::size <= end; i += L::size) {
            const D x = ArrA ? L::load(pa + i) : a0;
            I m = m0;
            if constexpr (Arity == 3 && ArrV) m = L::valueMasks(pv + i);
            L::store(dst + i, u(x, m));
        }
    } else {
        const Rule rule{};
        for (; i + L::size <= end; i += L::size) {
            const D x = ArrA ? L::load(pa + i) : a0;
            D y = b0;
            if constexpr (Arity >= 2 && ArrB) y = L::load(pb + i);
            I m = m0;
            if constexpr (Arity == 3 && ArrV) m = L::valueMasks(pv + i);
            L::store(dst + i, rule(x, y, m));
        }
    }
    return i;
}

// The loop for one pattern of array operands, or null for a pattern that a
// double path of this arity never forms (A is always an array with arity 1).
template <class L, class Rule, int Arity, int Pattern>
constexpr DoublePathRun runFor() noexcept {
    constexpr bool arrA = (Pattern & 1) != 0, arrB = (Pattern & 2) != 0, arrV = (Pattern & 4) != 0;
    if constexpr ((Arity == 1 && (!arrA || arrB)) || (Arity < 3 && arrV)) return nullptr;
    else return &runLanes<L, Rule, Arity, arrA, arrB, arrV>;
}

// Every loop of a rule for one lane kit.
template <class L, class Rule, int Arity>
inline constexpr DoublePathRunTable kDoublePathRuns{{
    runFor<L, Rule, Arity, 0>(),
    runFor<L, Rule, Arity, 1>(),
    runFor<L, Rule, Arity, 2>(),
    runFor<L, Rule, Arity, 3>(),
    runFor<L, Rule, Arity, 4>(),
    runFor<L, Rule, Arity, 5>(),
    runFor<L, Rule, Arity, 6>(),
    runFor<L, Rule, Arity, 7>(),
}};

}  // namespace bitfcns::KIT_TARGET
