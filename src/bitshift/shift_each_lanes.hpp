// The shift of each element of 8- or 16-bit data by its own shift value,
// whole registers at a time, written once over a lane kit K. No kit shifts
// lanes of 8 or 16 bits by a count per lane, so each lane takes a ladder: for
// every bit of its count, limited to the width W, a shift by that bit's
// weight where the bit is set. Built for SSE2 through bitshift/shift_array.hpp
// and for AVX2 in bitshift/avx2.cpp, inside the AVX2 region; templates
// only.
#pragma once

#include "kit/target.hpp"

#include "bitshift/shift_each.hpp"
#include "frame/classes.hpp"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace bitfcns::KIT_TARGET::shift_each_detail {

// Lanes of W bits shifted by S, 1 <= S <= W (S = W gives 0): left, or right
// logically.
template <class K, unsigned W, unsigned S, bool Left>
typename K::I shiftBy(typename K::I x) noexcept {
    if constexpr (S == W) {
        return K::zeroI();
    } else if constexpr (W == 16) {
        if constexpr (Left) return K::template shiftLeft16<S>(x);
        else return K::template shiftRight16<S>(x);
    } else if constexpr (Left && S == 1) {
        return K::template add<8>(x, x);
    } else {
        // 8-bit lanes: a 16-bit shift, then the S bits that crossed into the
        // neighbouring byte cleared.
        if constexpr (Left) return K::bitAnd(K::template shiftLeft16<S>(x), K::splatInt(std::uint8_t(0xFFu << S)));
        else return K::bitAnd(K::template shiftRight16<S>(x), K::splatInt(std::uint8_t(0xFFu >> S)));
    }
}

// x shifted by S, then by 2S, 4S, ... up to W, in each lane where that bit of
// the count c (0 to W) is set.
template <class K, unsigned W, unsigned S, bool Left>
typename K::I ladder(typename K::I x, typename K::I c) noexcept {
    using Lane = std::conditional_t<W == 8, std::uint8_t, std::uint16_t>;
    const typename K::I bit = K::splatInt(static_cast<Lane>(S));
    const typename K::I set = K::template eq<W>(K::bitAnd(c, bit), bit);
    x = K::select(set, shiftBy<K, W, S, Left>(x), x);
    if constexpr (S < W) return ladder<K, W, 2 * S, Left>(x, c);
    else return x;
}

// The counts of one register of A: the shift values at s limited to
// [-W, W], as lanes of W bits.
template <class K, class A, class N>
typename K::I limitedCounts(const N* s) noexcept {
    constexpr unsigned W = IntTraits<A>::width;
    using I = typename K::I;
    if constexpr (std::is_same_v<N, float>) {
        return K::narrow32To16(K::limitedInt32(s, W), K::limitedInt32(s + K::bytes / 4, W));
    } else {
        const I v = K::loadAny(s);
        const I w = K::splatInt(static_cast<N>(W));
        if constexpr (std::is_unsigned_v<N> && W == 8) {
            return K::minU8(v, w);
        } else if constexpr (std::is_unsigned_v<N>) {
            return K::minU16(v, w);
        } else if constexpr (W == 16) {
            return K::max16(K::min16(v, w), K::template sub<16>(K::zeroI(), w));
        } else {
            const I minusW = K::template sub<8>(K::zeroI(), w);
            const I down = K::select(K::template gt<8>(minusW, v), minusW, v);
            return K::select(K::template gt<8>(v, w), w, down);
        }
    }
}

// x shifted lane by lane by the counts c (-W to W): left by c where c > 0,
// else right by -c, arithmetically for a signed A. Left or right, one of the
// two ladders has count 0 in each lane and leaves it as it is; a right shift
// of a signed lane shifts its complement where it is negative.
template <class K, class A, bool AnyRight>
typename K::I shiftLanes(typename K::I x, typename K::I c) noexcept {
    constexpr unsigned W = IntTraits<A>::width;
    using I = typename K::I;
    const I zero = K::zeroI();
    const I negative = K::template gt<W>(zero, c);
    x = ladder<K, W, 1, true>(x, K::zeroWhere(negative, c));
    if constexpr (AnyRight) {
        const I right = K::keepWhere(negative, K::template sub<W>(zero, c));
        if constexpr (IntTraits<A>::isSigned) {
            const I sign = K::template gt<W>(zero, x);
            x = K::bitXor(ladder<K, W, 1, false>(K::bitXor(x, sign), right), sign);
        } else {
            x = ladder<K, W, 1, false>(x, right);
        }
    }
    return x;
}

}  // namespace bitfcns::KIT_TARGET::shift_each_detail

namespace bitfcns::KIT_TARGET {

// out[i] = a[i] shifted by s[i] for i from b while whole registers of K fit
// before e; returns the first index not written. Each register of a and s
// is read before the same elements of out are written, so out may be a's
// (or s's) own storage.
template <class K, class A, class N>
std::size_t shiftEachRun(A* out, const A* a, const N* s, std::size_t b, std::size_t e) noexcept {
    static_assert(kShiftEachLanes<A, N>);
    constexpr std::size_t L = K::bytes / sizeof(A);
    std::size_t i = b;
    for (; i + L <= e; i += L) {
        const typename K::I c = shift_each_detail::limitedCounts<K, A, N>(s + i);
        K::storeAny(out + i, shift_each_detail::shiftLanes<K, A, !std::is_unsigned_v<N>>(K::loadAny(a + i), c));
    }
    return i;
}

}  // namespace bitfcns::KIT_TARGET
