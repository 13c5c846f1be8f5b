// Stand-in host: element types of the classes with numeric storage, the
// visitor that turns a class into its type, and the safe value conversion
// between them.
#pragma once

#include "array.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

#pragma GCC visibility push(default)

namespace kastandin {

// The element type T of a class; logical elements are bytes read as 0 or
// nonzero.
template <class T, bool IsLogical = false>
struct Elem {
    using type = T;
    static constexpr bool logical = IsLogical;
};

template <class F>
decltype(auto) visitIntegerClass(kaClassID cls, F&& f) {
    switch (cls) {
        case kaINT8_CLASS: return f(Elem<std::int8_t>{});
        case kaUINT8_CLASS: return f(Elem<std::uint8_t>{});
        case kaINT16_CLASS: return f(Elem<std::int16_t>{});
        case kaUINT16_CLASS: return f(Elem<std::uint16_t>{});
        case kaINT32_CLASS: return f(Elem<std::int32_t>{});
        case kaUINT32_CLASS: return f(Elem<std::uint32_t>{});
        case kaINT64_CLASS: return f(Elem<std::int64_t>{});
        case kaUINT64_CLASS: return f(Elem<std::uint64_t>{});
        default: throw std::invalid_argument("not an integer class");
    }
}

template <class F>
decltype(auto) visitStorageClass(kaClassID cls, F&& f) {
    switch (cls) {
        case kaLOGICAL_CLASS: return f(Elem<std::uint8_t, true>{});
        case kaCHAR_CLASS: return f(Elem<char16_t>{});
        case kaDOUBLE_CLASS: return f(Elem<double>{});
        case kaSINGLE_CLASS: return f(Elem<float>{});
        default: return visitIntegerClass(cls, static_cast<F&&>(f));
    }
}

inline bool isIntegerClass(kaClassID cls) noexcept { return cls >= kaINT8_CLASS && cls <= kaUINT64_CLASS; }

// A floating value as integer type To: rounded to nearest, saturated at the
// bounds, NaN as 0.
template <class To, class From>
To floatToInteger(From v) noexcept {
    static_assert(std::is_floating_point_v<From> && std::is_integral_v<To>);
    const double x = static_cast<double>(v);
    if (x != x) return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<To>::min());
    if (x > -4503599627370496.0 && x < 4503599627370496.0) {
        // |x| < 2^52: truncate, then round the fraction half away from zero;
        // the difference is exact.
        std::int64_t t = static_cast<std::int64_t>(x);
        const double f = x - static_cast<double>(t);
        t += (f >= 0.5) - (f <= -0.5);
        if (t < 0 && std::is_unsigned_v<To>) return 0;
        if constexpr (sizeof(To) < sizeof(std::int64_t)) {
            if (t > static_cast<std::int64_t>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
            if (t < static_cast<std::int64_t>(std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
        }
        return static_cast<To>(t);
    }
    // Whole already; 2^digits is exact in double and one above the largest To.
    constexpr double upper = 2.0 * static_cast<double>(std::numeric_limits<To>::max() / 2 + 1);
    if (x >= upper) return std::numeric_limits<To>::max();
    if (x <= lowest) return std::numeric_limits<To>::min();
    return static_cast<To>(x);
}

// A double as float, rounded to nearest; beyond the float range it becomes
// the infinity or largest float that rounding gives.
inline float doubleToFloat(double v) noexcept {
    constexpr double maxf = std::numeric_limits<float>::max();
    // Halfway between the largest float and 2^128: from there on the value
    // rounds to infinity.
    constexpr double half = 0x1.ffffffp127;
    if (v >= half) return std::numeric_limits<float>::infinity();
    if (v <= -half) return -std::numeric_limits<float>::infinity();
    if (v > maxf) return std::numeric_limits<float>::max();
    if (v < -maxf) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// One element of class From (storage type F) as class To (storage type T).
template <class ToElem, class FromElem>
typename ToElem::type convertValue(typename FromElem::type v) noexcept {
    using T = typename ToElem::type;
    using F = typename FromElem::type;
    if constexpr (FromElem::logical) {
        return static_cast<T>(v != 0 ? 1 : 0);
    } else if constexpr (ToElem::logical) {
        return static_cast<T>(v != 0 ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (std::is_same_v<T, float> && std::is_same_v<F, double>) return doubleToFloat(v);
        else return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<F>) {
        return floatToInteger<T>(v);
    } else {
        // Character code units compare as the unsigned integers they hold.
        using TA = std::conditional_t<std::is_same_v<T, char16_t>, std::uint16_t, T>;
        const auto w = static_cast<std::conditional_t<std::is_same_v<F, char16_t>, std::uint16_t, F>>(v);
        if (std::in_range<TA>(w)) return static_cast<T>(w);
        return static_cast<T>(std::cmp_less(w, 0) ? std::numeric_limits<TA>::min() : std::numeric_limits<TA>::max());
    }
}

}  // namespace kastandin

#pragma GCC visibility pop
