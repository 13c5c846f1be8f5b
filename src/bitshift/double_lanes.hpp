// bitshift's element rule on double data, on the lanes of a lane kit L.
#pragma once

#include "kit/target.hpp"

#include "frame/classes.hpp"

namespace bitfcns::KIT_TARGET {

// Checked double values read as T shifted by checked shift values, as
// BitshiftFtor gives them, on the 64-bit extension of each value: a left
// shift keeps the low w bits, a right shift of a signed T brings in copies
// of the sign (the complement shifted logically and complemented back).
template <class L, class T>
struct BitshiftLanes {
    using D = typename L::D;
    using I = typename L::I;
    static constexpr double w = IntTraits<T>::width;

    // -1.0 where a is negative, else +0.0: a right shift by w or more.
    static D signFill(D a) noexcept { return L::keepWhere(L::lt(a, L::zeroD()), L::splat(-1.0)); }

    // A shift per lane: both directions are formed, each lane takes its own,
    // and lanes with |s| >= w take 0 or the sign fill.
    D operator()(D a, D s, I) const noexcept {
        const D zero = L::zeroD();
        const D maxCount = L::splat(63.0);
        const I x = L::template toInt64<T>(a);
        const I left = L::shiftLeftEach(x, L::shiftCounts(L::min(L::max(s, zero), maxCount)));
        const I kr = L::shiftCounts(L::min(L::max(L::sub(zero, s), zero), maxCount));
        I right;
        if constexpr (IntTraits<T>::isSigned) {
            const I sign = L::bits(L::lt(a, zero));
            right = L::bitXor(L::shiftRightEach(L::bitXor(x, sign), kr), sign);
        } else {
            right = L::shiftRightEach(x, kr);
        }
        const D r = L::template lowBitsToDouble<T>(L::select(L::maskOf(L::gt(s, zero)), left, right));
        const typename L::MaskD down = L::le(s, L::splat(-w));
        const typename L::MaskD saturated = L::either(L::ge(s, L::splat(w)), down);
        return L::select(saturated, L::keepWhere(down, signFill(a)), r);
    }

    // One shift for every lane: its direction and count are taken once.
    struct Uniform {
        enum class Route { zero, signFill, left, right } route;
        typename L::Count count;

        explicit Uniform(double s) noexcept
            : route(s >= w    ? Route::zero
                    : s <= -w ? Route::signFill
                    : s > 0   ? Route::left
                              : Route::right),
              count(L::count(route == Route::left    ? static_cast<int>(s)
                             : route == Route::right ? -static_cast<int>(s)
                                                     : 0)) {}

        D operator()(D a, I) const noexcept {
            switch (route) {
                case Route::zero: return L::zeroD();
                case Route::signFill: return signFill(a);
                case Route::left: return L::template lowBitsToDouble<T>(L::shiftLeft(L::template toInt64<T>(a), count));
                case Route::right: break;
            }
            const I x = L::template toInt64<T>(a);
            if constexpr (IntTraits<T>::isSigned) {
                const I sign = L::bits(L::lt(a, L::zeroD()));
                return L::template extendedToDouble<T>(L::bitXor(L::shiftRight(L::bitXor(x, sign), count), sign));
            } else {
                return L::template extendedToDouble<T>(L::shiftRight(x, count));
            }
        }
    };
};

}  // namespace bitfcns::KIT_TARGET
