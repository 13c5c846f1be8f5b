// The byte format (every field one byte unless said otherwise):
//   call:    gateway, options (bits 0-1 outputs mod 3, bit 2 initial slot,
//            bit 3 raising routine returns, bit 4 fail an allocation, with
//            the next byte mod 4 saying which), input count mod 6, records
//   record:  kind mod 16, flags, then by kind:
//            numeric, logical or char: with flag bit 7 one byte M (the data
//              start 1 + M mod 15 elements off the alignment), dimension
//              count mod 5, one byte per extent (see dims()), value count
//              K mod 17, K values (element i is value i mod K; none: zeros)
//            string array: dimension count, extents, one byte per element
//              (bit 7 missing, else a type name)
//            type-name forms: one byte naming a text of the name table
//   flags:   bit 0 sparse, 1 complex part, 2 opaque dimensions, 3 storage
//            reusable, 4 inline extents (two dimensions only), 5 class id
//            above 16, 6 unused, 7 data off the alignment; the
//            numeric flag follows the class, as in every record the host
//            makes
//   value:   below 0xC0 an entry of the special-value table (saturated to
//            the class), else the raw bytes of one element
#include "fuzz_input.hpp"

#include "ka/standin.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace bitfcns_fuzz {
namespace {

using testing_support::Record;
using Dims = std::vector<std::uint64_t>;

constexpr std::array<kaClassID, 12> kArrayClasses{
    kaDOUBLE_CLASS, kaSINGLE_CLASS, kaINT8_CLASS,   kaUINT8_CLASS,  kaINT16_CLASS,   kaUINT16_CLASS,
    kaINT32_CLASS,  kaUINT32_CLASS, kaINT64_CLASS,  kaUINT64_CLASS, kaLOGICAL_CLASS, kaCHAR_CLASS,
};
enum Kind : unsigned { kStringArray = 12, kNameRow = 13, kNameString = 14, kNameTwoRows = 15 };

// Extents: below 0x80 mostly 1 and other small ones, up to 0xF0 the byte
// minus 0x80, from 0xF0 one on either side of a parallel threshold: 16 of
// the 256 byte values, so that a mutated byte seldom makes an array large
// (the few calls of that size cost as much as thousands of small ones).
constexpr std::array<std::uint64_t, 6> kSmallExtents{1, 0, 2, 3, 1, 4};
constexpr std::array<std::uint64_t, 16> kLargeExtents{16,    17,    33,    100,   2999,  3000,  7999,  8000,
                                                      11999, 12000, 29999, 30000, 39999, 40000, 65535, 65536};

// Type names, near misses and texts with code units outside ASCII.
const std::array<std::u16string, 28> kNames{
    u"int8",  u"uint8",  u"int16",   u"uint16",  u"int32",  u"uint32", u"int64",  u"uint64",  u"INT8",  u"UInt16",
    u"int",   u"uint",   u"int6",    u"uint1",   u"int3",   u"uint6",  u"uint64x", u"double", u"",      u" int8",
    u"\u0131nt8", u"uint8\u00e9", u"\u00e9", u"\xd800", u"int\xff18", u"Int64", u"uint32\u0000", u"logical",
};

constexpr double kTwo53 = 9007199254740992.0;
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Special values of the floating classes.
const std::array<double, 48> kDoubles{
    0.0, -0.0, 1, -1, 2, 0.5, -0.5, 2.5, std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
    kTwo53 - 1, kTwo53, kTwo53 + 2, -kTwo53 - 2, kTwo63, -kTwo63, kTwo64, kTwo64 - 2048, kTwo63 - 1024,
    127, 128, -128, -129, 255, 256, 32767, 32768, -32768, 65535, 65536, 2147483647.0, 2147483648.0,
    -2147483648.0, 4294967295.0, 4294967296.0, 8, 9, 16, 17, 33, 64, 65,
};

// Special values of the integer classes, saturated into the class.
const std::array<__int128, 40> kIntegers{
    0, 1, -1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, -8, -9, -63, -64, -65, 127, 128, -128, -129,
    255, 256, 32767, -32768, 65535, (__int128{1} << 53) - 1, (__int128{1} << 53) + 1, -(__int128{1} << 53) - 1,
    (__int128{1} << 63) - 1, -(__int128{1} << 63), (__int128{1} << 64) - 1, (__int128{1} << 31), 4294967295,
    -(__int128{1} << 31),
};

template <class T>
T saturate(__int128 v) {
    if (v < static_cast<__int128>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v > static_cast<__int128>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

float toFloat(double d) {
    constexpr double fmax = std::numeric_limits<float>::max();
    if (std::isfinite(d) && std::fabs(d) > fmax) return std::signbit(d) ? -std::numeric_limits<float>::max()
                                                                         : std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

// One element of class T from the input.
template <class T>
T element(ByteReader& in) {
    const std::uint8_t s = in.byte();
    if (s >= 0xC0) return in.raw<T>();
    if constexpr (std::is_same_v<T, double>) {
        return kDoubles[s % kDoubles.size()];
    } else if constexpr (std::is_same_v<T, float>) {
        return toFloat(kDoubles[s % kDoubles.size()]);
    } else {
        // Logical bytes and character code units take the low bits, so
        // logical bytes other than 0 and 1 occur.
        const __int128 v = kIntegers[s % kIntegers.size()];
        if constexpr (std::is_unsigned_v<T> && sizeof(T) <= 2) return static_cast<T>(static_cast<unsigned __int128>(v));
        else return saturate<T>(v);
    }
}

template <class T>
void fill(kaArray_tag* a, ByteReader& in) {
    const std::size_t k = in.byte() % 17;
    std::vector<T> values;
    for (std::size_t i = 0; i < k; ++i) values.push_back(element<T>(in));
    const std::uint64_t n = kastandin::numel(a);
    if (values.empty() || n == 0) return;
    // The K values, then the filled part copied after itself: the filled
    // length stays a multiple of K, so element i holds value i mod K.
    auto* out = static_cast<unsigned char*>(a->data);
    const std::size_t bytes = n * sizeof(T);
    std::size_t done = std::min<std::uint64_t>(k, n) * sizeof(T);
    std::memcpy(out, values.data(), done);
    while (done < bytes) {
        const std::size_t part = std::min(done, bytes - done);
        std::memcpy(out + done, out, part);
        done += part;
    }
}

Dims dims(ByteReader& in, std::uint64_t maxElements) {
    const std::size_t nd = in.byte() % 5;
    Dims d;
    std::uint64_t n = 1;
    for (std::size_t k = 0; k < nd; ++k) {
        const std::uint8_t e = in.byte();
        std::uint64_t x = e < 0x80   ? kSmallExtents[e % kSmallExtents.size()]
                          : e < 0xF0 ? std::uint64_t{e} - 0x80
                                     : kLargeExtents[e - 0xF0];
        if (x != 0 && n * x > maxElements) x = 1;
        n *= x;
        d.push_back(x);
    }
    return d;
}

Record numericRecord(kaClassID cls, ByteReader& in, bool misalign) {
    // Every start from 1 to 15 elements past a 64-byte boundary, so 8-bit
    // data meet each length of a 16-byte vector loop's head.
    const std::size_t offset = misalign ? 1 + in.byte() % 15 : 0;
    Record r(kastandin::newArray(cls, dims(in, kMaxElements), kaREAL, offset));
    switch (cls) {
        case kaDOUBLE_CLASS: fill<double>(r.get(), in); break;
        case kaSINGLE_CLASS: fill<float>(r.get(), in); break;
        case kaINT8_CLASS: fill<signed char>(r.get(), in); break;
        case kaUINT8_CLASS: fill<unsigned char>(r.get(), in); break;
        case kaINT16_CLASS: fill<short>(r.get(), in); break;
        case kaUINT16_CLASS: fill<unsigned short>(r.get(), in); break;
        case kaINT32_CLASS: fill<int>(r.get(), in); break;
        case kaUINT32_CLASS: fill<unsigned int>(r.get(), in); break;
        case kaINT64_CLASS: fill<long>(r.get(), in); break;
        case kaUINT64_CLASS: fill<unsigned long>(r.get(), in); break;
        case kaLOGICAL_CLASS: fill<std::uint8_t>(r.get(), in); break;
        default: fill<std::uint16_t>(r.get(), in); break;  // char code units
    }
    return r;
}

Record stringRecord(ByteReader& in) {
    const Dims d = dims(in, 64);
    std::vector<std::optional<std::u16string>> elems;
    std::uint64_t n = 1;
    for (auto e : d) n *= e;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint8_t b = in.byte();
        if (b & 0x80) elems.emplace_back(std::nullopt);
        else elems.emplace_back(kNames[b % kNames.size()]);
    }
    return Record(kastandin::newString(d, std::move(elems)));
}

Record record(ByteReader& in) {
    const unsigned kind = in.byte() % 16;
    const std::uint8_t flags = in.byte();
    Record r;
    if (kind < kArrayClasses.size()) {
        r = numericRecord(kArrayClasses[kind], in, (flags & 0x80) != 0);
    } else if (kind == kStringArray) {
        r = stringRecord(in);
    } else {
        const std::u16string& name = kNames[in.byte() % kNames.size()];
        if (kind == kNameRow) r = Record(kastandin::newCharRow(name));
        else if (kind == kNameString) r = Record(kastandin::newString({1, 1}, {name}));
        else r = Record(kastandin::newChar(name + name, 2, name.size()));
    }
    kaArray_tag* a = r.get();
    std::uint32_t set = 0;
    if (flags & 0x01) set |= kaFlagSparse;
    if (flags & 0x02) set |= kaFlagComplexPart;
    if (flags & 0x08) set |= kaFlagStorageReusable;
    kastandin::setFlags(a, set);
    if ((flags & 0x10) && kastandin::dimsOf(a).size() == 2) kastandin::makeInline(a);
    if (flags & 0x04) kastandin::makeOpaque(a);
    if (flags & 0x20) kastandin::disguiseClass(a);
    return r;
}

}  // namespace

FuzzCall decode(const std::uint8_t* data, std::size_t size, std::size_t gateways) {
    ByteReader in(data, size);
    FuzzCall c;
    c.gateway = in.byte() % gateways;
    const std::uint8_t options = in.byte();
    c.nlhs = (options & 3) % 3;
    c.initialSlot = (options & 0x04) != 0;
    c.legacyReturns = (options & 0x08) != 0;
    if (options & 0x10) c.failAllocation = in.byte() % 4;
    const std::size_t nrhs = in.byte() % 6;
    for (std::size_t i = 0; i < nrhs; ++i) c.inputs.push_back(record(in));
    return c;
}

}  // namespace bitfcns_fuzz
