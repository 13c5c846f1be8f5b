// The rules of convert_if_needed's loops between double and the integer
// classes, over the target's lane kit Kit. Included once in each target's
// namespace (sse2_loops.hpp, loops_avx2.cpp), after the headers it uses
// (<algorithm>, <bit>, <cstddef>, <cstdint>, <limits>, <type_traits>,
// ka/elemtypes.hpp), so every function here, templates or not, has one copy
// per target.

// 2^52 + 2^51: added to a whole double of magnitude below 2^51, it leaves
// the value's two's complement in the low bits of the sum's encoding.
inline constexpr double kMagic = 0x1.8p52;

// Elements per block of the double-to-integer test: a block that passes
// converts by the bit tricks, one that fails element by element.
inline constexpr std::size_t kBlock = 256;

// All-ones in each lane whose value is whole and inside To's range (the
// 64-bit upper bounds, 2^63 and 2^64, excluded). Inside a 32-bit range,
// adding and taking away kMagic rounds a value to a whole number.
template <class To>
Kit::D fits(Kit::D x) noexcept {
    constexpr double lo = static_cast<double>(std::numeric_limits<To>::min());
    if constexpr (sizeof(To) < 8) {
        constexpr double hi = static_cast<double>(std::numeric_limits<To>::max());
        const Kit::D magic = Kit::splat(kMagic);
        const Kit::D whole = Kit::eq(Kit::sub(Kit::add(x, magic), magic), x);
        return Kit::bitAnd(whole, Kit::bitAnd(Kit::ge(x, Kit::splat(lo)), Kit::le(x, Kit::splat(hi))));
    } else {
        // One above the largest value, exact in double.
        constexpr double above = 2.0 * static_cast<double>(std::numeric_limits<To>::max() / 2 + 1);
        return Kit::bitAnd(Kit::whole(x), Kit::bitAnd(Kit::ge(x, Kit::splat(lo)), Kit::lt(x, Kit::splat(above))));
    }
}

// Whether every one of x[0, n) is whole and inside To's range; n is a
// multiple of Kit::size.
template <class To>
bool allFit(const double* x, std::size_t n) noexcept {
    Kit::D ok0 = Kit::allOnes(), ok1 = Kit::allOnes();
    std::size_t i = 0;
    for (; i + 2 * Kit::size <= n; i += 2 * Kit::size) {
        ok0 = Kit::bitAnd(ok0, fits<To>(Kit::load(x + i)));
        ok1 = Kit::bitAnd(ok1, fits<To>(Kit::load(x + i + Kit::size)));
    }
    if (i < n) ok0 = Kit::bitAnd(ok0, fits<To>(Kit::load(x + i)));
    return Kit::allSet(Kit::bitAnd(ok0, ok1));
}

// out[0, n) = in[0, n), every value whole and inside To's range (below
// 64 bits).
template <class To>
void wholeToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    static_assert(sizeof(To) < 8);
    // |x| < 2^32: the low bits of x + kMagic hold x.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<To>(std::bit_cast<std::uint64_t>(in[i] + kMagic));
}

// out[0, n) = floatToInteger<To>(in[0, n)) for n a multiple of Kit::size:
// by the bit tricks when every value is whole and in range, else element by
// element.
template <class To>
void convertBlock(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    bool fit;
    if constexpr (sizeof(To) < 8) {
        fit = allFit<To>(in, n);
        if (fit) wholeToInteger(in, out, n);
    } else {
        // Converted as the values are tested, and again one by one if any fails.
        Kit::D ok0 = Kit::allOnes(), ok1 = Kit::allOnes();
        std::size_t i = 0;
        for (; i + 2 * Kit::size <= n; i += 2 * Kit::size) {
            const Kit::D x0 = Kit::load(in + i), x1 = Kit::load(in + i + Kit::size);
            ok0 = Kit::bitAnd(ok0, fits<To>(x0));
            ok1 = Kit::bitAnd(ok1, fits<To>(x1));
            Kit::storeInt(out + i, Kit::wholeToBits64(x0));
            Kit::storeInt(out + i + Kit::size, Kit::wholeToBits64(x1));
        }
        if (i < n) {
            const Kit::D x = Kit::load(in + i);
            ok0 = Kit::bitAnd(ok0, fits<To>(x));
            Kit::storeInt(out + i, Kit::wholeToBits64(x));
        }
        fit = Kit::allSet(Kit::bitAnd(ok0, ok1));
    }
    if (!fit) {
        for (std::size_t i = 0; i < n; ++i) out[i] = floatToInteger<To>(in[i]);
    }
}

// out[0, n) = floatToInteger<To>(in[0, n)), in blocks; the last few values
// as one vector whose other lanes are 0.
template <class To>
void doubleToInteger(const double* __restrict in, To* __restrict out, std::size_t n) noexcept {
    const std::size_t whole = n - n % Kit::size;
    for (std::size_t b = 0; b < whole; b += kBlock) convertBlock(in + b, out + b, std::min(kBlock, whole - b));
    if (whole == n) return;
    const Kit::D x = Kit::loadFirst(in + whole, n - whole);
    if (!Kit::allSet(fits<To>(x))) {
        for (std::size_t i = whole; i < n; ++i) out[i] = floatToInteger<To>(in[i]);
        return;
    }
    std::uint64_t r[Kit::size];
    if constexpr (sizeof(To) < 8) Kit::storeInt(r, Kit::bits(Kit::add(x, Kit::splat(kMagic))));
    else Kit::storeInt(r, Kit::wholeToBits64(x));
    for (std::size_t i = whole; i < n; ++i) out[i] = static_cast<To>(r[i - whole]);
}

// out[0, n) = in[0, n) as doubles, rounded as static_cast rounds.
template <class From>
void integerToDouble(const From* __restrict in, double* __restrict out, std::size_t n) noexcept {
    if constexpr (sizeof(From) < 4 || std::is_same_v<From, std::int32_t>) {
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(static_cast<std::int32_t>(in[i]));
    } else if constexpr (std::is_same_v<From, std::uint32_t>) {
        // 2^52 + v, exact; less 2^52, exact.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::bit_cast<double>(0x4330000000000000u | std::uint64_t{in[i]}) - 0x1p52;
    } else {
        // v = h * 2^32 + l: (2^84 + h * 2^32) - (2^84 + 2^52) and 2^52 + l are
        // exact, so their sum rounds v once, as static_cast does. A signed v
        // is offset by 2^63 into the unsigned range, and the offset taken
        // back in the same exact subtraction.
        constexpr bool isSigned = std::is_signed_v<From>;
        constexpr std::int64_t flip = isSigned ? std::numeric_limits<std::int64_t>::min() : 0;
        constexpr double highBias = isSigned ? 0x1p84 + 0x1p63 + 0x1p52 : 0x1p84 + 0x1p52;
        const Kit::I highExp = Kit::splat64(0x4530000000000000);
        const Kit::I lowExp = Kit::splat64(0x4330000000000000);
        const auto convert = [&](Kit::I v) {
            const Kit::I u = Kit::bitXor(v, Kit::splat64(flip));
            const Kit::D high = Kit::sub(Kit::fromBits(Kit::bitOr(Kit::high32(u), highExp)), Kit::splat(highBias));
            const Kit::D low = Kit::fromBits(Kit::bitOr(Kit::bitAnd(u, Kit::splat64(0xFFFFFFFF)), lowExp));
            return Kit::add(high, low);
        };
        const std::size_t whole = n - n % Kit::size;
        for (std::size_t i = 0; i < whole; i += Kit::size) Kit::store(out + i, convert(Kit::loadInt(in + i)));
        if (whole == n) return;
        // The last few values, in one vector whose other lanes are 0.
        double r[Kit::size];
        Kit::store(r, convert(Kit::loadFirstInt(in + whole, n - whole)));
        for (std::size_t i = whole; i < n; ++i) out[i] = r[i - whole];
    }
}
