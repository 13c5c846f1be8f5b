// Element types of the host classes, per-type traits, and the visitors that
// turn a class id into a C++ type for the dispatchers.
#pragma once

#include "ka/array.hpp"

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace bitfcns {

// A logical element: one byte, 0 false and any other value true. Never read
// logical data through bool.
enum class Logical : std::uint8_t {};
inline bool isTrue(Logical v) noexcept { return static_cast<std::uint8_t>(v) != 0; }

template <class T>
inline constexpr bool isIntegerElement =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <class T>
constexpr kaClassID classIdOf() {
    if constexpr (std::is_same_v<T, Logical>) return kaLOGICAL_CLASS;
    else if constexpr (std::is_same_v<T, double>) return kaDOUBLE_CLASS;
    else if constexpr (std::is_same_v<T, float>) return kaSINGLE_CLASS;
    else if constexpr (std::is_same_v<T, signed char>) return kaINT8_CLASS;
    else if constexpr (std::is_same_v<T, unsigned char>) return kaUINT8_CLASS;
    else if constexpr (std::is_same_v<T, short>) return kaINT16_CLASS;
    else if constexpr (std::is_same_v<T, unsigned short>) return kaUINT16_CLASS;
    else if constexpr (std::is_same_v<T, int>) return kaINT32_CLASS;
    else if constexpr (std::is_same_v<T, unsigned int>) return kaUINT32_CLASS;
    else if constexpr (std::is_same_v<T, long>) return kaINT64_CLASS;
    else {
        static_assert(std::is_same_v<T, unsigned long>);
        return kaUINT64_CLASS;
    }
}

// Traits of an integer element type.
template <class T>
struct IntTraits {
    static_assert(isIntegerElement<T>);
    static constexpr unsigned width = sizeof(T) * 8;
    static constexpr bool isSigned = std::is_signed_v<T>;
    using Unsigned = std::make_unsigned_t<T>;
    // Bit masks are computed 32 bits wide for 8/16/32-bit data, 64 for 64-bit.
    using Mask = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    static constexpr kaClassID classId = classIdOf<T>();
};

// The unsigned bit pattern of an integer, and back.
template <class T>
constexpr std::make_unsigned_t<T> toBits(T v) noexcept {
    return static_cast<std::make_unsigned_t<T>>(v);
}
template <class T>
constexpr T fromBits(std::make_unsigned_t<T> u) noexcept {
    return static_cast<T>(u);  // modular since C++20
}

// M(T) for each of the eight integer element types, e.g. for explicit
// instantiation.
#define BITFCNS_FOR_EACH_INTEGER(M) \
    M(signed char)                  \
    M(unsigned char)                \
    M(short)                        \
    M(unsigned short)               \
    M(int)                          \
    M(unsigned int)                 \
    M(long)                         \
    M(unsigned long)

template <class T>
struct TypeTag {
    using type = T;
};

[[noreturn]] inline void unreachableClass() {
    assert(false && "class outside the dispatcher's table");
    __builtin_unreachable();
}

// Calls f(TypeTag<T>{}) for the integer class id (8 to 15).
template <class F>
decltype(auto) visitIntegerClass(std::int32_t cls, F&& f) {
    switch (cls) {
        case kaINT8_CLASS: return f(TypeTag<signed char>{});
        case kaUINT8_CLASS: return f(TypeTag<unsigned char>{});
        case kaINT16_CLASS: return f(TypeTag<short>{});
        case kaUINT16_CLASS: return f(TypeTag<unsigned short>{});
        case kaINT32_CLASS: return f(TypeTag<int>{});
        case kaUINT32_CLASS: return f(TypeTag<unsigned int>{});
        case kaINT64_CLASS: return f(TypeTag<long>{});
        case kaUINT64_CLASS: return f(TypeTag<unsigned long>{});
        default: unreachableClass();
    }
}

// The ten classes of bit positions and shift amounts: the integer classes,
// single and double.
template <class F>
decltype(auto) visitPositionClass(std::int32_t cls, F&& f) {
    switch (cls) {
        case kaDOUBLE_CLASS: return f(TypeTag<double>{});
        case kaSINGLE_CLASS: return f(TypeTag<float>{});
        default: return visitIntegerClass(cls, static_cast<F&&>(f));
    }
}

// The eleven classes of bit values: those of positions, and logical.
template <class F>
decltype(auto) visitValueClass(std::int32_t cls, F&& f) {
    if (cls == kaLOGICAL_CLASS) return f(TypeTag<Logical>{});
    return visitPositionClass(cls, static_cast<F&&>(f));
}

}  // namespace bitfcns
