// Members that every kit builds from its own operations, written once:
// included inside each kit's struct, after its operations. Double values
// that passed their range check as 64-bit integer lanes and back: exact
// conversions, and rounding to nearest even where a 64-bit result has more
// than 53 significant bits, as static_cast<double> rounds.

    // 1.5 * 2^52: a whole x with |x| < 2^51 added to it gives the bit
    // pattern kMagicBits + x, and the double of the pattern kMagicBits + v
    // is kMagic + v for an integer v with |v| < 2^51.
    static constexpr double kMagic = 0x1.8p52;
    static constexpr std::int64_t kMagicBits = 0x4338000000000000;

    // Each lane's whole value x, |x| < 2^51, as a 64-bit integer.
    static I smallWholeToInt64(D x) noexcept { return sub64(bits(add(x, splat(kMagic))), splat64(kMagicBits)); }

    // Each lane's 64-bit integer v, |v| < 2^51, as a double (0 gives +0.0).
    static D smallInt64ToDouble(I v) noexcept { return sub(fromBits(add64(v, splat64(kMagicBits))), splat(kMagic)); }

    // Each lane's unsigned 64-bit integer as the nearest double: hi * 2^32
    // and lo are exact in double (as 2^84 + hi * 2^32 and 2^52 + lo), and
    // their sum is rounded once.
    static D uint64ToDouble(I v) noexcept {
        const I hi = bitOr(shiftRight<32>(v), splat64(0x4530000000000000));
        const I lo = bitOr(bitAnd(v, splat64(0xFFFFFFFF)), splat64(0x4330000000000000));
        return add(sub(fromBits(hi), splat(0x1.00000001p84)), fromBits(lo));
    }

    // Each lane's signed 64-bit integer as the nearest double: the same,
    // with the signed upper word offset by 2^31 to read it unsigned.
    static D int64ToDouble(I v) noexcept {
        const I hi = bitOr(bitXor(shiftRight<32>(v), splat64(0x80000000)), splat64(0x4530000000000000));
        const I lo = bitOr(bitAnd(v, splat64(0xFFFFFFFF)), splat64(0x4330000000000000));
        return add(sub(fromBits(hi), splat(0x1.00000801p84)), fromBits(lo));
    }

    // Each lane's double x, a whole value inside the integer type T, as T's
    // value extended to 64 bits (sign-extended for a signed T; a 64-bit
    // unsigned T as its pattern).
    template <class T>
    static I toInt64(D x) noexcept {
        if constexpr (sizeof(T) < 8) return smallWholeToInt64(x);
        else return wholeToBits64(x);
    }

    // Each lane's value of T, held extended to 64 bits, as the double that
    // static_cast<double> gives for it.
    template <class T>
    static D extendedToDouble(I v) noexcept {
        if constexpr (sizeof(T) < 8) return smallInt64ToDouble(v);
        else if constexpr (std::is_signed_v<T>) return int64ToDouble(v);
        else return uint64ToDouble(v);
    }

    // Each lane's low w bits (w the width of T) read as T, extended to 64
    // bits.
    template <class T>
    static I extendLowBits(I v) noexcept {
        if constexpr (sizeof(T) == 8) {
            return v;
        } else {
            constexpr unsigned w = 8 * sizeof(T);
            v = bitAnd(v, splat64((std::int64_t{1} << w) - 1));
            if constexpr (std::is_signed_v<T>) {
                const I sign = splat64(std::int64_t{1} << (w - 1));
                v = sub64(bitXor(v, sign), sign);
            }
            return v;
        }
    }

    // Each lane's low w bits read as T, as a double.
    template <class T>
    static D lowBitsToDouble(I v) noexcept {
        return extendedToDouble<T>(extendLowBits<T>(v));
    }

    // Each lane's whole double k, 0 <= k <= 63, as a shift count.
    static I shiftCounts(D k) noexcept { return bitAnd(bits(add(k, splat(0x1p52))), splat64(63)); }

    // Every lane all-ones when the logical byte is nonzero.
    static MaskI valueMask(std::uint8_t v) noexcept { return v ? splat64(-1) : zeroI(); }

    // Tests the whole registers of single values in x[b, e): true when every
    // value in them lies in [lo, hi] and is whole; lo and hi lie inside
    // int32. Sets end to the index after the last whole register; the
    // values from there to e are the caller's.
    static bool floatsWholeWithin(const float* x, std::size_t b, std::size_t e, float lo, float hi,
                                  std::size_t& end) noexcept {
        const F vlo = splatFloat(lo), vhi = splatFloat(hi);
        F ok = allFloats();
        std::size_t i = b;
        for (; i + floats <= e; i += floats) ok = both(ok, wholeWithin(x + i, vlo, vhi));
        end = i;
        return allTrue(ok);
    }
