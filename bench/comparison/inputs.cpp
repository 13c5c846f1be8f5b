// Building the records of comparison inputs from their recipes.
#include "inputs.hpp"

#include "frame/classes.hpp"

#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace compare {

namespace {

// A well-mixed 64-bit value of (index, argument).
std::uint64_t mix(std::uint64_t i, unsigned k) {
    // Sums and products wrap modulo 2^64. The argument number only shifts the starting point, and
    // each later step can be undone (xor with a right shift, product with an odd number), so
    // within one argument different indices never give the same value.
    std::uint64_t z = i + (k + 1) * 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

kaClassID classNamed(const std::string& name) {
    // Walks the class ids as consecutive integers. Char is skipped because character rows have
    // their own text:NAME recipe.
    for (int id = kaLOGICAL_CLASS; id <= kaUINT64_CLASS; ++id) {
        const auto cls = static_cast<kaClassID>(id);
        if (id != kaCHAR_CLASS && kastandin::className(cls) == name) return cls;
    }
    throw InputError("unknown class '" + name + "'");
}

// Keeps empty parts and always returns at least one: "int8:n:bits" gives three parts, "a::b" gives
// "a", "" and "b".
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

// Reads the number in text; rule serves only the error message. Zero is refused because element()
// takes a remainder by the count of pos.W.
std::uint64_t unsignedArg(const std::string& rule, const std::string& text) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v == 0) throw InputError("bad count in rule '" + rule + "'");
    return v;
}

// The RULE of a recipe, read.
struct Rule {
    enum Kind { bits, typedBits, positions, shifts, truth, constant } kind = bits;
    std::uint64_t count = 0;         // W of pos.W, K of shift.K
    kaClassID range = kaUINT64_CLASS;  // TYPE of bits.TYPE
    double value = 0;                // V of =V

    static Rule parse(const std::string& text) {
        Rule r;
        const std::size_t dot = text.find('.');
        const std::string head = text.substr(0, dot), tail = dot == std::string::npos ? "" : text.substr(dot + 1);
        // Tested before any head, since a value may hold a dot: "=2.5" would otherwise split into
        // "=2" and "5".
        if (!text.empty() && text[0] == '=') {
            char* end = nullptr;
            r.kind = constant;
            r.value = std::strtod(text.c_str() + 1, &end);
            if (text.size() == 1 || *end != '\0') throw InputError("bad value in rule '" + text + "'");
        } else if (text == "bits") {
            r.kind = bits;
        } else if (head == "bits") {
            r.kind = typedBits;
            r.range = classNamed(tail);
            // Relies on the integer classes coming after logical, double and single in the
            // enumeration, as buildInput does too.
            if (r.range < kaINT8_CLASS) throw InputError("bits.TYPE needs an integer type");
        } else if (head == "pos") {
            r.kind = positions;
            r.count = unsignedArg(text, tail);
        } else if (head == "shift") {
            r.kind = shifts;
            r.count = unsignedArg(text, tail);
        } else if (text == "bool") {
            r.kind = truth;
        } else {
            throw InputError("unknown rule '" + text + "'");
        }
        return r;
    }
};

// Element i of rule r in the element type T of argument k.
template <class T>
T element(const Rule& r, std::uint64_t i, unsigned k) {
    // Depends only on i and k, never on the class or on earlier elements, so any element can be
    // recomputed alone.
    const std::uint64_t h = mix(i, k);
    switch (r.kind) {
        case Rule::bits:
            // The shift leaves 53 bits, which a double holds exactly; a single rounds them.
            if constexpr (std::is_floating_point_v<T>) return static_cast<T>(h >> 11);
            else if constexpr (std::is_same_v<T, bitfcns::Logical>) return static_cast<T>(h & 1);
            else return static_cast<T>(h);  // modular for every integer class
        case Rule::typedBits:
            return bitfcns::visitIntegerClass(r.range, [&](auto tag) {
                using I = typename decltype(tag)::type;
                // Narrowing to the named class first sets the range: for int8, a low byte of 0xFF
                // becomes -1 and is stored as -1.0.
                return static_cast<T>(static_cast<I>(h));
            });
        case Rule::positions: return static_cast<T>(1 + h % r.count);
        // With K = 7 the remainder by 15 runs 0 to 14, and taking off 7 gives -7 to 7. Both sides
        // are made signed first, as an unsigned difference would wrap below zero.
        case Rule::shifts:
            return static_cast<T>(static_cast<std::int64_t>(h % (2 * r.count + 1)) -
                                  static_cast<std::int64_t>(r.count));
        case Rule::truth: return static_cast<T>(h & 1);
        case Rule::constant: break;
    }
    // Compared with zero rather than cast, so =0.5 gives 1 and not a truncated 0.
    if constexpr (std::is_same_v<T, bitfcns::Logical>) return static_cast<T>(r.value != 0);
    else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(r.value);
    else return static_cast<T>(static_cast<std::int64_t>(r.value));  // whole and in range: checked
}

std::vector<std::uint64_t> dimsOf(const std::string& shape, std::uint64_t n) {
    if (shape == "n") return {1, n};
    if (shape == "1") return {1, 1};
    if (shape == "col") return {columnLength(n), 1};
    // At n = 0 the column length is 0, so the division is skipped and the shape is 1-by-0, beside
    // a 0-by-1 column.
    if (shape == "row") return {1, columnLength(n) ? n / columnLength(n) : 0};
    throw InputError("unknown shape '" + shape + "'");
}

}  // namespace

// Searches down from the root to the first divisor. For n = 1000 it starts at 31 and stops at 25,
// giving 25 by 40; for a prime it ends at 1.
std::uint64_t columnLength(std::uint64_t n) {
    std::uint64_t r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (r > 1 && n % r != 0) --r;
    return n == 0 ? 0 : r;
}

Record buildInput(const std::string& recipe, std::uint64_t n, unsigned k) {
    const std::vector<std::string> parts = split(recipe, ':');
    // A character row takes its length from the text, so n and k play no part.
    if (parts.size() == 2 && parts[0] == "text") {
        std::u16string units(parts[1].begin(), parts[1].end());
        return Record(kastandin::newCharRow(units));
    }
    const bool reusable = parts.size() == 4 && parts[3] == "reuse";
    if (parts.size() != 3 && !reusable) throw InputError("recipe '" + recipe + "' is not CLASS:SHAPE:RULE[:reuse]");
    const kaClassID cls = classNamed(parts[0]);
    const Rule rule = Rule::parse(parts[2]);
    if (rule.kind == Rule::typedBits && cls != kaDOUBLE_CLASS) throw InputError("bits.TYPE is for double data");
    // NaN fails the first comparison and infinity the second, so neither reaches the cast to int64
    // in element(), which is undefined for them.
    if (rule.kind == Rule::constant && cls >= kaINT8_CLASS &&
        !(std::floor(rule.value) == rule.value && std::fabs(rule.value) < 0x1p63))
        throw InputError("=V of an integer class needs a whole value below 2^63 in magnitude");
    Record r(kastandin::newArray(cls, dimsOf(parts[1], n)));
    // The count comes from the built array, because it is n only for shape n: at n = 12 a col has
    // 3 elements and a row 4.
    const std::uint64_t count = kastandin::numel(r.get());
    bitfcns::visitValueClass(cls, [&](auto tag) {
        using T = typename decltype(tag)::type;
        T* d = static_cast<T*>(r->data);
        for (std::uint64_t i = 0; i < count; ++i) d[i] = element<T>(rule, i, k);
    });
    if (reusable) kastandin::setFlags(r.get(), kaFlagStorageReusable);
    return r;
}

}  // namespace compare
